#pragma once
// A barrier on the program's X connection: returns once Qt has handled every
// event the X server sent the program before the call. A round trip alone is
// not one: it leaves those events in the connection's queue, and Qt's reader
// thread moves them on in its own time, which on a busy machine comes after
// the processEvents that follows. A message the program sends itself reaches
// Qt after them, in order. Needs Qt6::Test.

#include "WindowManagerRequests.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>

namespace qx::test {

namespace detail {

// The program's messages to itself: sent to a window of its own that is
// never mapped, and kept from Qt, which knows no such message.
class XEventBarrier final : public QAbstractNativeEventFilter
{
public:
    explicit XEventBarrier(xcb_connection_t* connection) : connection_(connection)
    {
        window_ = unmappedWindow(connection);
        type_ = x11Atom(connection, "_QX_TEST_EVENT_BARRIER");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~XEventBarrier() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }
    XEventBarrier(const XEventBarrier&) = delete;
    XEventBarrier& operator=(const XEventBarrier&) = delete;

    bool usable(xcb_connection_t* connection) const
    {
        return connection == connection_ && application_ == QCoreApplication::instance();
    }

    bool pass(int limitMs)
    {
        if (type_ == XCB_ATOM_NONE) { // the server named no message type: no barrier
            QCoreApplication::processEvents();
            return false;
        }
        const std::uint32_t mark = ++sent_;
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = type_;
        message.data.data32[0] = mark;
        xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
        if (!QTest::qWaitFor([&] { return seen_ >= mark; }, limitMs))
            return false;
        // The events Qt took from the X server before the message may wait in
        // its own queue of window-system events; the next turns deliver them.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return true;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->window != window_ || client->type != type_)
            return false;
        seen_ = client->data.data32[0];
        return true;
    }

private:
    xcb_connection_t* connection_;
    QPointer<QCoreApplication> application_ = QCoreApplication::instance();
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t type_ = XCB_ATOM_NONE;
    std::uint32_t sent_ = 0;
    std::uint32_t seen_ = 0;
};

} // namespace detail

// How long the barrier waits for its message by default: a busy machine can
// take seconds.
inline constexpr int kXEventsHandledLimitMs = 10000;

// False when the message did not come back within `limitMs` (or there is no
// X connection: then only the program's own queue is emptied).
inline bool xEventsHandled(int limitMs = kXEventsHandledLimitMs)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (connection == nullptr) {
        QCoreApplication::processEvents();
        return false;
    }
    static detail::XEventBarrier* barrier = nullptr;
    if (barrier == nullptr || !barrier->usable(connection)) {
        // One made for a connection or application gone is left behind:
        // its window went with the connection.
        barrier = new detail::XEventBarrier(connection);
    }
    return barrier->pass(limitMs);
}

} // namespace qx::test
