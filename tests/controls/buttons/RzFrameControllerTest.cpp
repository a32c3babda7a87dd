/*
 * Tests the frame controller, which pushes shared frame and colour settings into the controls
 * linked to it, and the settings-file object it saves to and loads from. Each fixture test gets a
 * new controller and ini object created with the form, and the ini path points at frames.ini in a
 * temporary folder. writeFile rewrites that file and sets the path again, so later reads see the
 * new text. The tests cover linking and unlinking, update brackets, colour coupling, persistence
 * with range checks and defaults, legacy property names, and how the ini object resolves its file
 * path.
 */
#include "TempDir.h"
#include "ButtonsTestSupport.h"

#include "controls/buttons/rz/RzCmboBx.h"
#include "controls/buttons/rz/RzFrameController.h"
#include "controls/buttons/rz/RzPanel.h"
#include "controls/buttons/rz/RzRegIniFile.h"
#include "platform/gui/Application.h"
#include "platform/gui/PropertyRegistry.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

/// A panel that counts how often the controller applies its settings.
class TCountingPanel : public TRzPanel
{
public:
    using TRzPanel::TRzPanel;
    // Counts each call of the override; the base call keeps the panel's own handling of the
    // settings.
    int applied = 0;
    void ApplyFrameControllerSettings() override
    {
        ++applied;
        TRzPanel::ApplyFrameControllerSettings();
    }
};

class FrameControllerTest : public testing::Test, protected qx::test::FormFixture
{
protected:
    void SetUp() override
    {
        controller = new TRzFrameController(form.get());
        ini = new TRzRegIniFile(form.get());
        ini->SetPath((dir / "frames.ini").string());
    }
    void writeFile(const std::string& text)
    {
        std::ofstream(dir / "frames.ini") << text;
        // The path is set to another name and then back, which points the object at the rewritten
        // file; the tests then read its new contents.
        ini->SetPath((dir / "frames.ini").string() + "x");
        ini->SetPath((dir / "frames.ini").string());
    }

    qx::test::TempDir dir;
    TRzFrameController* controller = nullptr;
    TRzRegIniFile* ini = nullptr;
};

TEST_F(FrameControllerTest, PushesItsFrameIntoLinkedPanelsWhileTheFrameIsVisible)
{
    auto* panel = make<TRzPanel>();
    panel->SetFrameController(controller);
    EXPECT_EQ(controller->ControlCount(), 1);
    controller->SetFrameStyle(fsStatus);
    EXPECT_EQ(panel->BorderOuter(), fsRaised) << "the frame is not visible yet";
    // The style reaches the panel only once the frame is made visible.
    controller->SetFrameVisible(true);
    EXPECT_EQ(panel->BorderOuter(), fsStatus);
    controller->SetFrameColor(clNavy);
    EXPECT_EQ(panel->FlatColor(), clNavy);
    // A pushed frame colour arrives with no colour adjustment.
    EXPECT_EQ(panel->FlatColorAdjustment(), 0);
    // With zero notification bits the panel takes no further pushes from the controller.
    panel->SetFrameControllerNotifications(0);
    controller->SetFrameStyle(fsFlat);
    EXPECT_EQ(panel->BorderOuter(), fsStatus) << "no notification bits, no change";
}

TEST_F(FrameControllerTest, ColourCarriesTheFocusColourAlongAndClearsParentColor)
{
    // Setting a colour turns parent colour off and copies the colour into the focus colour. Once
    // the focus colour has been set on its own to something else, a new colour leaves it alone.
    controller->SetParentColor(true);
    controller->SetColor(clYellow);
    EXPECT_EQ(controller->FocusColor(), clYellow);
    EXPECT_FALSE(controller->ParentColor());
    controller->SetFocusColor(clRed);
    controller->SetColor(clLime);
    EXPECT_EQ(controller->FocusColor(), clRed);
}

TEST_F(FrameControllerTest, AnUpdateBracketAppliesOnceAtTheEnd)
{
    auto* panel = new TCountingPanel(form.get());
    panel->SetParent(form.get());
    panel->SetFrameController(controller);
    // Linking already applies the settings once, so the count is reset to measure only the
    // bracket.
    panel->applied = 0;
    controller->BeginUpdate();
    controller->SetFrameVisible(true);
    controller->SetFrameStyle(fsPopup);
    controller->SetColor(clAqua);
    EXPECT_EQ(panel->applied, 0);
    // The three changes made inside the bracket arrive as a single application at EndUpdate,
    // carrying all of them.
    controller->EndUpdate();
    EXPECT_EQ(panel->applied, 1);
    EXPECT_EQ(panel->BorderOuter(), fsPopup);
    EXPECT_EQ(panel->Color(), clAqua);
}

TEST_F(FrameControllerTest, ControlsWithoutTheClientOperationAreServedByPropertyName)
{
    // The combo box receives the hot colour and the sides through its own properties.
    auto* combo = make<TRzComboBox>();
    combo->SetFrameController(controller);
    controller->SetFrameHotColor(clFuchsia);
    EXPECT_EQ(combo->FrameHotColor(), clFuchsia);
    controller->SetFrameSides(TSides{sdTop});
    EXPECT_EQ(combo->FrameSides(), TSides{sdTop});
}

TEST_F(FrameControllerTest, ALinkEndsWhenEitherSideGoes)
{
    auto* panel = make<TRzPanel>();
    panel->SetFrameController(controller);
    // Deleting a linked control removes it from the controller's list, and deleting the controller
    // clears the pointer in the control that remains.
    delete panel;
    EXPECT_EQ(controller->ControlCount(), 0);
    auto* other = make<TRzPanel>();
    other->SetFrameController(controller);
    delete controller;
    EXPECT_EQ(other->FrameController(), nullptr);
}

TEST_F(FrameControllerTest, SavesAndLoadsThroughTheSettingsFile)
{
    // Save and Load both need an ini object; the text of Load's exception is checked exactly.
    EXPECT_THROW(controller->Save("Frames"), ENoRegIniFile);
    try {
        controller->Load("Frames");
        FAIL();
    } catch (const ENoRegIniFile& e) {
        EXPECT_STREQ(e.what(), "Cannot load Custom Framing settings--No TRzRegIniFile component specified");
    }
    controller->SetRegIniFile(ini);
    controller->SetFrameStyle(fsGroove);
    controller->SetFrameSides(TSides{sdLeft, sdBottom});
    controller->SetColor(clInfoBk);
    controller->Save("Frames");

    // A second controller with no owner reads back what the first one saved.
    TRzFrameController loaded(nullptr);
    loaded.SetRegIniFile(ini);
    loaded.Load("Frames");
    EXPECT_EQ(loaded.FrameStyle(), fsGroove);
    EXPECT_EQ(loaded.FrameSides(), (TSides{sdLeft, sdBottom}));
    EXPECT_EQ(loaded.Color(), clInfoBk);

    // A section with no entries gives every value its file default.
    loaded.Load("Empty");
    EXPECT_EQ(loaded.FrameSides(), kAllSides);
    EXPECT_EQ(loaded.FrameStyle(), fsFlat);
    EXPECT_EQ(loaded.DisabledColor(), clWindow) << "the file's default differs from the constructor's";
}

TEST_F(FrameControllerTest, LoadedValuesOutOfRangeTakeTheirDefaults)
{
    // Every value here lies outside its accepted range except the frame colour.
    writeFile("[Frames]\nFrameStyle=99\nFrameHotStyle=-3\nFramingPreference=7\nColor=305419896\nFrameColor=-16777200\n");
    controller->SetRegIniFile(ini);
    // Set beforehand, so that reading fsFlat afterwards shows the load replaced it.
    controller->SetFrameStyle(fsGroove);
    controller->Load("Frames");
    EXPECT_EQ(controller->FrameStyle(), fsFlat);
    EXPECT_EQ(controller->FrameHotStyle(), fsFlatBold);
    EXPECT_EQ(controller->FramingPreference(), fpXPThemes);
    EXPECT_EQ(controller->Color(), clWindow);
    EXPECT_EQ(controller->FrameColor(), clBtnShadow) << "0xFF000010 is a system colour: kept";
}

TEST_F(FrameControllerTest, OldStreamsFrameFlatTurnsOnHotTracking)
{
    // Setting the legacy FrameFlat to true turns on hot tracking with the status and lowered
    // styles; the legacy FrameFocusStyle then sets the hot style.
    qx::setProperty(*controller, "FrameFlat", qx::PropertyValue(true), true);
    EXPECT_TRUE(controller->FrameHotTrack());
    EXPECT_EQ(controller->FrameStyle(), fsStatus);
    EXPECT_EQ(controller->FrameHotStyle(), fsLowered);
    qx::setProperty(*controller, "FrameFocusStyle", qx::Ident{"fsRaised"}, true);
    EXPECT_EQ(controller->FrameHotStyle(), fsRaised);
}

TEST_F(FrameControllerTest, SettingsFileKeepsDatesTimesAndBytesAndBadTextGivesTheDefault)
{
    // A day count plus the fraction of a day: 47109 seconds out of 86400.
    const double stamp = 45351 + (13 * 3600 + 5 * 60 + 9) / 86400.0; // 2/29/2024 1:05:09 PM
    ini->WriteDate("Log", "Day", stamp);
    ini->WriteTime("Log", "At", stamp);
    ini->WriteDateTime("Log", "Stamp", stamp);
    ini->WriteBinaryStream("Log", "Key", qx::Bytes{0xDE, 0xAD, 0x01});
    std::ifstream in(dir / "frames.ini");
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, "[Log]\nDay=2/29/2024\nAt=1:05:09 PM\nStamp=2/29/2024 1:05:09 PM\nKey=DEAD01\n\n")
        << "each write reaches the file";
    // The date read drops the time part, and the time read returns only the fraction of the day.
    EXPECT_EQ(ini->ReadDate("Log", "Day", 0), 45351);
    EXPECT_NEAR(ini->ReadTime("Log", "At", 0), stamp - 45351, 1e-9);
    EXPECT_NEAR(ini->ReadDateTime("Log", "Stamp", 0), stamp, 1e-9);
    qx::Bytes key;
    EXPECT_EQ(ini->ReadBinaryStream("Log", "Key", key), 3);
    EXPECT_EQ(key, (qx::Bytes{0xDE, 0xAD, 0x01}));

    // Each entry is malformed: a month of 31, a word for a time, an hour of 25 and an odd number
    // of hex digits. Every read falls back to its default, and the binary read reports zero bytes.
    writeFile("[Log]\nDay=31/12/2024\nAt=noon\nStamp=2/29/2024 25:00\nKey=DEAD0\n");
    EXPECT_EQ(ini->ReadDate("Log", "Day", 1), 1);
    EXPECT_EQ(ini->ReadTime("Log", "At", 0.5), 0.5);
    EXPECT_EQ(ini->ReadDateTime("Log", "Stamp", 2), 2);
    EXPECT_EQ(ini->ReadBinaryStream("Log", "Key", key), 0);
}

TEST(RegIniFile, AnEmptyIniPathIsTheProgramsNameWithIni)
{
    // With no path set, the first read resolves the path to the program's file name with .ini
    // appended. A relative name with another extension lands in the program's folder with the
    // extension changed to .ini.
    TRzRegIniFile ini(nullptr);
    EXPECT_EQ(ini.ReadString("none", "none", "fallback"), "fallback");
    const std::string exe = QCoreApplication::applicationFilePath().toStdString();
    EXPECT_EQ(ini.Path(), exe + ".ini");
    ini.SetPath("settings.cfg");
    ini.ReadString("none", "none", "");
    EXPECT_EQ(ini.Path(), QCoreApplication::applicationDirPath().toStdString() + "/settings.ini");
}

TEST(RegIniFile, TheMachineWideFolderIsMissingHereSoTheFileLiesBesideTheProgram)
{
    TRzRegIniFile ini(nullptr);
    ini.SetSpecialFolder(sfProgramData);
    ini.SetPath("settings.ini");
    // The path is resolved on this read, after both settings are in place.
    ini.ReadString("none", "none", "");
    EXPECT_EQ(ini.Path(), QCoreApplication::applicationDirPath().toStdString() + "/settings.ini");
}

TEST(RegIniFile, TheRegistryKeyNamesAFileUnderTheConfigurationFolder)
{
    // The application title is global, so it is saved and restored afterwards; with the registry
    // path type the file name is built from it.
    const std::string title = Application->Title();
    Application->SetTitle("QxFrames");
    TRzRegIniFile ini(nullptr);
    ini.SetPathType(ptRegistry);
    ini.ReadBool("none", "none", false);
    const std::string path = ini.Path();
    EXPECT_NE(path.find("Software/Temp/QxFrames.ini"), std::string::npos) << path;
    Application->SetTitle(title);
}

} // namespace
