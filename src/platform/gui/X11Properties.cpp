/*
 * Thin blocking wrappers over XCB: the atom and property helpers send one request and wait for its
 * reply at once, and the root helper only reads the connection setup.
 */
#include "platform/gui/X11Properties.h"

#include <cstdlib>
#include <memory>

namespace {

// XCB replies are heap blocks the caller frees with free; this owner frees them on scope exit.
template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

xcb_atom_t qx::x11Atom(xcb_connection_t* connection, const std::string& name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t qx::x11Root(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

std::vector<std::uint32_t> qx::x11ListProperty(xcb_connection_t* connection, xcb_window_t window,
                                               xcb_atom_t property, xcb_atom_t type)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr),
        &std::free);
    // At most 4096 32-bit units are asked for; a missing property or one of another type or format
    // gives an empty list.
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so three windows (12 bytes) give three items.
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}
