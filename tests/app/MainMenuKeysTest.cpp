// The main window's menu bar by the keyboard, as a desktop user walks it: F10
// or Alt alone highlights the first item, the arrows go along every shown
// item, Enter chooses a plain command, Escape leaves with nothing highlighted;
// the arrows also go on from a menu opened by a click.

#include "ConnectionGuard.h"
#include "MenuBarLook.h"
#include "ProgramSteps.h"
#include "WindowSystemInput.h"
#include "app/FMain.h"
#include "app/SmallWindows.h"
#include "controls/buttons/rz/RzBmpBtn.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/Timer.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

template <class T = TControl>
T* find(const std::string& name)
{
    return qx::findComponent<T>(*fmMain, name);
}

// The bar's shown items in order: Lock Mode, Setting ID, Language, Diagram
// and Connect are hidden.
const char* const kShownItems[] = {"File",       "Link",         "Copy",           "Lock", "NetworkSetup",
                                   "InSelect",   "OutSelect",    "TestTone",       "ChNameList",
                                   "SourceSelect", "LimitCalculate", "Help",       "About"};

QAction* action(const std::string& item) { return find<TMenuItem>(item)->Action(); }

QMenuBar* bar() { return qx::test::menuBarShowing(action("File")); }

// The item named `item` ("" for none) is the bar's highlighted item and the
// one it draws highlighted; its menu is open when `open` says so.
void expectHighlighted(const std::string& item, bool open, const std::string& after)
{
    QAction* expected = item.empty() ? nullptr : action(item);
    EXPECT_EQ(bar()->activeAction(), expected) << item << " highlighted after " << after;
    EXPECT_EQ(qx::test::shownHighlighted(*bar()), expected ? std::vector<QAction*>{expected} : std::vector<QAction*>{})
        << item << " drawn highlighted after " << after;
    QMenu* menu = open ? find<TMenuItem>(item)->SubMenu() : nullptr;
    EXPECT_EQ(QApplication::activePopupWidget(), menu) << "the open menu after " << after;
}

void expectAfter(Qt::Key key, const std::string& item, bool open = false)
{
    qx::test::pressThroughWindow(*fmMain, key);
    expectHighlighted(item, open, QKeySequence(key).toString().toStdString());
}

TEST(MainMenuKeys, TheKeysWalkTheBarChooseACommandAndLeave)
{
    qx::test::startProgram();
    find<TTimer>("tmStartConnect")->SetEnabled(false);
    QWidget* focus = nullptr;
    qx::test::takeSteps({
        {"the main window", qx::test::mainWindowReady,
         [&focus] {
             focus = QApplication::focusWidget();
             // F10, along the bar to About and round to File, and back the other way.
             expectAfter(Qt::Key_F10, "File");
             for (std::size_t i = 1; i < std::size(kShownItems); ++i)
                 expectAfter(Qt::Key_Right, kShownItems[i]);
             expectAfter(Qt::Key_Right, "File");
             for (std::size_t i = std::size(kShownItems); i-- > 0;)
                 expectAfter(Qt::Key_Left, kShownItems[i]);
             expectAfter(Qt::Key_Escape, "");
             EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus back where it was";
             // Alt alone, twice.
             expectAfter(Qt::Key_Alt, "File");
             expectAfter(Qt::Key_Alt, "");
             // File opened by a click: the arrows go on past Link; Escape goes
             // back from Lock's menu to the bar, then out.
             qx::test::clickThroughWindow(bar(), bar()->actionGeometry(action("File")).center());
             expectHighlighted("File", true, "the click");
             expectAfter(Qt::Key_Right, "Link");
             expectAfter(Qt::Key_Right, "Copy");
             expectAfter(Qt::Key_Right, "Lock", true);
             expectAfter(Qt::Key_Escape, "Lock");
             expectAfter(Qt::Key_Escape, "");
             EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus back where it was";
             // Enter on About opens the About window, modally: the steps go on inside its loop.
             expectAfter(Qt::Key_F10, "File");
             expectAfter(Qt::Key_Left, "About");
             qx::test::pressThroughWindow(*fmMain, Qt::Key_Return);
         }},
        {"the About window", [] { return qx::test::readyForTheUser(*fmAbout); },
         [] {
             expectHighlighted("", false, "Enter, the bar left before the command ran");
             qx::test::clickThroughWindow(*fmAbout->btnOK);
         }},
        {"the About window closed", [] { return qx::test::closed(*fmAbout) && qx::test::mainWindowReady(); },
         [&focus] {
             expectHighlighted("", false, "the About window closed");
             EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus back where it was";
         }},
    });
    qx::test::endProgram();
}

} // namespace
