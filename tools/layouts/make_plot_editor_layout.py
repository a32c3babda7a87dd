#!/usr/bin/env python3
"""Writes the layout of the plot library's run-time editor. Run it after changing
an arrangement and commit its output:

    tools/layouts/make_plot_editor_layout.py > resources/layouts/TIPLOTEDITORFORM.layout

Each object page is told as a list of sub-pages, each a list of items; the items
flow down columns of label and control (brk() starts a new column), a group box being
one block of rows, which may flow into columns of its own. A column's labels are as
wide as its longest caption, measured with the font's advance widths; a drop-down list
is as wide as its longest item. The script stops with an error naming every sub-page
that does not fit its page.
"""

import sys

sys.dont_write_bytecode = True  # leave no compiled copy of the writer in the source tree
from layout_writer import Obj, layout_text, literal, strings  # noqa: E402

FORM_W, FORM_H = 576, 272
# The object list of a page and its Add and Remove buttons below it.
LIST = (4, 8, 123, 201)
BUTTON_TOP = LIST[1] + LIST[3] + 4
# Rows of label and control, and the widths of the controls.
ROW, TOP, CTRL_H = 21, 6, 20
LABEL_GAP, COL_GAP = 8, 8
EDIT_W, NUM_W, VALUE_W, NAMES_W, COLOR_W, BUTTON_W = 100, 70, 90, 90, 60, 75
COMBO_MIN_W, COMBO_ARROW_W, CHECK_BOX_W, UPDOWN_W = 70, 30, 22, 15
# The object pages' own page control, right of the list.
OBJ_LEFT, OBJ_TOP = 134, 4
TAB_H = 24

# The classes of the kinds of control.
CLASSES = {
    "edit": "TiComponentEditorEdit", "combo": "TiComponentEditorComboBox",
    "check": "TiComponentEditorCheckBox", "radio": "TiComponentEditorRadioGroup",
    "list": "TiComponentEditorListBox", "pages": "TiComponentEditorPageControl",
    "button": "TiComponentEditorButton", "group": "TiComponentEditorGroupBox",
    "updown": "TiUpDown", "color": "TiComponentEditorColorPicker",
    "font": "TiComponentEditorFontPicker", "open": "TiComponentEditorOpenPicker",
    "save": "TiComponentEditorSavePicker", "label": "TLabel", "sheet": "TTabSheet",
    "value": "TiComponentEditorEdit", "converter": "TiComponentEditorValueConverterPicker",
}
# Item makers: each returns a tuple the flow places.
def edit(name, caption):
    return ("edit", name, caption, None)


def num(name, caption, lo=None, hi=None, step=None):
    """A number; with a range it has spin buttons."""
    return ("edit", name, caption, (lo, hi, step) if lo is not None else "number")


def value(name, caption, picker, page="ivcptInterval"):
    """A number with the value converter's "..." button docked at its right edge."""
    return ("value", name, caption, (picker, page))


def combo(name, caption, items, editable=False, drop=None):
    return ("combo", name, caption, (items, editable, drop))


def names(name, caption):
    return ("combo", name, caption, ([], False, None))


def check(name, caption):
    return ("check", name, caption, None)


def radio(name, caption, items, columns=1):
    return ("radio", name, caption, (items, columns))


def color(name, caption):
    return ("color", name, caption, None)


def font(name, caption="Font"):
    return ("font", name, caption, None)


def button(name, caption):
    return ("button", name, caption, None)


def group(caption, items, name=None, columns=1):
    return ("group", name, caption, items, columns)


def brk():
    """Starts a new column."""
    return ("break", None, None, None)


PEN = ["Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear", "Inside Frame"]
BRUSH = ["Solid", "Clear", "Horizontal", "Vertical", "FDiagonal", "BDiagonal", "Cross", "DiagCross"]
FORMATS = ["Value", "Exponent", "Prefix", "Date/Time", "Price 32nds", "Thousands"]
DATETIME = ["hh:nn:ss", "hh:nn:ss.zzz", "m/d hh:nn:ss", "d mmm h:nn:ss am/pm", "m/d/yy h:nn:ss am/pm",
            "m/d/yyyy h:nn:ss am/pm"]
PRECISION = ["Significant Digits", "Fixed Decimal Points"]


def control_page():
    return [
        ("General", [
            num("UpdateFrameRateEdit", "Update Frame Rate", 0, 100),
            check("AutoFrameRateCheckBox", "Auto Frame Rate"),
            combo("CopyToClipBoardFormatComboBox", "Clipboard Format", ["Meta File", "Bitmap", "JPEG"]),
            combo("FileColumnSeparatorComboBox", "File Column Separator", ["Tab", "Comma"]),
            check("ClipAnnotationsToAxesCheckBox", "Clip Annotations To Axes"),
            radio("BorderStyleRadioGroup", "Border Style", ["None", "Raised", "Lowered"]),
            group("Outer Margin", [num("OuterMarginLeftEdit", "Left", 0, 0), num("OuterMarginTopEdit", "Top", 0, 0),
                                   num("OuterMarginRightEdit", "Right", 0, 0),
                                   num("OuterMarginBottomEdit", "Bottom", 0, 0)]),
        ]),
        ("Title", [
            edit("TitleTextEdit", "Text"), num("TitleMarginEdit", "Margin"),
            check("TitleVisibleCheckBox", "Visible"), font("TitleFontPicker"),
        ]),
        ("Background", [
            color("BackGroundColorPicker", "Color"),
            group("Gradient", [
                check("BackGroundGradientEnabledCheckBox", "Enabled"),
                color("BackGroundGradientStartColorPicker", "Start Color"),
                color("BackGroundGradientStopColorPicker", "Stop Color"),
                combo("BackGroundGradientDirectionComboBox", "Direction",
                      ["Top/Bottom", "Bottom/Top", "Left/Right", "Right/Left", "Top Left/Bottom Right",
                       "Bottom Right/Top Left", "Bottom Left/Top Right", "Top Right/Bottom Left", "Rectangle Out",
                       "Rectangle In", "Circle Out", "Circle In"], drop=16),
            ]),
        ]),
        ("Print", [
            group("Margin", [num("PrintMarginLeftEdit", "Left"), num("PrintMarginTopEdit", "Top"),
                             num("PrintMarginRightEdit", "Right"), num("PrintMarginBottomEdit", "Bottom")]),
            radio("PrintOrientationRadioGroup", "Orientation", ["Portrait", "Landscape"]),
            check("PrintShowDialogCheckBox", "Show Dialog"),
            edit("PrintDocumentNameEdit", "Document Name"),
        ]),
        ("Hints", [
            check("HintsShowCheckBox", "Show"),
            num("HintsPauseEdit", "Pause", 0, 0), num("HintsHidePauseEdit", "Hide Pause", 0, 0),
            font("HintsFontPicker"),
        ]),
        ("File I/O", [
            group("Properties", [("open", "ControlPropertiesOpenPicker", "Load", None),
                                 ("save", "ControlPropertiesSavePicker", "Save", None)]),
            group("Data", [("save", "ControlDataSavePicker", "Save", None),
                           ("open", "ControlDataOpenPicker", "Load", None)]),
            group("Annotations", [("save", "ControlAnnotationSavePicker", "Save", None),
                                  ("open", "ControlAnnotationOpenPicker", "Load", None)]),
            group("Log", [edit("ControlLogFileNameEdit", "File Name"),
                          ("open", "ControlLogFileNamePicker", "...", None),
                          num("ControlLogBufferSizeEdit", "Buffer Size", 0, 0),
                          button("ControlLogActivateButton", "Activate"),
                          button("ControlLogDeactivateButton", "Deactivate")]),
        ]),
        ("Annotation Defaults", [
            font("AnnotationDefaultFontPicker"),
            group("Brush", [color("AnnotationDefaultBrushColorPicker", "Color"),
                            combo("AnnotationDefaultBrushStyleComboBox", "Style", BRUSH)]),
            group("Pen", [color("AnnotationDefaultPenColorPicker", "Color"),
                          combo("AnnotationDefaultPenStyleComboBox", "Style", PEN),
                          num("AnnotationDefaultPenWidthEdit", "Width", 0, 100)]),
            combo("AnnotationDefaultReferenceComboBox", "Reference",
                  ["DataView", "Channel", "X-Channel Y-DataView", "Y-Channel X-DataView "]),
            combo("AnnotationDefaultReferencePositionXComboBox", "Reference Position-X", ["DataView", "Channel", "Auto"]),
            combo("AnnotationDefaultReferencePositionYComboBox", "Reference Position-Y", ["DataView", "Channel", "Auto"]),
            combo("AnnotationDefaultReferenceSizeXComboBox", "Reference Size-X", ["DataView", "Channel", "Auto"]),
            combo("AnnotationDefaultReferenceSizeYComboBox", "Reference Size-Y", ["DataView", "Channel", "Auto"]),
        ]),
    ]


def channel_page():
    return [
        ("General", [
            edit("ChannelNameEdit", "Name"), edit("ChannelTitleEdit", "Title"), color("ChannelColorPicker", "Color"),
            names("ChannelXAxisNameComboBox", "X-Axis Name"),
            names("ChannelYAxisNameComboBox", "Y-Axis Name"),
            num("ChannelRingBufferSizeEdit", "Ring Buffer Size"),
            combo("ChannelDataStyleComboBox", "Data Style", ["Standard", "Compact", "Compact Interval", "Full Feature"]),
            num("ChannelLayerEdit", "Layer", 0, 0),
            combo("ChannelUserCanMoveDataPointsStyleComboBox", "Style", ["X and Y", "X Only", "Y Only"]),
            check("ChannelXAxisTrackingEnabled", "X-Axis Tracking Enabled"),
            check("ChannelYAxisTrackingEnabled", "Y-Axis Tracking Enabled"),
            check("ChannelVisibleCheckBox", "Visible"),
            check("ChannelVisibleInLegendCheckBox", "Visible in Legend"),
            check("ChannelPopupEnabledCheckBox", "Popup Enabled"),
            check("ChannelFastDrawCheckBox", "Fast Draw"),
            check("ChannelUserCanMoveDataPointsCheckBox", "User Can Move Data Points"),
            check("ChannelClipToAxesCheckBox", "Clip To Axes"),
        ]),
        ("Trace", [
            check("ChannelTraceVisibleCheckBox", "Visible"),
            combo("ChannelTraceLineStyleComboBox", "Line Style", PEN[:5]),
            num("ChannelTraceLineWidthEdit", "Line Width", 0, 100),
            combo("ChannelInterpolationStyleComboBox", "Interpolation Style",
                  ["Straight Line", "Cubic Spline", "Polynomial", "Rational", "Differential",
                   "Differential Terminated"]),
        ]),
        ("Marker", [
            check("ChannelMarkersVisible", "Visible"), check("ChannelMarkersAllowIndividual", "Allow Individual"),
            combo("ChannelMarkersStyleComboBox", "Style",
                  ["Circle", "Square", "Diamond", "Cross", "Plus", "Triangle Up", "Triangle Down", "Triangle Left",
                   "Triangle Right", "Vertical Line", "Horizontal Line", "Character"], drop=16),
            num("ChannelMarkersSizeEdit", "Size", 0, 100),
            num("ChannelMarkersTurnOffLimitEdit", "Turn Off Limit", 0, 20000, 100),
            font("ChannelMarkersFontPicker"),
            group("Pen", [combo("ChannelMarkersPenStyleComboBox", "Style", PEN[:6] + ["InsideFrame"]),
                          color("ChannelMarkersPenColorPicker", "Color"),
                          num("ChannelMarkersPenWidthEdit", "Width", 0, 100),
                          check("ChannelMarkersPenUseChannelColorCheckBox", "Use Channel Color")]),
            group("Brush", [combo("ChannelMarkersBrushStyleComboBox", "Style", BRUSH),
                            color("ChannelMarkersBrushColorPicker", "Color"),
                            check("ChannelMarkersBrushUseChannelColorCheckBox", "Use Channel Color")]),
        ]),
        ("Bar", [
            check("ChannelBarEnabledCheckBox", "Enabled"),
            num("ChannelBarReferenceEdit", "Reference"),
            value("ChannelBarWidthEdit", "Width", "iComponentEditorValueConverterPicker1"),
            group("Pen", [combo("ChannelBarPenStyleComboBox", "Style", PEN[:6] + ["InsideFrame"]),
                          color("ChannelBarPenColorPicker", "Color"),
                          num("ChannelBarPenWidthEdit", "Width", 0, 100),
                          check("ChannelBarPenUseChannelColorCheckBox", "Use Channel Color")]),
            group("Brush", [combo("ChannelBarBrushStyleComboBox", "Style", BRUSH),
                            color("ChannelBarBrushColorPicker", "Color"),
                            check("ChannelBarBrushUseChannelColorCheckBox", "Use Channel Color")]),
        ]),
        ("High/Low", [
            check("ChannelHighLowEnabledCheckBox", "Enabled"),
            combo("ChannelHighLowStyleComboBox", "Style", ["Open/Close", "Candlestick"]),
            group("Bar", [color("ChannelHighLowBarColorPicker", "Color"),
                          value("ChannelHighLowBarWidthEdit", "Width", "ChannelHighLowBarWidthPicker")]),
            ("pages", "iComponentEditorPageControl1", None, [
                ("Open/Close", [
                    group("Open", [check("ChannelHighLowOpenShowCheckBox", "Show"),
                                   color("ChannelHighLowOpenColorPicker", "Color"),
                                   value("ChannelHighLowOpenWidthEdit", "Width", "ChannelHighLowOpenWidthPicker"),
                                   value("ChannelHighLowOpenHeightEdit", "Height", "ChannelHighLowOpenHeightPicker")],
                          columns=2),
                    group("Close", [check("ChannelHighLowCloseShowCheckBox", "Show"),
                                    color("ChannelHighLowCloseColorPicker", "Color"),
                                    value("ChannelHighLowCloseWidthEdit", "Width", "ChannelHighLowCloseWidthPicker"),
                                    value("ChannelHighLowCloseHeightEdit", "Height", "ChannelHighLowCloseHeightPicker")],
                          columns=2),
                ]),
                ("Candlestick", [
                    color("ChannelHighLowShadowColorPicker", "Shadow Color"),
                    color("ChannelHighLowBullishColorPicker", "Bullish Color"),
                    color("ChannelHighLowBearishColorPicker", "Bearish Color"),
                ]),
            ]),
        ]),
        ("Fill", [
            check("ChannelFillEnabledCheckBox", "Enabled"), num("ChannelFillReferenceEdit", "Reference"),
            combo("ChannelFillStyleComboBox", "Style", BRUSH), color("ChannelFillColorPicker", "Color"),
            check("ChannelFillUseChannelColorCheckBox", "Use Channel Color"),
        ]),
        ("Digital", [
            check("ChannelDigitalEnabledCheckBox", "Enabled"),
            num("ChannelDigitalReferenceHighEdit", "Reference High"),
            num("ChannelDigitalReferenceLowEdit", "Reference Low"),
            combo("ChannelDigitalReferenceStyleComboBox", "Reference Style", ["Scale", "Percent"]),
        ]),
        ("File I/O", [
            group("Properties", [("open", "ChannelPropertiesOpenPicker", "Load", None),
                                 ("save", "ChannelPropertiesSavePicker", "Save", None)]),
            group("Data", [("open", "ChannelDataOpenPicker", "Load", None),
                           ("save", "ChannelDataSavePicker", "Save", None)]),
            group("Log", [edit("ChannelLogFileNameEdit", "File Name"),
                          ("open", "ChannelLogFileNamePicker", "...", None),
                          num("ChannelLogBufferSizeEdit", "Buffer Size", 0, 32767),
                          button("ChannelLogActivateButton", "Activate"),
                          button("ChannelLogDeactivateButton", "Deactivate")]),
        ]),
        ("Stats", [("stat", "ChannelStatsPointCountDisplay", "Point Count", None),
                   ("stat", "ChannelStatsPointCapacityDisplay", "Point Capacity", None),
                   ("stat", "ChannelStatsMemoryDisplay", "Memory Used", None),
                   ("stat", "ChannelStatsDataPointSizeDisplay", "Data Point Size", None),
                   ("stat", "ChannelStatsMaxDataPointsDisplay", "Max Data Points", None),
                   ("stat", "ChannelStatsXMinDisplay", "X-Min", None),
                   ("stat", "ChannelStatsXMaxDisplay", "X-Max", None),
                   ("stat", "ChannelStatsXMeanDisplay", "X-Mean", None),
                   ("stat", "ChannelStatsYMinDisplay", "Y-Min", None),
                   ("stat", "ChannelStatsYMaxDisplay", "Y-Max", None),
                   ("stat", "ChannelStatsYMeanDisplay", "Y-Mean", None),
                   button("ChannelStatsRefreshButton", "Refresh")]),
    ]


def axis_page(a, x_page):
    prec_hi = 1000 if x_page else 20
    other = "Y" if x_page else "X"
    return [
        ("General", [
            edit(a + "NameEdit", "Name"), value(a + "MinEdit", "Min", a + "MinTimePicker", "ivcptDateTime"),
            value(a + "SpanEdit", "Span", a + "SpanTimePicker"),
            value(a + "DesiredStartEdit", "Desired Start", a + "DesiredStartTimePicker"),
            value(a + "DesiredIncrementEdit", "Desired Increment", a + "DesiredIncrementTimePicker"),
            radio(a + "ScaleTypeRadioGroup", "Scale Type", ["Linear", "Log10"], 2),
            check(a + "VisibleCheckBox", "Visible"), check(a + "EnabledCheckBox", "Enabled"),
            check(a + "PopupEnabledCheckBox", "Popup Enabled"), check(a + "ReverseScaleCheckBox", "Reverse Scale"),
            check(a + "RestoreValuesOnResumeCheckBox", "Restore Values On Resume"),
            check(a + "MasterUIInputCheckBox", "Master UI Input"),
            check(a + "GridLinesVisibleCheckBox", "Grid Lines Visible"),
        ]),
        ("Title", [
            edit(a + "TitleTextEdit", "Text"), num(a + "TitleMarginEdit", "Margin"),
            check(a + "TitleShowCheckBox", "Show"), check(a + "TitleRotatedCheckBox", "Rotated"),
            font(a + "TitleFontPicker"),
        ]),
        ("Labels", [("pages", a + "LabelsPageControl", None, [
            ("(Default)", [
                check(a + "LabelVisibleCheckBox", "Visible"),
                combo(a + "LabelFormatStyleComboBox", "Format Style", FORMATS),
                combo(a + "DateTimeFormatComboBox", "Date Time Format", DATETIME, editable=True),
                combo(a + "LabelPrecisionStyleComboBox", "Precision Style", PRECISION),
                num(a + "LabelSeparationEdit", "Label Separation"),
                brk(),
                num(a + "LabelPrecisionEdit", "Precision", 0, prec_hi),
                num(a + "LabelMarginEdit", "Margin"), num(a + "LabelMinLengthEdit", "Min Length"),
                combo(a + "LabelRotationComboBox", "Rotation", ["0", "90", "180", "270"]),
                check(a + "LabelMinLengthAutoAdjustCheckBox", "Min Length Auto Adjust"),
                font(a + "LabelFontPicker"),
            ]),
            ("Cursor", [
                check(a + "CursorUseDefaultFormatCheckBox", "Use Default Format"),
                combo(a + "CursorFormatStyleComboBox", "Format Style", FORMATS),
                combo(a + "CursorDateTimeFormatComboBox", "Date Time Format", DATETIME, editable=True),
                combo(a + "CursorPrecisionStyleComboBox", "Precision Style", PRECISION),
                num(a + "CursorPrecisionEdit", "Precision", 0, 20),
                num(a + "CursorMinLengthEdit", "Min Length"),
                check(a + "CursorMinLengthAutoAdjustCheckBox", "Min Length Auto Adjust"),
                button(a + "CursorCopyDefaultButton", "Copy Default"),
            ]),
            ("Legend", [
                check(a + "LegendUseDefaultFormatCheckBox", "Use Default Format"),
                combo(a + "LegendFormatStyleComboBox", "Format Style", FORMATS),
                combo(a + "LegendDateTimeFormatComboBox", "Date Time Format", DATETIME, editable=True),
                combo(a + "LegendPrecisionStyleComboBox", "Precision Style", PRECISION),
                num(a + "LegendPrecisionEdit", "Precision", 0, prec_hi),
                num(a + "LegendMinLengthEdit", "Min Length"),
                check(a + "LegendMinLengthAutoAdjustCheckBox", "Min Length Auto Adjust"),
                button(a + "LegendCopyDefaultButton", "Copy Default"),
            ]),
        ])]),
        ("Tracking", [
            check(a + "TrackingEnabledCheckBox", "Enabled"),
            combo(a + "TrackingStyleComboBox", "Style",
                  ["Scale Min & Max", "Scale Max", "Scale Min", "Scroll Smooth", "Scroll Page", "Expand Collapse",
                   "Expand Collapse Fast", "Expand Min & Max"]),
            combo(a + "TrackingAlignFirstStyleComboBox", "Align First Style", ["Min", "Max", "Auto", "None"]),
            combo(a + "TrackingIncrementStyleComboBox", "Increment Style", ["Minimum", "Major", "Minor"]),
            num(a + "TrackingScrollCompressMaxEdit", "Scroll Compress Max"),
            num(a + "TrackingSpanMinimumEdit", "Span Minimum"),
            num(a + "TrackingMaxMarginEdit", "Max Margin"), num(a + "TrackingMinMarginEdit", "Min Margin"),
        ]),
        ("Cursor", [
            num(a + "CursorScalerEdit", "Scaler"),
            ("note", None, "Note: See %s-Axes/Labels/Cursor Page For Additional Settings" % ("X" if x_page else "Y"),
             None),
        ]),
        ("Scroll", [
            check(a + "ScrollMinMaxEnabledCheckBox", "Min/Max Enabled"),
            num(a + "ScrollMinEdit", "Min"), num(a + "ScrollMaxEdit", "Max"),
        ]),
        ("Scale", [
            num(a + "MajorLengthEdit", "Major Length", 0, 1000), num(a + "MinorLengthEdit", "Minor Length", 0, 1000),
            num(a + "MinorCountEdit", "Minor Count", 0, 100),
            num(a + "InnerMarginEdit", "Inner Margin", -1000, 1000),
            num(a + "OuterMarginEdit", "Outer Margin", -1000, 1000),
            color(a + "ScaleLinesColorPicker", "Lines Color"),
            num(a + "StartPercentEdit", "Start Percent"), num(a + "StopPercentEdit", "Stop Percent"),
            num(a + "StackingEndsMarginEdit", "Stacking Ends Margin"),
            names(a + "AlignRefAxisNameComboBox", "Align Ref Axis Name"),
            check(a + "ScaleLinesShowCheckBox", "Lines Show"),
            check(a + "ForceStackingCheckBox", "Force Stacking"),
        ]),
        ("Cartesian", [
            combo(a + "CartesianStyleComboBox", "Style", ["None", "Master", "Child"]),
            names(a + "CartesianChildRefAxisNameComboBox", "Child Ref Axis Name"),
            value(a + "CartesianChildRefValueEdit", "Child Ref Value", a + "CartesianChildRefValuePicker"),
            num(a + "LayerEdit", "Layer", 0, 0),
        ]),
    ]


def cursor_page():
    return [
        ("General", [
            edit("DataCursorNameEdit", "Name"),
            combo("DataCursorStyleComboBox", "Style",
                  ["Value XY", "Value X", "Value Y", "Delta X", "Delta Y", "Inverse Delta X"]),
            color("DataCursorColorPicker", "Color"),
            num("DataCursorPointer1PositionEdit", "Pointer 1 Position"),
            num("DataCursorPointer2PositionEdit", "Pointer 2 Position"),
            num("DataCursorPointerPenWidthEdit", "Pointer Pen Width", 1, 50),
            font("DataCursorFontPicker"),
            check("DataCursorUseChannelColorCheckBox", "Use Channel Color"),
            check("DataCursorPopupEnabledCheckBox", "Popup Enabled"),
            check("DataCursorSnapToDataPointCheckBox", "Snap To Data Point"),
        ]),
        ("Channel", [
            names("DataCursorChannelNameComboBox", "Name"),
            check("DataCursorChannelAllowAllCheckBox", "Allow All"),
            check("DataCursorChannelShowAllInLegendCheckBox", "Show All In Legend"),
        ]),
        ("Hint", [
            check("DataCursorHintShowCheckBox", "Show"), check("DataCursorHintHideOnReleaseCheckBox", "Hide On Release"),
            radio("DataCursorOrientationSideRadioGroup", "Orientation Side", ["Bottom-Right", "Top-Left"]),
            num("DataCursorHintPositionEdit", "Position"),
        ]),
    ]


def limit_page():
    return [("General", [
        edit("LimitNameEdit", "Name"),
        names("LimitXAxisNameComboBox", "X-Axis Name"), names("LimitYAxisNameComboBox", "Y-Axis Name"),
        combo("LimitStyleComboBox", "Style", ["Line X", "Line Y", "Band X", "Band Y", "Poly Band X", "Poly Band Y"]),
        num("LimitLine1PositionEdit", "Line 1 Position"), num("LimitLine2PositionEdit", "Line 2 Position"),
        color("LimitColorPicker", "Color"),
        combo("LimitLineStyleComboBox", "Line Style", PEN),
        num("LimitLineWidthEdit", "Line Width", 0, 100),
        combo("LimitFillStyleCombobox", "Fill Style", BRUSH),
        num("LimitLayerEdit", "Layer", 0, 0),
        check("LimitVisibleCheckBox", "Visible"), check("LimitUserCanMoveCheckBox", "User Can Move"),
        check("LimitPopUpEnabledCheckBox", "Popup Enabled"), check("LimitClipToAxesCheckBox", "Clip To Axes"),
    ])]


def label_page():
    return [("General", [
        edit("LabelNameEdit", "Name"), edit("LabelCaptionMemo", "Caption"),
        combo("LabelAlignmentComboBox", "Alignment", ["Center", "Left", "Right"]),
        num("LabelImageListIndexEdit", "Image List Index", -1, 2),
        num("LabelImageIndexEdit", "Image Index", -1, 255),
        font("LabelFontPicker"),
        check("LabelVisibleCheckBox", "Visible"),
        group("Margin", [num("LabelMarginLeftEdit", "Left"), num("LabelMarginTopEdit", "Top"),
                         num("LabelMarginRightEdit", "Right"), num("LabelMarginBottomEdit", "Bottom")]),
    ])]


def legend_page():
    def wrap(rc):
        p = "LegendWrap" + rc
        return group(rc, [num(p + "DesiredCountEdit", "Desired Count", 1, 1000),
                          check(p + "AutoCountEnabledCheckBox", "Auto Count Enabled"),
                          num(p + "AutoCountMaxEdit", "Auto Count Max", 1, 1000),
                          check(p + "SpacingAutoCheckBox", "Spacing Auto"),
                          num(p + "SpacingMinEdit", "Spacing Min")])
    return [
        ("General", [
            num("LegendColumnSpacingEdit", "Column Spacing"), font("LegendFontPicker"),
            group("Margin", [num("LegendLeftMarginEdit", "Left"), num("LegendTopMarginEdit", "Top"),
                             num("LegendRightMarginEdit", "Right"), num("LegendBottomMarginEdit", "Bottom")]),
            check("LegendVisibleCheckbox", "Visible"), check("LegendEnabledCheckbox", "Enabled"),
            check("LegendPopupEnabledCheckbox", "Popup Enabled"),
            group("Selected Item", [font("LegendSelectedItemFontPicker"),
                                    color("LegendSelectedItemColorPicker", "Background Color")]),
            group("Background", [check("LegendBackGroundTransparentCheckBox", "Transparent"),
                                 color("LegendBackgroundColorPicker", "Color")]),
            group("Channel Name", [num("LegendChannelNameMaxWidthEdit", "Max Width"),
                                   combo("LegendChannelNameColorStyleComboBox", "Color Style",
                                         ["Font", "ChannelColor", "XAxisFontColor ", "YAxisFontColor"])]),
            group("Line Column", [num("LegendLineColumnWidthEdit", "Width"),
                                  num("LegendLineColumnHeightEdit", "Height")]),
        ]),
        ("Columns", [
            group("Show", [check("LegendShowXAxisTitleCheckbox", "X-Axis Title"),
                           check("LegendShowYAxisTitleCheckbox", "Y-Axis Title"),
                           check("LegendShowMarkerCheckbox", "Marker"), check("LegendShowXValueCheckbox", "X-Value"),
                           check("LegendShowYValueCheckbox", "Y-Value"), check("LegendShowLineCheckbox", "Line"),
                           check("LegendShowYMaxCheckbox", "Y-Max"), check("LegendShowYMinCheckbox", "Y-Min"),
                           check("LegendShowYMeanCheckbox", "Y-Mean")], columns=3),
            group("Titles", [check("LegendColumnTitlesVisibleCheckbox", "Visible"),
                             font("LegendColumnTitlesFontPicker")]),
        ]),
        ("List", [("list", "LegendListBox", None, None), edit("LegendNameEdit", "Name")], False),
        ("Wrap", [wrap("Col"), wrap("Row")]),
    ]


def table_page():
    return [
        ("General", [
            edit("TableNameEdit", "Name"),
            check("TableVisibleCheckbox", "Visible"), check("TableEnabledCheckbox", "Enabled"),
            check("TablePopupEnabledCheckbox", "Popup Enabled"),
            group("Margin", [num("TableLeftMarginEdit", "Left"), num("TableTopMarginEdit", "Top"),
                             num("TableRightMarginEdit", "Right"), num("TableBottomMarginEdit", "Bottom")]),
            num("TableColumnSpacingEdit", "Column Spacing"), num("TableRowSpacingEdit", "Row Spacing"),
            num("TableRowsMaxEdit", "Rows Max"),
            group("Data", [font("TableDataFontPicker")]),
            group("Column Titles", [check("TableColumnTitlesVisibleCheckBox", "Visible"),
                                    font("TableColumnTitlesFontPicker")]),
        ]),
        ("Grid", [
            group("Background", [check("TableGridBackGroundTransparentCheckBox", "Transparent"),
                                 color("TableGridBackgroundColorPicker", "Color")]),
            group("Lines", [check("TableGridLinesShowCheckBox", "Show"),
                            color("TableGridLinesColorPicker", "Color")]),
        ]),
        ("Layout", [num("TableStartPercentEdit", "Start Percent"), num("TableStopPercentEdit", "Stop Percent")]),
    ]


def toolbar_page():
    return [("", [
        num("ToolBarZoomInOutFactorEdit", "Zoom In/Out Factor"),
        check("ToolBarVisibleCheckBox", "Visible"), check("ToolBarEnabledCheckBox", "Enabled"),
        check("ToolBarPopupEnabledCheckBox", "Popup Enabled"), check("ToolBarFlatButtonsCheckBox", "Flat Buttons"),
        check("ToolBarSmallButtonsCheckBox", "Small Buttons"), check("ToolBarFlatBorderCheckBox", "Flat Border"),
        group("Show Button", [check("ToolBarShowEditButtonCheckBox", "Edit"),
                              check("ToolBarShowCopyButtonCheckBox", "Copy"),
                              check("ToolBarShowSaveButtonCheckBox", "Save"),
                              check("ToolBarShowPrintButtonCheckBox", "Print"),
                              check("ToolBarShowResumeButtonCheckBox", "Resume"),
                              check("ToolBarShowPauseButtonCheckBox", "Pause"),
                              check("ToolBarShowAxesModeButtonsCheckBox", "Axes Mode"),
                              check("ToolBarShowZoomInOutButtonsCheckBox", "Zoom In/Out"),
                              check("ToolBarShowZoomBoxButtonCheckBox", "Zoom Box"),
                              check("ToolBarShowCursorButtonCheckBox", "Cursor"),
                              check("ToolBarShowSelectButtonCheckBox", "Select"),
                              check("ToolBarShowPreviewButtonCheckBox", "Preview")], columns=2),
        group("", [("list", "ToolBarListBox", None, None), edit("ToolBarNameEdit", "Name")],
              name="ToolBarListGroupBox"),
    ])]


def dataview_page():
    def custom(kind, show):
        p = "DataViewGridLine" + kind
        return (kind[0] + "-" + kind[1:] + "s", [
            check("DataViewGridLine" + show + "CheckBox", "Show"), check(p + "CustomCheckBox", "Custom"),
            group("Custom Properties", [color(p + "ColorColorPicker", "Color"),
                                        num(p + "WidthEdit", "Width", 0, 100),
                                        combo(p + "StyleComboBox", "Style", ["Solid", "Dash", "Dot"])]),
        ])
    return [
        ("General", [
            check("DataViewEnabledCheckBox", "Enabled"), check("DataViewPopupEnabledCheckBox", "Popup Enabled"),
            group("Background", [check("DataViewBackGroundTransparentCheckBox", "Transparent"),
                                 color("DataViewBackgroundColorPicker", "Color")]),
            group("Grid", [names("DataViewGridXAxisNameComboBox", "X-Axis Name"),
                           names("DataViewGridYAxisNameComboBox", "Y-Axis Name"),
                           check("DataViewGridShow", "Show")]),
            group("Axes Control", [check("DataViewAxesControlEnabledCheckBox", "Enabled"),
                                   check("DataViewAxesControlAllowInSelectModeCheckBox", "Allow In Select Mode"),
                                   combo("DataViewAxesControlWheelStyleComboBox", "Wheel Style",
                                         ["X-Axis", "Y-Axis", "Both", "None"]),
                                   combo("DataViewAxesControlMouseStyleComboBox", "Mouse Style",
                                         ["X-Axis", "Y-Axis", "Both", "None"])]),
        ]),
        ("Grid Lines", [
            color("DataViewGridLineColorPicker", "Color"),
            combo("DataViewGridLineMajorStyleComboBox", "Major Style", ["Solid", "Dash", "Dot"]),
            combo("DataViewGridLineMinorStyleComboBox", "Minor Style", ["Solid", "Dash", "Dot"]),
            num("DataViewLayerEdit", "Layer", 0, 0),
            group("Show", [check("DataViewGridLineShowLeft", "Left"), check("DataViewGridLineShowRight", "Right"),
                           check("DataViewGridLineShowTop", "Top"), check("DataViewGridLineShowBottom", "Bottom")]),
            ("pages", "DataViewGridLinesCustomPageControl", None, [
                custom("XMajor", "ShowXMajors"), custom("XMinor", "ShowXMinors"),
                custom("YMajor", "ShowYMajors"), custom("YMinor", "ShowYMinors")]),
        ]),
        ("List", [("list", "DataViewListBox", None, None), edit("DataViewNameEdit", "Name")], False),
    ]


# Object pages: tab caption, sheet, list, add and remove buttons, page control, sub-pages, handler.
OBJECT_PAGES = [
    ("Channels", "ChannelsTabSheet", "ChannelListBox", "iChannelAddButton", "ChannelRemoveButton",
     "ChannelPageControl", channel_page, "ChannelChange"),
    ("Cursors", "DataCursorTabSheet", "DataCursorListBox", "iDataCursorAddButton", "DataCursorRemoveButton",
     "DataCursorPageControl", cursor_page, "DataCursorChange"),
    ("Limits", "LimitTabSheet", "LimitListBox", "iLimitAddButton", "LimitRemoveButton",
     "LimitPageControl", limit_page, "LimitChange"),
    ("Labels", "LabelsTabSheet", "LabelListBox", "iLabelAddButton", "LabelRemoveButton",
     "LabelPageControl", label_page, "LabelChange"),
    ("X-Axes", "XAxesTabSheet", "XAxisListBox", "XAxesAddButton", "XAxisRemoveButton",
     "XAxisPageControl", lambda: axis_page("XAxis", True), "XAxisChange"),
    ("Y-Axes", "YAxesTabSheet", "YAxisListBox", "YAxesAddButton", "YAxisRemoveButton",
     "YAxisPageControl", lambda: axis_page("YAxis", False), "YAxisChange"),
    ("Legend", "LegendTabSheet", None, None, None, "LegendPageControl", legend_page, "LegendChange"),
    ("Tables", "TablesTabSheet", "TableListBox", "iTableAddButton", "TableRemoveButton",
     "TablePageControl", table_page, "TableChange"),
    ("ToolBar", "ToolBarTabSheet", None, None, None, None, toolbar_page, "ToolBarChange"),
    ("Data View", "DataViewTabSheet", None, None, None, "DataViewPageControl", dataview_page, "DataViewChange"),
]
# The layout viewer's popup menu: item and caption, in menu order.
LAYOUT_MENU = [("XYAxesReverseMenuItem", "XY-Axes Reverse"), ("LayoutMenuSeparator1", "-"),
               ("AddXAxisMenuItem", "Add X-Axis"), ("AddYAxisMenuItem", "Add Y-Axis"),
               ("AddLabelMenuItem", "Add Label"), ("LayoutMenuSeparator2", "-"),
               ("DeleteMenuItem", "Delete"), ("VisibleMenuItem", "Visible"), ("EditMenuItem", "Edit")]
ADD_HANDLERS = {"iLimitAddButton": "iLimitAddButtonClick", "iChannelAddButton": "iChannelAddButtonClick", "iDataCursorAddButton": "iDataCursorAddButtonClick",
                "iLabelAddButton": "iLabelAddButtonClick", "XAxesAddButton": "XAxesAddButtonClick",
                "YAxesAddButton": "YAxesAddButtonClick", "iTableAddButton": "iTableAddButtonClick"}
# Name combos and their drop-down handlers.
DROP_DOWNS = {
    "ChannelXAxisNameComboBox": "XAxisNameComboBoxDropDown", "XAxisAlignRefAxisNameComboBox": "XAxisNameComboBoxDropDown",
    "YAxisCartesianChildRefAxisNameComboBox": None,
    "ChannelYAxisNameComboBox": "YAxisNameComboBoxDropDown",
    "LimitXAxisNameComboBox": "XAxisNameComboBoxDropDown", "LimitYAxisNameComboBox": "YAxisNameComboBoxDropDown",
    "XAxisCartesianChildRefAxisNameComboBox": "YAxisNameComboBoxDropDown",
    "YAxisAlignRefAxisNameComboBox": "YAxisNameComboBoxDropDown",
    "DataViewGridXAxisNameComboBox": "DataViewGridXAxisNameComboBoxDropDown",
    "DataViewGridYAxisNameComboBox": "DataViewGridYAxisNameComboBoxDropDown",
    "DataCursorChannelNameComboBox": "DataCursorChannelNameComboBoxDropDown",
}

# Every file picker has a handler of its own name plus "Change".
# Filters and extensions of the file pickers.
CONFIG = ("Config (*.cfg)|*.cfg|All Files (*.*)|*.*", "cfg")
DATA = ("Data (*.dat)|*.dat|All Files (*.*)|*.*", "dat")
LOG = ("Log (*.log)|*.log|All Files (*.*)|*.*", "log")
PICKER_FILTERS = {
    "ControlPropertiesOpenPicker": CONFIG, "ControlPropertiesSavePicker": CONFIG,
    "ControlDataSavePicker": DATA, "ControlDataOpenPicker": ("Data (*.dat)|*.dat|Log (*.log)|*.log|All Files (*.*)|*.*", "dat"),
    "ControlAnnotationSavePicker": ("Annotations (*.ano)|*.ano|All Files (*.*)|*.*", "dat"),
    "ControlAnnotationOpenPicker": ("Annotations (*.ano)|*.ano|All Files (*.*)|*.*", "dat"),
    "ControlLogFileNamePicker": LOG, "ChannelPropertiesOpenPicker": CONFIG, "ChannelPropertiesSavePicker": CONFIG,
    "ChannelDataOpenPicker": DATA, "ChannelDataSavePicker": DATA, "ChannelLogFileNamePicker": LOG,
}

counter = [0]
# The sub-pages that do not fit, reported together.
problems = []


def fresh(prefix):
    counter[0] += 1
    return "%s%d" % (prefix, counter[0])


# Advance widths of the editor's font (a sans serif of Arial's metrics at 11 pixels), in
# thousandths of the height; other characters count as wide ones.
ADVANCE = dict(zip(" !\"#$%&'()*+,-./0123456789:;<=>?@", [278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584,
                                                          278, 333, 278, 278] + [556] * 10 + [278, 278, 584, 584, 584,
                                                                                             556, 1015]))
ADVANCE.update(zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ", [667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722,
                                                  778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611]))
ADVANCE.update(zip("abcdefghijklmnopqrstuvwxyz", [556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556,
                                                  556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500]))
ADVANCE.update({"[": 278, "]": 278, "_": 556, "~": 584, "\\": 278})
FONT_PX = 11


def text_w(text):
    """The text's width in pixels, rounded up."""
    return -(-sum(ADVANCE.get(c, 1000) for c in text) * FONT_PX // 1000)


LABELLED = ("edit", "value", "combo", "color")


def ctrl_w(item):
    """The width of a labelled item's control (with its spin or "..." button)."""
    kind, name, caption, extra = item
    if kind == "color":
        return COLOR_W
    if kind == "value":
        return VALUE_W
    if kind == "edit":
        return NUM_W if extra is not None else EDIT_W
    items = extra[0]
    if not items:
        return NAMES_W
    return max(COMBO_MIN_W, max(text_w(i) for i in items) + COMBO_ARROW_W)


def label_w(items):
    """The label column of a column of items: its longest caption and a gap."""
    widths = [text_w(i[2]) + LABEL_GAP for i in items if i[0] in LABELLED]
    widths += [text_w(i[2]) + 14 for i in items if i[0] == "stat"]
    return max(widths, default=0)


def group_columns(item):
    items, columns = item[3], item[4] if len(item) > 4 else 1
    per = -(-len(items) // columns)
    return [items[i:i + per] for i in range(0, len(items), per)]


def item_height(item):
    kind = item[0]
    if kind == "group":
        return max(sum(item_height(i) for i in col) for col in group_columns(item)) + 22
    if kind == "radio":
        items, columns = item[3]
        return 20 + 18 * -(-len(items) // columns) + 6
    if kind == "list":
        return 120
    return ROW


def radio_w(item):
    items, columns = item[3]
    return max(text_w(item[2]) + 16, columns * (max(text_w(i) for i in items) + 26)) + 8


def columns_w(columns):
    return sum(column_w(c) for c in columns) + COL_GAP * (len(columns) - 1)


def item_w(item, lw):
    kind = item[0]
    if kind in LABELLED:
        return lw + ctrl_w(item)
    if kind == "check":
        return text_w(item[2]) + CHECK_BOX_W
    if kind == "radio":
        return radio_w(item)
    if kind == "group":
        return columns_w(group_columns(item)) + 12
    if kind == "font":
        return BUTTON_W
    if kind in ("button", "open", "save"):
        return lw + BUTTON_W
    if kind == "stat":
        return lw + text_w("Click Refresh") + 20
    if kind == "note":
        return text_w(item[2])
    if kind == "list":
        return 124
    raise ValueError(kind)


def column_w(items):
    lw = label_w(items)
    return max(item_w(i, lw) for i in items)


def labels(items):
    """Labels of a caption each: (name, left, top, caption)."""
    return [Obj(name, "TLabel", Left=x, Top=y, Caption=literal(caption)) for name, x, y, caption in items]


def group_box(item, x, y, handler):
    kind, name, caption, extra = item[:4]
    box = Obj(name or fresh("GroupBox"), CLASSES["group"], Left=x, Top=y, Width=item_w(item, 0),
              Height=item_height(item), Caption=caption)
    if name:
        # A named group holds a list the page edits without showing it.
        box.props["Visible"] = False
    cx = 6
    for column in group_columns(item):
        clw = label_w(column)
        cy = 18
        for sub in column:
            box.extend(item_objects(sub, cx, cy, handler, clw))
            cy += item_height(sub)
        cx += column_w(column) + COL_GAP
    return box


def button_like(item, x, y, handler, lw):
    """A button, a file picker or the font picker."""
    kind, name, caption, extra = item
    b = Obj(name, CLASSES[kind], Left=x + (lw if kind != "font" else 0), Top=y, Width=BUTTON_W, Height=CTRL_H,
            Caption=caption)
    if kind == "font":
        b.props["OnChange"] = "=" + handler
    elif kind == "button":
        b.props["OnClick"] = "=%sClick" % name
    else:
        filt, ext = PICKER_FILTERS[name]
        b.props.update(Filter=filt, DefaultExt=ext)
        if kind == "open" and name == "ControlPropertiesOpenPicker":
            b.props["FileMustExist"] = True
        b.props["OnChange"] = "=%sChange" % name
    return b


def item_objects(item, x, y, handler, lw):
    """The objects of one item placed at x, y; lw is its column's label width."""
    kind, name, caption, extra = item[:4]
    if kind == "group":
        return [group_box(item, x, y, handler)]
    if kind == "note":
        return labels([(fresh("NoteLabel"), x, y + 3, caption)])
    if kind == "list":
        return [Obj(name, CLASSES["list"], Left=x, Top=y, Width=120, Height=112, OnClick="=%sClick" % name,
                    OnGetData="=%sGetData" % name)]
    if kind == "check":
        return [Obj(name, CLASSES["check"], Left=x, Top=y + 1, Width=item_w(item, lw), Height=19, Caption=caption,
                    OnClick="=" + handler)]
    if kind == "radio":
        items, columns = extra
        return [Obj(name, CLASSES["radio"], Left=x, Top=y, Width=radio_w(item), Height=item_height(item) - 4,
                    Caption=caption, Columns=columns, Items=strings(items), OnChange="=" + handler)]
    if kind == "stat":
        return labels([(name + "Label", x, y + 3, caption), (fresh("EqualsLabel"), x + lw - 10, y + 3, "="),
                       (name, x + lw, y + 3, "Click Refresh")])
    if kind in ("button", "open", "save", "font"):
        return [button_like(item, x, y, handler, lw)]
    return labelled_objects(item, x, y, handler, lw)


def labelled_objects(item, x, y, handler, lw):
    """A caption and its control, with the control's spin or "..." button."""
    kind, name, caption, extra = item
    width = ctrl_w(item)
    updown = kind == "edit" and isinstance(extra, tuple)
    if updown:
        width -= UPDOWN_W
    if kind == "value":
        width -= CTRL_H
    ctrl = Obj(name, CLASSES[kind], Left=x + lw, Top=y, Width=width, Height=CTRL_H)
    if kind in ("edit", "value"):
        ctrl.props["OnUpdate"] = "=" + handler
    elif kind == "combo":
        items, editable, drop = extra
        ctrl.props["Style"] = "=csDropDown" if editable else "=csDropDownList"
        if items:
            ctrl.props["Items"] = strings(items)
        if drop:
            ctrl.props["DropDownCount"] = drop
        ctrl.props["OnChange"] = "=" + handler
        if DROP_DOWNS.get(name):
            ctrl.props["OnDropDown"] = "=" + DROP_DOWNS[name]
    elif kind == "color":
        ctrl.props["OnChange"] = "=" + handler
    objects = labels([(name + "Label", x, y + 3, caption)]) + [ctrl]
    if kind == "value":
        picker, page = extra
        objects.append(Obj(picker, CLASSES["converter"], Left=x + lw + width, Top=y, Width=CTRL_H, Height=CTRL_H,
                           Caption="...", Hint="Date/Time Editor", ShowHint=True, DefaultPage="=" + page,
                           Associate="=" + name))
    if updown:
        lo, hi, step = extra
        spin = Obj(name[:-4] + "UpDown" if name.endswith("Edit") else name + "UpDown", CLASSES["updown"],
                   Left=x + lw + width, Top=y, Min=lo, Max=hi, Associate="=" + name)
        if step:
            spin.props["Increment"] = step
        objects.append(spin)
    return objects


def flow_columns(items, height, where):
    """Items into columns, top to bottom, a new column when the next item does not fit
    (or at a column break)."""
    columns, y = [[]], TOP
    for item in items:
        if item[0] == "break":
            columns.append([])
            y = TOP
            continue
        h = item_height(item)
        if y + h > height - 4 and columns[-1]:
            columns.append([])
            y = TOP
        if y + h > height - 2:
            problems.append("%s does not fit: a block %s of height %d in %d" % (where, item[1] or item[2], h, height))
        columns[-1].append(item)
        y += h
    return [c for c in columns if c]


def page_objects(items, width, height, where, handler):
    """The objects of a page: its items down columns; an inner page control takes the rest
    of the page, right of the columns."""
    placed = [i for i in items if i[0] != "pages" and not (i[0] == "group" and i[1])]
    objects = []
    for item in items:
        if item[0] == "group" and item[1]:
            objects += item_objects(item, 0, 0, handler, 0)
    x = 6
    for column in flow_columns(placed, height, where):
        lw, y = label_w(column), TOP
        for item in column:
            objects += item_objects(item, x, y, handler, lw)
            y += item_height(item)
        x += column_w(column) + COL_GAP
    if x - COL_GAP > width - 2:
        problems.append("%s does not fit: its columns take %d of %d" % (where, x - COL_GAP, width))
    for item in items:
        if item[0] == "pages":
            left = x if placed else 4
            objects.append(page_control(item[1], item[3], left, 4, width - left - 4, height - 8, handler))
    return objects


def page_control(name, pages, x, y, w, h, handler):
    control = Obj(name, CLASSES["pages"], Left=x, Top=y, Width=w, Height=h)
    for page in pages:
        caption, items = page[0], page[1]
        sheet = control.add(Obj(fresh(name + "Sheet"), CLASSES["sheet"], Caption=caption))
        if len(page) > 2 and not page[2]:
            sheet.props["TabVisible"] = False
        # The Title sub-page of the Control page writes the plot's first label.
        own = "TitleChange" if (name, caption) == ("ControlPageControl", "Title") else handler
        sheet.extend(page_objects(items, w - 8, h - TAB_H - 6, "%s/%s" % (name, caption), own))
    return control


def object_sheet(caption, sheet, lst, add, remove, pages, maker, handler, sheet_w, sheet_h):
    """A page of one kind of plot object: its list with the Add and Remove buttons, and its pages."""
    s = Obj(sheet, CLASSES["sheet"], Caption=caption)
    left = OBJ_LEFT if lst else 4
    if lst:
        lx, ly, lw, lh = LIST
        s.add(Obj(lst, CLASSES["list"], Left=lx, Top=ly, Width=lw, Height=lh, OnClick="=%sClick" % lst,
                  OnGetData="=%sGetData" % lst))
        for i, (b, cap, h) in enumerate([(add, "Add", ADD_HANDLERS[add]), (remove, "Remove", remove + "Click")]):
            s.add(Obj(b, CLASSES["button"], Left=lx + i * 64, Top=BUTTON_TOP, Width=59, Height=23, Caption=cap,
                      **({"Enabled": False} if i else {}), OnClick="=" + h))
    w, h = sheet_w - left - 4, sheet_h - 8
    if pages:
        s.add(page_control(pages, maker(), left, OBJ_TOP, w, h, handler))
    else:
        s.extend(page_objects(maker()[0][1], w, h, caption, handler))
    return s


def form():
    f = Obj("PlotEditorForm", "TiPlotEditorForm", ClientWidth=FORM_W, ClientHeight=FORM_H, Caption="Plot",
            BorderStyle="=bsDialog", Font__Name="MS Sans Serif", Font__Height=-11,
            OnClose="=iCustomEditorFormClose")
    # The layout viewer's menu comes first, so the viewer finds it by name.
    menu = f.add(Obj("LayoutPopupMenu", "TPopupMenu", OnPopup="=LayoutPopupMenuPopup"))
    for name, caption in LAYOUT_MENU:
        menu.add(Obj(name, "TMenuItem", Caption=caption, **({"OnClick": "=%sClick" % name} if caption != "-" else {})))
    pages = f.add(Obj("PageControl", CLASSES["pages"], Align="=alClient"))
    sheet_w, sheet_h = FORM_W - 8, FORM_H - TAB_H - 8
    general = pages.add(Obj("GeneralTabSheet", CLASSES["sheet"], Caption="Control"))
    general.add(page_control("ControlPageControl", control_page(), 4, 4, sheet_w - 8, sheet_h - 8, "GeneralChanged"))
    layout = pages.add(Obj("LayoutTabSheet", CLASSES["sheet"], Caption="Layout"))
    layout.add(Obj("iPlotLayoutViewer", "TiPlotLayoutViewer", Align="=alClient", PopupMenu="=LayoutPopupMenu",
                   OnMouseDown="=iPlotLayoutViewerMouseDown", OnChange="=iPlotLayoutViewerChange"))
    pages.extend(object_sheet(*page, sheet_w, sheet_h) for page in OBJECT_PAGES)
    return f


if __name__ == "__main__":
    text = layout_text(form(), "The plot editor: one page per kind of plot object, each with its list at the left.",
                       "Written by tools/layouts/make_plot_editor_layout.py; change that and run it again.")
    if problems:
        sys.exit("\n".join(problems))
    sys.stdout.write(text)
