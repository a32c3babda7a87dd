#pragma once
// A test whose modal loop never ends fails instead of hanging. Each test has
// a time limit, 90 s from its start (QX_TEST_LIMIT_SECONDS sets another):
// once it is up, the guard adds a failure naming the test and the modal
// windows still open and ends their loops with Cancel (a form's modal loop
// with mrCancel, a Qt dialog's own loop, such as a message box's, by
// rejecting the dialog), and every wait of
// WaitUntil.h gives up, so the test ends with its failures and the program
// goes on to the next test. The limit lies above the waits' own (60 s), so
// a wait that runs out first still says what it waited for.
//
// QtTestEnvironment installs the guard; a test that makes the application
// itself installs it once the application is there.

#include "WaitUntil.h"
#include "platform/gui/Application.h"
#include "platform/gui/Control.h"
#include "platform/gui/Form.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qx::test {

/// How long one test may run before its modal loops are ended and its
/// waits give up.
inline std::chrono::milliseconds testTimeLimit()
{
    if (const char* text = std::getenv("QX_TEST_LIMIT_SECONDS")) {
        char* end = nullptr;
        const double seconds = std::strtod(text, &end);
        if (end != text && seconds > 0)
            return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    }
    return std::chrono::seconds(90);
}

class ModalLoopGuard final : public ::testing::EmptyTestEventListener
{
public:
    /// Guards every test from now on, the running one included, and the
    /// modal loops of the application there is now. On the GUI thread.
    static void install()
    {
        static ModalLoopGuard* guard = nullptr;
        if (guard == nullptr) {
            guard = new ModalLoopGuard;
            ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
            tests.listeners().Append(guard); // the listener list owns it
            if (const ::testing::TestInfo* running = tests.current_test_info())
                guard->OnTestStart(*running);
        }
        guard->watch();
    }

    /// Starts the running test's time again from now. The program tests
    /// call it once every window of the program is made: that runs no loop,
    /// so nothing there waits or hangs for the guard to end, but on a loaded
    /// machine it can take most of the test's time before the first step.
    static void startTestTimeNow()
    {
        if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
            testDeadline() = std::chrono::steady_clock::now() + testTimeLimit();
    }

    void OnTestStart(const ::testing::TestInfo&) override
    {
        testDeadline() = std::chrono::steady_clock::now() + testTimeLimit();
        cancelled_.clear();
        terminated_ = false;
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        testDeadline() = std::chrono::steady_clock::time_point::max();
    }

private:
    ModalLoopGuard() = default;

    // Looks at the modal loops ten times a second, from whichever loop runs.
    // The timer belongs to the application and goes with it.
    void watch()
    {
        if (timer_ || !QCoreApplication::instance())
            return;
        timer_ = new QTimer(QCoreApplication::instance());
        timer_->setInterval(100);
        QObject::connect(timer_, &QTimer::timeout, [this] { check(); });
        timer_->start();
    }

    // A modal window still open: a form in its modal loop, or a Qt dialog
    // (a message box, a file dialog ...) in its own.
    struct OpenModal
    {
        const QWidget* window;
        std::string name;
        std::function<void()> cancel;
    };

    static std::vector<OpenModal> openModals()
    {
        std::vector<OpenModal> open;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* form = dynamic_cast<TForm*>(controlOf(widget))) {
                if (form->Modal())
                    open.push_back({widget,
                                    describe(form->Name().empty() ? "a form" : form->Name(),
                                             form->ClassName(), form->Caption()),
                                    [form] { form->SetModalResult(mrCancel); }});
            } else if (auto* dialog = qobject_cast<QDialog*>(widget);
                       dialog && dialog->isModal() && dialog->isVisible()) {
                open.push_back({widget,
                                describe("a dialog", dialog->metaObject()->className(),
                                         dialog->windowTitle().toStdString()),
                                [dialog = QPointer<QDialog>(dialog)] {
                                    if (dialog)
                                        dialog->reject();
                                }});
            }
        }
        return open;
    }

    static std::string describe(const std::string& name, const std::string& className,
                                const std::string& caption)
    {
        std::ostringstream text;
        text << name << " (" << className << ", caption \"" << caption << "\")";
        return text.str();
    }

    void check()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto now = std::chrono::steady_clock::now();
        if (test == nullptr || now <= testDeadline().load())
            return;
        const std::vector<OpenModal> open = openModals();
        std::erase_if(cancelled_, [&](const auto& ended) {
            return std::ranges::find(open, ended.first, &OpenModal::window) == open.end();
        });
        if (open.empty())
            return;
        std::string names;
        bool refused = false;
        for (const OpenModal& modal : open) {
            const auto [at, first] = cancelled_.emplace(modal.window, now);
            if (first)
                names += (names.empty() ? "" : ", ") + modal.name;
            else if (now - at->second > std::chrono::seconds(2))
                refused = true;
        }
        if (!names.empty())
            ADD_FAILURE_AT(test->file(), test->line())
                << test->test_suite_name() << "." << test->name() << " still ran the modal loop of " << names
                << " when the test's time (" << testTimeLimit().count()
                << " ms) was up; the loop is ended with Cancel and the test's waits give up";
        if (refused && !terminated_ && Application) {
            // A window that refuses to close: the application's end ends every loop.
            ADD_FAILURE_AT(test->file(), test->line())
                << "a modal window stayed open 2 s after Cancel; the application is ended";
            terminated_ = true;
            Application->Terminate();
        }
        for (const OpenModal& modal : open)
            modal.cancel();
    }

    QPointer<QTimer> timer_;
    // The modal windows still open that were ended, and when they first were.
    std::map<const QWidget*, std::chrono::steady_clock::time_point> cancelled_;
    bool terminated_ = false;
};

} // namespace qx::test
