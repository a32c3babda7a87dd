#include "platform/gui/WindowManagerHint.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

xcb_connection_t* qx::x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void qx::markModalOver(QWindow& modal, const QWindow& opener)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto owner = static_cast<xcb_window_t>(opener.winId());
    // Set after the window is shown: Qt clears the property of a window that
    // is not a dialog whenever it shows it.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(modal.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    xcb_flush(connection);
}

namespace {

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return result;
}

// The Motif window manager hints: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kHintFunctions = 1, kHintDecorations = 2;
constexpr std::uint32_t kFunctionResize = 2, kFunctionMove = 4;
constexpr std::uint32_t kDecorationBorder = 2, kDecorationResizeHandle = 4, kDecorationTitle = 8;

} // namespace

void qx::markWithoutTitleButtons(QWindow& window, bool sizeable)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const xcb_atom_t hints = atom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    const std::array<std::uint32_t, 5> value = {
        kHintFunctions | kHintDecorations, kFunctionMove | (sizeable ? kFunctionResize : 0),
        kDecorationBorder | kDecorationTitle | (sizeable ? kDecorationResizeHandle : 0), 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints,
                        32, static_cast<std::uint32_t>(value.size()), value.data());
    xcb_flush(connection);
}
