// Storing and recalling presets through the program's own windows against
// the simulated processor, as a user does: the Store or Recall button, a
// click on a row of the list, the name dialog, a typed name, OK. Each action
// runs from a timer of its own, so that the modal windows it opens leave the
// next steps running; every wait has a limit.

#include "AnotherProgramsWindow.h"
#include "PausedWindowManager.h"
#include "PresetRowClick.h"
#include "ProgramWithSimulator.h"
#include "ScreenPointer.h"
#include "TempDir.h"
#include "WindowManagerRequests.h"
#include "WindowSystemInput.h"
#include "XEventsHandled.h"
#include "app/SmallWindows.h"
#include "app/presets/FRecallPreset.h"
#include "app/presets/FStoreName.h"
#include "app/presets/FStorePreset.h"
#include "app/presets/PresetListForm.h"
#include "codec/CmMcs.h"
#include "codec/LCmd.h"
#include "controls/buttons/rz/RzBmpBtn.h"
#include "controls/skinned/AdvTrackBar.h"
#include "model/UnitRecord.h"
#include "platform/gui/Button.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Label.h"
#include "platform/gui/ModalFocusKeeper.h"
#include "platform/gui/ValueListEditor.h"

#include <QAbstractNativeEventFilter>
#include <QRect>
#include <QTest>

#include <xcb/xfixes.h>
#include <xcb/xinput.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace rec = qx::rec;
using qx::test::clickRow;

std::string storedName(std::span<const std::uint8_t> image)
{
    const auto name = image.subspan(rec::kPresetName, rec::kPresetNameSize);
    return std::string(name.begin(), name.end());
}

class StoreRecall : public ProgramWithSimulator
{
protected:
    void SetUp() override
    {
        ProgramWithSimulator::SetUp();
        qx::writeWord(core.MutableCurrentImage(), rec::input(1) + rec::kInGain, 200);
        core.SeedPreset(3, "Seeded Show");
        ASSERT_TRUE(core.Handle(EncodeFrame(CM_MCS_CMD(1, 0x20, 0), 1)).addressed) << "the factory preset in use";
        startSimulator();
        ASSERT_TRUE(runUntil(stateLoaded, "the end of the state load"));
    }

    // The simulator's thread ended, so that the test may read its state.
    void stopSimulator()
    {
        server.Stop();
        serverThread.join();
    }

    static bool noDialogOpen()
    {
        return !fmStorePreset->Visible() && !fmRecallPreset->Visible() && !fmStoreName->Visible() &&
               !fmProcess->Visible();
    }

    // Under a window manager, once it has caught up: no window of the store
    // or recall left on screen, the progress window of the quick exchange
    // included. Nothing to see off X11.
    static void expectNoDialogOnScreen()
    {
        if (!qx::x11Connection())
            return;
        ASSERT_TRUE(qx::test::windowManagerCaughtUp());
        for (TForm* form : std::initializer_list<TForm*>{fmProcess, fmStoreName, fmStorePreset, fmRecallPreset})
            EXPECT_TRUE(qx::test::pumpUntil([form] { return qx::test::withdrawn(form->Widget()); },
                                            form->Name() + " withdrawn", std::chrono::seconds(3)))
                << form->Name() << " left on screen";
    }
};

TEST_F(StoreRecall, StoringThroughTheWindowsNamesThePresetOnTheProcessor)
{
    auto* nameBox = fmStoreName->edName;
    take({{"the main window", [] { return fmMain->Visible(); },
           [] { qx::test::clickThroughWindow(*find("bStore")); }},
          {"the store list", [] { return qx::test::readyForTheUser(*fmStorePreset); }, [] { clickRow(*fmStorePreset, 7); }},
          {"the name dialog, its box ready",
           [nameBox] { return qx::test::readyForTheUser(*fmStoreName) && nameBox->Enabled() && nameBox->Focused(); },
           [nameBox] {
               EXPECT_EQ(fmStoreName->lTitle->Caption(), "U07 : ");
               EXPECT_TRUE(fmStorePreset->Visible()) << "the list stays open beneath";
               nameBox->SelectAll();
               qx::test::typeThroughWindow(*nameBox, "Main");
           }},
          {"the typed name", [nameBox] { return nameBox->Text() == "Main"; },
           [] { qx::test::clickThroughWindow(*fmStoreName->btnOK); }}},
         [] { return noDialogOpen() && stateLoaded() && find("lbPstNum")->Caption() == "U07"; },
         "the preset stored and the meters back");
    expectNoDialogOnScreen();

    EXPECT_EQ(find("lbPstName")->Caption(), "Main          ") << "the 14-character name";
    EXPECT_EQ(fmStorePreset->vledPresetName->Cells(1, 7), "  Main          ");
    EXPECT_EQ(fmRecallPreset->vledPresetName->Cells(1, 8), "  Main          ");
    EXPECT_TRUE(fmMain->IsOnline());
    stopSimulator();
    EXPECT_TRUE(core.IsPresetUsed(7));
    EXPECT_EQ(storedName(core.StoredImage(7)), "Main          ");
    EXPECT_TRUE(responder.ProtocolErrors().empty());
}

TEST_F(StoreRecall, RecallingThroughTheWindowsLoadsThePresetsState)
{
    ASSERT_EQ(find("lbPstNum")->Caption(), "F00");
    ASSERT_EQ(find<TAdvTrackBar>("isGainInB")->Position(), 0);
    take({{"the main window", [] { return fmMain->Visible(); },
           [] { qx::test::clickThroughWindow(*find("bRecall")); }},
          {"the recall list", [] { return qx::test::readyForTheUser(*fmRecallPreset); }, [] { clickRow(*fmRecallPreset, 4); }},
          {"the name dialog, on top of the list", [] { return qx::test::readyForTheUser(*fmStoreName); },
           [] {
               EXPECT_EQ(fmStoreName->lTitle->Caption(), "U03 : ");
               EXPECT_EQ(fmStoreName->edName->Text(), "Seeded Show");
               qx::test::clickThroughWindow(*fmStoreName->btnOK);
           }}},
         [] { return noDialogOpen() && stateLoaded() && find("lbPstNum")->Caption() == "U03"; },
         "the preset recalled and its state shown");
    expectNoDialogOnScreen();

    EXPECT_EQ(find("lbPstName")->Caption(), "Seeded Show");
    EXPECT_EQ(find<TAdvTrackBar>("isGainInB")->Position(), -80) << "the recalled preset's gain";
    EXPECT_FALSE(fmStoreName->edName->Enabled()) << "a recall shows the name for confirmation only";
    stopSimulator();
    EXPECT_EQ(core.CurrentPreset(), 3);
    EXPECT_TRUE(responder.ProtocolErrors().empty());
}

// ---- Cancel of the store and recall lists ----

using qx::test::readyForTheUser;

constexpr std::uint8_t kMeterPoll = 0x40;
constexpr std::uint8_t kStatusPoll = 0x12;

std::uint8_t codeOf(const std::vector<std::uint8_t>& frame) { return frame.at(5); }

// The store and recall lists shown from the main window's buttons, from the
// first show in the program on.
class PresetListCancel : public StoreRecall
{
protected:
    struct List
    {
        const char* what;
        const char* button;
        qx::PresetListForm* form;
    };
    static std::vector<List> lists()
    {
        return {{"the store list", "bStore", fmStorePreset}, {"the recall list", "bRecall", fmRecallPreset}};
    }

    // Nothing but the polls that run anyway reached the processor since the
    // `before`th frame; read once the simulator has stopped.
    void expectOnlyPolls(std::size_t before)
    {
        stopSimulator();
        for (const auto& frame : receivedFrames(before))
            EXPECT_TRUE(codeOf(frame) == kMeterPoll || codeOf(frame) == kStatusPoll) << int(codeOf(frame));
        EXPECT_EQ(core.CurrentPreset(), 0) << "F00 still in use";
        EXPECT_FALSE(core.IsPresetUsed(1)) << "U01 not stored over";
        EXPECT_TRUE(responder.ProtocolErrors().empty());
    }

    // In a list shown for the first time, grid row `row` clicked, then Down
    // pressed in the grid, each name window cancelled: the titles of the two
    // name windows.
    std::vector<std::string> pickARowThenTheNext(const List& list, int row)
    {
        qx::PresetListForm& form = *list.form;
        const auto listReady = [&form] {
            return readyForTheUser(form) && !fmStoreName->Visible() && form.vledPresetName->Focused();
        };
        const auto nameReady = [] { return readyForTheUser(*fmStoreName); };
        std::vector<std::string> titles;
        const auto cancelTheName = [&titles] {
            titles.push_back(fmStoreName->lTitle->Caption());
            qx::test::clickThroughWindow(*fmStoreName->bnCancel);
        };
        take({{"the main window", [] { return readyForTheUser(*fmMain); },
               [&list] { qx::test::clickThroughWindow(*find(list.button)); }},
              {list.what, [&form] { return readyForTheUser(form); }, [&form, row] { clickRow(form, row); }},
              {"the name window of the clicked row", nameReady, cancelTheName},
              {"the list again, its grid focused", listReady,
               [&form] { qx::test::pressThroughWindow(*form.vledPresetName, Qt::Key_Down); }},
              {"the name window of the next row", nameReady, cancelTheName},
              {"the list once more", listReady, [&form] { qx::test::clickThroughWindow(*form.bnCancel); }}},
             [] { return noDialogOpen() && readyForTheUser(*fmMain); }, "the list closed");
        return titles;
    }
};

TEST_F(PresetListCancel, CancelClosesTheListAndNothingElseFromTheFirstShow)
{
    const std::size_t before = server.Traffic().framesTaken;
    for (const List& list : lists()) {
        for (int show = 1; show <= 2; ++show) {
            SCOPED_TRACE(std::string(list.what) + ", show " + std::to_string(show));
            take({{"the main window", [] { return readyForTheUser(*fmMain); },
                   [&list] { qx::test::clickThroughWindow(*find(list.button)); }},
                  {list.what, [&list] { return readyForTheUser(*list.form); },
                   [&list] { qx::test::clickThroughWindow(*list.form->bnCancel); }}},
                 [&list] { return !list.form->Visible(); }, "the list closed");
            ASSERT_FALSE(fmStoreName->Visible()) << "no name window after Cancel";
        }
    }
    ASSERT_TRUE(runUntil([] { return noDialogOpen() && readyForTheUser(*fmMain); }, "the main window back"));
    expectOnlyPolls(before);
}

TEST_F(PresetListCancel, ARowOfTheStoreListClickedOrReachedWithDownOpensTheNameWindow)
{
    const std::size_t before = server.Traffic().framesTaken;
    EXPECT_EQ(pickARowThenTheNext(lists()[0], 3), (std::vector<std::string>{"U03 : ", "U04 : "}));
    expectOnlyPolls(before);
}

TEST_F(PresetListCancel, ARowOfTheRecallListClickedOrReachedWithDownOpensTheNameWindow)
{
    const std::size_t before = server.Traffic().framesTaken;
    EXPECT_EQ(pickARowThenTheNext(lists()[1], 1), (std::vector<std::string>{"F00 : ", "U01 : "}));
    expectOnlyPolls(before);
}

// The name window open over the store list, as the user goes on with the list.
class NameWindowOverList : public StoreRecall
{
protected:
    // The name window up for the row, its box taking the keys.
    static bool nameWindowReadyFor(const std::string& title)
    {
        return fmStoreName->lTitle->Caption() == title && qx::test::readyForTheUser(*fmStoreName) &&
               fmStoreName->edName->Focused();
    }

    // The store list opened from the main window and the name window from
    // the list's third row; `act` runs with both up, then both are closed by
    // their Cancel.
    void withNameWindowUp(const std::function<void()>& act)
    {
        take({{"the main window", [] { return fmMain->Visible(); },
               [] { qx::test::clickThroughWindow(*find("bStore")); }},
              {"the store list", [] { return qx::test::readyForTheUser(*fmStorePreset); },
               [] { clickRow(*fmStorePreset, 3); }},
              {"the name window", [] { return nameWindowReadyFor("U03 : "); },
               [act] {
                   act();
                   qx::test::clickThroughWindow(*fmStoreName->bnCancel);
               }},
              {"the name window closed", [] { return !fmStoreName->Visible(); },
               [] { qx::test::clickThroughWindow(*fmStorePreset->bnCancel); }}},
             noDialogOpen, "both windows closed");
    }
};

// Another row picked while the name window is open brings the window back to
// the front with the keys: the name typed and Enter store it in that row.
TEST_F(NameWindowOverList, AnotherRowPickedTakesTheTypedNameStoredByEnter)
{
    take({{"the main window", [] { return fmMain->Visible(); },
           [] { qx::test::clickThroughWindow(*find("bStore")); }},
          {"the store list", [] { return qx::test::readyForTheUser(*fmStorePreset); }, [] { clickRow(*fmStorePreset, 5); }},
          {"the name window for U05", [] { return nameWindowReadyFor("U05 : "); },
           [] { clickRow(*fmStorePreset, 8); }},
          {"the name window for U08", [] { return nameWindowReadyFor("U08 : "); },
           [] {
               EXPECT_TRUE(qx::test::typeAtTheKeyboard("Second"));
               EXPECT_TRUE(qx::test::pressAtTheKeyboard(Qt::Key_Return));
           }}},
         [] { return noDialogOpen() && stateLoaded() && find("lbPstNum")->Caption() == "U08"; },
         "the preset stored and the meters back");

    EXPECT_EQ(find("lbPstName")->Caption(), "Second        ");
    EXPECT_EQ(fmStorePreset->vledPresetName->Cells(1, 8), "  Second        ");
    stopSimulator();
    EXPECT_TRUE(core.IsPresetUsed(8));
    EXPECT_EQ(storedName(core.StoredImage(8)), "Second        ");
    EXPECT_FALSE(core.IsPresetUsed(5)) << "nothing stored in the first row picked";
    EXPECT_TRUE(responder.ProtocolErrors().empty());
}

// A click on the store list beside its rows leaves the name window above the
// list and above the main window, as the window manager stacks them.
TEST_F(NameWindowOverList, TheNameWindowStaysAboveTheMainWindowWhenTheListIsClicked)
{
    if (!qx::x11Connection())
        GTEST_SKIP() << "the stacking is a window manager's";
    const auto nameAbove = [](TForm& lower) {
        return qx::test::stackedAbove(fmStoreName->Widget(), lower.Widget()).value_or(false);
    };
    bool stayedAbove = false;
    take({{"the main window", [] { return fmMain->Visible(); },
           [] { qx::test::clickThroughWindow(*find("bStore")); }},
          {"the store list", [] { return qx::test::readyForTheUser(*fmStorePreset); }, [] { clickRow(*fmStorePreset, 3); }},
          {"the name window", [] { return nameWindowReadyFor("U03 : "); },
           [] {
               qx::test::activateAsForTheUser(fmStorePreset->Widget()); // the window manager's part of the click
               qx::test::clickThroughWindow(*fmStorePreset->lPresetSelect);
           }},
          {"the list active",
           [] { return fmStorePreset->Widget()->isActiveWindow() && !fmStoreName->Widget()->isActiveWindow(); },
           [&] {
               stayedAbove = qx::test::pumpUntil([&] { return nameAbove(*fmStorePreset) && nameAbove(*fmMain); },
                                                 "the name window above the list and the main window",
                                                 std::chrono::seconds(5));
               qx::test::clickThroughWindow(*fmStoreName->bnCancel);
           }},
          {"the name window closed", [] { return !fmStoreName->Visible(); },
           [] { qx::test::clickThroughWindow(*fmStorePreset->bnCancel); }}},
         noDialogOpen, "both windows closed");
    EXPECT_TRUE(stayedAbove);
}


// A point of `window`'s client area, clear of the windows `over` it, where a
// user's click lands on the window itself.
QPoint clearPointOf(QWidget* window, std::initializer_list<QWidget*> over)
{
    const QRect area = window->geometry();
    for (int y = area.top() + area.height() / 10; y < area.bottom(); y += area.height() / 10)
        for (int x = area.left() + area.width() / 10; x < area.right(); x += area.width() / 10) {
            const QPoint at(x, y);
            if (std::none_of(over.begin(), over.end(), [&](QWidget* w) { return w->frameGeometry().contains(at); }))
                return at;
        }
    ADD_FAILURE() << "no clear point";
    return area.center();
}

// The name window open over a list stays above the list and the main window
// whichever of the three the user clicks, round after round from the first,
// as the window manager stacks them; and once the list's Cancel has closed
// the list, above the main window. The clicks are the user's, on the screen:
// the window manager raises and activates on them before the program knows.
class NameWindowInSight : public NameWindowOverList, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(NameWindowInSight, WhicheverWindowIsClicked)
{
    if (!qx::x11Connection())
        GTEST_SKIP() << "the stacking is a window manager's";
    const bool store = std::string(GetParam()) == "bStore";
    auto* listForm = store ? static_cast<qx::PresetListForm*>(fmStorePreset) : fmRecallPreset;
    QWidget* main = fmMain->Widget();
    QWidget* list = listForm->Widget();
    QWidget* name = fmStoreName->Widget();
    std::vector<std::string> hidden;
    std::vector<std::string> keysOnMain;
    const auto holdsKeys = [](QWidget* window) { return qx::holdsKeyboardFocus(*window->windowHandle()); };
    const auto clickAndCheck = [&](const std::string& what, QPoint at, std::initializer_list<QWidget*> beneath) {
        qx::test::clickOnTheScreen(at);
        QTest::qWait(200); // the window manager acts on the click a moment later
        const bool inSight = qx::test::pumpUntil(
            [&] {
                return std::all_of(beneath.begin(), beneath.end(),
                                   [&](QWidget* lower) { return qx::test::stackedAboveByBoth(name, lower); });
            },
            "the name window above, after a click on " + what, std::chrono::seconds(5));
        if (!inSight)
            hidden.push_back(what);
        // Keys typed now go to the window holding the X server's keyboard:
        // while the modal list is open, the name window or the list, never the
        // main window the list blocks.
        if (!list->isVisible())
            return;
        const bool keysElsewhere = qx::test::pumpUntil(
            [&] { return (holdsKeys(name) || holdsKeys(list)) && !holdsKeys(main); },
            "the keyboard off the main window, after a click on " + what, std::chrono::seconds(5));
        if (!keysElsewhere)
            keysOnMain.push_back(what);
    };
    bool taskBarOnlyMain = false;
    constexpr int kRounds = 20;
    take({{"the main window", [] { return fmMain->Visible(); },
           [&] { qx::test::clickThroughWindow(*find(GetParam())); }},
          {"the list", [&] { return qx::test::readyForTheUser(*listForm); }, [&] { clickRow(*listForm, 3); }},
          {"the name window", [] { return fmStoreName->Visible() && qx::test::readyForTheUser(*fmStoreName); },
           [&] {
               taskBarOnlyMain = qx::test::pumpUntil(
                   [&] {
                       return qx::test::onTheTaskBar(main) && !qx::test::onTheTaskBar(list) &&
                              !qx::test::onTheTaskBar(name);
                   },
                   "the task bar listing the main window alone");
               for (int round = 0; round < kRounds; ++round) {
                   switch (round % 3) {
                   case 0: clickAndCheck("the main window", clearPointOf(main, {list, name}), {list, main}); break;
                   case 1: clickAndCheck("the list", clearPointOf(list, {name}), {list, main}); break;
                   default: clickAndCheck("the name window", name->geometry().center(), {list, main}); break;
                   }
               }
               qx::test::clickThroughWindow(*listForm->bnCancel);
           }},
          {"the list closed, the name window open", [&] { return !listForm->Visible() && fmStoreName->Visible(); },
           [&] {
               for (int click = 0; click < 3; ++click)
                   clickAndCheck("the main window, the list closed", clearPointOf(main, {name}), {main});
               qx::test::clickThroughWindow(*fmStoreName->bnCancel);
           }}},
         noDialogOpen, "both windows closed");
    EXPECT_TRUE(hidden.empty()) << hidden.size() << " of " << kRounds + 3
                                << " clicks left the name window hidden, the first on " << hidden.front();
    EXPECT_TRUE(keysOnMain.empty()) << keysOnMain.size() << " of " << kRounds
                                    << " clicks left the keyboard on the main window, the first on "
                                    << keysOnMain.front();
    EXPECT_TRUE(taskBarOnlyMain);
}

// A point of `window`'s title bar, clear of the frames of the windows `over`
// it and of the frame's buttons at the bar's ends, where a click or a drag
// takes the title bar itself.
std::optional<QPoint> titleBarPoint(QWidget* window, std::initializer_list<QWidget*> over)
{
    constexpr int kButtons = 80; // the icon on the left, the manager's buttons on the right
    const std::optional<qx::test::FramedWindow> framed = qx::test::framedOnScreen(window);
    if (!framed || framed->titleBar().height() <= 0)
        return std::nullopt;
    const QRect bar = framed->titleBar();
    const auto clear = [&](QPoint at) {
        return std::none_of(over.begin(), over.end(), [&](QWidget* above) {
            const std::optional<qx::test::FramedWindow> other = qx::test::framedOnScreen(above);
            return other && other->frame.contains(at);
        });
    };
    for (int dx = 0; dx < bar.width() / 2 - kButtons; dx += 10)
        for (const int x : {bar.center().x() - dx, bar.center().x() + dx})
            if (clear({x, bar.center().y()}))
                return QPoint(x, bar.center().y());
    return std::nullopt;
}

// What the window manager does, seen from a connection of its own as a pager
// sees it: its stacking list written anew, and the pointer's cursor changed
// (the manager shows its move cursor while it moves a window, and the
// window's own again once it lets go).
class ManagerAnswers
{
public:
    ManagerAnswers() : stackingList_(qx::test::x11Atom(observer_.connection(), "_NET_CLIENT_LIST_STACKING"))
    {
        xcb_connection_t* connection = observer_.connection();
        const xcb_window_t root = qx::x11Root(connection);
        observer_.watch(root, XCB_EVENT_MASK_PROPERTY_CHANGE);
        // The extension serves a client that has told its version first.
        std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
        xcb_xfixes_select_cursor_input(connection, root, XCB_XFIXES_CURSOR_NOTIFY_MASK_DISPLAY_CURSOR);
        if (const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(connection, &xcb_xfixes_id))
            cursorNotify_ = static_cast<std::uint8_t>(fixes->first_event + XCB_XFIXES_CURSOR_NOTIFY);
    }

    // Forgets the events come so far, before an action: each wait below
    // looks at the events come since then and since the last wait.
    void forgetTheEarlierEvents() { observer_.takeEvents(); }

    bool restacked(const std::string& after)
    {
        return await("the window manager's restack after " + after, [this](const xcb_generic_event_t& event) {
            return (event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                   reinterpret_cast<const xcb_property_notify_event_t&>(event).atom == stackingList_;
        });
    }
    bool changedTheCursor(const std::string& what)
    {
        return await(what, [this](const xcb_generic_event_t& event) {
            return cursorNotify_ != 0 && (event.response_type & 0x7f) == cursorNotify_;
        });
    }

private:
    bool await(const std::string& what, const std::function<bool(const xcb_generic_event_t&)>& matches)
    {
        return qx::test::pumpUntil(
            [&] {
                const auto events = observer_.takeEvents();
                return std::any_of(events.begin(), events.end(), [&](const auto& event) { return matches(*event); });
            },
            what, std::chrono::seconds(5));
    }

    qx::test::X11Observer observer_;
    xcb_atom_t stackingList_;
    std::uint8_t cursorNotify_ = 0;
};

// Whether the name window is on top of the store list and the main window
// by both stackings, once the window manager has answered an action; the
// first action that left it beneath is kept. A window left beneath takes the
// wait's whole limit, so the limit is short enough for all of them to be
// counted within the test's time.
struct NameWindowOnTop
{
    bool after(const std::string& what, bool answered)
    {
        QWidget* name = fmStoreName->Widget();
        const bool onTop =
            answered && qx::test::pumpUntil(
                            [&] {
                                return qx::test::stackedAboveByBoth(name, fmStorePreset->Widget()) &&
                                       qx::test::stackedAboveByBoth(name, fmMain->Widget());
                            },
                            "the name window on top after " + what, std::chrono::seconds(2));
        if (!onTop && firstHidden.empty())
            firstHidden = what;
        return onTop;
    }

    std::string firstHidden;
};

// The left edge of the window's frame on the screen.
int frameLeft(QWidget* window)
{
    const std::optional<qx::test::FramedWindow> framed = qx::test::framedOnScreen(window);
    return framed ? framed->frame.left() : 0;
}

// A click on a window's title bar at `at`, as the user makes it; true once
// the window manager has answered it.
bool clickTitleBar(ManagerAnswers& manager, QPoint at, const std::string& what)
{
    manager.forgetTheEarlierEvents();
    qx::test::clickOnTheScreen(at);
    return manager.restacked(what);
}

// The window dragged by its title bar from `from`, `distance` pixels across,
// as a hand moves it: the button pressed, a first small step that begins the
// manager's move, then steps each made once the window has followed the last
// (a step made before the manager has taken the pointer for the move is
// lost); true once the manager has answered each and let go of the pointer.
bool dragTitleBar(ManagerAnswers& manager, QWidget* window, QPoint from, int distance, const std::string& what)
{
    constexpr int kSteps = 4;
    const int left = frameLeft(window);
    manager.forgetTheEarlierEvents();
    qx::test::moveOnTheScreen(from);
    qx::test::leftButtonOnTheScreen(true);
    if (!manager.restacked("the press of " + what))
        return false;
    qx::test::moveOnTheScreen(from + QPoint(distance > 0 ? 1 : -1, 0));
    bool followed = manager.changedTheCursor("the move begun in " + what);
    for (int step = 1; followed && step <= kSteps; ++step) {
        const int offset = distance * step / kSteps;
        qx::test::moveOnTheScreen(from + QPoint(offset, 0));
        followed = qx::test::pumpUntil([&] { return frameLeft(window) == left + offset; },
                                       "the window following the pointer in " + what, std::chrono::seconds(5));
    }
    qx::test::leftButtonOnTheScreen(false);
    return manager.changedTheCursor("the move ended in " + what) && followed;
}

// The name window open over the store list stays on top whatever the user
// does on the window manager's own frames, where the program sees no press:
// clicks on the title bars of the main window and the list, one after the
// other, then drags of the main window by its title bar. On each, openbox
// raises the window with its transients, the modal list on top of them, so
// the name window goes beneath the list until the program raises it again.
// Each check waits first for the manager's answer to the action, so it reads
// the stacking the action made. Only openbox restacks on these clicks (the
// others leave the stacking as it is), so the test runs under it alone.
TEST_F(NameWindowOverList, StaysOnTopThroughClicksAndDragsOnTheTitleBars)
{
    if (!qx::x11Connection())
        GTEST_SKIP() << "the frames are a window manager's";
    QWidget* main = fmMain->Widget();
    QWidget* list = fmStorePreset->Widget();
    QWidget* name = fmStoreName->Widget();
    ManagerAnswers manager;
    constexpr int kClicks = 20;
    constexpr int kDrags = 6;
    constexpr int kDragDistance = 100;
    int hiddenByClicks = 0;
    int hiddenByDrags = 0;
    NameWindowOnTop onTop;
    const auto clickTheTitleBars = [&] {
        for (int click = 1; click <= kClicks; ++click) {
            const bool onMain = click % 2 == 1;
            const std::string what = "click " + std::to_string(click) + " on the title bar of the " +
                                     (onMain ? "main window" : "list");
            const std::optional<QPoint> at = onMain ? titleBarPoint(main, {list, name}) : titleBarPoint(list, {name});
            ASSERT_TRUE(at) << what;
            hiddenByClicks += !onTop.after(what, clickTitleBar(manager, *at, what));
        }
    };
    const auto dragTheMainWindow = [&] {
        for (int drag = 1; drag <= kDrags; ++drag) {
            const std::string what = "drag " + std::to_string(drag) + " of the main window";
            const int distance = drag % 2 == 1 ? kDragDistance : -kDragDistance; // to and fro
            const std::optional<QPoint> from = titleBarPoint(main, {list, name});
            ASSERT_TRUE(from) << what;
            hiddenByDrags += !onTop.after(what, dragTitleBar(manager, main, *from, distance, what));
        }
    };
    withNameWindowUp([&] {
        clickTheTitleBars();
        dragTheMainWindow();
    });
    EXPECT_EQ(hiddenByClicks + hiddenByDrags, 0)
        << hiddenByClicks << " of " << kClicks << " clicks and " << hiddenByDrags << " of " << kDrags
        << " drags left the name window beneath the list, the first " << onTop.firstHidden;
}

// The X events that reach the program while it lives, each by its type (of
// the input extension: "input " and the event's own type), the barrier's own
// messages (XEventsHandled.h) left out.
class ProgramEvents final : public QAbstractNativeEventFilter
{
public:
    ProgramEvents() : barrier_(qx::test::x11Atom(qx::x11Connection(), "_QX_TEST_EVENT_BARRIER"))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ProgramEvents() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ProgramEvents(const ProgramEvents&) = delete;
    ProgramEvents& operator=(const ProgramEvents&) = delete;

    const std::vector<std::string>& seen() const { return seen_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto& event = *static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t kind = event.response_type & 0x7f;
        if (kind == XCB_CLIENT_MESSAGE &&
            reinterpret_cast<const xcb_client_message_event_t&>(event).type == barrier_)
            return false;
        seen_.push_back(
            kind == XCB_GE_GENERIC
                ? "input " + std::to_string(reinterpret_cast<const xcb_ge_generic_event_t&>(event).event_type)
                : std::to_string(kind));
        return false;
    }

private:
    xcb_atom_t barrier_;
    std::vector<std::string> seen_;
};

// The input extension's events the program has the root window report to
// it, for the master devices, as the X server has its selection.
std::uint32_t inputEventsOnTheRoot(xcb_connection_t* connection)
{
    const std::unique_ptr<xcb_input_xi_get_selected_events_reply_t, decltype(&std::free)> reply(
        xcb_input_xi_get_selected_events_reply(
            connection, xcb_input_xi_get_selected_events(connection, qx::x11Root(connection)), nullptr),
        &std::free);
    if (!reply)
        return 0;
    for (auto mask = xcb_input_xi_get_selected_events_masks_iterator(reply.get()); mask.rem > 0;
         xcb_input_event_mask_next(&mask))
        if (mask.data->deviceid == XCB_INPUT_DEVICE_ALL_MASTER && mask.data->mask_len > 0)
            return xcb_input_event_mask_mask(mask.data)[0];
    return 0;
}

// Keys typed into another program wake nothing in the program: the root
// window reports the program the buttons pressed anywhere, but no keys and
// no motion, as the X server has the program's selection; and while the list
// and the name window are up, keys typed into another program's window bring
// the program no event at all.
TEST_F(NameWindowOverList, KeysElsewhereWakeNothing)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        GTEST_SKIP() << "the keys are the X server's";
    constexpr int kKeys = 60;
    bool typed = false;
    std::vector<std::string> seen;
    withNameWindowUp([&] {
        qx::test::AnotherProgramsWindow other;
        // The first key from the test's keyboard makes it the source of the
        // X server's keyboard, which the server tells every client that asks,
        // Qt among them (the input extension's DeviceChanged, XKB's
        // NewKeyboardNotify): once per change of keyboard, not per key, so it
        // is typed before the count.
        if (other.takesTheKeys() && qx::test::typeOnTheScreen("k") && other.gotKeys(1)) {
            EXPECT_TRUE(qx::test::xEventsHandled()) << "the events before the keys handled";
            const ProgramEvents events;
            typed = qx::test::typeOnTheScreen(std::string(kKeys, 'k')) && other.gotKeys(1 + kKeys);
            EXPECT_TRUE(qx::test::xEventsHandled()) << "the events up to the last key handled";
            seen = events.seen();
        }
    });
    const std::uint32_t selected = inputEventsOnTheRoot(connection);
    EXPECT_NE(selected & XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS, 0U) << "the buttons pressed anywhere";
    EXPECT_EQ(selected & (XCB_INPUT_XI_EVENT_MASK_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_KEY_RELEASE |
                          XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
                          XCB_INPUT_XI_EVENT_MASK_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_MOTION),
              0U)
        << "keys or motion selected on the root window: " << std::hex << selected;
    EXPECT_TRUE(typed) << kKeys << " keys typed into another program's window";
    EXPECT_TRUE(seen.empty())
        << seen.size() << " X events came to the program while the keys went to another, the first of type "
        << (seen.empty() ? "" : seen.front());
}

// The name window stays on top through activations of the main window and
// the list that come with no press, as a pager, a task bar or a script makes
// them: openbox raises the activated window with its transients, the name
// window beneath the modal list, and once the list holds the keys names no
// other active window; each request lets the program raise the name window
// again.
TEST_F(NameWindowOverList, StaysOnTopThroughActivationsWithNoPress)
{
    if (!qx::x11Connection())
        GTEST_SKIP() << "the stacking is a window manager's";
    ManagerAnswers manager;
    constexpr int kActivations = 12;
    int hidden = 0;
    NameWindowOnTop onTop;
    withNameWindowUp([&] {
        for (int activation = 1; activation <= kActivations; ++activation) {
            const bool main = activation % 2 == 1;
            const std::string what =
                "activation " + std::to_string(activation) + " of the " + (main ? "main window" : "list");
            manager.forgetTheEarlierEvents();
            qx::test::activateAsForTheUser((main ? fmMain : static_cast<TForm*>(fmStorePreset))->Widget());
            hidden += !onTop.after(what, manager.restacked(what));
        }
    });
    EXPECT_EQ(hidden, 0) << hidden << " of " << kActivations
                         << " activations left the name window beneath the list, the first "
                         << onTop.firstHidden;
}

// Leaves the name window beneath the store list while the program does not
// react: the list raised through the window manager, as a pager raises it,
// until the program's raises are spent. Whether the name window was left
// beneath.
bool leaveTheNameWindowBeneath(ManagerAnswers& manager)
{
    constexpr std::uint32_t kFromAPager = 2;
    QWidget* list = fmStorePreset->Widget();
    for (int raise = 1; raise <= 6; ++raise) {
        const std::string what = "raise " + std::to_string(raise) + " of the list";
        manager.forgetTheEarlierEvents();
        qx::test::requestOfTheWindowManager(qx::x11Connection(), list, "_NET_RESTACK_WINDOW", kFromAPager);
        if (!manager.restacked(what))
            return false;
        // The program's raise, while it has any left, comes at once.
        if (!QTest::qWaitFor([&] { return qx::test::stackedAboveByBoth(fmStoreName->Widget(), list); }, 1000))
            return true;
    }
    return false;
}

// A turn's own check: with the name window left beneath the list, one click
// inside the list, which openbox answers with no restack, brings the name
// window back on top.
TEST_F(NameWindowOverList, ComesBackOnTopByAClickInsideTheList)
{
    if (!qx::x11Connection())
        GTEST_SKIP() << "the stacking is a window manager's";
    ManagerAnswers manager;
    bool beneath = false;
    bool onTopAgain = false;
    withNameWindowUp([&] {
        beneath = leaveTheNameWindowBeneath(manager);
        if (beneath) {
            qx::test::clickOnTheScreen(clearPointOf(fmStorePreset->Widget(), {fmStoreName->Widget()}));
            onTopAgain = NameWindowOnTop().after("a click inside the list", true);
        }
    });
    ASSERT_TRUE(beneath) << "the name window left beneath the list";
    EXPECT_TRUE(onTopAgain);
}

// The name window comes back on top when the user switches back to the
// program with the window manager's own key, which changes the active window
// with no request sent and no key reaching the program: with another
// program's window active and the name window left beneath the list, Alt+Tab
// makes openbox activate the program and raise its windows, the modal list
// on top; the new active window gives the program a turn.
TEST_F(NameWindowOverList, ComesBackOnTopByTheManagersSwitchKey)
{
    if (!qx::x11Connection())
        GTEST_SKIP() << "the keys are the X server's";
    constexpr xcb_keysym_t kAltL = 0xffe9;
    constexpr xcb_keysym_t kTab = 0xff09;
    ManagerAnswers manager;
    bool beneath = false;
    bool switched = false;
    bool onTopAgain = false;
    withNameWindowUp([&] {
        // The list the window openbox switches back to: the last of the
        // program's to hold the keys.
        QWidget* list = fmStorePreset->Widget();
        qx::test::activateAsForTheUser(list);
        if (!qx::test::inputArrives([list] { return qx::test::holdsTheKeys(list); }))
            return;
        qx::test::AnotherProgramsWindow other;
        if (!other.takesTheKeys())
            return;
        beneath = leaveTheNameWindowBeneath(manager);
        if (!beneath)
            return;
        // Alt is let go once openbox has taken the keyboard and shows its
        // window switcher.
        qx::test::X11Observer screen;
        screen.watch(qx::x11Root(screen.connection()), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        const auto switcherShown = [&] {
            return qx::test::pumpUntil(
                [&] {
                    const auto events = screen.takeEvents();
                    return std::any_of(events.begin(), events.end(), [](const auto& event) {
                        return (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                               reinterpret_cast<const xcb_map_notify_event_t&>(*event).override_redirect;
                    });
                },
                "the window manager's window switcher", std::chrono::seconds(10));
        };
        switched = qx::test::chordOnTheScreen({kAltL, kTab}, switcherShown) &&
                   qx::test::pumpUntil([list] { return list->isActiveWindow(); }, "the list active after Alt+Tab",
                                       std::chrono::seconds(10));
        onTopAgain = NameWindowOnTop().after("Alt+Tab", switched);
    });
    ASSERT_TRUE(beneath) << "the name window left beneath the list";
    ASSERT_TRUE(switched) << "Alt+Tab back to the list";
    EXPECT_TRUE(onTopAgain);
}

// What the program prints on its standard error: file descriptor 2 sent to a
// file of the test's own folder while this lives, and back once read.
class ProgramStderr
{
public:
    ProgramStderr() : saved_(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        const int file = ::open((dir_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Unsent, the program's standard error would read as empty: the test fails instead.
        const bool sent = saved_ >= 0 && file >= 0 && ::dup2(file, STDERR_FILENO) >= 0;
        if (file >= 0)
            ::close(file);
        if (!sent)
            ADD_FAILURE() << "the program's standard error could not be sent to a file of the test's own";
    }
    ~ProgramStderr() { restore(); }
    ProgramStderr(const ProgramStderr&) = delete;
    ProgramStderr& operator=(const ProgramStderr&) = delete;

    // What was printed; from here on it goes where it went before.
    std::string printed()
    {
        restore();
        const std::vector<std::uint8_t> bytes = qx::test::readBytes(dir_ / "stderr");
        return {bytes.begin(), bytes.end()};
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    qx::test::TempDir dir_;
    int saved_;
};

// Nothing printed while the user works with the store list and the name
// window, shown twice, under openbox: the program hears, through its
// selection on the root window, the manager's notice to pagers at each map
// and the requests other programs send the manager about its windows (here
// activations and a restack of the list, as a pager makes them, and the
// name window's frame asked of the manager).
TEST_F(NameWindowOverList, PrintsNothingThroughActivationsAndDialogs)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        GTEST_SKIP() << "the window manager's messages are the X server's";
    constexpr std::uint32_t kFromAPager = 2;
    constexpr int kWalks = 2;
    ManagerAnswers manager;
    int answered = 0;
    ProgramStderr stderrOfTheProgram;
    for (int walk = 1; walk <= kWalks; ++walk)
        withNameWindowUp([&] {
            for (TForm* form : {static_cast<TForm*>(fmMain), static_cast<TForm*>(fmStorePreset)}) {
                manager.forgetTheEarlierEvents();
                qx::test::activateAsForTheUser(form->Widget());
                answered += manager.restacked("the activation of " + form->Name());
            }
            manager.forgetTheEarlierEvents();
            qx::test::requestOfTheWindowManager(connection, fmStorePreset->Widget(), "_NET_RESTACK_WINDOW",
                                                kFromAPager);
            answered += manager.restacked("the restack of the list");
            qx::test::requestOfTheWindowManager(connection, fmStoreName->Widget(), "_NET_REQUEST_FRAME_EXTENTS", 0);
        });
    EXPECT_TRUE(qx::test::windowManagerCaughtUp());
    EXPECT_TRUE(qx::test::xEventsHandled()) << "the events up to the last handled";
    const std::string printed = stderrOfTheProgram.printed();
    EXPECT_EQ(answered, 3 * kWalks) << "the manager's answers to the activations and restacks";
    EXPECT_EQ(printed, "") << std::count(printed.begin(), printed.end(), '\n') << " lines printed";
}

// A main window the user keeps above all others (the window manager's
// "always on top") still has the store list on top of it, and nothing is
// restacked while the program sits idle.
TEST_F(StoreRecall, TheListStaysOnAMainWindowKeptAbove)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        GTEST_SKIP() << "the stacking is a window manager's";
    QWidget* main = fmMain->Widget();
    QWidget* list = fmStorePreset->Widget();
    constexpr std::uint32_t kAdd = 1;
    qx::test::requestOfTheWindowManager(connection, main, "_NET_WM_STATE", kAdd,
                                        qx::test::x11Atom(connection, "_NET_WM_STATE_ABOVE"));
    ASSERT_TRUE(qx::test::pumpUntil([&] { return qx::test::hasWindowState(main, "_NET_WM_STATE_ABOVE"); },
                                    "the main window kept above"));
    bool listAbove = false;
    std::size_t restacks = 0;
    take({{"the main window", [] { return fmMain->Visible(); },
           [] { qx::test::clickThroughWindow(*find("bStore")); }},
          {"the store list", [] { return qx::test::readyForTheUser(*fmStorePreset); },
           [&] {
               listAbove = qx::test::pumpUntil([&] { return qx::test::stackedAboveByBoth(list, main); },
                                               "the list above the main window", std::chrono::seconds(5));
               QTest::qWait(500); // the windows settle after the showing
               qx::test::X11Observer observer;
               observer.watch(qx::x11Root(observer.connection()), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
               QTest::qWait(3000);
               for (const auto& event : observer.takeEvents())
                   restacks += (event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY;
               qx::test::clickThroughWindow(*fmStorePreset->bnCancel);
           }}},
         noDialogOpen, "the list closed");
    EXPECT_TRUE(listAbove);
    EXPECT_EQ(restacks, 0U) << "windows restacked while the program sat idle";
}

INSTANTIATE_TEST_SUITE_P(Lists, NameWindowInSight, ::testing::Values("bStore", "bRecall"),
                         [](const auto& test) { return std::string(test.param) == "bStore" ? "Store" : "Recall"; });

// ---- A window manager that lags behind ----

// A store or a recall confirmed while the window manager is paused, as a busy
// desktop's lags: the progress window is shown and closed again before the
// manager has handled its map. Once the manager runs again, no window of the
// exchange is left on screen.
struct LaggedExchange
{
    const char* button;
    int row;
    const char* preset;
};

void PrintTo(const LaggedExchange& exchange, std::ostream* out) { *out << exchange.button << " row " << exchange.row; }

class ExchangeWhileTheManagerLags : public StoreRecall, public ::testing::WithParamInterface<LaggedExchange>
{
};

TEST_P(ExchangeWhileTheManagerLags, LeavesNoWindowOnScreen)
{
    if (!qx::test::PausedWindowManager::available())
        GTEST_SKIP() << "needs a window manager it can pause";
    const LaggedExchange exchange = GetParam();
    qx::PresetListForm* list = std::string(exchange.button) == "bStore" ? static_cast<qx::PresetListForm*>(fmStorePreset)
                                                                          : fmRecallPreset;
    int progressShown = 0;
    const TNotifyEvent onShow = fmProcess->OnShow;
    fmProcess->OnShow = [&](TObject* sender) {
        ++progressShown;
        onShow(sender);
    };
    std::optional<qx::test::PausedWindowManager> pause;
    take({{"the main window", [] { return fmMain->Visible(); },
           [&] { qx::test::clickThroughWindow(*find(exchange.button)); }},
          {"the list", [list] { return qx::test::readyForTheUser(*list); }, [&] { clickRow(*list, exchange.row); }},
          {"the name dialog", [] { return qx::test::readyForTheUser(*fmStoreName); },
           [&] {
               // Stopped when done with what came before, not in the middle of it.
               qx::test::windowManagerCaughtUp();
               pause.emplace();
               qx::test::clickThroughWindow(*fmStoreName->btnOK);
           }}},
         [&] { return noDialogOpen() && stateLoaded() && find("lbPstNum")->Caption() == exchange.preset; },
         "the exchange done while the manager lags");
    fmProcess->OnShow = onShow;
    ASSERT_TRUE(pause && pause->paused());
    QTest::qWait(1000); // the manager lags behind by this much
    pause.reset();
    EXPECT_GE(progressShown, 1) << "the progress window shown while the manager lagged";
    expectNoDialogOnScreen();
}

INSTANTIATE_TEST_SUITE_P(Exchanges, ExchangeWhileTheManagerLags,
                         ::testing::Values(LaggedExchange{"bStore", 7, "U07"}, LaggedExchange{"bRecall", 4, "U03"}),
                         [](const auto& test) { return std::string(test.param.button) == "bStore" ? "Store" : "Recall"; });

} // namespace
