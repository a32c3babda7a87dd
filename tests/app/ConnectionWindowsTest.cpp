/*
 * Tests the ID/IP setup dialog and the HID traffic monitor window against a FakeConnectionHost
 * that records each call as a text line in calls and holds the device id, address, connected flag,
 * socket and IP caption. Each fixture registers the connection windows and then builds a fresh
 * window. The network tests show the dialog, type into its edits and call its click, key and exit
 * handlers directly, then compare the host's state and calls. Parameterised suites cover the id
 * and octet ranges, and a pixel test checks text contrast on greyed edits.
 */
#include "FakeConnectionHost.h"
#include "app/FHidData.h"
#include "app/FNetworkSetup.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GroupBox.h"
#include "platform/gui/Label.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/RadioButton.h"
#include "platform/gui/Strings.h"
#include "platform/text/EConvertError.h"
#include "PumpUntil.h"
#include "tests/platform/net/LoopbackListener.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace qx::test {
namespace {

// ---- network setup ----

class NetworkSetupTest : public ::testing::Test
{
protected:
    // Registration comes before construction, and the host is wired in before any test shows the
    // dialog, so Show and Set report to the fake host.
    NetworkSetupTest()
    {
        registerConnectionWindows();
        dialog = std::make_unique<TfmNetworkSetup>(nullptr);
        dialog->SetHost(host);
    }

    // Fills the four octet edits left to right; Set reads them, so a test types an address here
    // before clicking.
    void typeAddress(const char* a, const char* b, const char* c, const char* d)
    {
        dialog->edIp1->SetText(a);
        dialog->edIp2->SetText(b);
        dialog->edIp3->SetText(c);
        dialog->edIp4->SetText(d);
    }

    // Shown as the menu item shows it, so that Set can close it.
    void show()
    {
        dialog->Show();
        dialog->FormShow(dialog.get());
    }

    // Declared before dialog, so it is built first and destroyed after the dialog.
    FakeConnectionHost host;
    std::unique_ptr<TfmNetworkSetup> dialog;
};

TEST_F(NetworkSetupTest, LayoutHoldsTheStartValuesAndManualMode)
{
    EXPECT_EQ(dialog->ClientWidth(), 280);
    EXPECT_EQ(dialog->ClientHeight(), 220);
    EXPECT_EQ(dialog->edId->Text(), "1");
    EXPECT_EQ(dialog->edIp1->Text() + "." + dialog->edIp2->Text() + "." + dialog->edIp3->Text() + "." +
                  dialog->edIp4->Text(),
              "192.168.1.101");
    // Three digits allow values up to 999, so the range checks on Set and on leaving an edit are
    // still needed, as later tests show.
    for (TEdit* e : {dialog->edId, dialog->edIp1, dialog->edIp2, dialog->edIp3, dialog->edIp4}) {
        EXPECT_EQ(e->MaxLength(), 3);
        EXPECT_TRUE(e->NumbersOnly());
    }
    EXPECT_TRUE(dialog->rbManualSetting->Checked());
    EXPECT_FALSE(dialog->rbManualSetting->Visible());
    EXPECT_FALSE(dialog->rbAutoSetting->Visible());
}

TEST_F(NetworkSetupTest, ShowFillsTheAddressOctetsAndTheCaptions)
{
    // 0x7F0B0CFE splits high byte first into 7F=127, 0B=11, 0C=12 and FE=254; distinct octets
    // expose any two edits that are swapped.
    host.deviceAddress = 0x7F0B0CFE; // loopback, octets all different
    show();
    EXPECT_EQ(dialog->edIp1->Text(), "127");
    EXPECT_EQ(dialog->edIp2->Text(), "11");
    EXPECT_EQ(dialog->edIp3->Text(), "12");
    EXPECT_EQ(dialog->edIp4->Text(), "254");
    EXPECT_EQ(dialog->FormatDeviceAddress(), "127.11.12.254");
    EXPECT_EQ(dialog->Caption(), "Setting ID/IP");
    EXPECT_EQ(dialog->gbIdSetting->Caption(), " Input ID Number");
    EXPECT_EQ(dialog->lbMessage->Caption(), "Number :");
}

struct IdCase
{
    const char* text;
    bool accepted;
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << "id " << c.text; }

class NetworkSetupIdTest : public NetworkSetupTest, public ::testing::WithParamInterface<IdCase>
{
};

TEST_P(NetworkSetupIdTest, IdsFrom1To250AreAppliedOthersRefusedWithTheMessage)
{
    host.connected = true; // the address is not applied: only the id decides
    // Seven is the id that a refused entry resets the field to.
    host.deviceId = 7;
    show();
    dialog->edId->SetText(GetParam().text);
    dialog->bnSetClick(nullptr);
    if (GetParam().accepted) {
        // An accepted id gives SetDeviceId with the typed text, then SetAutoAddressMode 0 for the
        // default manual mode, and the dialog closes.
        EXPECT_EQ(host.calls, (std::vector<std::string>{std::string("SetDeviceId ") + GetParam().text,
                                                        "SetAutoAddressMode 0"}));
        EXPECT_FALSE(dialog->Visible());
    } else {
        EXPECT_EQ(host.calls, std::vector<std::string>{"ShowInformation SID_ID_NUMBER_ERROR"});
        EXPECT_EQ(dialog->edId->Text(), "7") << "the field returns to the current id";
        EXPECT_TRUE(dialog->Visible()) << "nothing applied: the dialog stays open";
    }
}

// Boundary pairs: 1 and 250 are the inclusive limits, and 0 and 251 are the first values outside
// them.
INSTANTIATE_TEST_SUITE_P(Ids, NetworkSetupIdTest,
                         ::testing::Values(IdCase{"1", true}, IdCase{"250", true}, IdCase{"0", false},
                                           IdCase{"251", false}));

TEST_F(NetworkSetupTest, SetOfflineAppliesTheAddressToTheSocketAndTheMainWindow)
{
    // A real loopback listener supplies a port that accepts, so activating the socket can finish
    // connecting while staying within the loopback-only dial rule.
    LoopbackListener listener;
    host.socket.SetPort(listener.port());
    show();
    typeAddress("127", "0", "0", "1");
    dialog->edId->SetText("0"); // a refused id still lets the address through
    dialog->bnSetClick(nullptr);
    EXPECT_EQ(host.socket.Address(), "127.0.0.1");
    EXPECT_TRUE(host.socket.Active()) << "the socket connects to the new address at once";
    EXPECT_EQ(host.deviceAddress, 0x7F000001u);
    EXPECT_EQ(host.ipText, "IP : 127.0.0.1");
    // The id error comes first, then the mode; applying the address makes no call and only changes
    // state.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"ShowInformation SID_ID_NUMBER_ERROR", "SetAutoAddressMode 0"}));
    EXPECT_FALSE(dialog->Visible());
    // Connecting completes through the event loop, so the loop is pumped until the socket reports
    // it; deactivating afterwards leaves no open connection behind.
    EXPECT_TRUE(pumpUntil([&] { return host.socket.Socket()->Connected(); }));
    host.socket.SetActive(false);
}

// Because 300 does not fit in a byte, Set refuses the whole form: the valid id 5 is not stored
// either, and the refusal shows the id-number message.
TEST_F(NetworkSetupTest, AnOctetOutsideTheByteRangeIsRefusedAndNothingIsApplied)
{
    show();
    typeAddress("127", "0", "300", "1");
    dialog->edId->SetText("5");
    dialog->bnSetClick(nullptr);
    EXPECT_EQ(host.calls, std::vector<std::string>{"ShowInformation SID_ID_NUMBER_ERROR"});
    EXPECT_EQ(host.deviceId, 1) << "not even the id";
    EXPECT_EQ(host.deviceAddress, 0xC0A80165u);
    EXPECT_FALSE(host.socket.Active());
    EXPECT_EQ(host.socket.Address(), "");
    EXPECT_TRUE(dialog->Visible());
}

TEST_F(NetworkSetupTest, AFieldThatIsNoNumberStopsSetBeforeAnythingIsApplied)
{
    // An empty octet cannot be converted, so Set throws EConvertError before any host call,
    // whether the id is empty or a valid 9.
    for (const bool emptyId : {true, false}) {
        show();
        typeAddress("127", "", "0", "1");
        dialog->edId->SetText(emptyId ? "" : "9");
        EXPECT_THROW(dialog->bnSetClick(nullptr), EConvertError);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_FALSE(host.socket.Active());
    }
}

// Exit discards the typed 44 and resets the field from the host's id 12.
TEST_F(NetworkSetupTest, ExitAppliesNothingAndShowsTheCurrentId)
{
    host.deviceId = 12;
    show();
    dialog->edId->SetText("44");
    dialog->bnExitClick(nullptr);
    EXPECT_EQ(dialog->edId->Text(), "12");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(dialog->Visible());
}

// One clamp case: which edit is used (the id or the third octet), which trigger fires, the typed
// text and the text expected afterwards.
struct EditCase
{
    const char* name;
    bool idEdit;
    bool enterKey; // else leaving the field
    const char* typed;
    const char* expected;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class NetworkSetupEditTest : public NetworkSetupTest, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(NetworkSetupEditTest, LeavingOrEnterPullsValuesBackIntoRange)
{
    const EditCase& c = GetParam();
    TEdit* edit = c.idEdit ? dialog->edId : dialog->edIp3;
    edit->SetText(c.typed);
    // 13 is the carriage-return code that Enter produces. The octet handlers are named for edIp1
    // but receive edIp3 as sender, and the test expects edIp3 to change, so they act on the
    // sender.
    char16_t key = 13;
    if (c.idEdit && c.enterKey)
        dialog->edIdKeyPress(edit, key);
    else if (c.idEdit)
        dialog->edIdExit(edit);
    else if (c.enterKey)
        dialog->edIp1KeyPress(edit, key);
    else
        dialog->edIp1Exit(edit);
    EXPECT_EQ(edit->Text(), c.expected);
}

// Values clamp to the nearest limit: an octet over 255 becomes 255, and an id becomes 1 below the
// range or 250 above it, so 999 on Enter gives 250. The name generator yields case0, case1 and so
// on, because gtest test names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Edits, NetworkSetupEditTest,
                         ::testing::Values(EditCase{"address over 255 on leaving", false, false, "300", "255"},
                                           EditCase{"address over 255 on Enter", false, true, "300", "255"},
                                           EditCase{"address in range", false, false, "0", "0"},
                                           EditCase{"id over 250 on leaving", true, false, "251", "250"},
                                           EditCase{"id under 1 on leaving", true, false, "0", "1"},
                                           EditCase{"id over 250 on Enter", true, true, "999", "250"},
                                           EditCase{"id 0 on Enter", true, true, "0", "1"},
                                           EditCase{"id in range", true, true, "250", "250"}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

// Automatic mode disables all four octet edits and greys them silver; switching back to manual
// restores them, which is checked on the first edit.
TEST_F(NetworkSetupTest, AutomaticModeGreysTheAddressEdits)
{
    dialog->rbAutoSetting->SetChecked(true);
    for (TEdit* e : {dialog->edIp1, dialog->edIp2, dialog->edIp3, dialog->edIp4}) {
        EXPECT_FALSE(e->Enabled());
        EXPECT_EQ(e->Color(), clSilver);
    }
    dialog->rbManualSetting->SetChecked(true);
    EXPECT_TRUE(dialog->edIp1->Enabled());
    EXPECT_EQ(dialog->edIp1->Color(), clWindow);
}

TEST_F(NetworkSetupTest, WhileOnlineNothingCanBeChangedWhateverTheMode)
{
    // SetUpFor(true) locks every control in both modes. SetUpFor(false) re-enables the group,
    // while the id and octet edits follow the mode again: disabled and silver in automatic,
    // enabled in manual.
    for (const bool automatic : {false, true}) {
        (automatic ? dialog->rbAutoSetting : dialog->rbManualSetting)->SetChecked(true);
        dialog->SetUpFor(true);
        EXPECT_FALSE(dialog->gbIpSetting->Enabled());
        EXPECT_FALSE(dialog->rbManualSetting->Enabled());
        EXPECT_FALSE(dialog->rbAutoSetting->Enabled());
        for (TEdit* e : {dialog->edId, dialog->edIp1, dialog->edIp2, dialog->edIp3, dialog->edIp4}) {
            EXPECT_FALSE(e->Enabled());
            EXPECT_EQ(e->Color(), clSilver);
        }
        dialog->SetUpFor(false);
        EXPECT_TRUE(dialog->gbIpSetting->Enabled());
        EXPECT_EQ(dialog->edId->Enabled(), !automatic);
        EXPECT_EQ(dialog->edIp4->Color(), automatic ? clSilver : clWindow);
    }
}

// The relative luminance of a colour, as contrast between text and its ground is measured.
double luminance(QRgb rgb)
{
    // Linearises an 8-bit sRGB channel: below the 0.04045 knee the curve is linear, and above it
    // follows a 2.4 power.
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Weights the linear channels by the eye's sensitivity. For silver 0xC0, 192/255≈0.753
    // linearises to about 0.527 in each channel, so its luminance is about 0.527.
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Divides the lighter luminance by the darker, with 0.05 added to each. The result ranges from
    // 1 for equal colours to 21 for black on white, and black on silver gives about
    // 0.577/0.05≈11.5.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Shown while online, the greyed-out id and address boxes draw their numbers in a colour that
// stands out from their silver ground (a light grey on silver cannot be read).
TEST_F(NetworkSetupTest, WhileOnlineTheGreyedBoxesTextStaysReadable)
{
    dialog->SetUpFor(true);
    show();
    // Setting QX_SCREENSHOT_DIR saves an image of the dialog there for inspection; the assertions
    // do not depend on it.
    if (const char* dir = std::getenv("QX_SCREENSHOT_DIR"))
        dialog->Widget()->grab().save(QString(dir) + "/network-setup-online.png", "PNG");
    for (TEdit* e : {dialog->edId, dialog->edIp1, dialog->edIp2, dialog->edIp3, dialog->edIp4}) {
        ASSERT_FALSE(e->Enabled());
        const QImage image = e->Widget()->grab().toImage();
        // The pixel at x=4, mid-height, lies inside the frame and is taken as the edit's ground
        // colour.
        const QRgb ground = image.pixel(4, image.height() / 2);
        EXPECT_EQ(ground, qRgb(0xC0, 0xC0, 0xC0)) << e->Name() << ": the silver ground";
        // Starts at 1, the contrast of a colour with itself. The 3-pixel margin keeps the frame
        // out of the scan, and every pixel that differs from the ground counts as ink.
        double strongest = 1;
        int inked = 0;
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                if (const QRgb pixel = image.pixel(x, y); pixel != ground) {
                    ++inked;
                    strongest = std::max(strongest, contrast(pixel, ground));
                }
        // More than ten inked pixels show that a number was drawn, and the best-contrast ink pixel
        // must reach a ratio of at least 2.5.
        EXPECT_GT(inked, 10) << e->Name() << ": the number is drawn";
        EXPECT_GE(strongest, 2.5) << e->Name() << " \"" << e->Text() << "\": the text's contrast with its ground";
    }
}

// ---- traffic monitor ----

class TrafficMonitorTest : public ::testing::Test
{
protected:
    TrafficMonitorTest()
    {
        registerConnectionWindows();
        window = std::make_unique<TfmHidData>(nullptr);
    }
    // Gives the list box's item strings, which the tests count and read by index.
    TStrings& lines() { return *window->hbHidData->Items(); }

    std::unique_ptr<TfmHidData> window;
};

// A line added while the window is hidden is dropped rather than kept for later display.
TEST_F(TrafficMonitorTest, AHiddenWindowRecordsNothing)
{
    window->AddTraceLine("NET W 10 02 ");
    window->Show();
    EXPECT_EQ(lines().Count(), 0) << "also not after it is shown";
}

// Each append selects the newest line, so ItemIndex equals Count-1; after Clear, the next line is
// at index 0 again.
TEST_F(TrafficMonitorTest, LinesAreAppendedAndTheNewestSelectedAlsoAfterClear)
{
    window->Show();
    window->AddTraceLine("NET W 10 ");
    window->AddTraceLine("NET R 10 ");
    EXPECT_EQ(lines().Count(), 2);
    EXPECT_EQ(window->hbHidData->ItemIndex(), 1);
    window->bnClearClick(nullptr);
    EXPECT_EQ(lines().Count(), 0);
    window->AddTraceLine("COM W 10 ");
    EXPECT_EQ(lines().Count(), 1);
    EXPECT_EQ(window->hbHidData->ItemIndex(), 0);
}

// Adding kMaxLines+3 lines drops the three oldest ("0", "1", "2"), so the first line kept is "3"
// and the selection sits on the last index.
TEST_F(TrafficMonitorTest, TheListKeepsTheNewestTenThousandLines)
{
    window->Show();
    for (int i = 0; i < TfmHidData::kMaxLines + 3; ++i)
        window->AddTraceLine(std::to_string(i));
    EXPECT_EQ(lines().Count(), TfmHidData::kMaxLines);
    EXPECT_EQ(lines().Strings(0), "3");
    EXPECT_EQ(window->hbHidData->ItemIndex(), TfmHidData::kMaxLines - 1);
}

} // namespace
} // namespace qx::test
