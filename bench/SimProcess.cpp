/*
 * Starts the simulator on an ephemeral local port with a given preset file, and prepares the two
 * preset files that the load benchmarks switch between. The busy file is written into a temporary
 * folder that is removed on destruction.
 */
#include "SimProcess.h"

#include "RecordRebuild.h"
#include "SimProgram.h"
#include "model/PresetFile.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qx::bench {

SimProcess::SimProcess(const std::filesystem::path& presetFile)
    : program_(std::make_unique<test::SimProgram>(
          QX_SIM_PROGRAM, std::vector<std::string>{"--tcp", "127.0.0.1:0", "--preset-file", presetFile.string()}))
{
    // A port of 0 stands for a program that did not start or named no port; the program is stopped
    // before the constructor throws.
    port_ = program_->Started() ? program_->ReadTcpPort() : 0;
    if (port_ == 0) {
        program_->Stop();
        throw std::runtime_error("the simulator did not start or named no port");
    }
}

SimProcess::~SimProcess() = default;

BusyStates::BusyStates() : sample_(QX_SAMPLE_PRESET)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qx-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder under " + pattern);
    folder_ = pattern;
    busy_ = folder_ / "busy.prs";
    if (!savePresetFile(busy_, busyRecord(), busyFirBuffers()).ok())
        throw std::runtime_error("cannot write " + busy_.string());
}

BusyStates::~BusyStates()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

} // namespace qx::bench
