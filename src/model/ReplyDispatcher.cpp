/*
 * Parses each received frame and drops frames from another device, payloads too short for their
 * handler and replies that do not match the request in flight. It then routes each reply by code
 * to the operation objects it owns. They all share its ExchangeState. In that state, the
 * acknowledgement step chains multi-command exchanges: each ack clears the step, and the handler
 * for the old step may set the next one. A transfer ends on a transfer-end reply, on a meter reply
 * once a preset file's count is reached, or on a final ack step. Each of these closes the progress
 * window through endTransfer.
 */
#include "model/ReplyDispatcher.h"

#include "codec/CmMcs.h"
#include "model/ExchangeCodes.h"
#include "model/ExchangeHost.h"
#include "model/LUnitControl.h"

namespace qx {
namespace {
constexpr int kTimeoutStateLoad = 5000;
constexpr int kTimeoutStore = 10000;
constexpr int kProgressPresetFileEnd = 11;
constexpr std::uint16_t kUnitHeaderAddress = 1;
constexpr std::uint8_t kUnitHeaderLength = 20;
} // namespace

ReplyDispatcher::ReplyDispatcher(ExchangeHost& host, LUnitControl& unit, FirBuffers& firBuffers)
    : host_(host), stateLoad_(host, state_, unit, firBuffers), meters_(host, host),
      presets_(host, state_, unit, meters_), presetFile_(host, state_, unit, firBuffers, meters_),
      upload_(host, state_, unit, meters_), download_(host, state_, meters_)
{
}

void ReplyDispatcher::send(const LCmd& command, bool urgent)
{
    host_.SendCommand(command, urgent);
}

ReplyVerdict ReplyDispatcher::OnDeviceReply(std::span<const std::uint8_t> frame,
                                            std::span<const std::uint8_t> inFlight)
{
    // Read where they stand: nothing of the frame is copied.
    const frame::ReplyFields reply = frame::ParseReply(frame);
    // A frame without its markers comes from no device, also when the
    // device id is 0.
    if (!frame::HasMarkers(frame) || reply.deviceId != host_.GetDeviceId()) {
        // ComScan is re-enabled, and the frame is not taken as the answer being waited for.
        host_.SetTimerEnabled(ExchangeTimer::ComScan, true);
        return ReplyVerdict::NotAnAnswer;
    }
    // A code this system does not act on still ends the wait, with nothing done.
    if (!reply::actedOn(reply.code)) {
        return ReplyVerdict::Answer;
    }
    // This length gate is what lets the handlers index fixed payload bytes, such as payload[0] and
    // payload[1] in dispatch, without their own checks.
    if (reply.payload.size() < reply::minimumPayload(reply.code)) {
        return ReplyVerdict::NotAnAnswer;
    }
    // Unsolicited codes are acted on, but the request in flight goes on waiting for its own
    // answer.
    if (reply::answersNoRequest(reply.code)) {
        dispatch(reply);
        return ReplyVerdict::NotAnAnswer;
    }
    // With no frame in flight, no pairing test is made; only the device id and the length have
    // been judged.
    if (!inFlight.empty()) {
        const frame::ReplyFields request = frame::ParseReply(inFlight);
        if (!reply::answersInFlight(request.code, request.payload, reply.code, reply.payload)) {
            return ReplyVerdict::NotAnAnswer;
        }
    }
    return dispatch(reply);
}

ReplyVerdict ReplyDispatcher::dispatch(const frame::ReplyFields& reply)
{
    const std::span<const std::uint8_t> payload = reply.payload;
    switch (reply.code) {
    case reply::kAck:
        onAcknowledge();
        break;
    case reply::kDeviceInfo:
        onDeviceInfo();
        break;
    case reply::kModel:
        stateLoad_.OnModelReply(payload);
        break;
    case reply::kCurrentPreset:
        stateLoad_.OnCurrentPresetReply(payload);
        break;
    case reply::kMemoryData:
        upload_.OnMemoryReply(payload);
        break;
    case reply::kPresetFlags:
        stateLoad_.OnPresetFlagsReply(payload);
        break;
    case reply::kParameterPiece:
        stateLoad_.OnParameterPieceReply(payload);
        break;
    case reply::kPresetName:
        stateLoad_.OnPresetNameReply(payload);
        break;
    case reply::kLockStatus:
        // A locked unit leaves the exchange waiting for the user, so the lock request is not
        // repeated.
        if (stateLoad_.OnLockStatusReply(payload)) {
            return ReplyVerdict::ExchangeOver;
        }
        break;
    case reply::kPasswordResult:
        // The second byte is handed on only when the first byte is 0; any other first byte is
        // ignored.
        if (payload[0] == 0) {
            host_.SetUnlockReplyState(payload[1]);
        }
        break;
    case reply::kMeters:
        onMeters(payload);
        break;
    case reply::kFirBlock:
        // presetFirSlot 0 marks the state load's readback; any other slot belongs to a preset
        // upload. resetExchanges puts it back to 0.
        if (state_.presetFirSlot == 0) {
            stateLoad_.OnFirBlockReply(payload);
        } else {
            upload_.OnPresetFirBlockReply(payload);
        }
        break;
    case reply::kPresetPiece:
        upload_.OnPresetPieceReply(payload);
        break;
    case reply::kPresetPieceAck:
        download_.OnDownloadPieceReply(payload);
        break;
    case reply::kTransferEnd:
        onTransferEnd(payload);
        break;
    default:
        break;
    }
    return ReplyVerdict::Answer;
}

void ReplyDispatcher::onDeviceInfo()
{
    // During a unit FIR download, a device-info reply ends the burst. Otherwise it belongs to the
    // connection handshake.
    if (state_.transferKind == kTransferUnitDownloadFir) {
        download_.OnBurstEnd();
        return;
    }
    stateLoad_.OnDeviceInfoReply();
}

void ReplyDispatcher::progressToMax()
{
    host_.SetProgressPosition(host_.ProgressMax());
}

void ReplyDispatcher::onAcknowledge()
{
    // The step is read and cleared before the switch, so each step fires once. Steps that chain on
    // (Store, DownloadHeader) set the next one themselves after sending.
    const int step = state_.ackStep;
    state_.ackStep = kStepIdle;
    const std::uint8_t id = host_.GetDeviceId();
    switch (step) {
    case kStepIdle:
    case kStepLocked:
        if (state_.transferKind != kTransferNone) {
            // With no step pending, an ack during a transfer only counts one unit of progress. The
            // preset-file burst is counted this way until onMeters sees the end.
            host_.SetProgressPosition(host_.ProgressPosition() + 1);
        }
        break;
    case kStepRecall:
        host_.SetTimerEnabled(ExchangeTimer::PresetLoadCount, false);
        progressToMax();
        endTransfer();
        host_.SetLinkTimeout(kTimeoutStateLoad);
        stateLoad_.StartFirReadback();
        break;
    case kStepStore:
        host_.SetLinkTimeout(kTimeoutStore);
        send(CM_MCS_CMD(id, request::kStorePreset, static_cast<std::uint8_t>(state_.currentPreset)), true);
        // Position 1 marks that the store command has been sent. The next ack, handled as
        // kStepStored, fills the bar.
        host_.SetProgressPosition(1);
        state_.ackStep = kStepStored;
        break;
    case kStepStored:
        presets_.OnStored();
        progressToMax();
        send(CM_MCS_CMD(id, request::kKeepAlive), false);
        endTransfer();
        meters_.Start();
        break;
    case kStepFactoryDefault:
    case kStepReloadState:
        host_.SetLinkTimeout(kTimeoutStateLoad);
        stateLoad_.StartStateLoad(true);
        break;
    case kStepReadStoredPreset:
        upload_.OnPresetSelected();
        break;
    case kStepDownloadPresets:
        download_.DownloadNextPreset(state_.downloadSlot);
        break;
    case kStepDownloadHeader:
        host_.SetTimerEnabled(ExchangeTimer::PresetLoadCount, false);
        host_.SetProgressPosition(0);
        host_.SetProgressMax(kDownloadProgressPresets);
        host_.SetStatusText("SID_DOWNLOAD_PRESET");
        // The header goes out from its second byte on, kUnitHeaderLength bytes at
        // kUnitHeaderAddress. Its ack then starts the per-preset download.
        send(CM_MCS_WRITE_EEPROM(id, kUnitHeaderAddress, kUnitHeaderLength,
                                 std::span(state_.unitFileHeader).subspan(1)),
             true);
        state_.ackStep = kStepDownloadPresets;
        break;
    default:
        break;
    }
}

void ReplyDispatcher::onMeters(std::span<const std::uint8_t> payload)
{
    meters_.OnMeterReply(payload);
    // For example, once 11 acks have arrived during a preset-file transfer, the next meter reply
    // ends it. With 10 acks, the meters are just shown and the transfer goes on.
    if (state_.transferKind == kTransferPresetFile && host_.ProgressPosition() >= kProgressPresetFileEnd) {
        state_.transferKind = kTransferNone;
        send(CM_MCS_CMD(host_.GetDeviceId(), request::kKeepAlive), false);
        endTransfer();
    }
}

void ReplyDispatcher::onTransferEnd(std::span<const std::uint8_t> payload)
{
    // Only a first byte of 1 ends anything, and only while a transfer is marked.
    if (payload[0] != 1 || state_.transferKind == kTransferNone) {
        return;
    }
    if (state_.transferKind == kTransferUnitDownloadFir) {
        // Ends the download as the answer to its final request does.
        download_.OnBurstEnd();
        return;
    }
    // A keep-alive is sent, the bar is filled and the transfer mark is cleared before the window
    // closes.
    send(CM_MCS_CMD(host_.GetDeviceId(), request::kKeepAlive), false);
    progressToMax();
    state_.transferKind = kTransferNone;
    endTransfer();
}

// Closes the progress window; a finished exchange also cancels a show still
// pending, so no modal window is left up that nothing would close.
void ReplyDispatcher::endTransfer()
{
    host_.SetTimerEnabled(ExchangeTimer::ProcessShow, false);
    host_.CloseProgressWindow();
}

// The shared state and the timers are cleared first, then each operation abandons its own wait. A
// step left from an old link therefore cannot act on the next one.
void ReplyDispatcher::resetExchanges()
{
    state_.ackStep = kStepIdle;
    state_.transferKind = kTransferNone;
    state_.presetFirSlot = 0;
    host_.SetTimerEnabled(ExchangeTimer::PresetLoadCount, false);
    host_.SetTimerEnabled(ExchangeTimer::ProcessShow, false);
    stateLoad_.Abandon();
    presets_.Abandon();
    upload_.Abandon();
    download_.Abandon();
}

void ReplyDispatcher::BeginConnect()
{
    resetExchanges();
    state_.connecting = true;
    state_.connected = false;
    state_.online = false;
}

void ReplyDispatcher::LinkClosed()
{
    resetExchanges();
    state_.connecting = false;
    state_.connected = false;
    state_.online = false;
}

void ReplyDispatcher::StartStateLoad(bool urgent)
{
    stateLoad_.StartStateLoad(urgent);
}

bool ReplyDispatcher::ProgressWanted() const
{
    // The locked step is left out because it waits for the user, not for a reply, so no progress
    // window is wanted then.
    return stateLoad_.Loading() || upload_.Active() || download_.Active() ||
           state_.transferKind != kTransferNone ||
           (state_.ackStep != kStepIdle && state_.ackStep != kStepLocked);
}

} // namespace qx
