// The store, recall, name and factory-default dialogs: their layouts and
// texts, the choice of a preset by the user, and the store reaching the
// model's preset operations, whose acknowledgement renames the rows.

#include <QImage>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ExchangeFixture.h"
#include "NameDialogUp.h"
#include "PresetRowClick.h"
#include "UserSteps.h"
#include "WhenShown.h"
#include "WindowSystemInput.h"
#include "app/presets/DialogText.h"
#include "app/presets/FFactory.h"
#include "app/presets/FRecallPreset.h"
#include "app/presets/FStoreName.h"
#include "app/presets/FStorePreset.h"
#include "app/presets/PresetDialogHost.h"
#include "app/presets/PresetDialogs.h"
#include "app/strings/TextTables.h"
#include "platform/gui/Application.h"
#include "platform/gui/Button.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Label.h"
#include "platform/gui/Timer.h"
#include "platform/gui/ValueListEditor.h"
#include "platform/text/AnsiCodePage.h"

namespace qxtest {
namespace {

// Builds a fixed-size preset name as the tests compare them. Every slot is set to a blank first,
// then as many bytes of `ansi` as fit are copied in, so a shorter text is padded on the right and
// a longer one is cut. For example, "Main" gives "Main" followed by ten blanks.
qx::PresetName nameOf(std::string_view ansi)
{
    qx::PresetName n;
    n.fill(' ');
    std::copy_n(ansi.begin(), std::min(ansi.size(), n.size()), n.begin());
    return n;
}

// Does nothing but record what the dialogs ask of it: each store as its row and name, each recall
// as its row, and a count of factory-default loads. `connected` is the link state the dialogs see
// through IsConnected.
struct FakePresetHost : qx::PresetDialogHost
{
    bool connected = true;
    std::vector<std::pair<int, qx::PresetName>> stores;
    std::vector<int> recalls;
    int factoryDefaults = 0;

    bool IsConnected() const override { return connected; }
    void StorePreset(int row, const qx::PresetName& name) override { stores.emplace_back(row, name); }
    void RecallPreset(int row) override { recalls.push_back(row); }
    void LoadFactoryDefault() override { ++factoryDefaults; }
};

// The four dialogs as the program makes them, with the English texts.
class PresetDialogs
{
public:
    // Sets the host and the English translator, then points the program's global dialog pointers
    // at these four forms, so code that reaches the dialogs through those globals finds these
    // instances.
    explicit PresetDialogs(qx::PresetDialogHost& host)
    {
        qx::setPresetDialogHost(&host);
        qx::setDialogTranslator([](std::string_view id) { return qx::Translate(qx::kLanguageEnglish, id); });
        fmStorePreset = store.get();
        fmRecallPreset = recall.get();
        fmStoreName = name.get();
        fmFactory = factory.get();
    }
    // Clears the globals, the host and the translator in the destructor body. The unique_ptr
    // members are destroyed only after it runs, so no global is left pointing at a destroyed form.
    ~PresetDialogs()
    {
        fmStorePreset = nullptr;
        fmRecallPreset = nullptr;
        fmStoreName = nullptr;
        fmFactory = nullptr;
        qx::setPresetDialogHost(nullptr);
        qx::setDialogTranslator({});
    }
    // Not copyable, because the globals point at this one object's forms and a copy would clear
    // them again in its own destructor.
    PresetDialogs(const PresetDialogs&) = delete;
    PresetDialogs& operator=(const PresetDialogs&) = delete;

    // Registered before the first dialog is made.
    bool registered = (qx::registerPresetDialogs(), true);
    // Members are made in declaration order, so these forms are made after the registration in
    // `registered`. Moving that member below them would make the forms before it.
    std::unique_ptr<TfmStorePreset> store{qx::newForm<TfmStorePreset>(nullptr)};
    std::unique_ptr<TfmRecallPreset> recall{qx::newForm<TfmRecallPreset>(nullptr)};
    std::unique_ptr<TfmStoreName> name{qx::newForm<TfmStoreName>(nullptr)};
    std::unique_ptr<TfmFactory> factory{qx::newForm<TfmFactory>(nullptr)};
};

using qx::test::clickRow;
using qx::test::nameDialogUp;
using Steps = std::vector<qx::test::UserSteps::Step>;

// Opens `dialog` as the program opens it, modal over what is open, and takes
// the user's `steps` inside its loop; returns once it has closed. A dialog
// still open long after it came up (a click that missed) is closed, so that
// the miss fails the test instead of hanging it.
void openModal(TForm& dialog, Steps steps)
{
    const qx::test::UserSteps user(std::move(steps));
    // The deadline is fixed once, before the modal loop starts, and each 50 ms tick of the guard
    // compares the clock against it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Lives on this function's stack and is gone when openModal returns. Its handler captures
    // locals by reference, which holds only because the timer never outlives them.
    TTimer guard(nullptr);
    guard.SetInterval(50);
    // Ticks before the deadline return at once. The first tick after it disables the timer, so the
    // failure is reported once, and then closes the dialog, which ends ShowModal.
    guard.OnTimer = [&](TObject*) {
        if (std::chrono::steady_clock::now() < giveUp)
            return;
        guard.SetEnabled(false);
        ADD_FAILURE() << "still open, waiting for " << user.waitingFor();
        dialog.Close();
    };
    // Started before ShowModal, because ShowModal does not return until the dialog closes, and the
    // timer has to tick inside its loop.
    guard.SetEnabled(true);
    dialog.ShowModal();
    // A close forced by the guard leaves steps undone, so it fails here as well as in the handler.
    EXPECT_TRUE(user.done()) << "closed while waiting for " << user.waitingFor();
}

// A list the user can act on: shown, active and not beneath its name dialog.
bool listUp(TForm& list)
{
    // The name dialog opens over the list while the list stays visible. The extra check keeps a
    // step that waits for the list from running while the name dialog is still shown.
    return qx::test::readyForTheUser(list) && !fmStoreName->Visible();
}

// The name dialog up with its box taking the keys, as a store shows it.
bool nameBoxUp()
{
    // Store paths also wait for the box to have focus, since their steps then type into it. Recall
    // paths use nameDialogUp alone, because the box is disabled there.
    return nameDialogUp() && fmStoreName->edName->Focused();
}

// Keeps every byte of the row's name, trailing blanks included, so comparisons see the padding.
std::string rowName(const qx::PresetListForm& list, int row)
{
    const qx::PresetName n = list.RowName(row);
    return std::string(n.begin(), n.end());
}

// `host` is declared before `dialogs`, which holds a reference to it. It is therefore made first
// and destroyed last, and the dialogs' destructor clears the host pointer while the host still
// exists.
class PresetDialogsTest : public ::testing::Test
{
protected:
    FakePresetHost host;
    PresetDialogs dialogs{host};
};

TEST_F(PresetDialogsTest, LayoutsHoldTheGridsAndTheNameBox)
{
    EXPECT_EQ(dialogs.store->ClientWidth(), 260);
    EXPECT_EQ(dialogs.store->ClientHeight(), 321);
    EXPECT_EQ(dialogs.name->ClientWidth(), 259);
    EXPECT_EQ(dialogs.name->ClientHeight(), 148);
    EXPECT_EQ(dialogs.factory->ClientWidth(), 359);
    EXPECT_EQ(dialogs.factory->ClientHeight(), 174);

    TValueListEditor& storeGrid = *dialogs.store->vledPresetName;
    TValueListEditor& recallGrid = *dialogs.recall->vledPresetName;
    // The store grid has a title row and twenty user rows, and the recall grid has one more, F00,
    // ahead of them. So the same user preset sits one row further down in the recall grid, with
    // U20 at store row 20 and recall row 21.
    EXPECT_EQ(storeGrid.RowCount(), 21);
    EXPECT_EQ(recallGrid.RowCount(), 22);
    EXPECT_EQ(storeGrid.Keys(1), "     U01");
    EXPECT_EQ(storeGrid.Keys(20), "     U20");
    EXPECT_EQ(recallGrid.Keys(1), "     F00");
    EXPECT_EQ(recallGrid.Keys(21), "     U20");
    // Column 1 holds the names. Names in the grid carry two leading blanks, as every name cell
    // checked in this file does.
    EXPECT_EQ(storeGrid.Cells(1, 5), "  Default Preset");
    EXPECT_EQ(storeGrid.ColWidths()->Lines(), (std::vector<std::string>{"69", "125"}));
    EXPECT_EQ(dialogs.name->edName->MaxLength(), 14);
}

// As the user sees them: the store list shows ten presets under its title
// row, and the name box is pale yellow.
TEST_F(PresetDialogsTest, TheListShowsTenRowsAndTheNameBoxIsPaleYellow)
{
    // Shown so that the table has a real viewport size; the check passes only if U10's bottom edge
    // lies within it.
    dialogs.store->Show();
    auto* table = static_cast<QTableWidget*>(dialogs.store->vledPresetName->Widget());
    EXPECT_LE(table->rowViewportPosition(9) + table->rowHeight(9), table->viewport()->height()) << "U10 whole";
    dialogs.store->Hide();

    dialogs.name->Show();
    const QImage box = dialogs.name->edName->Widget()->grab().toImage();
    // Sampled 8 pixels in from the right edge at mid-height, away from the frame and any text at
    // the left.
    const QRgb inside = box.pixel(box.width() - 8, box.height() / 2);
    // Qt's channels are repacked through RGB so the value compares in the same layout as the
    // colour constant.
    EXPECT_EQ(RGB(qRed(inside), qGreen(inside), qBlue(inside)), 0x00C0FFFFU);
    dialogs.name->Hide();
}

// One text check: a label for the failure message, a getter that reads the text from the dialogs,
// and the English text expected.
struct ShownText
{
    const char* what;
    std::function<std::string(PresetDialogs&)> shown;
    const char* english;
};

TEST_F(PresetDialogsTest, EveryShowTakesItsTextsFromTheTables)
{
    // Texts changed by code are put back by the next show.
    dialogs.store->lPresetSelect->SetCaption("x");
    dialogs.factory->lbMessage->SetCaption("x");
    // Each show writes its texts from the tables again, so the "x" captions set above must be gone
    // afterwards. Each form is hidden again at once so that no later check sees it open.
    for (TForm* f : std::initializer_list<TForm*>{dialogs.store.get(), dialogs.recall.get(), dialogs.name.get(),
                                                 dialogs.factory.get()}) {
        f->Show();
        f->Hide();
    }
    const std::vector<ShownText> cases = {
        {"store caption", [](PresetDialogs& d) { return d.store->Caption(); }, "Store Preset"},
        {"store title", [](PresetDialogs& d) { return d.store->lPresetSelect->Caption(); }, "Store Preset"},
        {"store cancel", [](PresetDialogs& d) { return d.store->bnCancel->Caption(); }, "Cancel"},
        {"store column", [](PresetDialogs& d) { return d.store->vledPresetName->Cells(0, 0); }, "Number"},
        {"recall caption", [](PresetDialogs& d) { return d.recall->Caption(); }, "Recall Preset"},
        {"recall title", [](PresetDialogs& d) { return d.recall->lPresetSelect->Caption(); }, "Recall Preset"},
        {"recall column", [](PresetDialogs& d) { return d.recall->vledPresetName->Cells(1, 0); }, "Name"},
        {"name caption", [](PresetDialogs& d) { return d.name->Caption(); }, "Name"},
        {"name heading", [](PresetDialogs& d) { return d.name->lblPresetName->Caption(); }, "Name"},
        {"name OK", [](PresetDialogs& d) { return d.name->btnOK->Caption(); }, "OK"},
        {"name cancel", [](PresetDialogs& d) { return d.name->bnCancel->Caption(); }, "Cancel"},
        {"factory caption", [](PresetDialogs& d) { return d.factory->Caption(); }, "Information"},
        {"factory message", [](PresetDialogs& d) { return d.factory->lbMessage->Caption(); },
         "Are you Sure to Return Factory Default?"},
        {"factory OK", [](PresetDialogs& d) { return d.factory->btnOK->Caption(); }, "OK"},
        {"factory cancel", [](PresetDialogs& d) { return d.factory->bnCancel->Caption(); }, "Cancel"},
    };
    for (const ShownText& c : cases) {
        EXPECT_EQ(c.shown(dialogs), c.english) << c.what;
    }
}

TEST_F(PresetDialogsTest, StoringU07AsksForTheNameAndStoresItPadded)
{
    // SetRowName counts user presets from zero while grid rows count from the title row, so index
    // 6 and the click on row 7 are both U07.
    dialogs.store->SetRowName(6, nameOf("Live Mix"));
    TfmStoreName& name = *dialogs.name;
    openModal(*dialogs.store,
              {{"the store list", [this] { return listUp(*dialogs.store); }, [this] { clickRow(*dialogs.store, 7); }},
               {"the name dialog, its box ready", nameBoxUp,
                [this, &name] {
                    EXPECT_TRUE(dialogs.store->Visible()) << "the list stays open beneath";
                    EXPECT_EQ(name.lTitle->Caption(), "U07 : ");
                    EXPECT_EQ(name.edName->Text(), "Live Mix") << "trailing blanks removed";
                    EXPECT_EQ(name.edName->SelLength(), 8) << "the whole name selected";
                    // Typed over the selection, without selecting first.
                    qx::test::typeThroughWindow(*name.edName, "Main");
                    qx::test::pressThroughWindow(*name.edName, Qt::Key_Return);
                }}});

    // Exactly one store reaches the host, carrying the zero-based index 6 and the typed name
    // padded to fourteen bytes.
    ASSERT_EQ(host.stores.size(), 1U);
    EXPECT_EQ(host.stores[0].first, 6);
    EXPECT_EQ(host.stores[0].second, nameOf("Main"));
    EXPECT_EQ(name.edName->Text(), "Main          ") << "the box shows the padded name";
    EXPECT_FALSE(name.Visible());
    EXPECT_FALSE(dialogs.store->Visible());
    // The dialog does not rename its own row, so the row keeps the old name, padded, until
    // ShowPresetRowName below.
    EXPECT_EQ(rowName(*dialogs.store, 6), "Live Mix      ") << "renamed only once the processor has stored it";

    // The program's own write once the processor acknowledges the store.
    qx::ShowPresetRowName(7, host.stores[0].second);
    // ShowPresetRowName takes the preset number 7 (U07). It lands in store grid row 7 and in
    // recall grid row 8, one further down because of F00.
    EXPECT_EQ(dialogs.store->vledPresetName->Cells(1, 7), "  Main          ");
    EXPECT_EQ(dialogs.recall->vledPresetName->Cells(1, 8), "  Main          ");
}

TEST_F(PresetDialogsTest, RecallingF00ShowsTheNameForConfirmationOnly)
{
    TfmStoreName& name = *dialogs.name;
    // Recall grid row 1 is F00, the first row after the title.
    openModal(*dialogs.recall,
              {{"the recall list", [this] { return listUp(*dialogs.recall); }, [this] { clickRow(*dialogs.recall, 1); }},
               {"the name dialog", nameDialogUp, [&name] {
                    EXPECT_EQ(name.lTitle->Caption(), "F00 : ");
                    EXPECT_EQ(name.edName->Text(), "Default Preset");
                    EXPECT_FALSE(name.edName->Enabled());
                    qx::test::clickThroughWindow(*name.btnOK);
                }}});
    // The recall numbering makes F00 preset 0, and a recall sends no store.
    EXPECT_EQ(host.recalls, std::vector<int>{0});
    EXPECT_TRUE(host.stores.empty());
    EXPECT_FALSE(name.Visible());
    EXPECT_FALSE(dialogs.recall->Visible());
}

TEST_F(PresetDialogsTest, RecallRowsTitleTheirUserPreset)
{
    openModal(*dialogs.recall,
              {{"the recall list", [this] { return listUp(*dialogs.recall); }, [this] { clickRow(*dialogs.recall, 12); }},
               {"the name dialog", nameDialogUp, [this] {
                    EXPECT_EQ(dialogs.name->lTitle->Caption(), "U11 : ");
                    // In the recall numbering F00 is 0 and Uxx is xx, so U11 is 11. StoreMode is 0
                    // on this recall path.
                    EXPECT_EQ(dialogs.name->PresetIndex, 11);
                    EXPECT_EQ(dialogs.name->StoreMode, 0);
                    qx::test::clickThroughWindow(*dialogs.name->btnOK);
                }}});
    EXPECT_EQ(host.recalls, std::vector<int>{11});
}

struct TypedName
{
    const char* typed;     // UTF-8, as the box holds it
    const char* stored;    // the 14 Windows-1252 bytes sent
};

// Typed into the box, beyond ASCII too; the box takes fourteen characters.
TEST_F(PresetDialogsTest, TypedNamesAreStoredLiterallyAsFourteenCodePageBytes)
{
    // Each case stores at grid row 3, which the host receives as index 2 (U03). The cases cover a
    // symbol and blank, exactly fourteen characters, a text longer than the box takes whose end is
    // cut, characters beyond ASCII that become single code-page bytes, and an empty name sent as
    // fourteen blanks.
    const std::vector<TypedName> cases = {
        {"50% Wet", "50% Wet       "},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},
        {"Caf\xC3\xA9 \xC3\x9C" "ber Alles!", "Caf\xE9 \xDC" "ber Alles"},
        {"\xE2\x82\xAC" "5 Room", "\x80" "5 Room        "},
        {"", "              "},
    };
    for (const TypedName& c : cases) {
        SCOPED_TRACE(c.typed);
        // host.stores accumulates across the loop, so each case counts from its own starting size.
        const std::size_t before = host.stores.size();
        openModal(*dialogs.store,
                  {{"the store list", [this] { return listUp(*dialogs.store); }, [this] { clickRow(*dialogs.store, 3); }},
                   {"the name dialog, its box ready", nameBoxUp, [this, &c] {
                        EXPECT_TRUE(qx::test::enterThroughWindow(*dialogs.name->edName, c.typed, Qt::Key_unknown));
                        qx::test::clickThroughWindow(*dialogs.name->btnOK);
                    }}});
        ASSERT_EQ(host.stores.size(), before + 1);
        EXPECT_EQ(host.stores.back().first, 2);
        EXPECT_EQ(host.stores.back().second, nameOf(c.stored));
    }
}

TEST_F(PresetDialogsTest, ARowKeepsANameOfFourteenCodePageCharacters)
{
    // SetRowName takes code-page bytes. The grid shows them converted to UTF-8 after two blanks,
    // while rowName gives back the original bytes; recall index 4 appears at grid row 5.
    dialogs.recall->SetRowName(4, nameOf("Stra\xDF" "e \xA9 2024!"));
    EXPECT_EQ(dialogs.recall->vledPresetName->Cells(1, 5), "  Stra\xC3\x9F" "e \xC2\xA9 2024!");
    EXPECT_EQ(rowName(*dialogs.recall, 4), "Stra\xDF" "e \xA9 2024!");
    // Indexes outside the rows (21 and -1) change nothing, and the grid keeps its 22 rows.
    dialogs.recall->SetRowName(21, nameOf("out of range"));
    dialogs.recall->SetRowName(-1, nameOf("out of range"));
    EXPECT_EQ(dialogs.recall->vledPresetName->RowCount(), 22);
}

TEST_F(PresetDialogsTest, CancelOfTheNameDialogLeavesTheListOpen)
{
    // The third step waits for the list to be ready again, which shows that the cancel returned to
    // the list instead of closing both dialogs.
    openModal(*dialogs.store,
              {{"the store list", [this] { return listUp(*dialogs.store); }, [this] { clickRow(*dialogs.store, 2); }},
               {"the name dialog", nameBoxUp, [this] { qx::test::clickThroughWindow(*dialogs.name->bnCancel); }},
               {"the store list again", [this] { return listUp(*dialogs.store); },
                [this] {
                    EXPECT_FALSE(dialogs.name->Visible());
                    EXPECT_TRUE(host.stores.empty());
                    qx::test::clickThroughWindow(*dialogs.store->bnCancel);
                }}});
    EXPECT_FALSE(dialogs.store->Visible());
    EXPECT_TRUE(host.stores.empty());
}

TEST_F(PresetDialogsTest, OfflineTheStoreStillReachesTheOperationWhichDecides)
{
    // Even with the host reporting offline, the dialog passes the store on; whether anything is
    // sent is left to the host's operation.
    host.connected = false;
    openModal(*dialogs.store,
              {{"the store list", [this] { return listUp(*dialogs.store); }, [this] { clickRow(*dialogs.store, 4); }},
               {"the name dialog", nameBoxUp, [this] { qx::test::clickThroughWindow(*dialogs.name->btnOK); }}});
    EXPECT_EQ(host.stores.size(), 1U);
    EXPECT_FALSE(dialogs.store->Visible());
    // Index 3 is U04, the row clicked. It keeps its name because only an acknowledgement renames a
    // row.
    EXPECT_EQ(rowName(*dialogs.store, 3), "Default Preset");
}

// The dialog shown again and again as the program shows it; the offscreen
// platform's activation of a window shown again is seen to by WhenShown.
TEST_F(PresetDialogsTest, FactoryDialogOkReturnsToTheFactoryDefaultCancelDoesNot)
{
    TfmFactory& factory = *dialogs.factory;
    {
        // Each WhenShown lives in its own block, so the cancel watcher is destroyed before the
        // form is shown the second time.
        const qx::test::WhenShown cancel(factory, [&factory] { qx::test::clickThroughWindow(*factory.bnCancel); });
        factory.ShowModal();
        EXPECT_TRUE(cancel.Ran());
    }
    EXPECT_FALSE(factory.Visible());
    EXPECT_EQ(host.factoryDefaults, 0);

    {
        const qx::test::WhenShown ok(factory, [&factory] { qx::test::clickThroughWindow(*factory.btnOK); });
        factory.ShowModal();
        EXPECT_TRUE(ok.Ran());
    }
    EXPECT_FALSE(factory.Visible());
    EXPECT_EQ(host.factoryDefaults, 1);
}

// ---- the dialogs over the model's preset operations ----

// The main window's part: the dialogs' operations go to the dispatcher's
// preset commands, and the rows the model names go to both lists.
struct ModelPresetHost : qx::PresetDialogHost
{
    // Keeps a reference to the fixture's dispatcher, so it must not outlive it. The link state is
    // read from the dispatcher at each call rather than stored.
    explicit ModelPresetHost(qx::ReplyDispatcher& d) : dispatcher(d) {}
    bool IsConnected() const override { return dispatcher.state().connected; }
    void StorePreset(int row, const qx::PresetName& name) override { dispatcher.presets().StorePreset(row, name); }
    void RecallPreset(int row) override { dispatcher.presets().RecallPreset(row); }
    void LoadFactoryDefault() override { dispatcher.presets().LoadFactoryDefault(); }
    qx::ReplyDispatcher& dispatcher;
};

class PresetDialogsOverModelTest : public ExchangeFixture
{
protected:
    PresetDialogsOverModelTest()
    {
        // Names reported by the exchange go through ShowPresetRowName, the call the program uses,
        // so acknowledged names reach both lists.
        unitHost.onRow = [](int preset, const qx::PresetName& name) { qx::ShowPresetRowName(preset, name); };
    }
    // Row U05 of the store list, "Church" typed over its name and OK.
    void storeChurchAtU05()
    {
        openModal(*dialogs.store,
                  {{"the store list", [this] { return listUp(*dialogs.store); }, [this] { clickRow(*dialogs.store, 5); }},
                   {"the name dialog, its box ready", nameBoxUp, [this] {
                        EXPECT_TRUE(qx::test::enterThroughWindow(*dialogs.name->edName, "Church", Qt::Key_unknown));
                        qx::test::clickThroughWindow(*dialogs.name->btnOK);
                    }}});
    }

    // The base ExchangeFixture, with its dispatcher, is made before these members. `host` comes
    // before `dialogs` for the same reason as in PresetDialogsTest.
    ModelPresetHost host{dispatcher};
    PresetDialogs dialogs{host};
};

TEST_F(PresetDialogsOverModelTest, AStoreRenamesTheRowsOnlyAfterItsAcknowledgement)
{
    goOnline();
    storeChurchAtU05();
    // The dispatcher records preset 5 as soon as the store is sent, before any reply arrives.
    EXPECT_EQ(dispatcher.state().currentPreset, 5);
    EXPECT_EQ(rowName(*dialogs.store, 4), "Default Preset") << "sent, not yet acknowledged";

    // One delivery is not enough: after the first the recall row still holds the old name, and
    // only after the second do both lists read the new padded name.
    deliver(1, {});
    EXPECT_EQ(rowName(*dialogs.recall, 5), "Default Preset");
    deliver(1, {});
    EXPECT_EQ(rowName(*dialogs.store, 4), "Church        ");
    EXPECT_EQ(rowName(*dialogs.recall, 5), "Church        ");
    EXPECT_TRUE(unit.IsPresetUsed(4));
}

TEST_F(PresetDialogsOverModelTest, AStoreOfflineSendsNothingAndRenamesNothing)
{
    // Without goOnline the dispatcher stays offline. The store still reaches the host, but the
    // acknowledgement step stays idle, nothing is sent and no row is renamed.
    storeChurchAtU05();
    EXPECT_TRUE(host.dispatcher.state().ackStep == qx::kStepIdle);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(rowName(*dialogs.store, 4), "Default Preset");
    EXPECT_EQ(rowName(*dialogs.recall, 5), "Default Preset");
}

TEST_F(PresetDialogsOverModelTest, RecallOkSendsThePresetNumber)
{
    goOnline();
    // Recall grid row 4 is U03, and the first command sent carries 3, the preset number.
    openModal(*dialogs.recall,
              {{"the recall list", [this] { return listUp(*dialogs.recall); }, [this] { clickRow(*dialogs.recall, 4); }},
               {"the name dialog", nameDialogUp, [this] { qx::test::clickThroughWindow(*dialogs.name->btnOK); }}});
    const auto sent = takeSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], command(0x20, {3}, true));
}

} // namespace
} // namespace qxtest
