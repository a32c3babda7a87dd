/*
 * Opens and saves preset files for the user through ExchangeHost. Opening reads and checks the
 * whole file before anything changes. When connected, it marks a preset-file transfer and starts
 * progress counting, so that ReplyDispatcher's acknowledgement and meter handlers can end it.
 * LUnitControl then applies the parameters and coefficients, and a meter poll follows. Saving
 * encodes the live record and FIR buffers and writes them under the name that presetFileName
 * derives.
 */
#include "model/PresetFileTransfer.h"

#include "codec/CmMcs.h"
#include "model/ExchangeCodes.h"
#include "model/ExchangeHost.h"
#include "model/ExchangeState.h"
#include "model/LUnitControl.h"
#include "model/MeterMonitor.h"
#include "model/PresetFile.h"

namespace qx {
namespace {
constexpr int kTimeoutAfterOpen = 5000;
constexpr int kTimeoutBurst = 50000;
} // namespace

PresetFileTransfer::PresetFileTransfer(ExchangeHost& host, ExchangeState& state, LUnitControl& unit,
                                       FirBuffers& firBuffers, MeterMonitor& meters)
    : host_(host), state_(state), unit_(unit), firBuffers_(firBuffers), meters_(meters)
{
}

void PresetFileTransfer::OpenClick()
{
    host_.SetBusy(true);
    OpenPresetFile();
    host_.SetBusy(false);
    host_.ShowOpenedFirFilters();
    // This runs on every path out of OpenPresetFile, including a cancelled dialog or a refused
    // file, so the burst timeout set there never outlives the open.
    host_.SetLinkTimeout(kTimeoutAfterOpen);
}

void PresetFileTransfer::OpenPresetFile()
{
    const auto chosen = host_.ChooseFile(FileDialog::OpenPreset);
    if (!chosen) {
        return;
    }
    host_.ClearPeqSelection();
    const FileRead read = readFileLimited(*chosen, kPresetFileSize);
    // A failed read and a failed check show the same kFileErrorText; the detail each result
    // carries is not shown.
    const FileResult checked = read.result.ok() ? checkPresetFile(read.bytes) : read.result;
    if (!checked.ok()) {
        host_.ShowInformation(kFileErrorText);
        return;
    }
    // The long timeout covers the burst that ApplyPresetFile sends.
    host_.SetLinkTimeout(kTimeoutBurst);
    const bool connected = state_.connected;
    if (connected) {
        // Offline nothing is sent, so nothing would end the transfer.
        state_.transferKind = kTransferPresetFile;
        host_.SetTimerEnabled(ExchangeTimer::InLevelDet, false);
        // Counting starts before the burst: a coefficient error box runs its
        // own loop while the burst goes out, and the acknowledgements that
        // arrive meanwhile must count towards the end of the transfer.
        host_.SetProgressMax(kPresetFileProgress);
        host_.SetProgressPosition(0);
    }
    // Skipping the marker passes the parameters and the coefficient image together. The callback
    // shows the FIR coefficient error whenever ApplyPresetFile invokes it.
    unit_.ApplyPresetFile(std::span(read.bytes).subspan(kFileMarkerSize), firBuffers_,
                          [this] { host_.ShowInformation("SID_INFO_ERROR_FIR_COEFF"); });
    if (connected) {
        // ReplyDispatcher::onMeters ends the preset-file transfer on a meter reply once the
        // acknowledgement count has reached its end, so this poll gives the transfer a reply that
        // can close it.
        host_.SendCommand(CM_MCS_CMD(host_.GetDeviceId(), request::kMeterPoll), true);
        host_.SetStatusText("SID_DOWNLOAD_PARAMETER");
        host_.ShowProgressWindow(true);
    }
    meters_.Start();
    host_.SetBusy(true);
    host_.LoadUnitToForm();
    host_.SetBusy(false);
}

void PresetFileTransfer::SavePresetFile()
{
    // The file is encoded before the dialog, so a cancelled dialog just discards it.
    const Bytes file = encodePresetFile(unit_.record(), firBuffers_);
    const auto chosen = host_.ChooseFile(FileDialog::SavePreset);
    if (!chosen) {
        return;
    }
    if (const FileResult written = writeFileReplacing(presetFileName(*chosen), file); !written.ok()) {
        host_.ShowInformation(written.textId);
    }
}

} // namespace qx
