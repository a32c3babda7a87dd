/*
 * Takes one snapshot of the root window's children, which the X server lists bottom first, and
 * answers stacking questions against it. A window's level is found by climbing from its own X
 * window to the root's child that holds it, then locating that frame in the snapshot. Later
 * restacking is not seen until a new WindowStacking is made.
 */
#include "platform/gui/WindowStacking.h"

#include "platform/gui/WindowManagerHint.h"
#include "platform/gui/X11Properties.h"

#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using TreeReply = std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)>;

// The reply is null when the server reports an error, such as a window that no longer exists.
TreeReply queryTree(xcb_connection_t* connection, xcb_window_t window)
{
    return {xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free};
}

} // namespace

qx::WindowStacking::WindowStacking(xcb_connection_t* connection) : connection_(connection)
{
    // A failed query leaves frames_ empty, so every later levelOf answers nullopt.
    if (const TreeReply tree = queryTree(connection, x11Root(connection))) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        frames_.assign(children, children + xcb_query_tree_children_length(tree.get()));
    }
}

std::optional<std::size_t> qx::WindowStacking::levelOf(const QWindow& window) const
{
    if (!window.handle())
        return std::nullopt;
    // Each lookup asks the server afresh for the window's ancestry; only the root's child list
    // comes from the snapshot.
    const std::optional<xcb_window_t> frame = frameOf(connection_, static_cast<xcb_window_t>(window.winId()));
    if (!frame)
        return std::nullopt;
    // A frame made after the snapshot is not in the list and has no level.
    const auto at = std::find(frames_.begin(), frames_.end(), *frame);
    if (at == frames_.end())
        return std::nullopt;
    return static_cast<std::size_t>(at - frames_.begin());
}

std::optional<bool> qx::WindowStacking::above(const QWindow& upper, const QWindow& lower) const
{
    const std::optional<std::size_t> upperLevel = levelOf(upper);
    const std::optional<std::size_t> lowerLevel = levelOf(lower);
    if (!upperLevel || !lowerLevel)
        return std::nullopt;
    // Larger indices are higher in the stack, so equal levels give false.
    return *upperLevel > *lowerLevel;
}

std::optional<xcb_window_t> qx::frameOf(xcb_connection_t* connection, xcb_window_t window)
{
    // Up from the window to the child of the root that holds it.
    const xcb_window_t root = x11Root(connection);
    // Stops after 16 parents and answers nullopt for a window nested deeper.
    for (int depth = 0; depth < 16; ++depth) {
        const TreeReply tree = queryTree(connection, window);
        if (!tree)
            return std::nullopt;
        // A window that is itself a child of the root is its own frame.
        if (tree->parent == root)
            return window;
        window = tree->parent;
    }
    return std::nullopt;
}

std::optional<qx::WindowStacking> qx::serverStacking()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    return WindowStacking(connection);
}
