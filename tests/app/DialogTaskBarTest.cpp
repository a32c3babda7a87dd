// Qt's own dialogs, opened as a user opens them through the program's File
// menu, stay off the task bar: with File > Open's dialog up, File > Save's,
// and the question Save asks before it replaces a file, a task bar reading the
// window manager's list on a connection of its own lists, of the program's
// windows, the main window alone. Run under window managers; skipped off X11.

#include "ConnectionGuard.h"
#include "ProgramSteps.h"
#include "TempDir.h"
#include "WindowManagerRequests.h"
#include "WindowSystemInput.h"
#include "app/FMain.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/Timer.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Windows = std::vector<std::uint32_t>;

std::uint32_t idOf(QWidget* window) { return static_cast<std::uint32_t>(window->windowHandle()->winId()); }

void choose(const char* entry)
{
    EXPECT_TRUE(qx::test::chooseMenuThroughWindow(*qx::findComponent<TMenuItem>(*fmMain, entry))) << entry;
}

// Qt's dialog of class T, once it is the modal window, active, and managed by
// the window manager, so that a task bar lists it now if it ever will.
template <class T> T* dialogUp(const qx::test::X11Observer& taskBar)
{
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isActiveWindow())
        return nullptr;
    const Windows managed = qx::test::managedWindows(taskBar.connection());
    return std::find(managed.begin(), managed.end(), idOf(dialog)) != managed.end() ? dialog : nullptr;
}

void key(QWidget* window, Qt::Key k) { QTest::keyClick(window->windowHandle(), k); }

// The program's windows as at start, the main window shown offline; the
// start timer, which would open the connection scan, stopped.
class DialogTaskBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qx::test::startProgram();
        if (!qx::x11Connection())
            GTEST_SKIP() << "the task bar is an X11 desktop's";
        qx::findComponent<TTimer>(*fmMain, "tmStartConnect")->SetEnabled(false);
    }
    void TearDown() override { qx::test::endProgram(); }
};

TEST_F(DialogTaskBar, QtsDialogsLeaveTheMainWindowAloneOnTheTaskBar)
{
    const qx::test::TempDir dir;
    const std::string existing = (dir / "existing.prs").string();
    const std::vector<std::uint8_t> contents{'k', 'e', 'p', 't'};
    qx::test::writeBytes(existing, contents);
    qx::test::X11Observer taskBar;
    ASSERT_TRUE(taskBar.connected());
    const auto listed = [&taskBar] { return qx::test::programOnTheTaskBar(taskBar.connection()); };
    Windows withOpen;
    Windows withSave;
    Windows withQuestion;
    qx::test::takeSteps({
        {"the main window", qx::test::mainWindowReady, [] { choose("Open"); }},
        {"File > Open's dialog", [&] { return dialogUp<QFileDialog>(taskBar) != nullptr; },
         [&] {
             withOpen = listed();
             key(QApplication::activeModalWidget(), Qt::Key_Escape);
         }},
        {"the main window after Open", qx::test::mainWindowReady, [] { choose("Save"); }},
        {"File > Save's dialog", [&] { return dialogUp<QFileDialog>(taskBar) != nullptr; },
         [&] {
             withSave = listed();
             QWidget* dialog = QApplication::activeModalWidget();
             qx::test::typeIntoWindow(dialog->windowHandle(), existing);
             key(dialog, Qt::Key_Return);
         }},
        {"the question whether to replace the file", [&] { return dialogUp<QMessageBox>(taskBar) != nullptr; },
         [&] {
             withQuestion = listed();
             key(QApplication::activeModalWidget(), Qt::Key_Escape);
         }},
        {"the main window after Save", qx::test::mainWindowReady, [] {}},
    });
    const Windows mainAlone{idOf(fmMain->Widget())};
    EXPECT_EQ(withOpen, mainAlone) << "with File > Open's dialog up";
    EXPECT_EQ(withSave, mainAlone) << "with File > Save's dialog up";
    EXPECT_EQ(withQuestion, mainAlone) << "with the question whether to replace the file up";
    EXPECT_EQ(qx::test::readBytes(existing), contents) << "Escape answers the question No";
}

} // namespace
