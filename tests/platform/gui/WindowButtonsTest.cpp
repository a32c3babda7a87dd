// The title-bar buttons a form's border style and border icons give it: Qt is
// asked for the buttons the icons name, and under X11 the window tells the
// window manager to offer no others (read back from its Motif hints, also
// after a change of flags on the shown window).

#include "WindowManagerRequests.h"

#include "platform/gui/Form.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

namespace {

struct ButtonsCase
{
    const char* name;
    TFormBorderStyle style;
    TBorderIcons icons;
    bool close, minimise, maximise;
};

void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }

const ButtonsCase kButtonsCases[] = {
    {"dialog without icons", bsDialog, {}, false, false, false},
    {"dialog with its system menu", bsDialog, {biSystemMenu}, true, false, false},
    {"fixed single border without icons", bsSingle, {}, false, false, false},
    {"sizeable without icons", bsSizeable, {}, false, false, false},
    {"sizeable with every icon", bsSizeable, {biSystemMenu, biMinimize, biMaximize}, true, true, true},
};

class WindowButtons : public ::testing::TestWithParam<ButtonsCase>
{
};

// Motif hints: flags (1 functions given), functions (1 all but those listed,
// 4 move, 8 minimise, 16 maximise, 32 close).
constexpr std::uint32_t kMove = 4, kMinimise = 8, kMaximise = 16, kClose = 32;

bool offers(const std::optional<std::array<std::uint32_t, 5>>& hints, std::uint32_t function)
{
    if (!hints || !((*hints)[0] & 1))
        return true; // no word on functions: a window manager offers them all
    const bool allBut = ((*hints)[1] & 1) != 0;
    return allBut != (((*hints)[1] & function) != 0);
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
    // A change of flags on the shown window: Qt writes its own hints again.
    form.SetFormStyle(fsStayOnTop);
    const Qt::WindowFlags flags = form.Widget()->windowFlags();
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close);
    EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), c.close);
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise);
    EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximise);
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));

    if (!qx::x11Connection())
        return; // no window manager to tell
    const std::optional<std::array<std::uint32_t, 5>> hints = qx::test::motifHints(form.Widget());
    EXPECT_TRUE(offers(hints, kMove));
    EXPECT_EQ(offers(hints, kClose), c.close);
    EXPECT_EQ(offers(hints, kMinimise), c.minimise);
    EXPECT_EQ(offers(hints, kMaximise), c.maximise);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowButtons, ::testing::ValuesIn(kButtonsCases));

} // namespace
