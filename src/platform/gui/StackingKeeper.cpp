#include "platform/gui/StackingKeeper.h"

#include "platform/gui/ManagerRequestTypes.h"
#include "platform/gui/WindowManagerHint.h"
#include "platform/gui/WindowStacking.h"
#include "platform/gui/X11EventWatcher.h"
#include "platform/gui/X11Properties.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QVariant>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr const char* kKeptAbove = "qx.keptAboveOpener";

// The openers a window is kept above, nearest first.
std::vector<const QWindow*> openersOf(const QWindow& window)
{
    std::vector<const QWindow*> openers;
    std::size_t steps = QGuiApplication::topLevelWindows().size(); // a bound, should openers ever form a ring
    for (const QWindow* above = &window; steps-- > 0 && qx::keptAboveOpener(*above); above = above->transientParent())
        openers.push_back(above->transientParent());
    return openers;
}

// The windows to raise again: each found beneath a window it is kept above,
// unless one of its openers is to be raised already (which raises it too).
std::vector<QWindow*> windowsToRaise(const qx::WindowStacking& stacking)
{
    std::vector<QWindow*> beneath;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || !window->handle())
            continue;
        const std::vector<const QWindow*> openers = openersOf(*window);
        if (std::any_of(openers.begin(), openers.end(),
                        [&](const QWindow* opener) { return !stacking.above(*window, *opener).value_or(true); }))
            beneath.push_back(window);
    }
    std::vector<QWindow*> raised;
    for (QWindow* window : beneath) {
        const std::vector<const QWindow*> openers = openersOf(*window);
        if (std::none_of(openers.begin(), openers.end(), [&](const QWindow* opener) {
                return std::find(beneath.begin(), beneath.end(), opener) != beneath.end();
            }))
            raised.push_back(window);
    }
    return raised;
}

// A backstop for a window manager that stacks a window beneath the window it
// is kept above, although the window tells its opener (WM_TRANSIENT_FOR):
// openbox, raising a window with its transients, puts the modal ones on top,
// so a window opened over a modal one goes beneath it. After each restack the
// X server's own order of the frames is read, and a window found beneath its
// opener is raised again with the windows kept above it; only that window,
// as raising its opener would restack the whole family again. A manager may
// refuse (an opener the user keeps above all others), so only a few raises
// are made in a turn. A turn begins at each show, at each button the user
// presses anywhere on the screen, the manager's frames included (a title bar
// clicked or dragged restacks without the program seeing the press), at each
// change of the active window (a key of the manager's such as Alt+Tab) and at
// each request to activate a window (a task bar, a pager, a script), with a
// check of its own, as the restack may have come before. Keys typed into
// other programs are not heard. While the user does nothing, no turn begins
// and nothing is restacked. Made once per application, as its child.
class StackingKeeper final : public qx::X11EventWatcher
{
public:
    static constexpr const char* kName = "qx.StackingKeeper";
    static constexpr int kRaisesPerTurn = 3;

    explicit StackingKeeper(xcb_connection_t* connection)
        : X11EventWatcher(kName, connection), root_(qx::x11Root(connection)),
          activeWindow_(qx::x11Atom(connection, "_NET_ACTIVE_WINDOW")), requests_(connection)
    {
        // A restack of any top-level frame is a ConfigureNotify on the root
        // window; the manager names the active window in a property of it.
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root_),
                                            nullptr),
            &std::free);
        const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) |
                                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        watchButtonsAnywhere();
    }

    // A new turn: a window was shown, or the user acted.
    void renew()
    {
        raisesLeft_ = kRaisesPerTurn;
        queueCheck();
    }

private:
    bool watch(const xcb_generic_event_t& event) override
    {
        switch (event.response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_CIRCULATE_NOTIFY:
            queueCheck();
            break;
        case XCB_PROPERTY_NOTIFY: {
            // The manager named another active window (or the same anew).
            const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            if (property.window == root_ && property.atom == activeWindow_)
                renew();
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            // A request to activate a window, sent to the root window where
            // the manager takes it (a pager's, a task bar's, a script's): the
            // manager raises the window's family, but names no other active
            // window when the family holds the keys already.
            if (message.type == activeWindow_)
                renew();
            return requestForTheManager(message);
        }
        default:
            if (userPress(event))
                renew();
            break;
        }
        return false;
    }

    // Whether the message is a request for the window manager, which only
    // the selection on the root brings the program: Qt takes a client
    // message as sent to the window it names, and would run its focus-in
    // path for an activation and warn of each type it does not know (such as
    // openbox's notice at each map). A sent event does not tell where it was
    // sent, so the type tells. Qt's own activation requests (from an
    // application, about its window) reach it through its own selection on
    // the root as well, and go on to it as they always have.
    bool requestForTheManager(const xcb_client_message_event_t& message) const
    {
        constexpr std::uint32_t kFromAnApplication = 1;
        const bool ownActivation = message.type == activeWindow_ && message.format == 32 &&
                                   message.data.data32[0] == kFromAnApplication &&
                                   programWindow(message.window);
        return requests_.contains(message.type) && !ownActivation;
    }

    void queueCheck()
    {
        if (checkQueued_)
            return;
        // Checked once the events read with this one are handled: a burst of restacks is one check.
        checkQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
    }

    void check()
    {
        checkQueued_ = false;
        // The server's stacking is read only while a window is kept above its
        // opener: other programs' restacks and activations cost nothing else.
        const QWindowList shown = QGuiApplication::topLevelWindows();
        if (raisesLeft_ <= 0 || std::none_of(shown.begin(), shown.end(), [](const QWindow* window) {
                return window->isVisible() && window->handle() && qx::keptAboveOpener(*window);
            }))
            return;
        const std::vector<QWindow*> windows = windowsToRaise(qx::WindowStacking(connection()));
        if (windows.empty())
            return;
        --raisesLeft_;
        for (QWindow* window : windows) {
            window->raise();
            qx::raiseWindowsKeptAbove(*window);
        }
    }

    const xcb_window_t root_;
    const xcb_atom_t activeWindow_;
    const qx::ManagerRequestTypes requests_;
    bool checkQueued_ = false;
    int raisesLeft_ = kRaisesPerTurn;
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
    if (auto* keeper = X11EventWatcher::installOnce<StackingKeeper>(x11Connection()))
        keeper->renew();
}
