/*
 * Runs the connection handshake and the load of the unit's state as a chain of single requests.
 * Each reply handler checks the payload length and that this is the awaited reply (kind and
 * index), then asks for the next. The order is device info, model check, lock status, preset
 * flags, current preset, each preset name, the FIR coefficient blocks through readback_, then the
 * parameter pieces. finish then shows the loaded unit. ask() records what is awaited, so a stale
 * or repeated reply with another index is ignored. Abandon clears that record for a new link.
 */
#include "model/StateLoad.h"

#include <algorithm>
#include <string_view>

#include "codec/CmMcs.h"
#include "model/ExchangeCodes.h"
#include "model/ExchangeHost.h"
#include "model/LUnitControl.h"

namespace qx {
namespace {
constexpr std::string_view kModelPrefix = "QX-73B";
constexpr std::string_view kModelVersionPrefix = "QX-73B V012";
constexpr int kPresetNameCount = 20;
constexpr int kProgressFirBlocks = kFirBlockCount; // 1891
constexpr int kTimeoutDeviceInfo = 100;
constexpr int kTimeoutDefault = 5000;
constexpr int kTimeoutNotUsb = 1000;


// The handlers read fixed bytes; a payload shorter than its reply's is
// refused here too, whoever calls.
bool tooShort(std::span<const std::uint8_t> payload, std::uint8_t code)
{
    return payload.size() < reply::minimumPayload(code);
}

bool startsWith(std::span<const std::uint8_t> text, std::string_view prefix)
{
    // The size test runs first, so a short text is refused without reading past its end.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, std::uint8_t t) { return static_cast<std::uint8_t>(p) == t; });
}
} // namespace

StateLoad::StateLoad(ExchangeHost& host, ExchangeState& state, LUnitControl& unit, FirBuffers& firBuffers)
    : host_(host), state_(state), unit_(unit), firBuffers_(firBuffers)
{
}

void StateLoad::ask(Awaiting what, int index, const LCmd& command, bool urgent)
{
    // What is awaited is recorded before sending, so the matching reply is recognised by awaits().
    awaiting_ = what;
    awaitedIndex_ = index;
    host_.SendCommand(command, urgent);
}

bool StateLoad::awaits(Awaiting what, int index) const
{
    return awaiting_ == what && awaitedIndex_ == index;
}

bool StateLoad::Loading() const
{
    // A pending lock-status query alone does not count as loading, so ProgressWanted does not
    // report it.
    return awaiting_ != Awaiting::Nothing && awaiting_ != Awaiting::LockStatus;
}

void StateLoad::Abandon()
{
    awaiting_ = Awaiting::Nothing;
    awaitedIndex_ = 0;
    readback_.Reset();
}

void StateLoad::OnDeviceInfoReply()
{
    // Device info is acted on only while connecting; once connected, a repeat does nothing here.
    if (!state_.connecting) {
        return;
    }
    host_.SetLinkTimeout(kTimeoutDeviceInfo);
    state_.connecting = false;
    state_.connected = true;
    host_.SendCommand(CM_MCS_CMD(host_.GetDeviceId(), request::kModel), true);
    host_.SetKeepAliveSuppressed(false);
    host_.SetLinkRetries(1);
    host_.SetLinkTimeout(kTimeoutDefault);
}

void StateLoad::OnModelReply(std::span<const std::uint8_t> payload)
{
    // The model check runs once per connection: after it succeeds, online is set and any later
    // model reply is ignored.
    if (!state_.connected || state_.online) {
        return;
    }
    // The connect result is reported before the model is checked, so a failed check also reports
    // it.
    host_.NotifyConnectResult(1);
    if (!startsWith(payload, kModelPrefix)) {
        failModelCheck("SID_INFO_ERROR_UNIT");
        return;
    }
    // A payload that matches kModelPrefix but not the longer kModelVersionPrefix gets the version
    // error instead of the unit error.
    if (!startsWith(payload, kModelVersionPrefix)) {
        failModelCheck("SID_INFO_ERROR_VERSION");
        return;
    }
    host_.ShowOnline();
    state_.online = true;
    host_.SetLinkTimeout(host_.IsUsbLink() ? kTimeoutDefault : kTimeoutNotUsb);
    ask(Awaiting::LockStatus, 0, CM_MCS_CMD(host_.GetDeviceId(), request::kLockStatus), true);
}

void StateLoad::failModelCheck(const char* stringId)
{
    // The close goes out first, then keep-alive is stopped and the Disconnect timer ends the link
    // after the error is shown.
    host_.SendCommand(CM_MCS_CMD(host_.GetDeviceId(), request::kClose), true);
    host_.SetKeepAliveSuppressed(true);
    state_.connected = false;
    host_.ShowModelError(stringId);
    host_.SetTimerEnabled(ExchangeTimer::Disconnect, true);
}

bool StateLoad::OnLockStatusReply(std::span<const std::uint8_t> payload)
{
    if (tooShort(payload, reply::kLockStatus)) {
        return false;
    }
    if (!awaits(Awaiting::LockStatus)) {
        return false;
    }
    awaiting_ = Awaiting::Nothing;
    host_.SetLockModeVisible(payload[6] != 0);
    // A zero here starts the state load at once, and false ends the wait normally. Otherwise the
    // locked step and the Pts timer take over, and true tells the dispatcher the exchange is over.
    if (payload[5] == 0) {
        StartStateLoad(false);
        return false;
    }
    state_.ackStep = kStepLocked;
    host_.SetTimerEnabled(ExchangeTimer::Pts, true);
    return true;
}

void StateLoad::StartStateLoad(bool urgent)
{
    ask(Awaiting::PresetFlags, 0, CM_MCS_CMD(host_.GetDeviceId(), request::kPresetFlags), urgent);
}

void StateLoad::OnPresetFlagsReply(std::span<const std::uint8_t> payload)
{
    if (tooShort(payload, reply::kPresetFlags)) {
        return;
    }
    if (!awaits(Awaiting::PresetFlags)) {
        return;
    }
    ask(Awaiting::CurrentPreset, 0, CM_MCS_CMD(host_.GetDeviceId(), request::kCurrentPreset), true);
    unit_.SetPresetFlags(payload);
    unit_.ShowDefaultPresetNames();
}

void StateLoad::OnCurrentPresetReply(std::span<const std::uint8_t> payload)
{
    if (tooShort(payload, reply::kCurrentPreset)) {
        return;
    }
    if (!awaits(Awaiting::CurrentPreset)) {
        return;
    }
    state_.currentPreset = payload[0];
    ask(Awaiting::Name, 0, CM_MCS_CMD(host_.GetDeviceId(), request::kPresetName, 0), true);
}

void StateLoad::OnPresetNameReply(std::span<const std::uint8_t> payload)
{
    if (tooShort(payload, reply::kPresetName)) {
        return;
    }
    // The name index in payload[0] must be below 20 and equal to the awaited one. Name n is shown
    // as preset n + 1, and the reply for n = 19 starts the FIR readback.
    const int n = payload[0];
    if (n >= kPresetNameCount || !awaits(Awaiting::Name, n)) {
        return;
    }
    unit_.ShowPresetName(n + 1, payload);
    if (n + 1 < kPresetNameCount) {
        ask(Awaiting::Name, n + 1,
            CM_MCS_CMD(host_.GetDeviceId(), request::kPresetName, static_cast<std::uint8_t>(n + 1)), true);
    } else {
        StartFirReadback();
    }
}

void StateLoad::StartFirReadback()
{
    // Block 0 is requested before readback_ is reset and the progress is set up to
    // kProgressFirBlocks.
    requestFirBlock(0);
    readback_.Reset();
    host_.SetStatusText("SID_UPLOAD_FIR_COEFFICIENT");
    host_.SetProgressPosition(0);
    host_.SetProgressMax(kProgressFirBlocks);
}

void StateLoad::requestFirBlock(int block)
{
    ask(Awaiting::FirBlock, block,
        CM_MCS_CMD(host_.GetDeviceId(), request::kFirBlock, 0, lowByte(block), highByte(block)), true);
}

void StateLoad::OnFirBlockReply(std::span<const std::uint8_t> payload)
{
    if (tooShort(payload, reply::kFirBlock)) {
        return;
    }
    // The block number comes from payload[1] and payload[2], high byte first: bytes 1 and 2 give
    // 258.
    const int block = payload[1] * 256 + payload[2];
    if (!awaits(Awaiting::FirBlock, block)) {
        return;
    }
    if (block == 0) {
        // The first block arms the delayed showing of the progress window.
        host_.SetTimerEnabled(ExchangeTimer::ProcessShow, true);
    }
    // The coefficient data starts at payload byte 3. When Accept refuses it, nothing new is asked
    // and the wait stays on this block.
    if (!readback_.Accept(block, payload.subspan(3), firBuffers_)) {
        return;
    }
    if (readback_.Complete()) {
        requestParameterPiece(0);
        host_.SetStatusText("SID_UPLOAD_PARAMETER");
        host_.SetProgressPosition(0);
        host_.SetProgressMax(LUnitControl::kPieceCount);
    } else {
        requestFirBlock(readback_.NextBlock());
        // The bar shows the blocks received: after block 0 is accepted, the next block is 1 and
        // the position is 0.
        host_.SetProgressPosition(readback_.NextBlock() - 1);
    }
}

void StateLoad::requestParameterPiece(int piece)
{
    ask(Awaiting::ParameterPiece, piece,
        CM_MCS_CMD(host_.GetDeviceId(), request::kParameterPiece, static_cast<std::uint8_t>(piece)), true);
}

void StateLoad::OnParameterPieceReply(std::span<const std::uint8_t> payload)
{
    if (tooShort(payload, reply::kParameterPiece)) {
        return;
    }
    const int piece = payload[0];
    if (!awaits(Awaiting::ParameterPiece, piece)) {
        return;
    }
    // The piece index byte and kPieceSize data bytes are stored; any further payload bytes are
    // not.
    unit_.StoreParameterPiece(payload.first(1 + LUnitControl::kPieceSize));
    if (piece < LUnitControl::kLastPiece) {
        requestParameterPiece(piece + 1);
        // The position is the piece just received. finish sets it to kPieceCount after the last
        // piece, kLastPiece.
        host_.SetProgressPosition(piece);
    } else {
        finish();
    }
}

void StateLoad::finish()
{
    // Clearing the wait makes late piece replies be ignored and Loading return false.
    awaiting_ = Awaiting::Nothing;
    host_.SetProgressPosition(LUnitControl::kPieceCount);
    host_.SendCommand(CM_MCS_CMD(host_.GetDeviceId(), request::kKeepAlive), false);
    host_.SetTimerEnabled(ExchangeTimer::ProcessShow, false);
    host_.CloseProgressWindow();
    host_.LoadUnitToForm();
    host_.SetTimerEnabled(ExchangeTimer::InLevelDet, true);
    host_.ReenableLinkControls();
}

} // namespace qx
