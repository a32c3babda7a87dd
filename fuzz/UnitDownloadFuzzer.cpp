// The unit download: only a file the reader accepts starts a download,
// which, acknowledged piece by piece, sends whole frames to its end.
//
// The input edits a valid file of the full size (UnitFileInput.h), as for
// the model_unit_file target; every run reads the whole file from its path,
// as the download does, which makes this the slower target of the two.

#include "DispatcherSession.h"
#include "FuzzInput.h"
#include "UnitFileInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qxfuzz::EditedFile& file = qxfuzz::unitFileInput();
    const qxfuzz::RestoreWhenDone restore{file};
    qxfuzz::InputReader in(data, size);
    file.take(in);
    const bool accepted = qx::checkUnitFile(file.bytes()).ok();

    qxfuzz::Session s;
    s.goOnline();
    s.takeSent();
    qx::UnitDownload& download = s.dispatcher.download();
    s.host.files[qx::FileDialog::OpenUnit] = file.path();
    download.DownloadUnitFile();
    qxfuzz::check(download.Active() == accepted, "a download starts exactly for an accepted file");
    if (!accepted) {
        qxfuzz::check(s.host.sent.empty(), "a refused file sends nothing");
        return 0;
    }
    s.takeSent();
    download.DownloadNextPreset(1);
    // Each stored preset goes out in pieces 0-25, each acknowledged by its number.
    for (int slot = 0;
         slot < qx::kStoredPresetCount && s.dispatcher.state().downloadSlot <= qx::kStoredPresetCount;
         ++slot) {
        for (std::uint8_t piece = 0; piece < LUnitControl::kPieceCount; ++piece) {
            s.deliver(qx::reply::kPresetPieceAck, std::span(&piece, 1));
            s.takeSent();
        }
    }
    qxfuzz::check(s.dispatcher.state().downloadSlot == qx::kStoredPresetCount + 1,
                  "every stored preset is sent before the coefficients");
    download.OnBurstEnd();
    download.OnDownloadEndTimer();
    s.takeSent();
    qxfuzz::check(!download.Active(), "the download ends");
    return 0;
}
