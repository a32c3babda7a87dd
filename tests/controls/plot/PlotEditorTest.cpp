// The run-time plot editor on a test plot that lets the user edit its objects: the lists
// follow the plot, each page edits its object through the real controls, the plot repaints.

#include "PlotControlSupport.h"
#include "TempDir.h"
#include "ValueConverterDriver.h"
#include "WindowSystemInput.h"

#include "controls/plot/editor/iPlotEditor.h"
#include "controls/plot/objects/iPlotLabel.h"
#include "controls/plot/objects/iPlotTable.h"
#include "controls/plot/plot/iPlot.h"
#include "controls/plot/plot/iPlotLayoutViewer.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/Application.h"
#include "platform/gui/Button.h"
#include "controls/plot/editor/iComponentEditorCheckBox.h"
#include "controls/plot/editor/iComponentEditorColorPicker.h"
#include "controls/plot/editor/iComponentEditorEdit.h"
#include "controls/plot/editor/iComponentEditorListBox.h"
#include "controls/plot/editor/iComponentEditorPageControl.h"
#include "controls/plot/editor/iComponentEditorValueConverterPicker.h"
#include "controls/plot/editor/iValueConverterEdit.h"
#include "controls/plot/objects/iPlotAnnotation.h"
#include "controls/plot/objects/iPlotAxis.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Edit.h"
#include "platform/gui/PageControl.h"
#include "platform/gui/PropertyRegistry.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/PropertyBuilder.h"
#include "platform/gui/ScriptedDialogService.h"
#include "platform/gui/Strings.h"
#include "platform/gui/Timer.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using qx::plot::editor::TiEditorKind;

namespace {

/// An X-Y plot with two Y axes, a data cursor, a second label and a table, whose editor stays on top
/// (so opening it does not block the test).
std::unique_ptr<TiXYPlot> makeEditablePlot()
{
    auto plot = std::make_unique<TiXYPlot>(nullptr);
    // Fixed bounds of 400 by 260 keep the plot the same size throughout a test, so pictures taken
    // before and after an edit can be compared with samePicture.
    plot->SetBounds(0, 0, 400, 260);
    // Several tests click the channel page's Add and Remove buttons and expect the channel count
    // to change, so adding and removing channels is switched on here.
    plot->SetUserCanAddRemoveChannels(true);
    plot->SetEditorFormStyle(ipfsStayOnTop);
    // Adds a second Y axis. The Y-axis list then starts with two items, which the list tests
    // assert before they add, rename or delete axes.
    plot->AddYAxis();
    // Data cursor 0 is the object that the DataCursor rows of the editing and range tests write
    // to.
    plot->AddDataCursor();
    // The cursor shows in the toolbar's cursor mode.
    plot->ToolBar(0).DoButtonClickCursor();
    // Adds label 1 next to label 0, the title. The title cannot be deleted, so label 1 is the
    // label that tests select, hide and delete.
    plot->AddLabel();
    // Adds limit 0. Its style is set below so the Limit rows start from a known value.
    plot->AddLimit();
    // The table gets one column and one row. The picture test looks for the table's grid colour in
    // the rows this content draws.
    TiPlotTable& table = plot->Table(plot->AddTable());
    table.AddColumn("Gain");
    table.SetCell(table.AddRow(), 0, "-3 dB");
    // Sets the style by name through the property system. The Limit style row presses Down from
    // iplsLineX and expects iplsLineY.
    qx::setProperty(*plot->MasterManager().LimitManager()->GetItem(0), "Style", qx::Ident{"iplsLineX"});
    // Gives channel 0 exactly three points. The save-and-load test expects these three back after
    // loading the file it saved.
    qx::test::replacePoints(plot->GetChannel(0), {{0, 0}, {50, 40}, {100, 90}});
    return plot;
}

class PlotEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plot = makeEditablePlot();
        // Opens the editor. The call does not return the form; SetUp takes it from the manager's
        // EditorLink on the next line.
        plot->MasterManager().EditProperties();
        // The dynamic_cast yields null when the link is not a TiPlotEditorForm, and the assertion
        // then fails SetUp before any test body runs.
        form = dynamic_cast<TiPlotEditorForm*>(plot->MasterManager().EditorLink());
        ASSERT_NE(form, nullptr);
        // Handles the events the opening queued, so the form is settled before a test reads its
        // lists or pages.
        QApplication::processEvents();
    }

    template <class T>
    T& control(const std::string& name)
    {
        auto* c = dynamic_cast<T*>(form->FindComponent(name));
        if (!c)
            throw std::runtime_error("no control " + name);
        return *c;
    }

    /// Shows the pages that hold the control, as a user clicking their tabs would.
    void reveal(TControl& c)
    {
        // Walks up from the control through its parents. Each tab sheet on the way becomes the
        // active page of its page control, innermost first, so a control on a nested tab is shown
        // too.
        for (TControl* p = &c; p; p = p->Parent())
            if (auto* sheet = dynamic_cast<TTabSheet*>(p))
                if (auto* pages = dynamic_cast<TPageControl*>(sheet->Parent()))
                    pages->SetActivePage(sheet);
        // Handles the page changes before any input is sent to the control.
        QApplication::processEvents();
    }

    /// Types a value into an edit and leaves it with Tab.
    void type(const std::string& name, const std::string& text)
    {
        auto& edit = control<TEdit>(name);
        reveal(edit);
        // Clicks into the edit through the window so it takes focus the way a user's click gives
        // it.
        qx::test::clickThroughWindow(edit);
        // Ctrl+A selects the old text, so the typed text replaces it instead of adding to it.
        QTest::keyClick(edit.Widget()->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        qx::test::typeThroughWindow(edit, text);
        // Tab moves focus away. Callers read the plot right after this returns, so the value is
        // expected to be written once focus has left the edit.
        QTest::keyClick(edit.Widget()->window()->windowHandle(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    void click(const std::string& name)
    {
        auto& c = control<TControl>(name);
        // Revealed first, so a control on a tab that is not showing can still be hit by the click.
        reveal(c);
        // A check box takes clicks on its box and caption only.
        if (dynamic_cast<TiCheckBox*>(&c))
            qx::test::clickThroughWindow(c.Widget(), QPoint(6, c.Height() / 2));
        else
            qx::test::clickThroughWindow(c);
        QApplication::processEvents();
    }

    /// Picks the next item of a drop-down list with the Down key.
    void pickNext(const std::string& name)
    {
        auto& combo = control<TComboBox>(name);
        reveal(combo);
        // The key goes straight to the combo box widget, not through the window, so the widget is
        // given focus first.
        combo.Widget()->setFocus();
        // Down moves the selection one entry on. Callers expect the entry after the current one,
        // for example iplsLineX becoming iplsLineY for the limit style.
        QTest::keyClick(combo.Widget(), Qt::Key_Down);
        QApplication::processEvents();
    }

    static bool samePicture(TBitmap& a, TBitmap& b)
    {
        // Compares the pictures row by row over the height of a, and rows are read from b at the
        // same indexes, so both are expected to be equally tall. The four-iterator std::equal
        // returns false for rows of different length, so pictures of different width count as
        // different.
        for (int y = 0; y < a.Height(); ++y) {
            const auto ra = a.ScanLine(y), rb = b.ScanLine(y);
            if (!std::equal(ra.begin(), ra.end(), rb.begin(), rb.end()))
                return false;
        }
        return true;
    }

    /// The text the list draws for an item.
    static std::string listText(TiComponentEditorListBox& list, int index)
    {
        // OnGetData takes box and colour by reference as well as the text. They are given starting
        // values here and then dropped; only the text is returned.
        bool box = true;
        TColor color = clRed;
        std::string text;
        list.OnGetData(index, box, color, text);
        return text;
    }

    std::string property(TPersistent& object, const std::string& path)
    {
        // Reads a property by name and turns it into text. The tables show the forms: strings come
        // back quoted ("Response"), floats with a decimal point (250.0), and enums as their
        // identifiers (ira090).
        return qx::toText(qx::getProperty(object, path));
    }

    /// Clicks a value converter button through the window and answers the converter: types
    /// `typed` (when given) over its value, then clicks OK or Cancel.
    qx::test::ConverterOpened converse(const std::string& pickerName, const std::string& typed, bool ok)
    {
        auto& picker = control<TiComponentEditorValueConverterPicker>(pickerName);
        reveal(picker);
        // answerValueConverter gets the picker, whether to click OK, an action that opens the
        // dialog (here a click on the picker) and a callback that works on the open dialog.
        const qx::test::ConverterOpened opened = qx::test::answerValueConverter(
            picker, ok, [&] { qx::test::clickThroughWindow(picker); },
            [&](TiValueConverterEditForm& converter) {
                // With nothing to type, the dialog keeps the number it opened on.
                if (typed.empty())
                    return;
                // Clicks into the value edit, then Ctrl+A, so the typed text replaces the shown
                // number.
                qx::test::clickThroughWindow(*converter.ValueEdit);
                QTest::keyClick(converter.Widget()->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
                qx::test::typeThroughWindow(*converter.ValueEdit, typed);
            });
        EXPECT_TRUE(opened.shown) << "the value converter showed";
        // After OK and after Cancel alike, the picker is expected to have let go of its converter
        // form.
        EXPECT_EQ(picker.Form(), nullptr) << "the converter is gone after the dialog";
        return opened;
    }

    /// Right-clicks the layout viewer at a point through the window; the menu that opened.
    QMenu* layoutMenuAt(QPoint at)
    {
        auto& viewer = control<TiPlotLayoutViewer>("iPlotLayoutViewer");
        QWidget* top = viewer.Widget()->window();
        // Activates the editor window so the right click reaches it and not another top-level
        // window.
        top->activateWindow();
        QApplication::processEvents();
        // The click is sent to the top window, so the point is mapped from the viewer's
        // coordinates into the window's.
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, viewer.Widget()->mapTo(top, at));
        QApplication::processEvents();
        // Yields null when no popup is open or the active popup is not a QMenu.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    /// A point of the layout viewer over the object (over empty space for nullptr), or
    /// (-1, -1) when it shows nowhere.
    QPoint layoutPointOver(TiPlotLayoutObject* object)
    {
        auto& viewer = control<TiPlotLayoutViewer>("iPlotLayoutViewer");
        reveal(viewer);
        // Repaints and handles events before the scan, so the scan sees the viewer as it is drawn
        // now.
        viewer.Repaint();
        QApplication::processEvents();
        // Scans every second pixel from (1, 1), row by row, and returns the first hit. The point
        // is therefore the topmost, then leftmost, grid point over the object.
        for (int y = 1; y < viewer.Height(); y += 2)
            for (int x = 1; x < viewer.Width(); x += 2)
                if (viewer.GetMouseOverBlock(x, y) == object)
                    return QPoint(x, y);
        return QPoint(-1, -1);
    }

    /// Opens the layout popup over the object and clicks the entry with the caption in the
    /// menu's window; false when the entry is missing or disabled (the menu is then closed).
    bool chooseInLayoutPopup(TiPlotLayoutObject* object, const std::string& caption)
    {
        const QPoint at = layoutPointOver(object);
        // This helper returns bool, and gtest's fatal ASSERT macros can only be used in functions
        // returning void, so EXPECT and ADD_FAILURE are used instead.
        EXPECT_NE(at, QPoint(-1, -1)) << "the object shows in the layout";
        QMenu* menu = layoutMenuAt(at);
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            return false;
        }
        QAction* entry = nullptr;
        // Captions are compared whole. If two entries had the same caption, the later one would be
        // chosen.
        for (QAction* action : menu->actions())
            if (action->text().toStdString() == caption)
                entry = action;
        // A missing or disabled entry closes the menu before returning false, so no popup stays
        // open for the next step.
        if (!entry || !entry->isEnabled()) {
            menu->close();
            QApplication::processEvents();
            return false;
        }
        // The click goes to the menu widget at the centre of the entry's rectangle, which is in
        // the menu's own coordinates.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        QApplication::processEvents();
        // If the chosen entry left a popup open, it is closed so later input reaches the editor.
        if (QWidget* open = QApplication::activePopupWidget())
            open->close();
        return true;
    }

    // The plot each test edits. It is created in SetUp and freed when the fixture is destroyed.
    std::unique_ptr<TiXYPlot> plot;
    // The plot's editor form, found through EditorLink in SetUp. It is not owned here.
    TiPlotEditorForm* form = nullptr;
};

TEST_F(PlotEditorTest, OpensWithEveryListFilledFromThePlotAndItsFirstObjectSelected)
{
    const auto& master = plot->MasterManager();
    // Each page entry gives a list box name for the trace, a kind for the form's ListBox, and a
    // way to reach its manager from the master manager.
    for (const auto& page : qx::plot::editor::EditorPages()) {
        SCOPED_TRACE(page.ListBox);
        TiComponentEditorListBox* list = form->ListBox(page.Kind);
        ASSERT_NE(list, nullptr);
        // ASSERT here because item 0 is read next. This also needs every manager of the test plot
        // to hold at least one object.
        ASSERT_EQ(list->Items()->Count(), page.Manager(master)->Count());
        EXPECT_EQ(list->ItemIndex(), 0);
        EXPECT_EQ(list->Items()->Objects(0), page.Manager(master)->GetItem(0));
    }
    // The first X axis and the first channel are loaded into their pages when the editor opens.
    EXPECT_EQ(control<TEdit>("XAxisNameEdit").Text(), plot->XAxis(0).Name());
    EXPECT_EQ(control<TEdit>("ChannelNameEdit").Text(), plot->Channel(0).Name());
}

TEST_F(PlotEditorTest, EachPageEditsItsObjectAndThePlotRepaints)
{
    // One edit per row: the control to act on and how (typing input, clicking, or picking the next
    // entry), the object and property that should change, the expected property text, and whether
    // the picture should change.
    struct Row
    {
        const char* control;
        enum { Type, Click, Pick } action;
        const char* input;
        std::function<TPersistent&(TiXYPlot&)> object;
        const char* property;
        const char* expected;
        /// Whether the change shows in the plot's picture.
        bool shows = true;
    };
    // Selectors fetch the object from the plot at the time of the check. label picks label 1
    // because label 0 is the title, which TitleTextEdit edits.
    const auto xAxis = [](TiXYPlot& p) -> TPersistent& { return p.XAxis(0); };
    const auto yAxis = [](TiXYPlot& p) -> TPersistent& { return p.YAxis(0); };
    const auto channel = [](TiXYPlot& p) -> TPersistent& { return p.Channel(0); };
    const auto legend = [](TiXYPlot& p) -> TPersistent& { return p.Legend(0); };
    const auto toolbar = [](TiXYPlot& p) -> TPersistent& { return p.ToolBar(0); };
    const auto dataView = [](TiXYPlot& p) -> TPersistent& { return p.DataView(0); };
    const auto cursor = [](TiXYPlot& p) -> TPersistent& { return p.DataCursor(0); };
    const auto label = [](TiXYPlot& p) -> TPersistent& { return p.Label(1); };
    const auto limit = [](TiXYPlot& p) -> TPersistent& { return *p.MasterManager().LimitManager()->GetItem(0); };
    const auto table = [](TiXYPlot& p) -> TPersistent& { return p.Table(0); };
    const auto component = [](TiXYPlot& p) -> TPersistent& { return p; };
    const auto title = [](TiXYPlot& p) -> TPersistent& { return p.Label(0); };
    // The rows run in order on one editor, so each row starts from what the earlier rows left. A
    // Pick row expects the entry after the current one. The ZoomInOutFactor and GridLineMajorStyle
    // rows expect an unchanged picture.
    const Row rows[] = {
        {"OuterMarginLeftEdit", Row::Type, "20", component, "OuterMarginLeft", "20"},
        {"BackGroundGradientEnabledCheckBox", Row::Click, "", component, "BackGroundGradientEnabled", "True"},
        {"BackGroundGradientDirectionComboBox", Row::Pick, "", component, "BackGroundGradientDirection",
         "ifdBottomTop"},
        {"TitleTextEdit", Row::Type, "Response", title, "Caption", "\"Response\""},
        {"XAxisMinEdit", Row::Type, "-20", xAxis, "Min", "-20.0"},
        {"XAxisSpanEdit", Row::Type, "250", xAxis, "Span", "250.0"},
        {"XAxisTitleShowCheckBox", Row::Click, "", xAxis, "TitleShow", "True"},
        {"XAxisReverseScaleCheckBox", Row::Click, "", xAxis, "ReverseScale", "True"},
        {"XAxisLabelRotationComboBox", Row::Pick, "", xAxis, "LabelsRotation", "ira090"},
        {"YAxisMinorCountEdit", Row::Type, "4", yAxis, "MinorCount", "4"},
        {"YAxisGridLinesVisibleCheckBox", Row::Click, "", yAxis, "GridLinesVisible", "False"},
        {"ChannelTitleEdit", Row::Type, "Level", channel, "TitleText", "\"Level\""},
        {"ChannelTraceLineWidthEdit", Row::Type, "3", channel, "TraceLineWidth", "3"},
        {"ChannelMarkersVisible", Row::Click, "", channel, "MarkersVisible", "True"},
        {"ChannelTraceLineStyleComboBox", Row::Pick, "", channel, "TraceLineStyle", "iplsDash"},
        {"LegendShowYMaxCheckbox", Row::Click, "", legend, "ShowColumnYMax", "True"},
        {"LegendColumnSpacingEdit", Row::Type, "2.5", legend, "ColumnSpacing", "2.5"},
        {"ToolBarShowCopyButtonCheckBox", Row::Click, "", toolbar, "ShowCopyButton", "False"},
        {"ToolBarZoomInOutFactorEdit", Row::Type, "3", toolbar, "ZoomInOutFactor", "3.0", false},
        {"DataViewGridShow", Row::Click, "", dataView, "GridShow", "False"},
        {"DataViewGridLineMajorStyleComboBox", Row::Pick, "", dataView, "GridLineMajorStyle", "ipglsDash", false},
        {"DataCursorPointer1PositionEdit", Row::Type, "30", cursor, "Pointer1Position", "30.0"},
        {"DataCursorStyleComboBox", Row::Pick, "", cursor, "Style", "ipcsValueX"},
        {"LabelCaptionMemo", Row::Type, "Second", label, "Caption", "\"Second\""},
        {"LimitStyleComboBox", Row::Pick, "", limit, "Style", "iplsLineY"},
        {"LimitLine1PositionEdit", Row::Type, "40", limit, "Line1Position", "40.0"},
        {"LimitLineWidthEdit", Row::Type, "4", limit, "LineWidth", "4"},
        {"TableGridLinesShowCheckBox", Row::Click, "", table, "GridLinesShow", "False"},
        {"TableColumnSpacingEdit", Row::Type, "4", table, "ColumnSpacing", "4.0"},
        {"TableColumnTitlesVisibleCheckBox", Row::Click, "", table, "ColumnTitlesVisible", "False"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        // The label page edits whichever label is selected. Label 1 is selected before the Label
        // rows so LabelCaptionMemo writes to it and not to the title.
        if (std::string(row.control).starts_with("Label"))
            form->SelectObject(plot->Label(1));
        // Picture before the edit, compared with one taken after it.
        TBitmap before = qx::test::plotPicture(*plot);
        switch (row.action) {
        case Row::Type:
            type(row.control, row.input);
            break;
        case Row::Click:
            click(row.control);
            break;
        case Row::Pick:
            pickNext(row.control);
            break;
        }
        // The object is fetched through the row's selector after the edit.
        EXPECT_EQ(property(row.object(*plot), row.property), row.expected);
        TBitmap after = qx::test::plotPicture(*plot);
        // samePicture is true when nothing changed, so it must equal the negation of shows.
        EXPECT_EQ(samePicture(before, after), !row.shows) << "whether the plot changed";
    }
}

TEST_F(PlotEditorTest, EveryControlFitsItsPageAndShowsItsTextWhole)
{
    // The form's client area is pinned at 576 by 272. The containment checks below use each
    // parent's own size.
    EXPECT_EQ(form->ClientWidth(), 576);
    EXPECT_EQ(form->ClientHeight(), 272);
    const auto rectOf = [](const TControl& c) {
        return QRect(c.Left(), c.Top(), c.Width(), c.Height());
    };
    std::map<TWinControl*, std::vector<TControl*>> children;
    // Walks every component the form owns. Components that are not controls, have no parent or are
    // hidden are skipped.
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(form->Components(i));
        if (!c || !c->Parent() || !c->Visible())
            continue;
        SCOPED_TRACE(c->Name());
        TWinControl& parent = *c->Parent();
        // The control's rectangle, in its parent's coordinates, must lie inside the parent's
        // rectangle from (0, 0) to its width and height.
        EXPECT_TRUE(QRect(0, 0, parent.Width(), parent.Height()).contains(rectOf(*c)))
            << "inside " << parent.Name() << " " << parent.Width() << "x" << parent.Height() << ": " << c->Left()
            << "," << c->Top() << " " << c->Width() << "x" << c->Height();
        // Controls are grouped by parent, and only siblings are checked for overlap below.
        children[&parent].push_back(c);
        if (auto* box = dynamic_cast<TiCheckBox*>(c)) {
            // The check box's caption must end within its width, or the text would be cut.
            EXPECT_LE(box->CaptionRect().Right, box->Width()) << "the caption within the check box";
        }
        if (auto* combo = dynamic_cast<TComboBox*>(c)) {
            auto* widget = qobject_cast<QComboBox*>(combo->Widget());
            ASSERT_NE(widget, nullptr);
            // The style is asked for the edit field of a combo box of this control's size. Each
            // item's width in the widget's font must fit in that field.
            QStyleOptionComboBox option;
            option.initFrom(widget);
            option.rect = QRect(0, 0, combo->Width(), combo->Height());
            const int room = widget->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, widget)
                                 .width();
            for (int item = 0; item < combo->Items()->Count(); ++item)
                EXPECT_LE(widget->fontMetrics().horizontalAdvance(qx::toQt(combo->Items()->Get(item))), room)
                    << combo->Items()->Get(item);
        }
    }
    // Neither controls nor the texts of labels (sized to their text) overlap.
    for (const auto& [parent, list] : children)
        for (std::size_t a = 0; a < list.size(); ++a)
            for (std::size_t b = a + 1; b < list.size(); ++b)
                EXPECT_FALSE(rectOf(*list[a]).intersects(rectOf(*list[b])))
                    << list[a]->Name() << " and " << list[b]->Name() << " on " << parent->Name();
}

TEST_F(PlotEditorTest, ListsFollowObjectsAddedRenamedAndDeletedByThePlot)
{
    TiComponentEditorListBox& list = *form->ListBox(TiEditorKind::YAxis);
    ASSERT_EQ(list.Items()->Count(), 2);
    // An axis added through the plot, not the editor, still reaches the list: 2 items become 3 and
    // index 2, the new axis, is selected and loaded.
    plot->AddYAxis();
    ASSERT_EQ(list.Items()->Count(), 3);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(control<TEdit>("YAxisNameEdit").Text(), plot->YAxis(2).Name());

    // A rename shows in the list and in the channel page's axis choice that held the name.
    const std::string shown = control<TComboBox>("ChannelYAxisNameComboBox").Text();
    // Channel 0's Y axis choice holds Y axis 0's name, so renaming that axis must rewrite the
    // shown text.
    ASSERT_EQ(shown, plot->YAxis(0).Name());
    plot->YAxis(0).SetName("Gain");
    EXPECT_EQ(listText(list, 0), "Gain");
    EXPECT_EQ(control<TComboBox>("ChannelYAxisNameComboBox").Text(), "Gain");

    // Deleting axis 1 of 3 keeps the renamed axis first. The former axis 2 moves to index 1, which
    // the list's second item must now point to.
    plot->DeleteYAxis(1);
    ASSERT_EQ(list.Items()->Count(), 2);
    EXPECT_EQ(listText(list, 0), "Gain");
    EXPECT_EQ(list.Items()->Objects(1), &plot->YAxis(1));
}

TEST_F(PlotEditorTest, ListsFollowObjectsAddedRenamedAndRemovedInTheEditor)
{
    auto& master = plot->MasterManager();
    TiComponentEditorListBox& channels = *form->ListBox(TiEditorKind::Channel);
    // The editor's Add appends channel 1 and selects it, so the name typed next goes to channel 1.
    click("iChannelAddButton");
    ASSERT_EQ(master.ChannelManager()->Count(), 2);
    ASSERT_EQ(channels.Items()->Count(), 2);
    EXPECT_EQ(channels.ItemIndex(), 1);

    type("ChannelNameEdit", "Output");
    EXPECT_EQ(plot->Channel(1).Name(), "Output");
    EXPECT_EQ(listText(channels, 1), "Output");
    // The cursor's channel choice lists the new name.
    form->UpdateDataCursorEdit();
    // The cursor page was refreshed by the call above before its channel choice is searched for
    // the new name.
    EXPECT_GE(control<TComboBox>("DataCursorChannelNameComboBox").Items()->IndexOf("Output"), 0);

    // Removing the selected channel 1 leaves one channel, and the selection falls back to index 0.
    click("ChannelRemoveButton");
    EXPECT_EQ(master.ChannelManager()->Count(), 1);
    EXPECT_EQ(channels.Items()->Count(), 1);
    EXPECT_EQ(channels.ItemIndex(), 0);

    // Removing the selected Y axis selects the one before and drops it from the channel page.
    TiComponentEditorListBox& yAxes = *form->ListBox(TiEditorKind::YAxis);
    yAxes.SetItemIndex(1);
    // The index is set and the list's click handler is called directly, as a user's click would
    // call it, so the page holds axis 1 when Remove is clicked.
    form->YAxisListBoxClick(nullptr);
    // The name is read before the removal, while the axis still exists.
    const std::string removed = plot->YAxis(1).Name();
    click("YAxisRemoveButton");
    EXPECT_EQ(master.YAxisManager()->Count(), 1);
    EXPECT_EQ(yAxes.ItemIndex(), 0);
    EXPECT_EQ(control<TComboBox>("ChannelYAxisNameComboBox").Items()->IndexOf(removed), -1);
}

TEST_F(PlotEditorTest, TheTableListFollowsThePlotAndItsAddAndRemoveButtons)
{
    auto& master = plot->MasterManager();
    TiComponentEditorListBox& tables = *form->ListBox(TiEditorKind::Table);
    ASSERT_EQ(tables.Items()->Count(), 1);

    // Added by the plot: appended, selected and loaded.
    plot->AddTable();
    ASSERT_EQ(tables.Items()->Count(), 2);
    EXPECT_EQ(tables.ItemIndex(), 1);
    EXPECT_EQ(tables.Items()->Objects(1), &plot->Table(1));
    EXPECT_EQ(control<TEdit>("TableNameEdit").Text(), plot->Table(1).Name());

    // Renamed on the page: the list shows the new name at once.
    type("TableNameEdit", "Levels");
    // Typing the name and leaving the box renames the table and also rewrites the list's text.
    EXPECT_EQ(plot->Table(1).Name(), "Levels");
    EXPECT_EQ(listText(tables, 1), "Levels");

    // Added and removed in the editor.
    click("iTableAddButton");
    // Add appends a third table and selects it. Remove then deletes that selected table, and the
    // selection falls back to index 1, the renamed table, whose name the page shows again.
    ASSERT_EQ(master.TableManager()->Count(), 3);
    ASSERT_EQ(tables.Items()->Count(), 3);
    EXPECT_EQ(tables.ItemIndex(), 2);
    click("TableRemoveButton");
    EXPECT_EQ(master.TableManager()->Count(), 2);
    EXPECT_EQ(tables.Items()->Count(), 2);
    EXPECT_EQ(tables.ItemIndex(), 1);
    EXPECT_EQ(control<TEdit>("TableNameEdit").Text(), "Levels");

    // Deleted by the plot; without tables the page is disabled but Add.
    plot->DeleteTable(0);
    // Deleting table 0 leaves only the table named Levels, now at index 0. Removing it through the
    // page leaves the manager empty.
    ASSERT_EQ(tables.Items()->Count(), 1);
    EXPECT_EQ(listText(tables, 0), "Levels");
    click("TableRemoveButton");
    EXPECT_EQ(master.TableManager()->Count(), 0);
    EXPECT_FALSE(control<TEdit>("TableNameEdit").Enabled());
    EXPECT_FALSE(control<TButton>("TableRemoveButton").Enabled());
    EXPECT_TRUE(control<TButton>("iTableAddButton").Enabled());
}

TEST_F(PlotEditorTest, TheTablesLayoutPageMovesTheTableAndLeavesTheAxesAlone)
{
    // The axes' placement is saved so the test can show the stop percent is stored on the table
    // alone.
    const double xStart = plot->XAxis(0).StartPercent();
    const double yStop = plot->YAxis(0).StopPercent();
    type("TableStopPercentEdit", "60");
    EXPECT_DOUBLE_EQ(plot->Table(0).StopPercent(), 60);
    EXPECT_DOUBLE_EQ(plot->XAxis(0).StartPercent(), xStart);
    EXPECT_DOUBLE_EQ(plot->YAxis(0).StopPercent(), yStop);
}

TEST_F(PlotEditorTest, TheLayoutPopupOffersWhatSuitsTheObjectUnderThePointer)
{
    // The viewer's popup must be the form's LayoutPopupMenu, so the menu items read below belong
    // to the menu that opens.
    auto& viewer = control<TiPlotLayoutViewer>("iPlotLayoutViewer");
    ASSERT_EQ(viewer.PopupMenu(), &control<TPopupMenu>("LayoutPopupMenu"));
    // Expected enabled states of Delete and Visible for the object under the pointer. Edit is
    // expected enabled in every case.
    struct Case
    {
        const char* what;
        TiPlotLayoutObject* object;
        bool canDelete, canHide;
    };
    // The title cannot be deleted. The data view can be neither deleted nor hidden.
    const Case cases[] = {
        {"title", &plot->Label(0), false, true},
        {"second label", &plot->Label(1), true, true},
        {"X axis", &plot->XAxis(0), true, true},
        {"table", &plot->Table(0), true, true},
        {"data view", &plot->DataView(0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = layoutPointOver(c.object);
        ASSERT_NE(at, QPoint(-1, -1)) << "the object shows in the layout";
        QMenu* menu = layoutMenuAt(at);
        ASSERT_NE(menu, nullptr);
        // The form records the object that was under the right click.
        EXPECT_EQ(form->RightClickObject(), c.object);
        EXPECT_EQ(control<TMenuItem>("DeleteMenuItem").Enabled(), c.canDelete);
        EXPECT_EQ(control<TMenuItem>("VisibleMenuItem").Enabled(), c.canHide);
        EXPECT_TRUE(control<TMenuItem>("EditMenuItem").Enabled());
        // The menu is closed before the next case, so each case opens its own menu.
        menu->close();
        QApplication::processEvents();
    }

    // Edit on an X axis shows its page with the axis selected and loaded.
    QMenu* menu = layoutMenuAt(layoutPointOver(&plot->XAxis(0)));
    // The point is not checked again here; the loop above already found the X axis in the layout.
    ASSERT_NE(menu, nullptr);
    // trigger runs the Edit action as a click would, without placing the mouse on the entry.
    for (QAction* action : menu->actions())
        if (action->text() == "Edit")
            action->trigger();
    QApplication::processEvents();
    EXPECT_EQ(control<TPageControl>("PageControl").ActivePage(), &control<TTabSheet>("XAxesTabSheet"));
    EXPECT_EQ(form->SelectedObject(TiEditorKind::XAxis), &plot->XAxis(0));
    EXPECT_EQ(control<TEdit>("XAxisNameEdit").Text(), plot->XAxis(0).Name());
    // Closes any popup still open, so none outlives the test.
    if (QWidget* open = QApplication::activePopupWidget())
        open->close();
}

TEST(PlotEditorEvents, OpeningAndClosingTheEditorRaiseTheirEventsWithTheForm)
{
    auto plot = makeEditablePlot();
    std::vector<std::pair<std::string, TObject*>> raised;
    // Each handler records its name and its sender, so both the order and the sender can be
    // checked.
    plot->OnAfterOpenEditor = [&](TObject* Sender) { raised.emplace_back("open", Sender); };
    plot->OnAfterCloseEditor = [&](TObject* Sender) { raised.emplace_back("close", Sender); };
    plot->MasterManager().EditProperties();
    auto* form = dynamic_cast<TiPlotEditorForm*>(plot->MasterManager().EditorLink());
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    // Opening the editor raises exactly one event, open, with the editor form as sender.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], std::make_pair(std::string("open"), static_cast<TObject*>(form)));
    // Closing the form raises close with the same form, and the manager then holds no editor link.
    form->Close();
    QApplication::processEvents();
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], std::make_pair(std::string("close"), static_cast<TObject*>(form)));
    EXPECT_EQ(plot->MasterManager().EditorLink(), nullptr);
}

TEST_F(PlotEditorTest, WithoutChannelsThePageIsDisabledButAdd)
{
    // Removes the plot's one channel through the page.
    click("ChannelRemoveButton");
    ASSERT_EQ(plot->MasterManager().ChannelManager()->Count(), 0);
    EXPECT_FALSE(control<TEdit>("ChannelNameEdit").Enabled());
    // With no channel, the name box is empty and the Visible box is unchecked.
    EXPECT_EQ(control<TEdit>("ChannelNameEdit").Text(), "");
    EXPECT_FALSE(control<TButton>("ChannelRemoveButton").Enabled());
    EXPECT_FALSE(control<TiCheckBox>("ChannelVisibleCheckBox").Checked());
    EXPECT_TRUE(control<TButton>("iChannelAddButton").Enabled());
    // Add brings a channel back, and the page loads it and is enabled again.
    click("iChannelAddButton");
    EXPECT_TRUE(control<TEdit>("ChannelNameEdit").Enabled());
    EXPECT_EQ(control<TEdit>("ChannelNameEdit").Text(), plot->Channel(0).Name());
}

TEST_F(PlotEditorTest, TypedNumbersAreHeldWithinTheRangeOfTheirProperty)
{
    struct Row
    {
        const char* control;
        const char* typed;
        const char* property;
        const char* stored;
    };
    // Out-of-range numbers are stored as the nearest bound, and the box then shows the stored
    // value. For X axis precision, 1000 becomes 30 and -4 becomes 0. Y axis precision stops at 20.
    // Text that is not a number, abc, stores 0.
    const Row rows[] = {
        {"XAxisLabelPrecisionEdit", "1000", "LabelsPrecision", "30"},
        {"XAxisLabelPrecisionEdit", "-4", "LabelsPrecision", "0"},
        {"YAxisLabelPrecisionEdit", "25", "LabelsPrecision", "20"},
        {"XAxisMinorCountEdit", "-3", "MinorCount", "0"},
        {"XAxisMajorLengthEdit", "abc", "MajorLength", "0"},
        {"ChannelMarkersSizeEdit", "500", "MarkersSize", "100"},
        {"DataCursorPointerPenWidthEdit", "0", "PointerPenWidth", "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.control) + " " + row.typed);
        type(row.control, row.typed);
        // The object is chosen by the control name's prefix, and any other name means data cursor
        // 0. The casts give the conditional operators one common type, TPersistent&.
        TPersistent& object = std::string(row.control).starts_with("XAxis")   ? static_cast<TPersistent&>(plot->XAxis(0))
                              : std::string(row.control).starts_with("YAxis") ? plot->YAxis(0)
                              : std::string(row.control).starts_with("Channel")
                                  ? static_cast<TPersistent&>(plot->Channel(0))
                                  : plot->DataCursor(0);
        EXPECT_EQ(property(object, row.property), row.stored);
        // The box is rewritten with the stored value, so it shows the clamped number and not what
        // was typed.
        EXPECT_EQ(control<TEdit>(row.control).Text(), row.stored);
    }
}

TEST_F(PlotEditorTest, NoneAndAllShowTranslatedAndAreStoredAsTheirTokens)
{
    // Translations for the two tokens. UpdateAll reloads the pages so the choices show the
    // translated text.
    plot->AddTranslation("<None>", "<Keine>");
    plot->AddTranslation("<All>", "<Alle>");
    form->UpdateAll();
    auto& xName = control<TComboBox>("ChannelXAxisNameComboBox");
    // The translated <None> is the first entry of the channel's X axis choice.
    ASSERT_EQ(xName.Items()->Get(0), "<Keine>");
    reveal(xName);
    xName.Widget()->setFocus();
    // Up moves to the first entry. The channel stores the untranslated token while the box shows
    // the translation.
    QTest::keyClick(xName.Widget(), Qt::Key_Up);
    EXPECT_EQ(plot->Channel(0).XAxisName(), "<None>");
    EXPECT_EQ(xName.Text(), "<Keine>");

    auto& gridX = control<TComboBox>("DataViewGridXAxisNameComboBox");
    // The translated <All> is the last entry of the grid's axis choice. One Down is expected to
    // reach it, and the data view stores the token as a quoted string.
    ASSERT_EQ(gridX.Items()->Get(gridX.Items()->Count() - 1), "<Alle>");
    pickNext("DataViewGridXAxisNameComboBox");
    EXPECT_EQ(property(plot->DataView(0), "GridXAxisName"), "\"<All>\"");

    auto& cursorChannel = control<TComboBox>("DataCursorChannelNameComboBox");
    // In the cursor's channel choice, <All> comes first, so Up reaches it.
    ASSERT_EQ(cursorChannel.Items()->Get(0), "<Alle>");
    reveal(cursorChannel);
    cursorChannel.Widget()->setFocus();
    QTest::keyClick(cursorChannel.Widget(), Qt::Key_Up);
    EXPECT_EQ(property(plot->DataCursor(0), "ChannelName"), "\"<All>\"");
}

TEST_F(PlotEditorTest, TheTitleLabelStaysAndFollowsTheControlPage)
{
    // Label 0 is the title, and the page keeps its Remove button disabled. Label 1 can be removed.
    form->SelectObject(plot->Label(0));
    EXPECT_FALSE(control<TButton>("LabelRemoveButton").Enabled());
    form->SelectObject(plot->Label(1));
    EXPECT_TRUE(control<TButton>("LabelRemoveButton").Enabled());

    // The control page's title box and the label page's caption both edit label 0. Each shows what
    // the other wrote.
    type("TitleTextEdit", "Response");
    EXPECT_EQ(plot->Label(0).Caption(), "Response");
    form->SelectObject(plot->Label(0));
    EXPECT_EQ(control<TEdit>("LabelCaptionMemo").Text(), "Response");
    type("LabelCaptionMemo", "Curve");
    EXPECT_EQ(control<TEdit>("TitleTextEdit").Text(), "Curve");
}

TEST_F(PlotEditorTest, AColourPickedInTheDialogAndTheControlPageReachThePlot)
{
    // Colour dialogs are answered from colorAnswers and recorded in colorRequests. One request is
    // expected from one click.
    qx::ScriptedDialogService dialogs;
    dialogs.colorAnswers = {clLime};
    auto& picker = control<TiComponentEditorColorPicker>("ChannelColorPicker");
    reveal(picker);
    qx::test::clickThroughWindow(picker.Button());
    QApplication::processEvents();
    EXPECT_EQ(plot->Channel(0).Color(), clLime);
    EXPECT_EQ(dialogs.colorRequests.size(), 1u);
    // box and shown start with other values, so the checks see what OnGetData wrote: a colour box
    // in the channel's new colour.
    bool box = false;
    TColor shown = clRed;
    std::string text;
    form->ListBox(TiEditorKind::Channel)->OnGetData(0, box, shown, text);
    EXPECT_TRUE(box);
    EXPECT_EQ(shown, clLime);

    // The Control page writes the plot component; text that is no number reads as 0.
    type("UpdateFrameRateEdit", "abc");
    // abc stores 0.
    EXPECT_EQ(plot->UpdateFrameRate(), 0);
    // 250 is past the frame rate's range and is held at 100.
    type("UpdateFrameRateEdit", "250");
    EXPECT_EQ(plot->UpdateFrameRate(), 100);
    type("PrintDocumentNameEdit", "Report");
    EXPECT_EQ(property(*plot, "PrintDocumentName"), "\"Report\"");
}

TEST_F(PlotEditorTest, TheToolbarEditButtonAndAnObjectsEditEntryOpenTheEditor)
{
    auto& master = plot->MasterManager();
    // EditObject acts on the editor opened in SetUp and shows the X axis tab; the same form is
    // closed below.
    master.EditObject(&plot->XAxis(0));
    auto& pages = control<TPageControl>("PageControl");
    EXPECT_EQ(pages.ActivePage(), &control<TTabSheet>("XAxesTabSheet"));
    // Closing a stay-on-top editor frees it; the toolbar's button makes a new one.
    form->Close();
    QApplication::processEvents();
    EXPECT_EQ(master.EditorLink(), nullptr);
    // The toolbar's edit button opens a new editor after the old one was freed.
    plot->ToolBar(0).DoButtonClickEdit();
    EXPECT_NE(master.EditorLink(), nullptr);
}

} // namespace

namespace {

TEST(PlotEditorChannelKinds, TheYTPagesShowOnAYTPlotOnlyAndEditItsChannel)
{
    // Collects the captions of the channel tabs that are hidden. Without a ChannelPageControl the
    // list comes back empty.
    const auto hiddenTabs = [](TiPlotEditorForm& form) {
        std::vector<std::string> hidden;
        auto* pages = dynamic_cast<TPageControl*>(form.FindComponent("ChannelPageControl"));
        for (int i = 0; pages && i < pages->PageCount(); ++i)
            if (!pages->Pages(i)->TabVisible())
                hidden.push_back(pages->Pages(i)->Caption());
        return hidden;
    };
    auto xy = makeEditablePlot();
    xy->MasterManager().EditProperties();
    auto* xyForm = dynamic_cast<TiPlotEditorForm*>(xy->MasterManager().EditorLink());
    ASSERT_NE(xyForm, nullptr);
    // On an X-Y plot the Bar, High/Low, Fill and Digital channel tabs are hidden, and so is the
    // fast draw box.
    EXPECT_EQ(hiddenTabs(*xyForm), (std::vector<std::string>{"Bar", "High/Low", "Fill", "Digital"}));
    EXPECT_FALSE(dynamic_cast<TControl*>(xyForm->FindComponent("ChannelFastDrawCheckBox"))->Visible());

    // A plain TiPlot on the stack. It is expected to hold a channel from the start, which the fill
    // and bar width edits need.
    TiPlot yt(nullptr);
    yt.SetBounds(0, 0, 400, 260);
    yt.SetEditorFormStyle(ipfsStayOnTop);
    ASSERT_GT(yt.MasterManager().ChannelManager()->Count(), 0);
    yt.MasterManager().EditProperties();
    auto* form = dynamic_cast<TiPlotEditorForm*>(yt.MasterManager().EditorLink());
    ASSERT_NE(form, nullptr);
    // On this plot no channel tab is hidden.
    EXPECT_TRUE(hiddenTabs(*form).empty());
    auto& fill = *dynamic_cast<TiCheckBox*>(form->FindComponent("ChannelFillEnabledCheckBox"));
    auto& pages = *dynamic_cast<TPageControl*>(form->FindComponent("ChannelPageControl"));
    // The inner tab that holds the fill box and the outer Channels tab are both made active before
    // the click, as reveal does in the fixture.
    pages.SetActivePage(dynamic_cast<TTabSheet*>(fill.Parent()));
    dynamic_cast<TPageControl*>(form->FindComponent("PageControl"))
        ->SetActivePage(dynamic_cast<TTabSheet*>(form->FindComponent("ChannelsTabSheet")));
    QApplication::processEvents();
    TPersistent& channel = *yt.MasterManager().ChannelManager()->GetItem(0);
    // The fill flag is expected to flip, so the value before the click is read and whatever it was
    // is the reference.
    const bool before = qx::detail::asBool(qx::getProperty(channel, "FillEnabled"));
    // The click lands near the left edge at mid height, on the box, as the fixture's click does
    // for check boxes.
    qx::test::clickThroughWindow(fill.Widget(), QPoint(6, fill.Height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(qx::detail::asBool(qx::getProperty(channel, "FillEnabled")), !before);

    // The bar width's value converter: an interval of half a day becomes the channel's width.
    auto& picker =
        *dynamic_cast<TiComponentEditorValueConverterPicker*>(form->FindComponent("iComponentEditorValueConverterPicker1"));
    // The tab that holds the picker is made active before the picker is clicked.
    pages.SetActivePage(dynamic_cast<TTabSheet*>(picker.Parent()));
    QApplication::processEvents();
    // The dialog opens on the interval page. 12 is typed into the hours box, and Return accepts.
    const qx::test::ConverterOpened opened = qx::test::answerValueConverter(
        picker, true, [&] { qx::test::clickThroughWindow(picker); },
        [](TiValueConverterEditForm& converter) {
            qx::test::clickThroughWindow(*converter.HoursEdit);
            QWindow* window = converter.Widget()->window()->windowHandle();
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            qx::test::typeThroughWindow(*converter.HoursEdit, "12");
            QTest::keyClick(window, Qt::Key_Return);
        });
    EXPECT_TRUE(opened.shown);
    EXPECT_EQ(opened.page, 0) << "the interval page";
    // The stored width is the whole part of the value the dialog opened on, plus 0.5. An opened
    // value of 2 gives 2.5.
    EXPECT_DOUBLE_EQ(qx::detail::asFloat(qx::getProperty(channel, "BarWidth")), std::trunc(opened.value) + 0.5);
}

} // namespace

namespace {

TEST_F(PlotEditorTest, EveryNumberThatMayHoldATimeHasTheValueConverterAtItsRightEdge)
{
    // A picker, the edit it serves, and the converter page it should open on by default.
    struct Row
    {
        const char* picker;
        const char* edit;
        TiValueConverterPageType page;
    };
    std::vector<Row> rows = {
        {"iComponentEditorValueConverterPicker1", "ChannelBarWidthEdit", ivcptInterval},
        {"ChannelHighLowBarWidthPicker", "ChannelHighLowBarWidthEdit", ivcptInterval},
        {"ChannelHighLowOpenWidthPicker", "ChannelHighLowOpenWidthEdit", ivcptInterval},
        {"ChannelHighLowOpenHeightPicker", "ChannelHighLowOpenHeightEdit", ivcptInterval},
        {"ChannelHighLowCloseWidthPicker", "ChannelHighLowCloseWidthEdit", ivcptInterval},
        {"ChannelHighLowCloseHeightPicker", "ChannelHighLowCloseHeightEdit", ivcptInterval},
    };
    for (const char* a : {"XAxis", "YAxis"}) {
        // The rows hold only char pointers. A deque keeps earlier strings in place when more are
        // added, and static keeps them alive, so the pointers stay valid.
        static std::deque<std::string> names;
        // Builds and stores a name and returns its text. For example, a = "XAxis" with "MinEdit"
        // gives "XAxisMinEdit".
        const auto n = [&](const char* suffix) { return names.emplace_back(std::string(a) + suffix).c_str(); };
        // For the axes, only the Min picker opens the date-time page; the other four open the
        // interval page.
        rows.push_back({n("MinTimePicker"), n("MinEdit"), ivcptDateTime});
        rows.push_back({n("SpanTimePicker"), n("SpanEdit"), ivcptInterval});
        rows.push_back({n("DesiredStartTimePicker"), n("DesiredStartEdit"), ivcptInterval});
        rows.push_back({n("DesiredIncrementTimePicker"), n("DesiredIncrementEdit"), ivcptInterval});
        rows.push_back({n("CartesianChildRefValuePicker"), n("CartesianChildRefValueEdit"), ivcptInterval});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picker);
        auto& picker = control<TiComponentEditorValueConverterPicker>(row.picker);
        auto& edit = control<TiComponentEditorEdit>(row.edit);
        EXPECT_EQ(picker.Associate(), &edit);
        // The picker sits right at the edit's right edge, with the same top, height and parent.
        EXPECT_EQ(picker.Left(), edit.Left() + edit.Width());
        EXPECT_EQ(picker.Top(), edit.Top());
        EXPECT_EQ(picker.Height(), edit.Height());
        EXPECT_EQ(picker.Parent(), edit.Parent());
        EXPECT_EQ(picker.DefaultPage(), row.page);
        EXPECT_EQ(picker.Caption(), "...");
        EXPECT_EQ(picker.Hint(), "Date/Time Editor");
        // TranslationMethod must be set, which is tested through its bool conversion.
        EXPECT_TRUE(static_cast<bool>(picker.TranslationMethod));
    }
    // Without a selection a page's buttons are disabled with its boxes; Add enables them again.
    click("YAxisRemoveButton");
    click("YAxisRemoveButton");
    ASSERT_EQ(plot->MasterManager().YAxisManager()->Count(), 0);
    EXPECT_FALSE(control<TControl>("YAxisMinTimePicker").Enabled());
    EXPECT_FALSE(control<TControl>("YAxisSpanEdit").Enabled());
    // Only the emptied Y axis page is disabled; the X axis picker stays enabled.
    EXPECT_TRUE(control<TControl>("XAxisMinTimePicker").Enabled());
    click("YAxesAddButton");
    EXPECT_TRUE(control<TControl>("YAxisMinTimePicker").Enabled());
}

TEST_F(PlotEditorTest, TabRunsFromANumberToItsValueConverterButtonAndOn)
{
    // Expected focus order: a number, then its converter button, then the next number.
    const std::vector<const char*> order = {"XAxisMinEdit", "XAxisMinTimePicker", "XAxisSpanEdit",
                                            "XAxisSpanTimePicker", "XAxisDesiredStartEdit"};
    auto& first = control<TWinControl>(order.front());
    reveal(first);
    qx::test::clickThroughWindow(first);
    QApplication::processEvents();
    // Without focus on the first box, the Tab sequence would prove nothing.
    ASSERT_TRUE(first.Focused());
    QWindow* window = first.Widget()->window()->windowHandle();
    for (std::size_t i = 1; i < order.size(); ++i) {
        // Tab is sent to the window, so the window's focus chain decides where focus goes.
        QTest::keyClick(window, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(control<TWinControl>(order[i]).Focused()) << "Tab " << i << " to " << order[i];
    }
    // Shift+Tab from XAxisDesiredStartEdit goes back one step, to the span's picker.
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(control<TWinControl>("XAxisSpanTimePicker").Focused()) << "Shift+Tab goes back";
}

TEST_F(PlotEditorTest, TheValueConverterHandsItsNumberToTheBoxAndThePlotRepaints)
{
    // page is the converter page expected to show, and value reads the property back. ok chooses
    // OK or Cancel, and expected applies only after OK; after Cancel the value before is expected,
    // so the -1 is unused.
    struct Row
    {
        const char* picker;
        int page;
        std::function<double(TiXYPlot&)> value;
        const char* typed;
        bool ok;
        double expected;
    };
    // Min pickers open on page 1 and span pickers on page 0. The Y span row cancels, so its typed
    // 7 must not reach the axis.
    const Row rows[] = {
        {"XAxisMinTimePicker", 1, [](TiXYPlot& p) { return p.XAxis(0).Min(); }, "36526.5", true, 36526.5},
        {"XAxisSpanTimePicker", 0, [](TiXYPlot& p) { return p.XAxis(0).Span(); }, "250", true, 250},
        {"YAxisSpanTimePicker", 0, [](TiXYPlot& p) { return p.YAxis(0).Span(); }, "7", false, -1},
        {"YAxisMinTimePicker", 1, [](TiXYPlot& p) { return p.YAxis(0).Min(); }, "-50", true, -50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picker);
        const double before = row.value(*plot);
        TBitmap picture = qx::test::plotPicture(*plot);
        const qx::test::ConverterOpened opened = converse(row.picker, row.typed, row.ok);
        EXPECT_EQ(opened.page, row.page);
        // The dialog opens on the number the box holds, which equals the property before the edit.
        EXPECT_DOUBLE_EQ(opened.value, before) << "the converter opens on the box's number";
        const double expected = row.ok ? row.expected : before;
        EXPECT_DOUBLE_EQ(row.value(*plot), expected);
        TBitmap after = qx::test::plotPicture(*plot);
        // The plot's picture changes only when OK was clicked.
        EXPECT_EQ(samePicture(picture, after), !row.ok) << "whether the plot changed";
    }
}

TEST_F(PlotEditorTest, TheValueConverterIsTranslatedLikeTheEditor)
{
    // The dialog's caption goes through the plot's translations. Cancelling with nothing typed
    // leaves the axis unchanged.
    plot->AddTranslation("Value Converter", "Wertwandler");
    const qx::test::ConverterOpened opened = converse("XAxisSpanTimePicker", "", false);
    EXPECT_EQ(opened.caption, "Wertwandler");
}

TEST_F(PlotEditorTest, TheControlPagesFilesAndLogReachThePlot)
{
    // A temporary folder. The plot's default folders are set below it, and the editor is shown
    // again so it reads them.
    qx::test::TempDir dir;
    qx::ScriptedDialogService dialogs;
    const std::string folder = dir.path().string();
    plot->SetDefaultDataDirectory(folder + "/data");
    plot->SetDefaultAnnotationDirectory(folder + "/notes");
    plot->SetDefaultPropertyDirectory(folder + "/config");
    // The folders are taken from the plot each time the editor is shown.
    plot->MasterManager().EditProperties();
    QApplication::processEvents();
    // Queues a file dialog answer naming a file in the temporary folder. The answers are used in
    // order by the clicks that follow.
    const auto answer = [&](const std::string& name) {
        dialogs.fileAnswers.push_back(qx::FileDialogResult{{(dir / name).string()}, 1});
    };

    answer("points.dat");
    click("ControlDataSavePicker");
    // Saving asks for one file, starts in the data folder, and writes points.dat.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests.back().initialDir, folder + "/data");
    ASSERT_TRUE(std::filesystem::exists(dir / "points.dat"));
    // Loading clears every channel first, so the points are not doubled.
    answer("points.dat");
    click("ControlDataOpenPicker");
    EXPECT_EQ(dialogs.fileRequests.back().initialDir, folder + "/data");
    // Three points after loading, the ones set in makeEditablePlot.
    EXPECT_EQ(plot->Channel(0).Count(), 3);

    // One annotation is saved. A second one added afterwards is gone after the file is loaded,
    // which leaves one.
    plot->AddAnnotation();
    answer("notes.ano");
    click("ControlAnnotationSavePicker");
    EXPECT_EQ(dialogs.fileRequests.back().initialDir, folder + "/notes");
    plot->AddAnnotation();
    ASSERT_EQ(plot->AnnotationCount(), 2);
    answer("notes.ano");
    click("ControlAnnotationOpenPicker");
    EXPECT_EQ(plot->AnnotationCount(), 1);

    // A save into a folder that does not exist: the plot's error shows.
    std::vector<std::string> errors;
    // Errors are collected through the application's exception handler so the test can compare
    // their texts.
    Application->OnException = [&](TObject*, const std::exception& e) { errors.push_back(e.what()); };
    answer("gone/notes.ano");
    click("ControlAnnotationSavePicker");
    // The message names the full path, and the missing folder is not created.
    EXPECT_EQ(errors, std::vector<std::string>{"Error Saving Annotations - Cannot create file \"" +
                                               (dir / "gone/notes.ano").string() + "\""});
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));

    // Activate without a file name: the plot's error shows and nothing changes.
    errors.clear();
    click("ControlLogActivateButton");
    // The handler is cleared after the last error this test expects.
    Application->OnException = nullptr;
    EXPECT_EQ(errors, std::vector<std::string>{"Log File Name not Defined"});
    EXPECT_FALSE(plot->LoggingActive());
    EXPECT_TRUE(control<TButton>("ControlLogActivateButton").Enabled());

    // The log: a name picked with "...", then Activate and Deactivate.
    answer("run.log");
    // The picked name is shown in the box and stored on the plot. Activate is enabled, Deactivate
    // is not.
    click("ControlLogFileNamePicker");
    EXPECT_EQ(control<TEdit>("ControlLogFileNameEdit").Text(), (dir / "run.log").string());
    EXPECT_EQ(plot->LogFileName(), (dir / "run.log").string());
    EXPECT_TRUE(control<TButton>("ControlLogActivateButton").Enabled());
    EXPECT_FALSE(control<TButton>("ControlLogDeactivateButton").Enabled());
    // While logging, the name box and its picker are disabled, and only Deactivate is enabled.
    click("ControlLogActivateButton");
    EXPECT_TRUE(plot->LoggingActive());
    EXPECT_FALSE(control<TEdit>("ControlLogFileNameEdit").Enabled());
    EXPECT_FALSE(control<TControl>("ControlLogFileNamePicker").Enabled());
    EXPECT_FALSE(control<TButton>("ControlLogActivateButton").Enabled());
    EXPECT_TRUE(control<TButton>("ControlLogDeactivateButton").Enabled());
    click("ControlLogDeactivateButton");
    EXPECT_FALSE(plot->LoggingActive());
    EXPECT_TRUE(control<TEdit>("ControlLogFileNameEdit").Enabled());
    EXPECT_TRUE(control<TButton>("ControlLogActivateButton").Enabled());
    // After Deactivate the log file exists, and the name can be changed again.
    EXPECT_TRUE(std::filesystem::exists(dir / "run.log"));

    // A channel's log "..." proposes the file the channel logs to; cancelled, it changes nothing.
    type("ChannelLogFileNameEdit", (dir / "channel.log").string());
    EXPECT_EQ(plot->Channel(0).LogFileName(), (dir / "channel.log").string());
    // No answer is queued for this dialog. The request still records the channel's file as the
    // proposed name, and the channel keeps its log name.
    click("ChannelLogFileNamePicker");
    EXPECT_EQ(dialogs.fileRequests.back().fileName, (dir / "channel.log").string());
    EXPECT_EQ(plot->Channel(0).LogFileName(), (dir / "channel.log").string());
}

TEST_F(PlotEditorTest, TheAnnotationDefaultsOfTheControlPageGoToNewAnnotations)
{
    qx::ScriptedDialogService dialogs;
    // The two colour answers are used in order: yellow for the brush picker, clicked first, and
    // navy for the pen picker.
    dialogs.colorAnswers = {clYellow, clNavy};
    // Only the brush picker is revealed; the pen picker is clicked on the tab this shows.
    reveal(control<TControl>("AnnotationDefaultBrushColorPicker"));
    qx::test::clickThroughWindow(control<TiComponentEditorColorPicker>("AnnotationDefaultBrushColorPicker").Button());
    QApplication::processEvents();
    qx::test::clickThroughWindow(control<TiComponentEditorColorPicker>("AnnotationDefaultPenColorPicker").Button());
    QApplication::processEvents();
    pickNext("AnnotationDefaultBrushStyleComboBox");
    pickNext("AnnotationDefaultPenStyleComboBox");
    type("AnnotationDefaultPenWidthEdit", "3");
    pickNext("AnnotationDefaultReferenceComboBox");
    // A new annotation takes the defaults set through the page above.
    TiPlotAnnotation& note = plot->Annotation(plot->AddAnnotation());
    EXPECT_EQ(note.BrushColor(), clYellow);
    EXPECT_EQ(note.PenColor(), clNavy);
    EXPECT_EQ(note.BrushStyle(), bsClear);
    EXPECT_EQ(note.PenStyle(), psDash);
    EXPECT_EQ(note.PenWidth(), 3);
    EXPECT_EQ(note.Reference(), iprtChannel);
    // Typed past its range, the width is held at 100.
    type("AnnotationDefaultPenWidthEdit", "250");
    EXPECT_EQ(plot->AnnotationDefaultPenWidth(), 100);
}

TEST_F(PlotEditorTest, TheLayoutPopupsEntriesActOnThePlotAndTheLists)
{
    auto& master = plot->MasterManager();
    TiComponentEditorListBox& labels = *form->ListBox(TiEditorKind::Label);
    TiComponentEditorListBox& yAxes = *form->ListBox(TiEditorKind::YAxis);

    // Visible hides the second label and shows it again; its page follows.
    form->SelectObject(plot->Label(1));
    // Label 1 is selected so its page shows the Visible box that the checks read.
    TBitmap shown = qx::test::plotPicture(*plot);
    // Visible toggles: the first choice hides the label and changes the picture, and the second
    // shows it again.
    ASSERT_TRUE(chooseInLayoutPopup(&plot->Label(1), "Visible"));
    EXPECT_FALSE(plot->Label(1).Visible());
    EXPECT_FALSE(control<TiCheckBox>("LabelVisibleCheckBox").Checked());
    TBitmap hidden = qx::test::plotPicture(*plot);
    EXPECT_FALSE(samePicture(shown, hidden));
    ASSERT_TRUE(chooseInLayoutPopup(&plot->Label(1), "Visible"));
    EXPECT_TRUE(plot->Label(1).Visible());
    EXPECT_TRUE(control<TiCheckBox>("LabelVisibleCheckBox").Checked());

    // Delete: refused for the title, done for the second label, an axis and the table.
    EXPECT_FALSE(chooseInLayoutPopup(&plot->Label(0), "Delete"));
    // Delete on the title is disabled, so chooseInLayoutPopup returns false and the label count
    // stays 2.
    EXPECT_EQ(master.LabelManager()->Count(), 2);
    ASSERT_TRUE(chooseInLayoutPopup(&plot->Label(1), "Delete"));
    EXPECT_EQ(master.LabelManager()->Count(), 1);
    EXPECT_EQ(labels.Items()->Count(), 1);
    // After the delete, the form no longer holds a right-clicked object.
    EXPECT_EQ(form->RightClickObject(), nullptr);
    // The name is read before the delete, for the check against the channel page's axis choice.
    const std::string removed = plot->YAxis(1).Name();
    ASSERT_TRUE(chooseInLayoutPopup(&plot->YAxis(1), "Delete"));
    EXPECT_EQ(master.YAxisManager()->Count(), 1);
    EXPECT_EQ(yAxes.Items()->Count(), 1);
    EXPECT_EQ(control<TComboBox>("ChannelYAxisNameComboBox").Items()->IndexOf(removed), -1);
    // Deleting the one table leaves the manager and the table list empty.
    ASSERT_TRUE(chooseInLayoutPopup(&plot->Table(0), "Delete"));
    EXPECT_EQ(master.TableManager()->Count(), 0);
    EXPECT_EQ(form->ListBox(TiEditorKind::Table)->Items()->Count(), 0);

    // Add X-Axis, Add Y-Axis and Add Label, from over the data view.
    TiPlotLayoutObject* view = &plot->DataView(0);
    // The Add entries are chosen over the data view. Each new object is counted in its manager and
    // in its list.
    ASSERT_TRUE(chooseInLayoutPopup(view, "Add X-Axis"));
    EXPECT_EQ(master.XAxisManager()->Count(), 2);
    EXPECT_EQ(form->ListBox(TiEditorKind::XAxis)->Items()->Count(), 2);
    // The new X axis is also selected on its page.
    EXPECT_EQ(form->SelectedObject(TiEditorKind::XAxis), &plot->XAxis(1));
    ASSERT_TRUE(chooseInLayoutPopup(view, "Add Y-Axis"));
    EXPECT_EQ(master.YAxisManager()->Count(), 2);
    EXPECT_EQ(yAxes.Items()->Count(), 2);
    ASSERT_TRUE(chooseInLayoutPopup(view, "Add Label"));
    EXPECT_EQ(master.LabelManager()->Count(), 2);
    EXPECT_EQ(labels.Items()->Count(), 2);

    // XY-Axes Reverse toggles the plot's axes and shows checked the next time.
    TBitmap upright = qx::test::plotPicture(*plot);
    // XY-Axes Reverse toggles. Chosen once, it changes the picture and shows checked in the next
    // menu; chosen again, it is off.
    ASSERT_FALSE(master.XYAxesReverse());
    ASSERT_TRUE(chooseInLayoutPopup(view, "XY-Axes Reverse"));
    EXPECT_TRUE(master.XYAxesReverse());
    TBitmap reversed = qx::test::plotPicture(*plot);
    EXPECT_FALSE(samePicture(upright, reversed));
    // Opened only to read the entry's check mark, then closed.
    QMenu* menu = layoutMenuAt(layoutPointOver(view));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(control<TMenuItem>("XYAxesReverseMenuItem").Checked());
    menu->close();
    QApplication::processEvents();
    ASSERT_TRUE(chooseInLayoutPopup(view, "XY-Axes Reverse"));
    EXPECT_FALSE(master.XYAxesReverse());
}

TEST_F(PlotEditorTest, AnObjectTheLayoutViewerHoldsIsForgottenWhenThePlotDropsIt)
{
    auto& viewer = control<TiPlotLayoutViewer>("iPlotLayoutViewer");
    // Label 1 must show in the layout before it can be pressed.
    const QPoint at = layoutPointOver(&plot->Label(1));
    ASSERT_NE(at, QPoint(-1, -1));
    QWidget* top = viewer.Widget()->window();
    top->activateWindow();
    QApplication::processEvents();
    // A press without a release selects the label in the viewer and leaves the drag open.
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, viewer.Widget()->mapTo(top, at));
    QApplication::processEvents();
    ASSERT_EQ(viewer.SelectedObject(), &plot->Label(1));
    // The plot deletes the label while the viewer still has it selected; the viewer's selection
    // must drop to null.
    plot->DeleteLabel(1);
    EXPECT_EQ(viewer.SelectedObject(), nullptr);
    // The drag ends 20 pixels right and down from the press. With the object gone, the viewer ends
    // in no edit mode.
    QTest::mouseMove(top->windowHandle(), viewer.Widget()->mapTo(top, at + QPoint(20, 20)));
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, viewer.Widget()->mapTo(top, at + QPoint(20, 20)));
    QApplication::processEvents();
    EXPECT_EQ(viewer.EditMode(), ilemNone);
}

TEST_F(PlotEditorTest, TheTablesStartAndStopPercentPlaceItsPicture)
{
    TiPlotTable& table = plot->Table(0);
    // A grid colour nothing else of the plot has.
    constexpr TColor kGrid = 0x3080F0;
    // Set on the table in code, not through the page.
    table.SetGridLinesColor(kGrid);
    // The page writes all its values at each change: it shows the new colour first.
    form->UpdateTableEdit();
    const auto tableRows = [&](TBitmap& picture) {
        // Rows of the plot's picture that hold the table's grid colour inside its column band.
        const TRect r = table.DrawRect();
        std::vector<int> rows;
        // The column range is clamped to 0 and to the picture's width, so the scan stays inside
        // the bitmap. A row is counted once, at its first grid pixel.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, picture.Width()); ++x)
                if (picture.Canvas().Pixel(x, y) == kGrid) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    TBitmap full = qx::test::plotPicture(*plot);
    const std::vector<int> fullRows = tableRows(full);
    ASSERT_FALSE(fullRows.empty());
    // The draw rectangle at full stretch, kept for the comparisons below.
    const TRect fullRect = table.DrawRect();

    // A lower stop moves the one-row table down by the data view's share.
    type("TableStopPercentEdit", "70");
    // Stop at 70 percent.
    TBitmap lower = qx::test::plotPicture(*plot);
    const std::vector<int> lowerRows = tableRows(lower);
    ASSERT_FALSE(lowerRows.empty());
    // The table moves down by more than 20 pixels. Its grid rows move by exactly as much as its
    // top, and the row count is unchanged.
    EXPECT_GT(table.DrawRect().Top, fullRect.Top + 20);
    EXPECT_EQ(lowerRows.front() - fullRows.front(), table.DrawRect().Top - fullRect.Top);
    EXPECT_EQ(lowerRows.size(), fullRows.size());

    // A higher start shortens the stretch from below. The grid stands at the stretch's top,
    // so a row that still fits is drawn where it was...
    type("TableStartPercentEdit", "10");
    // Start at 10 percent.
    TBitmap shorter = qx::test::plotPicture(*plot);
    EXPECT_LT(table.DrawRect().Bottom, fullRect.Bottom - 10);
    // The grid rows are where they were before the start changed.
    EXPECT_EQ(tableRows(shorter), lowerRows);
    // ...and one that no longer fits is cut at its bottom.
    type("TableStartPercentEdit", "50");
    TBitmap cut = qx::test::plotPicture(*plot);
    const std::vector<int> cutRows = tableRows(cut);
    ASSERT_FALSE(cutRows.empty());
    // Cut: the first row stays in place, the last row is higher than before, and no grid row lies
    // below the draw rectangle's bottom.
    EXPECT_EQ(cutRows.front(), lowerRows.front());
    EXPECT_LT(cutRows.back(), lowerRows.back());
    EXPECT_LE(cutRows.back(), table.DrawRect().Bottom);
}

} // namespace
