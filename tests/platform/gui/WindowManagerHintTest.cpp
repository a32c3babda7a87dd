// What the window manager is told of the program's windows, watched as
// another program on the X server sees it, and the keyboard while a modal
// window runs. Run under real window managers; skipped off X11.
#include "PausedWindowManager.h"
#include "PumpUntil.h"
#include "ScreenPointer.h"
#include "WindowManagerRequests.h"

#include "platform/gui/Application.h"
#include "platform/gui/Edit.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalFocusKeeper.h"
#include "platform/gui/QtDialogService.h"
#include "platform/gui/Timer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <thread>


namespace {

xcb_window_t idOf(TForm& form) { return static_cast<xcb_window_t>(form.Widget()->windowHandle()->winId()); }

// A dialog-style form, which the user cannot minimise.
struct Dialog
{
    explicit Dialog(TComponent* owner = nullptr) : form(owner)
    {
        form.AfterConstruction();
        form.SetBorderStyle(bsDialog);
        form.SetBounds(100, 100, 240, 160);
        form.Widget()->winId(); // made now, so that its maps can be watched
    }
    TForm form;
};

// The application with its main window shown, as the program runs.
class WindowManagerHint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qx::x11Connection())
            GTEST_SKIP() << "what a window manager is told is X11's";
        saved_ = Application;
        Application = &app_;
        app_.CreateForm(main_);
        main_->SetBounds(50, 50, 500, 400);
        main_->Show();
        ASSERT_TRUE(qx::test::pumpUntil([&] { return main_->Widget()->isActiveWindow(); }, "the main window active"));
    }
    void TearDown() override
    {
        if (saved_)
            Application = saved_;
    }

    TApplication app_;
    TForm* main_ = nullptr;
    TApplication* saved_ = nullptr;
};

// The opener each map of a window found in WM_TRANSIENT_FOR, as the events
// of a second connection tell: 0 where the window had none when it was mapped.
class OpenerAtMap
{
public:
    void watch(TForm& form)
    {
        observer_.watch(idOf(form), XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    }

    // Reads the events come so far; the hint's value is read now (each
    // window is told one opener per showing).
    void update()
    {
        for (const auto& event : observer_.takeEvents()) {
            switch (event->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                if (property->atom == XCB_ATOM_WM_TRANSIENT_FOR)
                    named_[property->window] = property->state == XCB_PROPERTY_NEW_VALUE;
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                if (map->event == map->window)
                    maps_[map->window].push_back(named_[map->window] ? openerNow(map->window) : 0);
                break;
            }
            default: break;
            }
        }
    }

    std::vector<xcb_window_t> of(TForm& form) { return maps_[idOf(form)]; }

private:
    xcb_window_t openerNow(xcb_window_t window)
    {
        const std::vector<std::uint32_t> opener =
            qx::x11ListProperty(observer_.connection(), window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
        return opener.empty() ? 0 : opener.front();
    }

    qx::test::X11Observer observer_;
    std::map<xcb_window_t, bool> named_;
    std::map<xcb_window_t, std::vector<xcb_window_t>> maps_;
};

// A modal window and a window opened over it name their openers to the
// window manager before they are mapped, as managers read it then; the modal
// one is modal to it; neither is on the task bar, which lists the main
// window. Shown again with no modal window running, the same window names no
// opener and is modal no more.
TEST_F(WindowManagerHint, WindowsKeptAboveNameTheirOpenerBeforeTheyAreMapped)
{
    Dialog dialog;
    Dialog over;
    OpenerAtMap openers;
    openers.watch(dialog.form);
    openers.watch(over.form);
    bool dialogModal = false;
    bool taskBarOnlyMain = false;
    TTimer script(nullptr);
    script.SetInterval(1);
    script.OnTimer = [&](TObject*) {
        script.SetEnabled(false);
        over.form.Show();
        qx::test::pumpUntil(
            [&] {
                openers.update();
                return !openers.of(dialog.form).empty() && !openers.of(over.form).empty();
            },
            "the dialog and the window over it mapped");
        dialogModal = qx::test::pumpUntil(
            [&] { return qx::test::hasWindowState(dialog.form.Widget(), "_NET_WM_STATE_MODAL"); },
            "the dialog modal to the window manager");
        taskBarOnlyMain = qx::test::pumpUntil(
            [&] {
                return qx::test::onTheTaskBar(main_->Widget()) && !qx::test::onTheTaskBar(dialog.form.Widget()) &&
                       !qx::test::onTheTaskBar(over.form.Widget());
            },
            "the task bar listing the main window alone");
        over.form.Hide();
        dialog.form.SetModalResult(mrOk);
    };
    script.SetEnabled(true);
    EXPECT_EQ(dialog.form.ShowModal(), mrOk);
    EXPECT_EQ(openers.of(dialog.form), std::vector<xcb_window_t>{idOf(*main_)});
    EXPECT_EQ(openers.of(over.form), std::vector<xcb_window_t>{idOf(dialog.form)});
    EXPECT_TRUE(dialogModal);
    EXPECT_TRUE(taskBarOnlyMain);

    dialog.form.Show();
    EXPECT_TRUE(qx::test::pumpUntil(
        [&] {
            openers.update();
            return openers.of(dialog.form).size() == 2;
        },
        "the dialog mapped again"));
    EXPECT_EQ(openers.of(dialog.form), (std::vector<xcb_window_t>{idOf(*main_), 0}));
    EXPECT_FALSE(qx::test::hasWindowState(dialog.form.Widget(), "_NET_WM_STATE_MODAL"));
}

// Qt's own dialogs, as the program's dialog service opens them over the main
// window, stay off the task bar: while each is up and managed, a task bar
// reading the manager's list on a connection of its own lists, of the
// program's windows, the main window alone. Each is then closed as Escape
// closes it.
TEST_F(WindowManagerHint, QtsDialogsLeaveTheMainWindowAloneOnTheTaskBar)
{
    qx::QtDialogService qtDialogs;
    QPrinter printer;
    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"QFileDialog", [&] { qtDialogs.runFileDialog({}); }},
        {"QMessageBox", [&] { qtDialogs.messageBox("A message", "Information", MB_OKCANCEL); }},
        {"QColorDialog", [&] { qtDialogs.chooseColor(0x0000FF); }},
        {"QFontDialog", [&] { qtDialogs.chooseFont({"Tahoma", -11}); }},
        {"QPrintDialog", [&] { qtDialogs.runPrintDialog(printer); }},
    };
    qx::test::X11Observer taskBar;
    ASSERT_TRUE(taskBar.connected());
    for (const auto& [kind, open] : kinds) {
        bool up = false;
        std::vector<std::uint32_t> listed;
        QTimer::singleShot(0, [&, kind = kind] {
            QDialog* dialog = nullptr;
            up = qx::test::pumpUntil(
                [&] {
                    dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    if (!dialog || !dialog->inherits(kind) || !dialog->isActiveWindow())
                        return false;
                    const std::vector<std::uint32_t> managed = qx::test::managedWindows(taskBar.connection());
                    return std::find(managed.begin(), managed.end(), dialog->windowHandle()->winId()) != managed.end();
                },
                "the dialog up and managed");
            listed = qx::test::programOnTheTaskBar(taskBar.connection());
            if (dialog)
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        });
        open();
        EXPECT_TRUE(up) << kind;
        EXPECT_EQ(listed, std::vector<std::uint32_t>{idOf(*main_)}) << kind << " up";
    }
}

// The server time of a property change, made from a second connection on a
// window of the program, which the program sees too.
xcb_timestamp_t serverTimeNow(qx::test::X11Observer& observer, xcb_window_t window)
{
    observer.watch(window, XCB_EVENT_MASK_PROPERTY_CHANGE);
    const xcb_atom_t mark = qx::x11Atom(observer.connection(), "QX_TEST_MARK");
    const std::uint32_t value = 1;
    xcb_change_property(observer.connection(), XCB_PROP_MODE_REPLACE, window, mark, XCB_ATOM_CARDINAL, 32, 1, &value);
    for (const auto& event : observer.takeEvents())
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            if (const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                property->atom == mark)
                return property->time;
    return XCB_CURRENT_TIME;
}

// Which of `forms` holds the X keyboard, by its place in the list, or else the
// id of the window that does.
std::string keyboardHolder(qx::test::X11Observer& observer, std::initializer_list<TForm*> forms)
{
    const xcb_window_t focus = observer.inputFocus();
    int index = 0;
    for (TForm* form : forms) {
        if (idOf(*form) == focus)
            return "form " + std::to_string(index);
        ++index;
    }
    return "window " + std::to_string(focus);
}

bool holdsKeyboard(TForm& form) { return qx::holdsKeyboardFocus(*form.Widget()->windowHandle()); }

// A window manager that lags behind stamps the focus it gives with the time
// of the click it acts on, older than the server's present. When the keyboard
// lands on the main window that a modal window blocks and the program moves
// it on to the modal window, the manager's later grant to the window opened
// over the modal one must still hold: the keys typed then reach that window.
// The manager is paused and this test makes its moves, so that nothing else
// moves the keyboard meanwhile.
TEST_F(WindowManagerHint, AnActivationTheManagerGrantsLateHoldsAfterTheKeyboardLeftABlockedWindow)
{
    if (!qx::test::PausedWindowManager::available())
        GTEST_SKIP() << "needs a window manager it can pause";
    Dialog dialog;
    Dialog over;
    auto* edit = new TEdit(&over.form);
    edit->SetParent(&over.form);
    edit->SetBounds(10, 10, 150, 24);
    qx::test::X11Observer manager;
    ASSERT_TRUE(manager.connected());
    bool paused = false;
    bool movedOn = false;
    bool grantHeld = false;
    TTimer script(nullptr);
    script.SetInterval(1);
    script.OnTimer = [&](TObject*) {
        script.SetEnabled(false);
        over.form.Show();
        over.form.SetActiveControl(edit);
        qx::test::pumpUntil([&] { return holdsKeyboard(over.form); }, "the window over the dialog holding the keyboard");
        // Every property change the program is told of, with its time: the
        // manager's late changes to the windows of the tests before included.
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->handle())
                manager.watch(static_cast<xcb_window_t>(window->winId()), XCB_EVENT_MASK_PROPERTY_CHANGE);
        manager.watch(qx::x11Root(manager.connection()), XCB_EVENT_MASK_PROPERTY_CHANGE);
        QTest::qWait(200); // the manager done with the showing
        {
            qx::test::PausedWindowManager pause;
            paused = pause.paused();
            // The click the manager acts on, the last event the program saw.
            const xcb_timestamp_t click = serverTimeNow(manager, idOf(dialog.form));
            QTest::qWait(100);
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the server's clock moves past the click
            xcb_set_input_focus(manager.connection(), XCB_INPUT_FOCUS_PARENT, idOf(*main_), click);
            manager.roundTrip(); // the move made before the program looks for its own
            // Qt done with the move as well: leaving the blocked window, it
            // asks for the dialog's activation too, which a grant sent before
            // would precede.
            movedOn = qx::test::pumpUntil(
                [&] {
                    return holdsKeyboard(dialog.form) &&
                           QGuiApplication::focusWindow() == dialog.form.Widget()->windowHandle();
                },
                "the keyboard moved on to the dialog");
            // Stamped no older than what the program may have seen since (a
            // property changed by the program, or by the manager's requests
            // still on their way when it stopped), as the manager's stamp
            // would be.
            xcb_timestamp_t grant = click;
            for (const auto& event : manager.takeEvents())
                if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
                    grant = std::max(grant, reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time);
            xcb_set_input_focus(manager.connection(), XCB_INPUT_FOCUS_PARENT, idOf(over.form), grant);
            xcb_flush(manager.connection());
            grantHeld = qx::test::pumpUntil([&] { return holdsKeyboard(over.form); },
                                            "the keyboard on the window over the dialog", std::chrono::seconds(3));
            if (grantHeld) {
                qx::test::typeOnTheScreen("ok");
                qx::test::pumpUntil([&] { return edit->Text() == "ok"; }, "the keys in the window over the dialog");
            } else {
                ADD_FAILURE() << "the keyboard on " << keyboardHolder(manager, {main_, &dialog.form, &over.form})
                              << " (main window, dialog, window over it); the click at " << click
                              << " ms, the grant at " << grant << " ms";
            }
        }
        over.form.Hide();
        dialog.form.SetModalResult(mrOk);
    };
    script.SetEnabled(true);
    EXPECT_EQ(dialog.form.ShowModal(), mrOk);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(movedOn);
    EXPECT_TRUE(grantHeld) << "the keyboard move voided the manager's later grant";
    EXPECT_EQ(edit->Text(), "ok");
}

// A window shown and hidden at once while the window manager lags behind
// reaches the manager as a map request followed by the withdrawal. Once the
// manager runs again, the window ends withdrawn, not framed and mapped for
// good: a plain window, and a modal one ended at once as the progress window
// of a quick exchange is.
enum class ShortShowing { Plain, Modal };

class WindowShownWhileTheManagerLags : public WindowManagerHint,
                                       public ::testing::WithParamInterface<ShortShowing>
{
};

TEST_P(WindowShownWhileTheManagerLags, EndsWithdrawnOnceTheManagerRuns)
{
    if (!qx::test::PausedWindowManager::available())
        GTEST_SKIP() << "needs a window manager it can pause";
    Dialog window;
    // Stopped when done with what came before, not in the middle of it.
    ASSERT_TRUE(qx::test::windowManagerCaughtUp());
    {
        qx::test::PausedWindowManager pause;
        ASSERT_TRUE(pause.paused());
        if (GetParam() == ShortShowing::Plain) {
            window.form.Show();
            QApplication::processEvents();
            window.form.Hide();
        } else {
            TTimer end(nullptr);
            end.SetInterval(1);
            end.OnTimer = [&](TObject*) {
                end.SetEnabled(false);
                window.form.SetModalResult(mrOk);
            };
            end.SetEnabled(true);
            EXPECT_EQ(window.form.ShowModal(), mrOk);
        }
        qx::flushWindowSystem();
        QTest::qWait(200); // the manager lags behind by this much
    }
    ASSERT_TRUE(qx::test::windowManagerCaughtUp());
    EXPECT_TRUE(qx::test::pumpUntil([&] { return qx::test::withdrawn(window.form.Widget()); },
                                    "the window withdrawn", std::chrono::seconds(3)))
        << "the window manager framed and mapped a window the program hid";
    EXPECT_FALSE(window.form.Visible());
}

INSTANTIATE_TEST_SUITE_P(Showings, WindowShownWhileTheManagerLags,
                         ::testing::Values(ShortShowing::Plain, ShortShowing::Modal),
                         [](const auto& showing) { return showing.param == ShortShowing::Plain ? "Plain" : "Modal"; });

} // namespace
