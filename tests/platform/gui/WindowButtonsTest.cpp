// The title-bar buttons a form's border style and border icons give it: Qt is
// asked for the buttons the icons name, and a window manager offers no more
// (read back from the actions the manager allows, when one runs).

#include "PumpUntil.h"
#include "WindowManagerRequests.h"

#include "platform/gui/Form.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

struct ButtonsCase
{
    const char* name;
    TFormBorderStyle style;
    TBorderIcons icons;
    bool close, minimise, maximise, resize;
};

void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }

const ButtonsCase kButtonsCases[] = {
    {"dialog without icons", bsDialog, {}, false, false, false, false},
    {"dialog with its system menu", bsDialog, {biSystemMenu}, true, false, false, false},
    {"fixed single border without icons", bsSingle, {}, false, false, false, false},
    {"sizeable without icons", bsSizeable, {}, false, false, false, true},
    {"sizeable with every icon", bsSizeable, {biSystemMenu, biMinimize, biMaximize}, true, true, true, true},
};

class WindowButtons : public ::testing::TestWithParam<ButtonsCase>
{
};

bool allows(const std::vector<std::string>& actions, const char* action)
{
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

TEST_P(WindowButtons, AreTheOnesTheBorderIconsName)
{
    const ButtonsCase& c = GetParam();
    TForm form(nullptr);
    form.AfterConstruction();
    form.SetBounds(60, 60, 300, 160);
    form.SetBorderStyle(c.style);
    form.SetBorderIcons(c.icons);
    form.Show();
    // A change of flags on the shown window (Qt writes its own hints again).
    form.SetFormStyle(fsStayOnTop);
    const Qt::WindowFlags flags = form.Widget()->windowFlags();
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close);
    EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), c.close);
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise);
    EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximise);
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));

    if (!qx::x11Connection())
        return; // no window manager to ask
    // The manager answers each change of hints in turn: wait for its answer
    // to the last one.
    std::optional<std::vector<std::string>> actions;
    const auto answered = [&] {
        actions = qx::test::allowedActions(form.Widget());
        return actions && allows(*actions, "_NET_WM_ACTION_CLOSE") == c.close &&
               allows(*actions, "_NET_WM_ACTION_RESIZE") == c.resize;
    };
    qx::test::pumpUntil(answered, "the window manager's allowed actions");
    ASSERT_TRUE(actions) << "no window manager runs";
    EXPECT_TRUE(allows(*actions, "_NET_WM_ACTION_MOVE"));
    EXPECT_EQ(allows(*actions, "_NET_WM_ACTION_CLOSE"), c.close);
    EXPECT_EQ(allows(*actions, "_NET_WM_ACTION_MINIMIZE"), c.minimise);
    EXPECT_EQ(allows(*actions, "_NET_WM_ACTION_MAXIMIZE_HORZ"), c.maximise);
    EXPECT_EQ(allows(*actions, "_NET_WM_ACTION_RESIZE"), c.resize);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowButtons, ::testing::ValuesIn(kButtonsCases));

} // namespace
