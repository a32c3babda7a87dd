// The Qt platform the program asks for, from the environment it starts in.

#include "platform/gui/PlatformChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One starting environment. Each pointer is a variable's value, or nullptr when the variable is
// unset. asked is the expected answer, where an empty answer means ask for nothing and let Qt
// choose. why is printed when the case fails.
struct Case
{
    const char* display;
    const char* qtPlatform;
    const char* waylandDisplay;
    std::string asked;
    const char* why;
};

// nullptr: the variable is not set.
const Case kCases[] = {
    {":0", nullptr, nullptr, "xcb", "an X desktop: X, as Qt would choose anyway"},
    {":0", "", nullptr, "xcb", "an empty platform names none"},
    {":0", nullptr, "wayland-0", "xcb;wayland", "a Wayland desktop: its XWayland, the compositor as fallback"},
    {":0", "", "wayland-0", "xcb;wayland", "a Wayland desktop, an empty platform"},
    {":0", nullptr, "", "xcb", "an empty Wayland display is none"},
    {":0", "wayland", "wayland-0", "", "the user's Wayland stands"},
    {":0", "offscreen", nullptr, "", "the tests' offscreen stands"},
    {":0", "offscreen", "wayland-0", "", "offscreen stands on a Wayland desktop"},
    {":0", "xcb", "wayland-0", "", "the user's X stands as named"},
    {nullptr, nullptr, "wayland-0", "", "no X display: Qt chooses, Wayland"},
    {"", nullptr, "wayland-0", "", "an empty X display is none"},
    {"", "", nullptr, "", "nothing to go on: Qt chooses"},
    {nullptr, nullptr, nullptr, "", "nothing set: Qt chooses"},
    {nullptr, "offscreen", nullptr, "", "offscreen without any display"},
};

TEST(PlatformChoice, AsksForXWhereAnXDisplayIsThereAndTheUserNamedNoPlatform)
{
    // The three variables go in the order X display, Qt platform, Wayland display. The table shows
    // that an empty value counts as unset, and that any non-empty platform yields an empty answer.
    for (const Case& c : kCases)
        EXPECT_EQ(qx::platformToAskFor({c.display, c.qtPlatform, c.waylandDisplay}), c.asked) << c.why;
}

} // namespace
