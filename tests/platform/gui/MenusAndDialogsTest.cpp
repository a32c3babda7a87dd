/*
 * Exercises the form library's menus, dialogs, screen, hint window, printer and message box inside
 * a running Qt application. The menu fixtures load a text layout into a fresh TForm in SetUp, look
 * items up by name, and check both the wrapper's state and the QAction, QMenu or QMenuBar it
 * drives; some checks grab pixels and others send input through the window system. The dialog
 * tests hold a ScriptedDialogService, queue answers in it, and then read back the requests it
 * recorded. The message-box test instead uses the real QtDialogService and closes the box from a
 * zero-delay timer.
 */
#include "MenuBarLook.h"
#include "TempDir.h"
#include "WindowSystemInput.h"
#include "platform/gui/ColorDialog.h"
#include "platform/gui/FontDialog.h"
#include "platform/gui/Form.h"
#include "platform/gui/FormScroller.h"
#include "platform/gui/HintWindow.h"
#include "platform/gui/LayoutLoader.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenDialog.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/PrintDialog.h"
#include "platform/gui/QtDialogService.h"
#include "platform/gui/Printer.h"
#include "platform/gui/canvas/Canvas.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ScriptedDialogService.h"
#include "platform/gui/StandardClasses.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <iterator>
#include <memory>

namespace {

// Two top-level menus with a separator (caption "-"), a hidden item, and a radio group of two
// items with the first checked, plus a popup menu that a control names as its PopupMenu; the tests
// find each of these by its object name.
const char* kMenuLayout = R"(object fmMenus: TForm
  ClientWidth = 300
  ClientHeight = 200
  object MainMenu: TMainMenu
    object File: TMenuItem
      Caption = "File"
      object Open: TMenuItem
        Caption = "Open"
      end
      object N1: TMenuItem
        Caption = "-"
      end
      object FactoryDefault: TMenuItem
        Caption = "Factory Default"
        Visible = False
      end
    end
    object InSelect: TMenuItem
      Caption = "In Select"
      object InAnalog: TMenuItem
        Caption = "Analog"
        RadioItem = True
        GroupIndex = 1
        Checked = True
      end
      object InDigital: TMenuItem
        Caption = "AES/EBU"
        RadioItem = True
        GroupIndex = 1
      end
    end
  end
  object pmGraph: TPopupMenu
    object Reset: TMenuItem
      Caption = "Reset"
    end
  end
  object plGraph: TWinControl
    Width = 100
    Height = 50
    PopupMenu = pmGraph
  end
end
)";

class MenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The layout names its classes as text, so they are registered before the load that has to
        // resolve them.
        qx::registerStandardClasses();
        form_ = std::make_unique<TForm>(nullptr);
        qx::loadLayoutText(*form_, kMenuLayout, "menus.layout");
    }
    // Precondition: the name must be on the form, because the lookup result is dereferenced
    // without a check, unlike MainMenu, which is checked for nullptr where it is found.
    TMenuItem& item(const char* name) { return *qx::findComponent<TMenuItem>(*form_, name); }

    std::unique_ptr<TForm> form_;
};

TEST_F(MenuTest, LayoutBuildsTheTreeOfItems)
{
    auto* menu = qx::findComponent<TMainMenu>(*form_, "MainMenu");
    ASSERT_NE(menu, nullptr);
    // Only the two top-level items count here; the nested items belong to File and InSelect.
    ASSERT_EQ(menu->Items()->Count(), 2);
    EXPECT_EQ(menu->Items()->Items(0), &item("File"));
    // The separator and the hidden item count alongside Open, which gives 3.
    ASSERT_EQ(item("File").Count(), 3);
    // A caption of "-" makes the item a line in the wrapper and a separator on its QAction.
    EXPECT_TRUE(item("N1").IsLine());
    EXPECT_TRUE(item("N1").Action()->isSeparator());
    // Visible = False reaches the QAction rather than removing the item, which is why File still
    // counts 3.
    EXPECT_FALSE(item("FactoryDefault").Action()->isVisible());
    EXPECT_EQ(item("Open").Parent(), &item("File"));
}

namespace {
// Integer luma with the ITU-R BT.601 weights, scaled by 1000 to avoid floating point: white
// (255,255,255) gives 255, while pure red gives 255*299/1000 = 76, which the checks below count as
// dark (under 80).
int luminance(QRgb p)
{
    return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000;
}
} // namespace

// On a dark form the bar keeps the system's menu colours, so its captions
// stand out; a separator is a bare line with no text beside it.
TEST_F(MenuTest, TheBarHasTheMenuColoursAndSeparatorsAreBareLines)
{
    // Only the form's colour changes; the bar's colours must not follow it.
    form_->SetColor(0x00503C28);
    form_->Show();
    auto* bar = form_->Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // grab renders the bar into an image, so the check reads what the bar paints, not what another
    // window on screen might cover.
    const QImage shown = bar->grab().toImage();
    // Only the File entry's pixels are sampled, so the rest of the bar cannot mask a missing
    // caption.
    const QRect file = bar->actionGeometry(item("File").Action());
    int light = 0, dark = 0;
    // Pixels between 80 and 200 count as neither light nor dark, so anti-aliased edges tip neither
    // total.
    for (int y = file.top(); y <= file.bottom(); ++y)
        for (int x = file.left(); x <= file.right(); ++x) {
            const int l = luminance(shown.pixel(x, y));
            light += l > 200 ? 1 : 0;
            dark += l < 80 ? 1 : 0;
        }
    // More than half of the entry must be light; for a 40x20 entry that means more than 400 of its
    // 800 pixels.
    EXPECT_GT(light, file.width() * file.height() / 2) << "the system's light menu bar";
    // Ten dark pixels are enough to show that some caption text was drawn.
    EXPECT_GT(dark, 10) << "the caption in the menu text colour";

    // FactoryDefault is hidden, so without this item N1 would be the last shown entry of File.
    auto* exit = new TMenuItem(form_.get());
    exit->SetCaption("Exit"); // a separator shows only between items
    item("File").Add(exit);
    QMenu* menu = item("File").SubMenu();
    ASSERT_NE(menu, nullptr);
    // popup followed by processEvents lays out and paints the menu, so actionGeometry and grab see
    // its real entries.
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    const QImage popup = menu->grab().toImage();
    const QRect line = menu->actionGeometry(item("N1").Action());
    // An empty rectangle would run the ink loop zero times and pass without reading anything.
    ASSERT_FALSE(line.isEmpty());
    int ink = 0;
    // Only the first 20 pixels of each separator row are read, which is where a caption's text
    // would begin.
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x < line.left() + 20; ++x)
            ink += luminance(popup.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_EQ(ink, 0) << "nothing written at the separator's start";
    // Hidden so that the popup does not stay open into later tests.
    menu->hide();
}

TEST_F(MenuTest, ChoosingAnItemRaisesItsClickAndLeavesTheCheckMarksToTheHandler)
{
    std::vector<TObject*> senders;
    // The handler records the sender to show that the item itself is what gets passed.
    item("InDigital").OnClick = [&](TObject* sender) { senders.push_back(sender); };
    // Triggering the QAction stands in for a user choosing the entry.
    item("InDigital").Action()->trigger();
    EXPECT_EQ(senders, std::vector<TObject*>{&item("InDigital")});
    // The item is a radio item with AutoCheck off, so choosing it leaves the check unset in both
    // the wrapper and the QAction.
    EXPECT_FALSE(item("InDigital").Checked()) << "no AutoCheck";
    EXPECT_FALSE(item("InDigital").Action()->isChecked());

    // Checking from code applies the group rule, so InAnalog, checked in the layout and also in
    // GroupIndex 1, is cleared.
    item("InDigital").SetChecked(true);
    EXPECT_FALSE(item("InAnalog").Checked()) << "radio items of one group exclude one another";
    EXPECT_FALSE(item("InAnalog").Action()->isChecked());
    // With AutoCheck on, the trigger itself checks InAnalog and, through the same group, clears
    // InDigital.
    item("InAnalog").SetAutoCheck(true);
    item("InAnalog").Action()->trigger();
    EXPECT_TRUE(item("InAnalog").Checked());
    EXPECT_FALSE(item("InDigital").Checked());
}

TEST_F(MenuTest, ItemsComeAndGo)
{
    // Owned by the form, but placed under File by Insert at index 0.
    auto* extra = new TMenuItem(form_.get());
    extra->SetCaption("Extra");
    item("File").Insert(0, extra);
    EXPECT_EQ(item("File").IndexOf(extra), 0);
    // The item is deleted directly rather than through File, yet File's list must still drop it,
    // bringing the count back to 3.
    delete extra;
    EXPECT_EQ(item("File").Count(), 3) << "a destroyed item leaves its parent";
    // InSelect itself stays on the bar; only its two radio items go.
    item("InSelect").Clear();
    EXPECT_EQ(item("InSelect").Count(), 0);
    EXPECT_EQ(form_->FindComponent("InAnalog"), nullptr) << "cleared items are destroyed";
}

// The menu bar runs along the top of the form, above its client area: the
// controls, the form's own mouse points, ClientToScreen and the scroll bars
// all count from below the bar, and Height counts the bar too.
TEST_F(MenuTest, TheClientAreaLiesBelowTheMenuBar)
{
    auto* menu = qx::findComponent<TMainMenu>(*form_, "MainMenu");
    auto* graph = qx::findComponent<TControl>(*form_, "plGraph");
    // SetBounds sets the outer size, so the 240 includes the bar, and ClientHeight below is what
    // remains.
    form_->SetBounds(0, 0, 300, 240);
    form_->Show();
    // The bar's height is known only after Show, so every expectation that follows is written in
    // terms of it rather than as a fixed number.
    const int bar = menu->BarHeight();
    ASSERT_GT(bar, 0);
    EXPECT_EQ(form_->Menu(), menu);
    EXPECT_EQ(form_->ClientHeight(), 240 - bar);
    EXPECT_EQ(form_->ClientWidth(), 300);
    EXPECT_EQ(graph->Top(), 0);
    // Top stays 0 in client terms while the widget sits bar pixels down; with a 20-pixel bar its
    // geometry is (0, 20, 100, 50).
    EXPECT_EQ(graph->Widget()->geometry(), QRect(0, bar, 100, 50)) << "a control at the top shows below the bar";
    // plGraph sits at client (0,0), so the point (5,5) maps to the same screen point from the form
    // and from the control.
    EXPECT_EQ(form_->ClientToScreen({5, 5}), graph->ClientToScreen({5, 5}));
    EXPECT_EQ(form_->ScreenToClient(form_->ClientToScreen({7, 9})), (TPoint{7, 9}));

    std::vector<TPoint> pressed;
    form_->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { pressed.push_back({x, y}); };
    // The click lands at widget y = bar + 100 and must reach OnMouseDown as client y = 100.
    qx::test::clickThroughWindow(form_->Widget(), QPoint(200, bar + 100));
    EXPECT_EQ(pressed, (std::vector<TPoint>{{200, 100}})) << "the point in the client area";

    // Setting the client height grows the outer height by the bar; with a 20-pixel bar that is 200
    // + 20 = 220.
    form_->SetClientHeight(200);
    EXPECT_EQ(form_->Height(), 200 + bar);

    // Scrolled to the end, the far control's bottom edge meets the bottom
    // bar, both below the menu bar.
    graph->SetTop(300);
    // A control at top 300 lies past the 200-pixel client area, so turning on AutoScroll must show
    // the vertical bar.
    form_->SetAutoScroll(true);
    qx::FormScroller& scroller = form_->Scroller();
    ASSERT_TRUE(scroller.BarShown(true));
    // Bar(true) is the vertical bar; the horizontal bar's thickness is subtracted only when
    // BarShown(false) says it is shown.
    QScrollBar* down = scroller.Bar(true);
    EXPECT_EQ(down->geometry().top(), bar) << "the scroll bar begins below the menu bar";
    down->setValue(down->maximum());
    const int thickness = scroller.BarShown(false) ? scroller.Bar(false)->height() : 0;
    // Scrolled to the end with client height 200 and no horizontal bar, the 50-pixel control's top
    // becomes 150, so its bottom meets the edge at 200.
    EXPECT_EQ(graph->Top() + graph->Height(), form_->ClientHeight() - thickness);
    // QRect::bottom() is inclusive, hence the +1; the widget's geometry counts from the form's
    // top, so it adds bar.
    EXPECT_EQ(graph->Widget()->geometry().bottom() + 1, bar + form_->ClientHeight() - thickness);
    // Turning AutoScroll off here lets the last check read the control's unscrolled top of 300.
    form_->SetAutoScroll(false);

    // Deleting the TMainMenu detaches it from the form, and the client area grows back over the
    // bar's rows.
    delete menu;
    EXPECT_EQ(form_->Menu(), nullptr);
    EXPECT_EQ(form_->ClientHeight(), form_->Height()) << "without a menu the client area is the whole form";
    // With no bar above it, the control's widget top equals its client Top of 300.
    EXPECT_EQ(graph->Widget()->geometry().top(), 300);
}

// A caption in a script whose font needs a taller bar gets the taller bar:
// the entries stay on it, where a click reaches them (an entry taller than
// the bar would go to its overflow), and the client area begins below it.
TEST_F(MenuTest, ACaptionInAnotherScriptKeepsTheEntriesOnTheBar)
{
    auto* menu = qx::findComponent<TMainMenu>(*form_, "MainMenu");
    auto* graph = qx::findComponent<TControl>(*form_, "plGraph");
    form_->Show();
    // A caption in another script; only the bar height it causes is checked, not its characters.
    item("InSelect").SetCaption("\xe8\xbe\x93\xe5\x85\xa5\xe9\x80\x89\xe6\x8b\xa9");
    QApplication::processEvents();
    QMenuBar* bar = qx::test::menuBarShowing(item("File").Action());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(menu->BarHeight(), bar->height());
    // A rectangle that overhangs the bar by even one row fails contains, so each entry must sit
    // wholly on the bar.
    for (const char* name : {"File", "InSelect"})
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(item(name).Action()))) << name;
    EXPECT_EQ(graph->Widget()->geometry().top(), menu->BarHeight()) << "the client area below the bar";
    int clicks = 0;
    item("InDigital").OnClick = [&](TObject*) { ++clicks; };
    // The choice goes through window-system input rather than a trigger call, so exactly one click
    // shows that the entry under the taller bar was reachable.
    EXPECT_TRUE(qx::test::chooseMenuThroughWindow(item("InDigital")));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuTest, PopupRaisesOnPopupFirst)
{
    auto* popup = qx::findComponent<TPopupMenu>(*form_, "pmGraph");
    auto* control = qx::findComponent<TControl>(*form_, "plGraph");
    // The layout's PopupMenu = pmGraph links the control to the popup by name.
    EXPECT_EQ(control->PopupMenu(), popup);
    int popups = 0;
    popup->OnPopup = [&](TObject* sender) {
        EXPECT_EQ(sender, popup);
        ++popups;
    };
    // OnPopup has already run when Popup returns, which is why the count is checked right after.
    popup->Popup(10, 10);
    EXPECT_EQ(popups, 1);
    // Popup leaves the menu on screen; closing it stops it from catching input in later tests.
    if (QWidget* open = QApplication::activePopupWidget())
        open->close();
}

// ---- the menu bar by the keyboard ----

const char* kBarLayout = R"(object fmBar: TForm
  ClientWidth = 400
  ClientHeight = 200
  object MainMenu: TMainMenu
    object File: TMenuItem
      Caption = "File"
      object Open: TMenuItem
        Caption = "Open"
      end
      object Save: TMenuItem
        Caption = "Save"
      end
    end
    object Link: TMenuItem
      Caption = "Link"
    end
    object Diagram: TMenuItem
      Caption = "Diagram"
      Visible = False
    end
    object Lock: TMenuItem
      Caption = "Lock"
      object Unit: TMenuItem
        Caption = "Unit"
      end
    end
    object About: TMenuItem
      Caption = "About"
    end
  end
  object edName: TEdit
    Left = 10
    Top = 40
    Width = 100
    Height = 21
  end
end
)";

// One input and the state of the bar after it: the item highlighted on the
// bar and the item whose menu is open (nullptr: none).
struct BarStep
{
    // The key sent through the window for this step.
    Qt::Key key;
    // Held with the key; empty in every walk except the last one's final Alt+X.
    Qt::KeyboardModifiers modifiers;
    // Name of the item expected as the bar's active action and drawn highlighted, or nullptr once
    // the bar has been left.
    const char* highlighted;
    // Name of the item whose submenu must be the active popup; when it is set, that menu's first
    // entry must also be active.
    const char* open;
};

// A walk over the bar from an edit box that has the focus, started with a
// click on an item or with the first key; the focus is back in the box at
// the end, and the plain items were clicked as counted.
struct BarWalk
{
    // Label given to SCOPED_TRACE so that a failure names the walk.
    const char* name;
    // Item clicked on the bar before the first key, or nullptr to start from the keyboard alone.
    const char* clickedFirst;
    std::vector<BarStep> steps;
    // Expected OnClick counts per item name over the whole walk; the map is compared whole, so any
    // item left out must never fire.
    std::map<std::string, int> clicks;
};

// Diagram is hidden, so every walk skips it and Right from Link lands on Lock. In the first walk
// Right from About wraps to File, and Left from File wraps to About. In the fifth walk Return on
// Link and Down on About each fire OnClick once, because neither item has a submenu.
const BarWalk kBarWalks[] = {
    {"F10 and the arrows along every shown item, wrapping; Escape leaves",
     nullptr,
     {{Qt::Key_F10, {}, "File", nullptr},
      {Qt::Key_Right, {}, "Link", nullptr},
      {Qt::Key_Right, {}, "Lock", nullptr},
      {Qt::Key_Right, {}, "About", nullptr},
      {Qt::Key_Right, {}, "File", nullptr},
      {Qt::Key_Left, {}, "About", nullptr},
      {Qt::Key_Left, {}, "Lock", nullptr},
      {Qt::Key_Escape, {}, nullptr, nullptr}},
     {}},
    {"Down opens a menu; Escape goes back to the bar, then out",
     nullptr,
     {{Qt::Key_F10, {}, "File", nullptr},
      {Qt::Key_Down, {}, "File", "File"},
      {Qt::Key_Right, {}, "Link", nullptr},
      {Qt::Key_Right, {}, "Lock", "Lock"},
      {Qt::Key_Escape, {}, "Lock", nullptr},
      {Qt::Key_Escape, {}, nullptr, nullptr}},
     {}},
    {"from a menu opened by a click the arrows go on past a plain item",
     "File",
     {{Qt::Key_Right, {}, "Link", nullptr},
      {Qt::Key_Right, {}, "Lock", "Lock"},
      {Qt::Key_Left, {}, "Link", nullptr},
      {Qt::Key_Escape, {}, nullptr, nullptr}},
     {}},
    {"Escape in a menu opened by a click goes back to the bar, then out",
     "Lock",
     {{Qt::Key_Escape, {}, "Lock", nullptr}, {Qt::Key_Escape, {}, nullptr, nullptr}},
     {}},
    {"Enter and Down trigger a plain item and leave",
     nullptr,
     {{Qt::Key_F10, {}, "File", nullptr},
      {Qt::Key_Right, {}, "Link", nullptr},
      {Qt::Key_Return, {}, nullptr, nullptr},
      {Qt::Key_F10, {}, "File", nullptr},
      {Qt::Key_Left, {}, "About", nullptr},
      {Qt::Key_Down, {}, nullptr, nullptr}},
     {{"Link", 1}, {"About", 1}}},
    {"Enter opens a menu, F10 leaves from a menu and from the bar",
     nullptr,
     {{Qt::Key_F10, {}, "File", nullptr},
      {Qt::Key_Return, {}, "File", "File"},
      {Qt::Key_F10, {}, nullptr, nullptr},
      {Qt::Key_F10, {}, "File", nullptr},
      {Qt::Key_F10, {}, nullptr, nullptr}},
     {}},
    {"Alt alone activates and leaves; Alt with a key does not",
     nullptr,
     {{Qt::Key_Alt, {}, "File", nullptr},
      {Qt::Key_Right, {}, "Link", nullptr},
      {Qt::Key_Alt, {}, nullptr, nullptr},
      {Qt::Key_X, Qt::AltModifier, nullptr, nullptr}},
     {}},
};

// Unlike MenuTest, this fixture shows the form in SetUp and finds the bar once, so each test
// starts with the bar on screen and counters on the plain items.
class MenuBarKeysTest : public testing::Test
{
protected:
    void SetUp() override
    {
        qx::registerStandardClasses();
        form_ = std::make_unique<TForm>(nullptr);
        qx::loadLayoutText(*form_, kBarLayout, "bar.layout");
        form_->Show();
        // bar_ is nullptr if no shown bar carries File's action, and each test asserts it before
        // use.
        bar_ = qx::test::menuBarShowing(item("File").Action());
        // Only items that open no submenu get a counter; name points to a string literal that
        // lives for the whole program, so the captured pointer stays valid in the handlers.
        for (const char* name : {"Open", "Save", "Link", "Unit", "About"})
            item(name).OnClick = [this, name](TObject*) { ++clicks_[name]; };
    }
    void TearDown() override
    {
        // Keeps closing the active popup until none is left, nested menus included, so a failed
        // step cannot leave a grab over the next test.
        while (QWidget* open = QApplication::activePopupWidget())
            open->close();
    }
    // A key typed on the screen comes after the focus changes before it (a
    // menu's grab ended, a window manager's activation of the form); one
    // handed to the window directly waits until the form holds the keys
    // (WindowSystemInput.h). False when it never does.
    bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Waits, up to the helper's limit, until the form's window holds the keyboard; only then
        // is the key sent.
        if (!qx::test::inputArrives([this] { return qx::test::holdsTheKeys(form_->Widget()); }))
            return false;
        qx::test::pressThroughWindow(*form_, key, modifiers);
        return true;
    }
    TMenuItem& item(const char* name) { return *qx::findComponent<TMenuItem>(*form_, name); }
    // A nullptr name maps to nullptr, which matches a BarStep with no highlighted or open item
    // without a special case.
    QAction* action(const char* name) { return name ? item(name).Action() : nullptr; }
    QWidget* menu(const char* name) { return name ? item(name).SubMenu() : nullptr; }

    std::unique_ptr<TForm> form_;
    QMenuBar* bar_ = nullptr;
    std::map<std::string, int> clicks_;
};

TEST_F(MenuBarKeysTest, KeysWalkTheBarAsOnTheDesktop)
{
    ASSERT_NE(bar_, nullptr);
    auto* edit = qx::findComponent<TControl>(*form_, "edName");
    for (const BarWalk& walk : kBarWalks) {
        SCOPED_TRACE(walk.name);
        // Counts are kept per walk and compared with that walk's expected map at its end.
        clicks_.clear();
        // Every walk starts from edName holding the focus, which is where the focus must come
        // back.
        ASSERT_TRUE(qx::test::focusThroughWindow(*edit));
        if (walk.clickedFirst) {
            qx::test::clickThroughWindow(bar_, bar_->actionGeometry(action(walk.clickedFirst)).center());
            // The click must open exactly that item's submenu before any key is sent.
            ASSERT_EQ(QApplication::activePopupWidget(), menu(walk.clickedFirst));
        }
        for (std::size_t i = 0; i < walk.steps.size(); ++i) {
            const BarStep& step = walk.steps[i];
            // A key that never reaches the form stops the walk, since the later steps would then
            // test nothing.
            ASSERT_TRUE(press(step.key, step.modifiers)) << "the form holding the keyboard before step " << i;
            EXPECT_EQ(bar_->activeAction(), action(step.highlighted)) << "after step " << i;
            // Reads what the bar draws as highlighted, so a highlight left painted after the bar
            // is left fails here even when activeAction is already nullptr.
            const std::vector<QAction*> shown = qx::test::shownHighlighted(*bar_);
            EXPECT_EQ(shown, step.highlighted ? std::vector<QAction*>{action(step.highlighted)} : std::vector<QAction*>{})
                << "drawn highlighted after step " << i;
            EXPECT_EQ(QApplication::activePopupWidget(), menu(step.open)) << "after step " << i;
            if (step.open) {
                // A menu opened by the keyboard starts on its first entry, for example Open for
                // File and Unit for Lock.
                EXPECT_EQ(item(step.open).SubMenu()->activeAction(), item(step.open).Items(0)->Action())
                    << "the first entry of the menu opened by the keyboard, after step " << i;
            }
        }
        EXPECT_EQ(clicks_, walk.clicks);
        // Leaving a menu ends its grab; the window system's focus event
        // that follows may come late on a busy machine.
        EXPECT_TRUE(qx::test::inputArrives([&] { return QApplication::focusWidget() == edit->Widget(); }))
            << "the focus back where it was";
        // Popups are closed between walks so that the next walk starts from the edit box alone.
        while (QWidget* open = QApplication::activePopupWidget())
            open->close();
    }
}

// With no control focused, the bar takes the focus while it is used and
// gives it up when left, so it does not hold the form's keys unseen.
TEST_F(MenuBarKeysTest, ABarLeftGivesUpAFocusItHadNowhereToGiveBack)
{
    ASSERT_NE(bar_, nullptr);
    // qWaitFor returns false on timeout, which fails the test before any key is sent to a form not
    // yet ready.
    ASSERT_TRUE(QTest::qWaitFor([this] { return qx::test::readyForTheUser(*form_); }, qx::test::kInputWaitMs));
    // Each pair is a key that enters the bar and a key that leaves it, and each is tried from a
    // cleared focus.
    const std::pair<Qt::Key, Qt::Key> entries[] = {{Qt::Key_F10, Qt::Key_Escape}, {Qt::Key_Alt, Qt::Key_Alt},
                                                    {Qt::Key_F10, Qt::Key_F10}};
    for (const auto& [enter, leave] : entries) {
        // Clearing the focus leaves the bar no control to give the focus back to when it is left.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        ASSERT_TRUE(press(enter));
        // The pair's key names go into each message so a failure says which way in and out broke.
        const std::string keys = QKeySequence(enter).toString().toStdString() + ", then " +
                                 QKeySequence(leave).toString().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), bar_) << keys;
        ASSERT_TRUE(press(leave));
        // Lets the focus change that follows leaving the bar be delivered before the focus is
        // read.
        QApplication::processEvents();
        EXPECT_EQ(bar_->activeAction(), nullptr) << keys;
        const QWidget* focus = QApplication::focusWidget();
        // On failure the message names the class and object name of whatever still holds the
        // focus.
        EXPECT_EQ(focus, nullptr) << keys << ": the focus on " << (focus ? focus->metaObject()->className() : "")
                                  << " " << (focus ? focus->objectName().toStdString() : "");
    }
}

// ---- dialogs ----

class FileDialogTest : public testing::Test
{
protected:
    // Paths inside the fixture's temporary directory, which the fixture owns.
    std::string path(const char* name) const { return (dir_ / name).string(); }
    // A scripted answer that chooses one file under the given filter index.
    qx::FileDialogResult chose(const std::string& file, int filterIndex = 1) { return {{file}, filterIndex}; }

    qx::test::TempDir dir_;
    qx::ScriptedDialogService dialogs_;
};

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing)
{
    TSaveDialog save(nullptr);
    // The filter text pairs a description with a pattern, separated by "|"; here both parts are
    // *.prs.
    save.SetFilter("*.prs|*.prs");
    save.SetDefaultExt("prs");
    save.SetOptions(TOpenOptions{ofOverwritePrompt});
    // Creates live.prs so that choosing it, with or without the extension, meets an existing file
    // and raises the overwrite prompt.
    std::ofstream(path("live.prs")) << "x";

    struct Case { std::string chosen; std::vector<int> answers; bool confirmed; std::string fileName; bool asked; };
    // "new" gets .prs appended, does not exist, and is not asked about. "live" becomes live.prs,
    // which exists, so a No answer cancels and FileName keeps the previous case's new.prs. A name
    // already ending in .prs is kept as it is. other.txt keeps its own extension.
    const Case cases[] = {
        {path("new"), {}, true, path("new.prs"), false},
        {path("live"), {IDNO}, false, path("new.prs"), true},
        {path("live.prs"), {IDYES}, true, path("live.prs"), true},
        {path("other.txt"), {}, true, path("other.txt"), false},
    };
    for (const Case& c : cases) {
        // One file answer and this case's message-box answers are queued, and the box record is
        // cleared so each case counts only its own prompts.
        dialogs_.fileAnswers = {chose(c.chosen)};
        dialogs_.messageBoxAnswers = {c.answers.begin(), c.answers.end()};
        dialogs_.messageBoxes.clear();
        EXPECT_EQ(save.Execute(), c.confirmed) << c.chosen;
        EXPECT_EQ(save.FileName(), c.fileName) << c.chosen;
        EXPECT_EQ(dialogs_.messageBoxes.size(), c.asked ? 1u : 0u) << c.chosen;
    }
    // Requests pile up across the cases; only the first is checked, for its save flag and its
    // parsed filter pair.
    ASSERT_FALSE(dialogs_.fileRequests.empty());
    EXPECT_TRUE(dialogs_.fileRequests[0].save);
    EXPECT_EQ(dialogs_.fileRequests[0].filters, (std::vector<qx::FileFilter>{{"*.prs", "*.prs"}}));
}

TEST_F(FileDialogTest, CancelledOpenChangesNothingAndSeveralFilesComeInOrder)
{
    TOpenDialog open(nullptr);
    open.SetFilter("FIR files (*.csv)|*.Csv|FIR files (*.txt)|*.Txt");
    open.SetFileName("*.csv");
    open.SetFilterIndex(2);
    // No file answer is queued, so Execute returns false and FileName keeps the text set before.
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName(), "*.csv");
    // The request carries filter index 2 as set, together with both parsed filter pairs.
    EXPECT_EQ(dialogs_.fileRequests.at(0).filterIndex, 2);
    EXPECT_EQ(dialogs_.fileRequests.at(0).filters.size(), 2u);

    open.SetOptions(TOpenOptions{ofAllowMultiSelect, ofFileMustExist});
    // Two files in one answer: Files keeps both in order, and FileName takes the first.
    dialogs_.fileAnswers = {qx::FileDialogResult{{path("a.csv"), path("b.csv")}, 1}};
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.Files(), (std::vector<std::string>{path("a.csv"), path("b.csv")}));
    EXPECT_EQ(open.FileName(), path("a.csv"));
    EXPECT_EQ(open.FilterIndex(), 1);
    EXPECT_TRUE(dialogs_.fileRequests.at(1).allowMultiSelect);
    EXPECT_TRUE(dialogs_.fileRequests.at(1).fileMustExist);
}

TEST_F(FileDialogTest, ColourAndFontDialogsTakeAndGiveTheirValues)
{
    TColorDialog color(nullptr);
    color.SetColor(clBtnFace);
    EXPECT_FALSE(color.Execute());
    EXPECT_EQ(color.Color(), clBtnFace);
    // The service receives the RGB value that clBtnFace resolves to, while Color() keeps the
    // symbolic value after a cancel.
    EXPECT_EQ(dialogs_.colorRequests.at(0), ColorToRGB(clBtnFace)) << "system colours go in resolved";
    dialogs_.colorAnswers = {0x00336699u};
    EXPECT_TRUE(color.Execute());
    EXPECT_EQ(color.Color(), 0x00336699u);

    TFontDialog font(nullptr);
    TFont f;
    f.Name = "Tahoma";
    f.Charset = 134;
    font.SetFont(f);
    // The face name matches Tahoma ignoring letter case, so Charset stays at the 134 set before
    // rather than taking the answer's value.
    qx::FontChoice same{"TAHOMA", -16, 0xFF, true, false, false, false, 1};
    qx::FontChoice other{"Verdana", -12, 0, false, true, false, false, 0};
    dialogs_.fontAnswers = {same, other};
    EXPECT_TRUE(font.Execute());
    EXPECT_EQ(font.Font().Charset, 134) << "the same face keeps its character set";
    EXPECT_EQ(font.Font().Height(), -16);
    EXPECT_EQ(font.Font().Style, fsBold);
    // A different face takes the answer's character set, which is 0 here.
    EXPECT_TRUE(font.Execute());
    EXPECT_EQ(font.Font().Name, "Verdana");
    EXPECT_EQ(font.Font().Charset, 0);
    EXPECT_EQ(font.Font().Style, fsItalic);
}

// ---- screen, cursor and hint window ----

TEST(ScreenTest, ReportsTheScreenAndKeepsTheProgramsCursor)
{
    EXPECT_GT(Screen()->Width(), 0);
    EXPECT_GT(Screen()->Height(), 0);
    const TRect work = Screen()->WorkAreaRect();
    EXPECT_LE(work.Width(), Screen()->Width());
    EXPECT_EQ(Screen()->MonitorRect(TPoint{-100000, -100000}), Screen()->MonitorRect(TPoint{0, 0}))
        << "a point off every monitor belongs to the nearest";

    // Cursor 99 is registered in the screen's table, and a control that sets 99 shows that shape.
    Screen()->SetCursors(99, QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(Screen()->Cursors(99).shape(), Qt::PointingHandCursor);
    TWinControl control(nullptr);
    control.SetCursor(99);
    EXPECT_EQ(control.Widget()->cursor().shape(), Qt::PointingHandCursor) << "a control shows a registered cursor";
    EXPECT_EQ(Screen()->Cursors(crHourGlass).shape(), Qt::WaitCursor);
    // SetCursor on the screen sets an application-wide override cursor; crDefault removes it,
    // leaving none.
    Screen()->SetCursor(crHourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen()->SetCursor(crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    TPoint p{-1, -1};
    EXPECT_TRUE(GetCursorPos(&p));
}

TEST(HintWindowTest, MeasuresItsTextAndStaysOnItsMonitor)
{
    qx::registerStandardClasses();
    THintWindow hint(nullptr);
    // Both texts are measured against a maximum width of 100.
    const TRect small = hint.CalcHintRect(100, "-12");
    const TRect wrapped = hint.CalcHintRect(100, "a long text that needs more than one line here");
    EXPECT_GT(small.Width(), 0);
    // The wrapped rectangle may be at most 6 pixels wider than the limit of 100.
    EXPECT_LE(wrapped.Width(), 106);
    EXPECT_GT(wrapped.Height(), small.Height());

    const TRect monitor = Screen()->MonitorRect(TPoint{0, 0});
    // The requested rectangle starts 10 pixels left of and 5 pixels above the monitor's
    // bottom-right corner, so it overhangs it; a 30-pixel-wide hint would end 20 pixels past the
    // right edge, and ActivateHint must shift it so both edges meet the monitor's.
    hint.ActivateHint(Bounds(monitor.Right - 10, monitor.Bottom - 5, small.Width(), small.Height()), "-12");
    EXPECT_EQ(hint.Left() + hint.Width(), monitor.Right);
    EXPECT_EQ(hint.Top() + hint.Height(), monitor.Bottom);
    EXPECT_EQ(hint.Caption(), "-12");
    hint.ReleaseHandle();
}

} // namespace

namespace {

// ---- printer ----

TEST(PrinterTest, PrintsPagesIntoAPdfFile)
{
    qx::test::TempDir dir;
    const std::string file = (dir / "plot.pdf").string();
    TPrinter printer;
    printer.SetOutputFileName(file);
    printer.SetTitle("Plot");
    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.Orientation(), poLandscape);
    EXPECT_GT(printer.PaperWidthInches(), printer.PaperHeightInches());
    EXPECT_GT(printer.PixelsPerInchX(), 0);
    EXPECT_GT(printer.PageWidth(), printer.PageHeight());
    // Ending a document that was never begun throws.
    EXPECT_THROW(printer.EndDoc(), std::runtime_error);

    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    printer.Canvas().Rectangle(100, 100, 1000, 600);
    // NewPage moves to the second page; PageNumber counts from 1.
    printer.NewPage();
    printer.Canvas().TextOut(100, 100, "page 2");
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    // Once EndDoc has run, the canvas is no longer available and asking for it throws.
    EXPECT_THROW(printer.Canvas(), std::runtime_error);

    std::ifstream in(file, std::ios::binary);
    const std::string pdf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file starting with the PDF header is the sign that the document was written.
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

TEST(PrinterTest, ACancelledPrintDialogSaysSo)
{
    qx::ScriptedDialogService dialogs;
    TPrintDialog dialog(nullptr);
    // With no answer queued Execute reports a cancel; after true is queued it reports acceptance,
    // and the service counts both calls.
    EXPECT_FALSE(dialog.Execute());
    dialogs.printAnswers = {true};
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialogs.printDialogs, 2);
}

} // namespace

namespace {

// What a message box shown by the real dialog service looks like, read while
// it is up; it is then closed with OK.
struct ShownBox
{
    // Outer width of the box as shown, in pixels.
    int width = 0;
    // Font family actually used for the label's text, as resolved by QFontInfo.
    std::string family;
};

ShownBox showBox(const std::string& text, const std::string& caption)
{
    // The real service is installed only for this one call and reset to nullptr afterwards, so the
    // scripted tests never meet it.
    qx::QtDialogService real;
    qx::setDialogService(&real);
    ShownBox shown;
    // The zero-delay timer fires inside the message box's modal event loop, so activeModalWidget
    // is the box while it is up.
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no box is modal yet, width and family stay at 0 and empty, and the test's checks then
        // fail.
        if (!box)
            return;
        shown.width = box->width();
        // The last label with text sets the family; labels with no text are skipped.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown.family = QFontInfo(label->font()).family().toStdString();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(qx::messageBox(text, caption, MB_OK | MB_ICONINFORMATION), IDOK);
    qx::setDialogService(nullptr);
    return shown;
}

TEST(MessageBoxTest, AShortMessageLeavesRoomForTheWholeTitle)
{
    const ShownBox plain = showBox("Password Error!!", "Info");
    const std::string longTitle = "Information about the processor's password";
    const ShownBox titled = showBox("Password Error!!", longTitle);
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The box must be wider than the title in a bold font plus 100 pixels; a title 250 pixels wide
    // needs a box over 350 pixels.
    EXPECT_GT(titled.width, QFontMetrics(bold).horizontalAdvance(QString::fromStdString(longTitle)) + 100);
    EXPECT_GT(titled.width, plain.width);
    // The text is in the free stand-in of the class library's default font.
    EXPECT_EQ(plain.family, "Liberation Sans");
    EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), "Liberation Sans");
}

} // namespace
