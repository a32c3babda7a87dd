#include "platform/gui/StackingKeeper.h"

#include "platform/gui/WindowManagerHint.h"
#include "platform/gui/X11EventWatcher.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QVariant>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr const char* kKeptAbove = "qx.keptAboveOpener";

template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t rootOf(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The window manager's stacking of the windows it manages, bottom first.
std::vector<xcb_window_t> managerStacking(xcb_connection_t* connection, xcb_atom_t stackingList)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, rootOf(connection), stackingList, XCB_ATOM_WINDOW, 0, 4096),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return {ids, ids + xcb_get_property_value_length(reply.get()) / 4};
}

// Reads the manager's stacking after each change of it and raises again the
// windows found beneath a window they are kept above. Made once per
// application, as its child.
class StackingKeeper final : public qx::X11EventWatcher
{
public:
    static constexpr const char* kName = "qx.StackingKeeper";

    explicit StackingKeeper(xcb_connection_t* connection)
        : X11EventWatcher(kName), connection_(connection),
          stackingList_(atomNamed(connection, "_NET_CLIENT_LIST_STACKING"))
    {
        // The manager announces each restack by rewriting the root window's list.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, rootOf(connection)),
                                            nullptr),
            &std::free);
        const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | events;
        xcb_change_window_attributes(connection, rootOf(connection), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

private:
    void watch(const xcb_generic_event_t& message) override
    {
        const xcb_generic_event_t* event = &message;
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->atom == stackingList_ && property->window == rootOf(connection_) && !checkQueued_) {
                // Checked once the events read with this one are handled: a burst of restacks is one check.
                checkQueued_ = true;
                QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
            }
        }
    }

    void check()
    {
        checkQueued_ = false;
        const std::vector<xcb_window_t> stacking = managerStacking(connection_, stackingList_);
        const auto position = [&](const QWindow& window) {
            return std::find(stacking.begin(), stacking.end(), static_cast<xcb_window_t>(window.winId()));
        };
        std::vector<const QWindow*> lowestOpeners;
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || !window->handle() || position(*window) == stacking.end())
                continue;
            // Up the openers it is kept above: beneath any of them, the lowest is raised with what it keeps above.
            const QWindow* lowest = nullptr;
            bool beneath = false;
            std::size_t steps = QGuiApplication::topLevelWindows().size(); // a bound, should openers ever form a ring
            for (const QWindow* above = window; steps-- > 0 && qx::keptAboveOpener(*above);
                 above = above->transientParent()) {
                lowest = above->transientParent();
                const auto at = position(*lowest);
                beneath = beneath || (at != stacking.end() && at > position(*window));
            }
            if (beneath && std::find(lowestOpeners.begin(), lowestOpeners.end(), lowest) == lowestOpeners.end())
                lowestOpeners.push_back(lowest);
        }
        for (const QWindow* opener : lowestOpeners)
            qx::raiseWindowsKeptAbove(*opener);
    }

    xcb_connection_t* connection_;
    xcb_atom_t stackingList_;
    bool checkQueued_ = false;
};

} // namespace

bool qx::keptAboveOpener(const QWindow& window)
{
    const QWindow* opener = window.transientParent();
    return opener && opener->isVisible() &&
           (window.modality() != Qt::NonModal || opener->modality() != Qt::NonModal ||
            window.property(kKeptAbove).toBool());
}

void qx::keepAboveOpenerAlways(QWindow& window) { window.setProperty(kKeptAbove, true); }

void qx::raiseWindowsKeptAbove(const QWindow& opener)
{
    std::vector<const QWindow*> openers{&opener};
    for (std::size_t i = 0; i < openers.size(); ++i)
        for (QWindow* above : QGuiApplication::topLevelWindows())
            if (above->isVisible() && above->transientParent() == openers[i] && keptAboveOpener(*above) &&
                std::find(openers.begin(), openers.end(), above) == openers.end()) {
                above->raise();
                openers.push_back(above);
            }
}

void qx::keepWindowsAboveOpeners()
{
    X11EventWatcher::installOnce<StackingKeeper>(x11Connection());
}
