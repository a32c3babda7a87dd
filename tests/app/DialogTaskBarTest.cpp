// Qt's own dialogs, opened as a user opens them through the program's File
// menu, stay off the task bar: with File > Open's dialog up, File > Save's,
// and the question Save asks before it replaces a file, a task bar reading the
// window manager's list on a connection of its own lists, of the program's
// windows, the main window alone. The boxes shown once a file dialog has
// closed name a shown window of the program as their opener, so that no
// manager has to guess where they belong; a box asked while a modal form runs
// names that form, never a window it blocks. Run under window managers;
// skipped off X11.

#include "AnotherProgramsWindow.h"
#include "ConnectionGuard.h"
#include "ProgramSteps.h"
#include "TempDir.h"
#include "WindowManagerRequests.h"
#include "WindowSystemInput.h"
#include "app/FMain.h"
#include "app/SmallWindows.h"
#include "app/lock/FLockPassWord.h"
#include "controls/buttons/rz/RzBmpBtn.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Label.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/Timer.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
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

// What a task bar and a manager read of a box on `taskBar`'s connection: the
// window it names as its opener (WM_TRANSIENT_FOR), whether the manager
// manages that window, and whether the box skips the task bar.
struct BoxAsSeen
{
    std::uint32_t opener = 0;
    bool openerManaged = false;
    bool skipsTaskBar = false;
};

BoxAsSeen seen(const qx::test::X11Observer& taskBar, QWidget* box)
{
    xcb_connection_t* connection = taskBar.connection();
    BoxAsSeen result;
    const Windows opener = qx::x11ListProperty(connection, idOf(box), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    if (!opener.empty())
        result.opener = opener.front();
    const Windows managed = qx::test::managedWindows(connection);
    result.openerManaged = std::find(managed.begin(), managed.end(), result.opener) != managed.end();
    const Windows states = qx::x11ListProperty(connection, idOf(box), qx::test::x11Atom(connection, "_NET_WM_STATE"),
                                               XCB_ATOM_ATOM);
    result.skipsTaskBar = std::find(states.begin(), states.end(),
                                    qx::test::x11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR")) != states.end();
    return result;
}

void expectNamesAShownOpener(const BoxAsSeen& box, const char* what)
{
    EXPECT_TRUE(box.openerManaged) << what << " names window " << box.opener
                                   << " as its opener, which the window manager does not manage";
    EXPECT_TRUE(box.skipsTaskBar) << what << " is not kept off the task bar";
}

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
    BoxAsSeen question;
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
             question = seen(taskBar, QApplication::activeModalWidget());
             key(QApplication::activeModalWidget(), Qt::Key_Escape);
         }},
        {"the main window after Save", qx::test::mainWindowReady, [] {}},
    });
    const Windows mainAlone{idOf(fmMain->Widget())};
    EXPECT_EQ(withOpen, mainAlone) << "with File > Open's dialog up";
    EXPECT_EQ(withSave, mainAlone) << "with File > Save's dialog up";
    EXPECT_EQ(withQuestion, mainAlone) << "with the question whether to replace the file up";
    expectNamesAShownOpener(question, "the question whether to replace the file");
    EXPECT_EQ(question.opener, idOf(fmMain->Widget())) << "the window File > Save was chosen in";
    EXPECT_EQ(qx::test::readBytes(existing), contents) << "Escape answers the question No";
}

// A file that is no preset, opened through File > Open: the box that says so
// belongs to the main window and stays off the task bar.
TEST_F(DialogTaskBar, TheBadFileBoxBelongsToTheMainWindow)
{
    const qx::test::TempDir dir;
    const std::string bad = (dir / "bad.prs").string();
    qx::test::writeBytes(bad, std::vector<std::uint8_t>{'b', 'a', 'd'});
    qx::test::X11Observer taskBar;
    ASSERT_TRUE(taskBar.connected());
    Windows withBox;
    BoxAsSeen box;
    const auto boxUp = [&taskBar] {
        const Windows managed = qx::test::managedWindows(taskBar.connection());
        return qx::test::readyForTheUser(*fmInformation) &&
               std::find(managed.begin(), managed.end(), idOf(fmInformation->Widget())) != managed.end();
    };
    qx::test::takeSteps({
        {"the main window", qx::test::mainWindowReady, [] { choose("Open"); }},
        {"File > Open's dialog", [&] { return dialogUp<QFileDialog>(taskBar) != nullptr; },
         [&] {
             QWidget* dialog = QApplication::activeModalWidget();
             qx::test::typeIntoWindow(dialog->windowHandle(), bad);
             key(dialog, Qt::Key_Return);
         }},
        {"the box saying the file is bad", boxUp,
         [&] {
             EXPECT_EQ(fmInformation->lbMessage->Caption(), "Open File Error !!");
             withBox = qx::test::programOnTheTaskBar(taskBar.connection());
             box = seen(taskBar, fmInformation->Widget());
             qx::test::clickThroughWindow(*fmInformation->btnOK);
         }},
        {"the main window after the box", qx::test::mainWindowReady, [] {}},
    });
    EXPECT_EQ(withBox, Windows{idOf(fmMain->Widget())}) << "with the box up";
    expectNamesAShownOpener(box, "the box saying the file is bad");
    EXPECT_EQ(box.opener, idOf(fmMain->Widget()));
}

// A box asked while a modal form runs and another program holds the
// activation names the form as its opener, and lies above it, even though the
// last dialog was opened from the main window, which the form blocks. The
// form is the unlock prompt, shown as a locked processor's load shows it; the
// program is offline, so the password the user sends goes unanswered and the
// prompt's check gives up after 3 s with a box, by when the user has gone on
// to another program.
TEST_F(DialogTaskBar, ABoxAskedWhileAModalFormRunsBelongsToTheForm)
{
    qx::test::X11Observer taskBar;
    ASSERT_TRUE(taskBar.connected());
    std::optional<qx::test::AnotherProgramsWindow> other;
    const auto boxShown = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
    const auto boxUp = [&] {
        QMessageBox* box = boxShown();
        const Windows managed = qx::test::managedWindows(taskBar.connection());
        return box && std::find(managed.begin(), managed.end(), idOf(box)) != managed.end() &&
               qx::test::stackedAboveOnScreen(box, fmLockPassWord->Widget()).has_value();
    };
    bool boxCameFirst = false;
    std::string text;
    BoxAsSeen box;
    std::optional<bool> boxAboveThePrompt;
    std::uint32_t prompt = 0;
    std::uint32_t main = 0;
    qx::test::takeSteps({
        {"the main window", qx::test::mainWindowReady, [] { choose("Open"); }},
        {"File > Open's dialog", [&] { return dialogUp<QFileDialog>(taskBar) != nullptr; },
         [] { key(QApplication::activeModalWidget(), Qt::Key_Escape); }},
        {"the main window after Open", qx::test::mainWindowReady, [] { fmLockPassWord->ShowForLockedLoad(); }},
        {"the unlock prompt", [] { return qx::test::readyForTheUser(*fmLockPassWord); },
         [&] {
             EXPECT_TRUE(qx::test::enterThroughWindow(*fmLockPassWord->edName, "1234")) << "the password sent";
             other.emplace();
         }},
        {"another program's window mapped", [&] { return other && other->mapped(); }, [&] { other->activate(); }},
        {"another program active",
         [&] { return (other->active() && QApplication::activeWindow() == nullptr) || boxShown(); },
         [&] { boxCameFirst = boxShown(); }},
        {"the box saying the check timed out", boxUp,
         [&] {
             QMessageBox* shown = boxShown();
             text = shown->text().toStdString();
             box = seen(taskBar, shown);
             boxAboveThePrompt = qx::test::stackedAboveOnScreen(shown, fmLockPassWord->Widget());
             prompt = idOf(fmLockPassWord->Widget());
             main = idOf(fmMain->Widget());
             key(shown, Qt::Key_Escape);
         }},
        {"the prompt closed", [] { return !fmLockPassWord->Visible(); }, [] {}},
    });
    ASSERT_NE(prompt, 0U) << "no box came";
    ASSERT_FALSE(boxCameFirst) << "the box came before another program was active";
    EXPECT_EQ(text, "Check Time Out!");
    expectNamesAShownOpener(box, "the box saying the check timed out");
    EXPECT_EQ(box.opener, prompt) << (box.opener == main ? "the box names the main window, which the prompt blocks"
                                                         : "the box names another window");
    EXPECT_EQ(boxAboveThePrompt, true) << "the box as the X server stacks it";
}

} // namespace
