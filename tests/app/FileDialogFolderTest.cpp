// Where the file dialogs open, through the program's windows against the
// simulated processor: the first of a run in the working folder the program
// was started in, each later one, of any kind, in the folder of the file last
// chosen; a cancelled dialog moves nothing, and the working folder stays.

#include "ProgramWithSimulator.h"
#include "TempDir.h"
#include "WindowSystemInput.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/ScriptedDialogService.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The process works in `folder` while it lives, and in its old folder after.
class WorkingFolder
{
public:
    explicit WorkingFolder(const fs::path& folder) : old_(fs::current_path())
    {
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    ~WorkingFolder()
    {
        std::error_code ignored;
        fs::current_path(old_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path old_;
};

class FileDialogFolder : public ProgramWithSimulator
{
protected:
    void SetUp() override
    {
        ProgramWithSimulator::SetUp();
        startSimulator();
        ASSERT_TRUE(runUntil(stateLoaded, "the end of the state load"));
    }

    // The dialog that `open` brings up, answered with `answer` (nothing: the
    // user cancels); the folder it opened in.
    std::string folderOfTheDialog(const std::function<bool()>& open, const std::optional<fs::path>& answer)
    {
        const std::size_t before = dialogs.fileRequests.size();
        if (answer)
            dialogs.fileAnswers.push_back(qx::FileDialogResult{{answer->string()}, 1});
        else
            dialogs.fileAnswers.push_back(std::nullopt);
        EXPECT_TRUE(open());
        if (!runUntil([&] { return dialogs.fileRequests.size() > before && fmMain->Enabled() && !fmMain->IsBusy(); },
                      "the file dialog answered"))
            return {};
        return dialogs.fileRequests[before].initialDir;
    }
    static bool choose(const char* entry) { return qx::test::chooseMenuThroughWindow(*find<TMenuItem>(entry)); }
    static bool press(const char* name)
    {
        TControl* control = find(name);
        if (control == nullptr || !qx::test::inSightAtItsCentre(*control))
            return false;
        qx::test::clickThroughWindow(*control);
        return true;
    }

    qx::test::TempDir dir;
    // Made before the program starts, as a user starts it from that folder.
    WorkingFolder working{dir / "work"};
    qx::ScriptedDialogService dialogs;
};

TEST_F(FileDialogFolder, TheFirstOpensInTheWorkingFolderTheNextInTheFolderOfTheFileLastChosen)
{
    const fs::path work = dir / "work";
    const fs::path presets = work / "presets";
    fs::create_directories(presets);

    EXPECT_EQ(folderOfTheDialog([] { return choose("Open"); }, std::nullopt), work.string())
        << "File > Open, the first of the run";
    EXPECT_EQ(folderOfTheDialog([] { return choose("Save"); }, presets / "live.prs"), work.string())
        << "File > Save: the cancel before it chose no folder";
    EXPECT_TRUE(fs::exists(presets / "live.prs"));
    EXPECT_EQ(folderOfTheDialog([] { return choose("Download"); }, std::nullopt), presets.string())
        << "File > Download, a unit file";
    EXPECT_EQ(folderOfTheDialog([] { return press("rzbMenuOut1") && press("sbOpenFileOut1"); }, std::nullopt),
              presets.string())
        << "Out1's FIR coefficient file";
    EXPECT_EQ(folderOfTheDialog([] { return choose("Open"); }, std::nullopt), presets.string()) << "File > Open again";
    EXPECT_EQ(fs::current_path(), work) << "the working folder is never changed";
}

} // namespace
