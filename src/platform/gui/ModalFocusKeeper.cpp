#include "platform/gui/ModalFocusKeeper.h"

#include "platform/gui/WindowManagerHint.h"
#include "platform/gui/X11EventWatcher.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// The window that holds the X server's input focus.
xcb_window_t inputFocus(xcb_connection_t* connection)
{
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply ? reply->focus : XCB_NONE;
}

bool viewable(xcb_connection_t* connection, xcb_window_t window)
{
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Watches the focus and map events on their way to Qt: a focus arriving at a
// blocked window of the program, or the modal window appearing while one
// holds the focus, sends the focus on to the modal window. Qt itself only asks
// the window manager to activate the modal window, which a manager may refuse
// or overtake with an older request, leaving the keyboard on a window that
// takes no input while Qt counts the modal one active. Made once per
// application, as its child.
class ModalFocusKeeper final : public qx::X11EventWatcher
{
public:
    static constexpr const char* kName = "qx.ModalFocusKeeper";

    explicit ModalFocusKeeper(xcb_connection_t* connection) : X11EventWatcher(kName, connection) {}

private:
    bool watch(const xcb_generic_event_t& message) override
    {
        const xcb_generic_event_t* event = &message;
        noteServerTime(*event);
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN: {
            const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
            // Focus that only follows the pointer, or comes with a grab, is no window's own.
            if (focus->mode == XCB_NOTIFY_MODE_NORMAL && focus->detail != XCB_NOTIFY_DETAIL_POINTER &&
                focus->detail != XCB_NOTIFY_DETAIL_POINTER_ROOT && focus->detail != XCB_NOTIFY_DETAIL_NONE)
                moveToModal(focus->event);
            break;
        }
        case XCB_EXPOSE: {
            // The modal window is on screen (its map comes before its frame's,
            // when it cannot take the focus yet) while a blocked one has the keys.
            const QWindow* modal = QGuiApplication::modalWindow();
            const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
            if (modal && modal->handle() && expose->window == static_cast<xcb_window_t>(modal->winId()))
                moveToModal(inputFocus(connection()));
            break;
        }
        default: break;
        }
        return false;
    }

    void moveToModal(xcb_window_t focused)
    {
        const QWindow* modal = QGuiApplication::modalWindow();
        const QWindow* blocked = programWindow(focused);
        // Windows shown from the modal one (its children, and the windows kept
        // above it as its transients) are not blocked, as Qt counts them; a
        // window-modal one is left to Qt.
        if (!modal || !modal->handle() || modal->modality() != Qt::ApplicationModal || !blocked ||
            blocked == modal || modal->isAncestorOf(blocked))
            return;
        const auto target = static_cast<xcb_window_t>(modal->winId());
        // Not yet on screen it cannot take the focus; its first expose comes back here.
        if (!viewable(connection(), target))
            return;
        // Stamped with the time of the last event the program has seen, not
        // the server's present: a window manager that lags behind stamps its
        // own focus changes with the times of older events, and the server
        // drops a change stamped before the last one, so a focus set "now"
        // would void every activation the manager has still to make, while
        // the manager (and Qt, told to take the focus) counts it made.
        xcb_set_input_focus(connection(), XCB_INPUT_FOCUS_PARENT, target, lastServerTime_);
        // A manager that set the focus "now" itself has made that time older
        // than its own change, and the server dropped the move: then it is
        // made "now" as well.
        if (inputFocus(connection()) == focused)
            xcb_set_input_focus(connection(), XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
        xcb_flush(connection());
    }

public:
    // The keyboard made to arrive again at `window`, which holds it, so that
    // Qt sees it arrive: off to the root and back, stamped as a move of the
    // program's own.
    void handBack(const QWindow& window)
    {
        xcb_set_input_focus(connection(), XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, lastServerTime_);
        xcb_set_input_focus(connection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()),
                            lastServerTime_);
        xcb_flush(connection());
    }

private:
    // The server's time in the events that carry it.
    void noteServerTime(const xcb_generic_event_t& event)
    {
        if (const std::optional<xcb_timestamp_t> time = inputTime(event))
            lastServerTime_ = *time;
        else if ((event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            lastServerTime_ = reinterpret_cast<const xcb_property_notify_event_t&>(event).time;
    }

    xcb_timestamp_t lastServerTime_ = XCB_CURRENT_TIME;
};

} // namespace

void qx::keepKeyboardOnModalWindow()
{
    qx::X11EventWatcher::installOnce<ModalFocusKeeper>(x11Connection());
}

void qx::giveKeyboardBack(QWindow& window)
{
    window.requestActivate();
    // The window manager may have given the keys to the window while a modal
    // window blocked it, which Qt then refused; asked to activate the window
    // it holds already, the manager changes nothing, and Qt would count no
    // window active while the keys go to this one.
    if (QGuiApplication::focusWindow() == &window || !holdsKeyboardFocus(window))
        return;
    if (auto* keeper = X11EventWatcher::installOnce<ModalFocusKeeper>(x11Connection()))
        keeper->handBack(window);
}

bool qx::holdsKeyboardFocus(const QWindow& window)
{
    if (!window.handle())
        return false;
    if (xcb_connection_t* connection = x11Connection())
        return inputFocus(connection) == static_cast<xcb_window_t>(window.winId());
    return QGuiApplication::focusWindow() == &window;
}
