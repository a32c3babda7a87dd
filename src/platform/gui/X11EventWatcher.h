#pragma once
// A watcher of the X server's events on their way to Qt, one per
// application, made as its child.

#include "platform/gui/X11Properties.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdint>
#include <optional>

namespace qx {

class X11EventWatcher : public QObject, public QAbstractNativeEventFilter
{
public:
    X11EventWatcher(const X11EventWatcher&) = delete;
    X11EventWatcher& operator=(const X11EventWatcher&) = delete;

    // Makes the watcher T (named T::kName) on `connection` unless the
    // application has it already, and returns it; nothing without a
    // connection (off X11).
    template <class T> static T* installOnce(xcb_connection_t* connection)
    {
        if (!connection)
            return nullptr;
        if (QObject* made = qGuiApp->findChild<QObject*>(QLatin1String(T::kName), Qt::FindDirectChildrenOnly))
            return static_cast<T*>(made);
        return new T(connection);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) final
    {
        return type == "xcb_generic_event_t" && watch(*static_cast<const xcb_generic_event_t*>(message));
    }

protected:
    X11EventWatcher(const char* name, xcb_connection_t* connection) : QObject(qGuiApp), connection_(connection)
    {
        setObjectName(QLatin1String(name));
        // Qt reads the pointer (and may read the keys) through the input extension.
        const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
        if (input && input->present)
            inputOpcode_ = input->major_opcode;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // As the application's child it goes while the application is torn down,
    // when there is no instance any more; the filter's own destructor then
    // takes it off the event dispatcher.
    ~X11EventWatcher() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    // Sees each event before Qt does; Qt gets it too unless this returns true.
    virtual bool watch(const xcb_generic_event_t& event) = 0;

    xcb_connection_t* connection() const { return connection_; }

    // The program's top-level window of that id, nullptr for another's.
    static QWindow* programWindow(xcb_window_t id)
    {
        if (id == XCB_NONE)
            return nullptr;
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->handle() && static_cast<xcb_window_t>(window->winId()) == id)
                return window;
        return nullptr;
    }

    // The server time of a key, button, motion or crossing event, core or of
    // the input extension; nullopt for other events.
    std::optional<xcb_timestamp_t> inputTime(const xcb_generic_event_t& event) const
    {
        switch (event.response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
        case XCB_ENTER_NOTIFY:
        case XCB_LEAVE_NOTIFY:
            return reinterpret_cast<const xcb_key_press_event_t&>(event).time;
        case XCB_GE_GENERIC: {
            const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
            if (!fromInputExtension(generic) || generic.event_type < XCB_INPUT_KEY_PRESS ||
                generic.event_type > XCB_INPUT_LEAVE)
                return std::nullopt;
            // Every device event has its time where a key press has it.
            return reinterpret_cast<const xcb_input_key_press_event_t&>(event).time;
        }
        default: return std::nullopt;
        }
    }

    // Has the root window report to the application the buttons the user
    // presses anywhere on the screen: on other programs' windows and on the
    // window manager's frames, also while the manager grabs the pointer (a
    // title bar clicked or dragged). Buttons only: keys typed into another
    // program, or the pointer moved over it, would wake the program at each
    // one. These are the input extension's raw events, selected for the
    // master devices; Qt's own selection on the root, for all devices, stays
    // as it is.
    void watchButtonsAnywhere() const
    {
        if (inputOpcode_ == 0)
            return;
        const struct
        {
            xcb_input_event_mask_t head;
            std::uint32_t bits;
        } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
        xcb_input_xi_select_events(connection_, x11Root(connection_), 1, &mask.head);
        xcb_flush(connection_);
    }

    // Whether the event is a key or button the user pressed in a window of
    // the program, or a button pressed anywhere once watchButtonsAnywhere()
    // has been called.
    bool userPress(const xcb_generic_event_t& event) const
    {
        const std::uint8_t type = event.response_type & 0x7f;
        if (type == XCB_KEY_PRESS || type == XCB_BUTTON_PRESS)
            return true;
        if (type != XCB_GE_GENERIC)
            return false;
        const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
        return fromInputExtension(generic) &&
               (generic.event_type == XCB_INPUT_KEY_PRESS || generic.event_type == XCB_INPUT_BUTTON_PRESS ||
                generic.event_type == XCB_INPUT_RAW_BUTTON_PRESS);
    }

private:
    bool fromInputExtension(const xcb_ge_generic_event_t& event) const
    {
        return inputOpcode_ != 0 && event.extension == inputOpcode_;
    }

    xcb_connection_t* connection_;
    std::uint8_t inputOpcode_ = 0;
};

} // namespace qx
