/*
 * Chooses the Qt platform string from DISPLAY, QT_QPA_PLATFORM and WAYLAND_DISPLAY; an unset or
 * empty variable counts as absent.
 */
#include "platform/gui/PlatformChoice.h"

#include <cstdlib>

namespace {

bool hasText(const char* value) { return value && *value; }

} // namespace

std::string qx::platformToAskFor(const WindowSystemEnvironment& environment)
{
    // A user's own choice, or no X display, returns an empty string.
    if (hasText(environment.qtPlatform) || !hasText(environment.display))
        return {};
    // Qt tries the platforms of a list in turn.
    return hasText(environment.waylandDisplay) ? "xcb;wayland" : "xcb";
}

qx::WindowSystemEnvironment qx::currentWindowSystemEnvironment()
{
    return {std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY")};
}
