// The program started on a Wayland desktop with no Qt platform named: its
// windows take the X path, on the desktop's XWayland display, where their
// dealings with the window manager are made and tested. Run only under a
// Wayland compositor with XWayland (tests/support/run-under-weston.sh), which
// sets WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland and DISPLAY.

#include "ConnectionGuard.h"
#include "PumpUntil.h"
#include "WindowManagerRequests.h"
#include "app/FMain.h"
#include "controls/skinned/AdvSmoothSplashScreen.h"
#include "platform/gui/Application.h"
#include "platform/gui/Timer.h"
#include "platform/gui/X11Properties.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_window_t idOf(const TForm& form) { return static_cast<xcb_window_t>(form.Widget()->windowHandle()->winId()); }

// Whether the X display has the window mapped and on screen.
bool viewableOn(xcb_connection_t* display, xcb_window_t window)
{
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(display, xcb_get_window_attributes(display, window), nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The window's WM_NAME on the X display, empty when it has none.
std::string nameOn(xcb_connection_t* display, xcb_window_t window)
{
    const XcbReply<xcb_get_property_reply_t> name(
        xcb_get_property_reply(
            display, xcb_get_property(display, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr),
        &std::free);
    if (!name || name->format != 8)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(name.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(name.get()))};
}

// The root of the tree the window is in on the X display.
xcb_window_t rootOf(xcb_connection_t* display, xcb_window_t window)
{
    const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(display, xcb_query_tree(display, window), nullptr),
                                                &std::free);
    return tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The program's windows made as at start, ended however the test ends.
class XWaylandStart : public ::testing::Test
{
protected:
    void SetUp() override { qx::test::startProgram(); }
    void TearDown() override { qx::test::endProgram(); }
};

TEST_F(XWaylandStart, TheSplashAndTheMainWindowAreXWindowsOnTheDesktopsXDisplay)
{
    // The start timer would open the connection scan: stopped before the loop runs.
    qx::findComponent<TTimer>(*fmMain, "tmStartConnect")->SetEnabled(false);
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb");

    // XWayland's display, as another program on it sees it.
    qx::test::X11Observer desktop;
    ASSERT_TRUE(desktop.connected()) << "XWayland's display, named by DISPLAY";
    xcb_connection_t* display = desktop.connection();

    auto* splash = qx::findComponent<TAdvSmoothSplashScreen>(*fmMain, "asScreen");
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->SplashWindow(), nullptr);
    const xcb_window_t splashId = idOf(*splash->SplashWindow());
    EXPECT_TRUE(qx::test::pumpUntil([&] { return viewableOn(display, splashId); }, "the splash on the X display"));

    // The program's loop shows the main window (ended before it waits).
    Application->Terminate();
    Application->Run();
    const xcb_window_t mainId = idOf(*fmMain);
    EXPECT_TRUE(qx::test::pumpUntil([&] { return viewableOn(display, mainId); }, "the main window on the X display"));
    EXPECT_EQ(rootOf(display, mainId), qx::x11Root(display));
    EXPECT_EQ(nameOn(display, mainId), fmMain->Caption());
}

} // namespace
