#pragma once
// Which of Qt's window-system platforms the program asks for before the Qt
// application is made.

#include <string>

namespace qx {

// The environment the choice is made from; a null value is a variable not set.
struct WindowSystemEnvironment
{
    const char* display = nullptr;        // DISPLAY: the X display
    const char* qtPlatform = nullptr;     // QT_QPA_PLATFORM: the user's choice of Qt platform
    const char* waylandDisplay = nullptr; // WAYLAND_DISPLAY: the Wayland compositor
};

// The platform to ask Qt for, in QT_QPA_PLATFORM's form; empty for none.
// The windows' dealings with the window manager (stacking, activation,
// hints, opacity) are made for X, so wherever an X display is there X is
// asked for: on a Wayland desktop that is its XWayland display, with the
// compositor itself as the fallback should that display not answer. A
// platform the user named stands, and with no X display Qt chooses.
std::string platformToAskFor(const WindowSystemEnvironment& environment);

// This process's environment.
WindowSystemEnvironment currentWindowSystemEnvironment();

} // namespace qx
