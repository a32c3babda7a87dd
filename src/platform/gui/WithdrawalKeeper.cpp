#include "platform/gui/WithdrawalKeeper.h"

#include "platform/gui/WindowManagerHint.h"
#include "platform/gui/X11EventWatcher.h"
#include "platform/gui/X11Properties.h"

#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>

namespace {

// Watches the maps of the program's managed windows. A map of a window Qt
// counts hidden is the manager acting on a request the program withdrew
// since: the window is unmapped again and the manager told so (ICCCM 4.1.4),
// and Qt never sees the map, so that it does not take the window for shown
// (nor activate it, as it would for an activation asked before the map).
// Made once per application, as its child.
class WithdrawalKeeper final : public qx::X11EventWatcher
{
public:
    static constexpr const char* kName = "qx.WithdrawalKeeper";

    explicit WithdrawalKeeper(xcb_connection_t* connection) : X11EventWatcher(kName, connection) {}

private:
    bool watch(const xcb_generic_event_t& event) override
    {
        if ((event.response_type & 0x7f) != XCB_MAP_NOTIFY)
            return false;
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        // Only the window's own notice; a window that bypasses the manager
        // is mapped by the program alone.
        if (map.event != map.window || map.override_redirect)
            return false;
        const QWindow* window = programWindow(map.window);
        if (!window || window->isVisible())
            return false;
        withdraw(map.window);
        return true;
    }

    void withdraw(xcb_window_t window)
    {
        xcb_connection_t* x11 = connection();
        const xcb_window_t root = qx::x11Root(x11);
        xcb_unmap_window(x11, window);
        xcb_unmap_notify_event_t notice{};
        notice.response_type = XCB_UNMAP_NOTIFY;
        notice.event = root;
        notice.window = window;
        notice.from_configure = 0;
        // xcb_send_event takes the 32 bytes of an event.
        char bytes[32] = {};
        static_assert(sizeof notice <= sizeof bytes);
        std::memcpy(bytes, &notice, sizeof notice);
        xcb_send_event(x11, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, bytes);
        xcb_flush(x11);
    }
};

} // namespace

void qx::keepHiddenWindowsWithdrawn()
{
    qx::X11EventWatcher::installOnce<WithdrawalKeeper>(x11Connection());
}
