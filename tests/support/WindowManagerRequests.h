#pragma once
// What passes between a window and the window manager under X11: the close
// request a manager sends (its close box, or a key such as Alt+F4), the
// hints a window gives the manager, and the manager's stacking of windows.
// Off X11 the close request is the close event Qt makes of it, and there are
// no hints and no stacking.

#include "platform/gui/WindowManagerHint.h"
#include "platform/gui/WindowStacking.h"
#include "platform/gui/X11Properties.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qx::test {

inline xcb_atom_t x11Atom(xcb_connection_t* connection, const std::string& name)
{
    return qx::x11Atom(connection, name);
}

// A window of the connection's own that is never mapped: a selection's owner,
// or the target of messages the connection sends itself.
inline xcb_window_t unmappedWindow(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    return window;
}

// Asks the window to close as a window manager does: WM_DELETE_WINDOW in a
// WM_PROTOCOLS message through the X server.
inline void closeAsTheWindowManagerDoes(QWidget* window)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection) {
        QCloseEvent close;
        QCoreApplication::sendEvent(window, &close);
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    // The window's own id: a QWidget's can stay behind when Qt makes the window anew.
    message.window = static_cast<xcb_window_t>(window->windowHandle()->winId());
    message.type = x11Atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = x11Atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// A client message about the window, sent to the root window, where the
// window manager takes its requests.
inline void requestOfTheWindowManager(xcb_connection_t* connection, xcb_window_t window, const char* type,
                                      std::uint32_t first, std::uint32_t second = 0)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x11Atom(connection, type);
    message.data.data32[0] = first;
    message.data.data32[1] = second;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

inline void requestOfTheWindowManager(xcb_connection_t* connection, QWidget* window, const char* type,
                                      std::uint32_t first, std::uint32_t second = 0)
{
    requestOfTheWindowManager(connection, static_cast<xcb_window_t>(window->windowHandle()->winId()), type,
                              first, second);
}

// Activates the window as the window manager does for a user's click on it:
// under X11 a request that the manager takes as the user's own
// (_NET_ACTIVE_WINDOW from a pager), which the manager grants where it would
// refuse the program's own request (a window whose transient holds the focus);
// elsewhere the program's request.
inline void activateAsForTheUser(QWidget* window)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection) {
        window->activateWindow();
        return;
    }
    constexpr std::uint32_t kFromAPager = 2;
    requestOfTheWindowManager(connection, window, "_NET_ACTIVE_WINDOW", kFromAPager, XCB_CURRENT_TIME);
}

// Asks the window manager to minimise the window as its minimise button does:
// WM_CHANGE_STATE with IconicState, sent to the root window. Off X11 the
// window system's report that the window is minimised.
inline void minimiseAsTheWindowManagerDoes(QWidget* window)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection) {
        window->windowHandle()->setWindowStates(Qt::WindowMinimized);
        return;
    }
    constexpr std::uint32_t kIconicState = 3;
    requestOfTheWindowManager(connection, window, "WM_CHANGE_STATE", kIconicState);
}

// Whether the window is on screen: under X11 mapped and viewable as the X
// server has it (a window the manager minimised is unmapped); elsewhere shown
// and not minimised.
inline bool viewable(QWidget* window)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection || !window->windowHandle())
        return window->isVisible() && !window->isMinimized();
    const xcb_get_window_attributes_cookie_t cookie =
        xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window->windowHandle()->winId()));
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(connection, cookie, nullptr);
    const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return shown;
}

// Whether the window is off screen for good: not viewable, and withdrawn
// by the window manager (WM_STATE gone or Withdrawn), so that no frame of
// it is left either. Off X11, hidden.
inline bool withdrawn(QWidget* window)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection || !window->windowHandle())
        return !window->isVisible();
    const auto id = static_cast<xcb_window_t>(window->windowHandle()->winId());
    const xcb_atom_t wmState = x11Atom(connection, "WM_STATE");
    const std::vector<std::uint32_t> state = qx::x11ListProperty(connection, id, wmState, wmState);
    constexpr std::uint32_t kWithdrawnState = 0;
    return !viewable(window) && (state.empty() || state.front() == kWithdrawnState);
}

// The Motif hints the window gives the window manager (flags, functions,
// decorations, input mode, status); nullopt off X11 or when it gives none.
inline std::optional<std::array<std::uint32_t, 5>> motifHints(QWidget* window)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_atom_t atom = x11Atom(connection, "_MOTIF_WM_HINTS");
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->windowHandle()->winId()), atom, atom, 0, 5);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::optional<std::array<std::uint32_t, 5>> hints;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 5 * 4) {
        hints.emplace();
        std::memcpy(hints->data(), xcb_get_property_value(reply), 5 * 4);
    }
    std::free(reply);
    return hints;
}

// Whether the window manager stacks `upper` above `lower`, as its list of
// managed windows in stacking order (_NET_CLIENT_LIST_STACKING, bottom first)
// has them; nullopt off X11 or while either window is not in the list.
inline std::optional<bool> stackedAbove(QWidget* upper, QWidget* lower)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection || !upper->windowHandle() || !lower->windowHandle())
        return std::nullopt;
    const std::vector<std::uint32_t> stacking = qx::x11ListProperty(
        connection, qx::x11Root(connection), x11Atom(connection, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    const auto at = [&](QWidget* window) {
        return std::find(stacking.begin(), stacking.end(), static_cast<xcb_window_t>(window->windowHandle()->winId()));
    };
    const auto upperAt = at(upper);
    const auto lowerAt = at(lower);
    if (upperAt == stacking.end() || lowerAt == stacking.end())
        return std::nullopt;
    return upperAt > lowerAt;
}

// Whether `upper` lies above `lower` as the user sees them, by the X server's
// own order of their frames (a manager's list can be untrue); nullopt off X11
// or while either window has no frame on screen.
inline std::optional<bool> stackedAboveOnScreen(QWidget* upper, QWidget* lower)
{
    const std::optional<qx::WindowStacking> stacking = qx::serverStacking();
    if (!stacking || !upper->windowHandle() || !lower->windowHandle())
        return std::nullopt;
    return stacking->above(*upper->windowHandle(), *lower->windowHandle());
}

// Above by both: the manager's list and the X server's order.
inline bool stackedAboveByBoth(QWidget* upper, QWidget* lower)
{
    return stackedAbove(upper, lower).value_or(false) && stackedAboveOnScreen(upper, lower).value_or(false);
}

// The window and the frame the window manager put around it, on the screen
// as the X server has them now; the frame is the child of the root window
// that holds the window (the window itself when it has no frame).
struct FramedWindow
{
    QRect window;
    QRect frame;

    // The strip of the frame above the window: its title bar, with the
    // frame's buttons at its ends.
    QRect titleBar() const { return {frame.left(), frame.top(), frame.width(), window.top() - frame.top()}; }
};

// The window framed on the screen; nullopt off X11 or while the window is
// not there.
inline std::optional<FramedWindow> framedOnScreen(QWidget* window)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection || !window->windowHandle())
        return std::nullopt;
    const xcb_window_t root = qx::x11Root(connection);
    const auto client = static_cast<xcb_window_t>(window->windowHandle()->winId());
    const auto rectOf = [&](xcb_window_t id) -> std::optional<QRect> {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
            xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr),
            &std::free);
        if (!geometry || !at)
            return std::nullopt;
        const int border = geometry->border_width;
        return QRect(at->dst_x - border, at->dst_y - border, geometry->width + 2 * border,
                     geometry->height + 2 * border);
    };
    const std::optional<xcb_window_t> frame = qx::frameOf(connection, client);
    if (!frame)
        return std::nullopt;
    const std::optional<QRect> windowRect = rectOf(client);
    const std::optional<QRect> frameRect = rectOf(*frame);
    if (!windowRect || !frameRect)
        return std::nullopt;
    return FramedWindow{*windowRect, *frameRect};
}

// Whether the window's _NET_WM_STATE, as the window manager keeps it, has
// the state of that name.
inline bool hasWindowState(QWidget* window, const char* state)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection || !window->windowHandle())
        return false;
    const std::vector<std::uint32_t> states =
        qx::x11ListProperty(connection, static_cast<xcb_window_t>(window->windowHandle()->winId()),
                            x11Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), x11Atom(connection, state)) != states.end();
}

// The windows the window manager manages (_NET_CLIENT_LIST), read on
// `connection`.
inline std::vector<std::uint32_t> managedWindows(xcb_connection_t* connection)
{
    return qx::x11ListProperty(connection, qx::x11Root(connection), x11Atom(connection, "_NET_CLIENT_LIST"),
                               XCB_ATOM_WINDOW);
}

// The task bar's view, read on `connection` as a task bar reads it: the
// windows the manager manages whose _NET_WM_STATE does not skip the task bar.
inline std::vector<std::uint32_t> taskBarWindows(xcb_connection_t* connection)
{
    const xcb_atom_t state = x11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = x11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    std::vector<std::uint32_t> listed = managedWindows(connection);
    std::erase_if(listed, [&](std::uint32_t window) {
        const std::vector<std::uint32_t> states = qx::x11ListProperty(connection, window, state, XCB_ATOM_ATOM);
        return std::find(states.begin(), states.end(), skip) != states.end();
    });
    return listed;
}

// The program's windows in the task bar's view (taskBarWindows): those made
// on the program's own connection, whose ids share its base. Other clients'
// windows, such as a message a desktop shows as it starts, are left out.
inline std::vector<std::uint32_t> programOnTheTaskBar(xcb_connection_t* connection)
{
    std::vector<std::uint32_t> listed = taskBarWindows(connection);
    if (xcb_connection_t* program = qx::x11Connection()) {
        const xcb_setup_t* setup = xcb_get_setup(program);
        std::erase_if(listed, [setup](std::uint32_t window) {
            return (window & ~setup->resource_id_mask) != setup->resource_id_base;
        });
    }
    return listed;
}

// Whether a task bar lists the window: the window manager manages it
// (_NET_CLIENT_LIST) and its state does not skip the task bar.
inline bool onTheTaskBar(QWidget* window)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection || !window->windowHandle())
        return false;
    const std::vector<std::uint32_t> listed = taskBarWindows(connection);
    return std::find(listed.begin(), listed.end(), static_cast<xcb_window_t>(window->windowHandle()->winId())) !=
           listed.end();
}

// A second connection to the X server, as another program (a window manager,
// a pager) has one: it sees the events it asks for, in the server's order.
class X11Observer
{
public:
    X11Observer() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~X11Observer() { xcb_disconnect(connection_); }
    X11Observer(const X11Observer&) = delete;
    X11Observer& operator=(const X11Observer&) = delete;

    xcb_connection_t* connection() const { return connection_; }
    bool connected() const { return xcb_connection_has_error(connection_) == 0; }

    // Adds `mask` to the events this connection gets of `window`, in effect
    // on return: a busy server may otherwise serve another client's requests
    // first and send only part of what they cause.
    void watch(xcb_window_t window, std::uint32_t mask)
    {
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
        roundTrip();
    }

    // Whether the server answers this connection within `limit`: it serves
    // no other client while one holds it grabbed.
    bool answersWithin(std::chrono::milliseconds limit)
    {
        const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(connection_);
        xcb_flush(connection_);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            if (xcb_poll_for_reply(connection_, cookie.sequence, &reply, &error) != 0) {
                std::free(reply);
                std::free(error);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                   std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0)
                return false;
            pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&socket, 1, static_cast<int>(left.count()));
        }
    }

    // The events come so far, oldest first.
    std::vector<std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>> takeEvents()
    {
        roundTrip();
        std::vector<std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>> events;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            events.emplace_back(event, &std::free);
        return events;
    }

    // The window that holds the keyboard now (XCB_NONE when unknown).
    xcb_window_t inputFocus()
    {
        const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr), &std::free);
        return reply ? reply->focus : XCB_NONE;
    }

    // Returns once the server has carried out this connection's requests.
    void roundTrip() { inputFocus(); }

private:
    xcb_connection_t* connection_;
};

} // namespace qx::test
