/*
 * Connects, disconnects and reacts to link events for the program's window. Each connect path
 * first clears what an earlier link left in the reply dispatcher and the view's transfer timers,
 * opens the link through the router, then marks the dispatcher connecting and sends a device-info
 * request. Open failures and link errors are reported to the scan form, and a lost link goes
 * through linkLost, which disconnects, closes exchange windows, resets scan progress and shows the
 * scan dialog. handleLinkFrame gives each received frame, with the frame in flight, to the
 * dispatcher and turns its verdict into the handler's return value.
 */
#include "app/ConnectionControl.h"

#include "app/FHidData.h"
#include "app/FNetWorkScan.h"
#include "codec/CmMcs.h"
#include "codec/FrameCopy.h"
#include "link/LinkMessages.h"
#include "link/LinkRouter.h"
#include "model/ExchangeCodes.h"
#include "model/ReplyDispatcher.h"
#include "platform/gui/Label.h"
#include "platform/gui/ProgressBar.h"
#include "platform/net/ClientSocket.h"

namespace qx {

std::intptr_t handleLinkFrame(LinkRouter& router, ReplyDispatcher& replies, const WindowMessage& message)
{
    // Serial frames are traced before anything else, including frames at another baud.
    if (router.Kind() == LinkKind::Serial)
        router.TraceComRead(message.data);
    // A frame at another baud never reaches the dispatcher and returns 0, as an ordinary answer
    // does.
    if (message.id == WM_LINK_FRAME_OTHER_BAUD)
        return 0;
    FrameCopy inFlight;
    // The in-flight frame is copied so the dispatcher can match the reply against the request.
    router.PendingFrame(inFlight);
    switch (replies.OnDeviceReply(message.data, inFlight.bytes())) {
    case ReplyVerdict::NotAnAnswer:
        return kFrameNotAnAnswer;
    case ReplyVerdict::ExchangeOver:
        return kFrameEndsExchange;
    case ReplyVerdict::Answer:
        break;
    }
    return 0;
}

ConnectionControl::ConnectionControl(LinkRouter& router, ReplyDispatcher& dispatcher, TfmNetwork& scan,
                                     ConnectionView& view)
    : router_(router), dispatcher_(dispatcher), scan_(scan), view_(view)
{
}

// A step or transfer left by an earlier connection must not act on this one.
template <class Open>
bool ConnectionControl::connect(Open open)
{
    dispatcher_.LinkClosed();
    view_.StopTransferTimers();
    if (!open())
        return false;
    // BeginConnect comes only after a successful open, so a failed open leaves the dispatcher as
    // LinkClosed set it.
    dispatcher_.BeginConnect();
    router_.SendCommand(CM_MCS_CMD(static_cast<std::uint8_t>(router_.DeviceId()), request::kDeviceInfo), true);
    return true;
}

void ConnectionControl::ConnectCom(const std::string& port)
{
    // The link is reported lost only when the scan form does not take the open failure itself; USB
    // reports a connect result of 0 instead, and a network failure does so directly.
    if (!connect([&] { return router_.OpenCom(port); }) && !scan_.NotifyOpenFailure(router_.LastOpenFailure()))
        scan_.NotifyLinkLost();
}

void ConnectionControl::ConnectUsb()
{
    if (!connect([&] { return router_.OpenUsb(); }) && !scan_.NotifyOpenFailure(router_.LastOpenFailure()))
        scan_.NotifyConnectResult(0);
}

void ConnectionControl::ConnectNet()
{
    if (!connect([&] { return router_.OpenNet(); }))
        scan_.NotifyConnectResult(0);
}

void ConnectionControl::Disconnect()
{
    router_.CloseLink();
    dispatcher_.LinkClosed();
    view_.StopTransferTimers();
    // Without a connection the link is still closed and the dispatcher reset, but the view is left
    // as it is.
    if (!scan_.IsConnected())
        return;
    view_.RescanHid();
    view_.ShowOffline();
}

void ConnectionControl::linkLost()
{
    Disconnect();
    view_.CloseExchangeWindows();
    scan_.pbScan->SetPosition(0);
    scan_.NotifyLinkLost();
    view_.ShowScanDialog();
}

void ConnectionControl::OnLinkError(const WindowMessage& message)
{
    if (!router_.IsCurrentLinkMessage(message))
        return;
    const LinkErrorReport report = readLinkErrorMessage(message);
    const ExchangeState& state = dispatcher_.state();
    // A missing answer while connecting closes the link and reports a failed connect; a connected
    // link goes through linkLost whatever the error code.
    if (report.code == static_cast<int>(LinkError::NoAnswer) && state.connecting) {
        router_.CloseLink();
        dispatcher_.LinkClosed();
        scan_.NotifyConnectResult(0);
    }
    if (state.connected)
        linkLost();
}

void ConnectionControl::DisconnectTimer()
{
    if (router_.Kind() == LinkKind::None)
        return;
    Disconnect();
    scan_.NotifyLinkLost();
}

void ConnectionControl::LinkBrokenTimer()
{
    if (router_.Kind() != LinkKind::None)
        linkLost();
}

void ConnectionControl::ComScanTimer()
{
    if (!scan_.Visible())
        return;
    // One failed connect result is reported for each link closed, and the dispatcher is reset once
    // if any were.
    const auto closed = router_.CloseAll();
    if (!closed.empty())
        dispatcher_.LinkClosed();
    for (std::size_t i = 0; i < closed.size(); ++i)
        scan_.NotifyConnectResult(0);
}

void ConnectionControl::SocketConnecting() { scan_.lblScan->SetCaption("Network Connecting"); }

void ConnectionControl::SocketConnected(TCustomWinSocket& socket)
{
    scan_.lblScan->SetCaption("Connecting IP:" + socket.RemoteAddress());
}

void ConnectionControl::SocketRead(TCustomWinSocket& socket) { router_.OnSocketRead(socket); }

void ConnectionControl::OnTraceMessage(const WindowMessage& message, TfmHidData& monitor)
{
    // The message's wParam carries the link kind; lines for a kind the router no longer has are
    // dropped.
    if (!router_.Has(static_cast<LinkKind>(message.wParam)))
        return;
    monitor.AddTraceLine(std::string(message.data.begin(), message.data.end()));
}

} // namespace qx
