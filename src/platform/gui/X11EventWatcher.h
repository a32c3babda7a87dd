#pragma once
// A watcher of the X server's events on their way to Qt, one per
// application, made as its child.

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>

#include <xcb/xcb.h>

namespace qx {

class X11EventWatcher : public QObject, public QAbstractNativeEventFilter
{
public:
    X11EventWatcher(const X11EventWatcher&) = delete;
    X11EventWatcher& operator=(const X11EventWatcher&) = delete;

    // Makes the watcher T (named T::kName) on `connection` unless the
    // application has it already; nothing without a connection (off X11).
    template <class T> static void installOnce(xcb_connection_t* connection)
    {
        if (connection && !qGuiApp->findChild<QObject*>(QLatin1String(T::kName), Qt::FindDirectChildrenOnly))
            new T(connection);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) final
    {
        if (type == "xcb_generic_event_t")
            watch(*static_cast<const xcb_generic_event_t*>(message));
        return false;
    }

protected:
    explicit X11EventWatcher(const char* name) : QObject(qGuiApp)
    {
        setObjectName(QLatin1String(name));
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

    // Sees each event before Qt does; Qt still gets it.
    virtual void watch(const xcb_generic_event_t& event) = 0;
};

} // namespace qx
