#!/usr/bin/env python3
"""Writes resources/layouts/FMain.layout, the main window's layout.

The main window holds about three thousand controls, most of them one per
channel, placed on a regular grid at the design size 1125 x 727. Each
control is made once, with its whole look, place and handlers, by the
factory of its kind (group box, panel, label, button, toggle, fader, value
box, list, graph); each page's controls are made in reading order. Run it
after changing the arrangement and commit its output:

    tools/layouts/make_fmain_layout.py > resources/layouts/FMain.layout
"""

import sys

sys.dont_write_bytecode = True  # leave no compiled copy of the writer in the source tree
from layout_writer import BUTTON_FACES, SEE_THROUGH_BOX, Obj, fader_look, layout_text, strings  # noqa: E402

INPUTS = ["InA", "InB", "InC", "InD"]
OUTPUTS = ["Out%d" % n for n in range(1, 9)]
CHANNELS = INPUTS + OUTPUTS

# --- colours -------------------------------------------------------------------

FORM_COLOR = "=$00202020"
PAGE_COLOR = "=$00303030"
BOX_COLOR = "=$00404040"
GRAPH_COLOR = "=clBlack"
# The chosen radio of a graph's view and content choice reads yellow, the others silver.
CHOSEN_FONT = "=$0000FFFF"
OTHER_FONT = "=clSilver"
# Each channel's colour, as its curve is drawn: InA-InD, then Out1-Out8.
CHANNEL_COLORS = ["clPurple", "clOlive", "clTeal", "clMaroon", "clRed", "clLime", "clYellow", "clBlue", "clFuchsia",
                  "clAqua", "clSkyBlue", "clCream"]

# --- geometry --------------------------------------------------------------------

# The parameter boxes end just above the preset bar, which lies over the
# bottom of the main panel; the groups in them are GROUP_HEIGHT high at GROUP_TOP.
PARAM_HEIGHT = 290
GROUP_TOP = 2
GROUP_HEIGHT = 286
# A channel page's groups side by side: gain, EQ (band buttons, band faders
# and the grid) and filter; the EQ group is as wide as its grid needs.
EQ_LEFT = 116
GRID_LEFT = 192
SCROLL_BAR = 22
# The overlay boxes: a small caption, then the overlay buttons side by side
# (LED, spacing and caption take 44 pixels).
OVERLAY_FIRST, OVERLAY_PITCH = 40, 44
# The compressor and limiter groups of the eight outputs.
DYN_PITCH, DYN_WIDTH = 133, 131
# The gain and delay pages: a group per channel, the outputs' after a gap.
STRIP_PITCH = 88


def strip_left(k):
    return 4 + STRIP_PITCH * k + (10 if k >= 4 else 0)


# --- the frame -----------------------------------------------------------------

# Each menu: name, caption, shown, handler, items (the same without items).
MENU = [
    ("File", "File", True, None, [
        ("Open", "Open", True, "OpenClick"), ("Save", "Save", True, "SaveClick"), ("N1", "-", True, None),
        ("Upload", "Upload", True, "UploadClick"), ("Download", "Download", True, "DownloadClick"),
        ("N2", "-", False, None), ("FactoryDefault", "Factory Default", False, "FactoryDefaultClick"),
        ("N3", "-", True, None),
        ("Exit", "Exit", True, "ExitClick")]),
    ("Link", "Link", True, "LinkClick", []),
    ("Copy", "Copy", True, "CopyClick", []),
    ("Lock", "Lock", True, None, [("Unit", "Unit", True, "UnitClick"), ("InFir", "Input FIR", True, "InFirClick")]),
    ("LockMode", "Lock Mode", False, "LockModeClick", []),
    ("SettingID", "Setting ID", False, "SettingIDClick", []),
    ("NetworkSetup", "Setting ID/IP", True, "NetworkSetupClick", []),
    ("InSelect", "In Select", True, None, [("InAnalog", "Analog", True, "InAnalogClick"),
                                           ("InDigital", "AES/EBU", True, "InDigitalClick")]),
    ("OutSelect", "Out Select", True, None, [("OutAnalog", "Analog", True, "OutAnalogClick"),
                                             ("OutDigital", "AES/EBU", True, "OutDigitalClick")]),
    ("TestTone", "Test Tone", True, "TestToneClick", []),
    ("ChNameList", "Channel Name", True, "ChNameListClick", []),
    ("SourceSelect", "Source Select", True, "SourceSelectClick", []),
    ("LimitCalculate", "Limiter Calculate", True, "LimitCalculateClick", []),
    ("LanguageSel", "Language", False, None, [
        ("ChineseSimplified", "Simplified Chinese", True, "ChineseSimplifiedClick"),
        ("ChineseTraditional", "Troditional Chinese", False, None),
        ("English", "English", True, "EnglishClick")]),
    ("Help", "Help", True, None, [
        ("Rs232Code", "RS232 Code Table", True, "Rs232CodeClick"), ("N4", "-", False, None),
        ("MemoShow", "Memo Show", False, "MemoShowClick"), ("HidData", "HidData", False, "HidDataClick"),
        ("LockSetup", "Lock", False, "LockSetupClick")]),
    ("BlockDiagram", "Diagram", False, "BlockDiagramClick", []),
    ("Connect", "Connect", False, None, [("Connected", "Connect", True, "ConnectedClick"),
                                         ("N6", "-", False, None),
                                         ("ConnectHelp", "Connect Help", False, "ConnectHelpClick")]),
    ("About", "About", True, "AboutClick", []),
]
LANGUAGE_TAGS = {"ChineseSimplified": 0, "ChineseTraditional": 1, "English": 2}
# The radio items of the input and output selection and their groups; analog is checked.
SELECTION_GROUPS = {"InAnalog": 1, "InDigital": 1, "OutAnalog": 3, "OutDigital": 3}

# The page buttons after Gate: name, left, the page's tag.
PAGE_BUTTONS = [("Gain", 15, 14), ("Comp", 70, 12), ("Limit", 125, 17), ("Delay", 180, 13), ("Matrix", 235, 15)]

# The timers of the frame (start, link, levels, transfers) and, after the
# preset bar, the deferral timers of the editing: name and interval in ms.
FRAME_TIMERS = [("tmStartConnect", 300), ("tmProcessShow", 100), ("tmPts", 1000), ("tmComScan", 1),
                ("tmDisconnect", 300), ("tmLinkBroken", 300), ("tmInLevelDet", 300), ("tmMipsFlash", 300),
                ("tmPresetLoadCount", 10), ("tmUpload", 300), ("tmDownloadEnd", 1)]
# The band curves, the band drags, the crossover curves, the faders' change
# guard, the delay change guard, the compressor and limiter curves.
EDITING_TIMERS = [("tmEqCurve", 1), ("tmMouseEqCurve", 1), ("tmHpLpCurve", 1), ("tmSlider", 100),
                  ("tmDlyDown", 100), ("tmCompDisp", 1), ("tmLimitDisp", 1)]

# --- the channel pages ---------------------------------------------------------

# A graph's view choice and content choice: name, caption (and help context).
VIEW_RADIOS = [("rbShowGain", "Mag"), ("rbShowPhase", "Phase")]
CURVE_RADIOS = [("rbShowEq", "EQ", 2), ("rbShowFir", "FIR", 1), ("rbShowEqFir", "EQ+FIR", 0)]

# The band faders: role, caption, range, page size, start position, value box text.
BAND_FADERS = [("Freq", "Freq", 0, 300, 15, None, "19.7Hz"), ("Bw", "Q/BW", 0, 100, 5, None, "0.4"),
               ("Gain", "Gain", 0, 240, 3, 120, "+0.0dB")]

# The crossover sides: name, caption, cut-off position and value box text.
CUT_SIDES = [("LowCut", "HPF", 0, "19.7Hz"), ("HighCut", "LPF", 300, "20.16KHz")]
SLOPES = ["BW -6", "BL -6", "BW -12", "BL -12", "LR -12", "BW -18", "BL -18", "BW -24", "BL -24", "LR -24",
          "BW -30", "BL -30", "BW -36", "BL -36", "LR -36", "BW -42", "BL -42", "BW -48", "BL -48", "LR -48"]

# An output's FIR design.
MODES = ["       IIR", "       FIR", "  IIR + FIR"]
FIR_TYPES = ["BYPASS", "LOW PASS", "HIGH PASS", "BAND PASS"]
FIR_WINDOWS = ["  RECT  ", "BARTLETT", "HANNING ", "HAMMING ", "BLACKMAN", "  SINE  ", "  SINC  ", "NUTTALL ",
               " KAISER ", "BLACK-NU", " HARRIS "]
FIR_TAPS = [str(256 + 32 * k) for k in range(25)]
# The FIR cut-offs: side, caption, range, start position, value box text.
FIR_CUTS = [("LowCut", "HPF", 88, 299, 110, "250.0Hz"), ("HighCut", "LPF", 89, 300, 300, "20.16KHz")]

# --- the dynamics, gate and matrix pages ----------------------------------------

# The level scales beside the meters: names and captions, and their tops.
SCALE = ["Limit", "Clip", "+12", "+5", "+0", "-5", "-10", "-30", "-50"]
SCALE_NAMES = ["lbLimit", "lbClip", "lb12", "lb5", "lb0", "lbN5", "lbN15", "lbN30", "lbN60"]
GR = ["-1", "-2", "-3", "-5", "-10", "-15", "-20", "-30", "-50"]
GR_NAMES = ["lbGr1", "lbGr2", "lbGr3", "lbGr5", "lbGr10", "lbGr15", "lbGr20", "lbGr30", "lbGr50"]
GATE_SCALE = ["Clip", "+12", "+5", "+0", "-5", "-10", "-20", "-30", "-50"]
GATE_NAMES = ["lbClip", "lb12", "lb5", "lb0", "lbN5", "lbN15", "lbN20", "lbN30", "lbN60"]
SCALE_TOPS = [22, 45, 68, 91, 115, 138, 161, 184, 208]
PANEL_TOPS = [35, 58, 81, 105, 128, 151, 175, 198, 222]
GATE_TOPS = [36, 59, 82, 105, 129, 152, 175, 198, 222]

# The compressor's and limiter's faders side by side: field, range, value box text.
DYNAMICS_FADERS = [("Threshold", -180, 40, "+0.0dB"), ("Attack", 0, 9998, "1.0ms")]
# Their up-downs below: field, range, value box text.
DYNAMICS_STEPS = [("Ratio", 0, 15, "1:1.0"), ("Knee", 0, 12, "0dB")]
# The gate's faders: field, value box text, range (the start at the low end).
GATE_FADERS = [("Threshold", "-90.0dB", -180, 0), ("Attack", "1ms", 0, 998), ("Hold", "10ms", 9, 998),
               ("Release", "10ms", 9, 2999)]

# The block diagram's boxes: name, caption, handler; and their lefts.
IN_ITEMS = [("Gain", "GAIN", "lbMatrixFirInAClick"), ("Gate", "MUTE", "lbMatrixFirInAClick"),
            ("Deq", "PHASE", "lbMatrixDeqInAClick"), ("Peq", "PEQ", "lbMatrixFirInAClick"),
            ("Delay", "DELAY", "lbMatrixDelayInAClick"), ("Fir", "FIR", "lbMatrixFirInAClick")]
IN_LEFTS = [77, 134, 191, 248, 305, 362]
OUT_ITEMS = [("Xover", "XOVER", "lbMatrixFirInAClick"), ("Peq", "PEQ", "lbMatrixFirInAClick"),
             ("Gain", "GAIN", "lbMatrixFirInAClick"), ("Comp", "COMP", "lbMatrixCompOut1Click"),
             ("Phase", "LIMIT", "lbMatrixPhaseOut1Click"), ("Delay", "DELAY", "lbMatrixDelayInAClick"),
             ("Mute", "MUTE", "lbMatrixFirInAClick")]
OUT_LEFTS = [2, 61, 121, 180, 240, 298, 359]


def tag_of(s):
    return CHANNELS.index(s)


def is_output(s):
    return s.startswith("Out")


def suffix(s):
    """The channel's letter or number: "A" of InA, "2" of Out2."""
    return s[3:] if is_output(s) else s[2:]


# --- looks ---------------------------------------------------------------------

def power_look(channel):
    """An LED toggle: black and flat, olive LED off and yellow on, its caption in Tahoma 8
    point in the colour of its channel."""
    return dict(Color="=clBlack", BevelWidth=0, OutlineWidth=0, Palette__Low="=clOlive", Palette__High="=clYellow",
                ParentFont=False, Font__Name="Tahoma", Font__Height=-11,
                Font__Color="=" + CHANNEL_COLORS[channel])


def demo_font(which):
    return {which + "__Name": "Arial", which + "__Height": -11, which + "__Style": "=[]",
            which + "__Color": "=clActiveBorder"}


# A text button: black, one bevel ring, its caption in Arial 8 point grey, hovered or not.
DEMO_LOOK = dict(Color="=clBlack", BevelWidth=1, **demo_font("FontEnter"), **demo_font("FontLeave"))

# The value boxes are Tahoma 11 px, centred, framed in the highlight-text
# colour (see value_box); these looks change that in place. The cut-off boxes
# are on a pale yellow ground and rounder, the gate's rounder, the up-downs'
# boxes small; the EQ's hidden key box takes no tab stop.
CUT_OFF_BOX = dict(Color="=$00FFFFDF", Rounding=6)
ROUND_BOX = dict(Rounding=6)
UP_DOWN_BOX = dict(Font__Height=-9, Rounding=2)
KEY_BOX = dict(TabStop=False)

# The band grids: steppers hidden, grey-blue boxes, silver bypass buttons.
PEQ_GRID = dict(UpdownVisable=False, LabelColor="=clBackground", EditBackColor=14474460,
                BypassBackColor="=clSilver")

# The gain-reduction meters: nine red segments growing downwards on maroon.
GR_METER = dict(MeterType="=mtLED", Direction="=dirDown", Min=0, Max=9, Seg1Count=3, Seg2Count=3, Seg3Count=3,
                Seg1Color="=clRed", Seg2Color="=clRed", Seg3Color="=clRed", SegOffColor="=clMaroon", SegSpacing=0,
                BorderOuter="=fsNone", BorderColor="=clNavy", BrushStyle="=bsSolid")

SMALL = dict(Font__Height=-9)
BOLD = dict(Font__Style="=[fsBold]")

# The mouse handlers of every response graph, and of the block diagram's names.
GRAPH_MOUSE = dict(OnMouseDown="=fftDrawInAMouseDown", OnMouseMove="=fftDrawInAMouseMove",
                   OnMouseUp="=fftDrawInAMouseUp")
HAND = dict(OnMouseMove="=lbMatrixChNameInAMouseMove", OnMouseLeave="=lbMatrixChNameInAMouseLeave")


# --- the factories: one per kind of control --------------------------------------

def group_box(name, left, top, width, height, color=BOX_COLOR, transparent=True, **props):
    """A group box as a see-through container: no frame, no caption, its parent's
    background showing through. An opaque one (the preset bar) fills with its colour."""
    return Obj(name, "TRzGroupBox", Left=left, Top=top, Width=width, Height=height,
               **dict(SEE_THROUGH_BOX, Transparent=transparent), Color=color, **props)


def rz_panel(name, left, top, width, height):
    """A see-through panel of the frame, without border: the function bar, the main panel."""
    return Obj(name, "TRzPanel", Left=left, Top=top, Width=width, Height=height, Caption="",
               BorderOuter="=fsNone", Transparent=True, Color=FORM_COLOR)


def panel(name, left, top, width, height, color=GRAPH_COLOR):
    """A flat panel on a graph box: the delay lines, the level meters, a diagram row."""
    return Obj(name, "TPanel", Left=left, Top=top, Width=width, Height=height, BevelOuter="=bvNone", Caption="",
               Color=color)


def label(name, left, top, caption, width=None, height=16, **props):
    """White words on a see-through ground; with a width, of a fixed size."""
    p = dict(Left=left, Top=top, Caption=caption, Font__Color="=clWhite", Transparent=True)
    if width:
        p.update(AutoSize=False, Width=width, Height=height)
    return Obj(name, "TLabel", p, **props)


def button(name, left, top, width, height, caption, **props):
    """A bitmap button."""
    return Obj(name, "TRzBmpButton", dict(Left=left, Top=top, Width=width, Height=height, Caption=caption),
               **BUTTON_FACES, **props)


def toggle(name, left, top, width, height, caption, group, tag, handler, **props):
    """A bitmap button that stays down: its own group among its siblings, released by a
    second press. Its caption is black: written after the faces' white, it wins."""
    return button(name, left, top, width, height, caption, GroupIndex=group, AllowAllUp=True,
                  ButtonBorder="=bbButton", ParentFont=False, Font__Color="=clBlack", Tag=tag, **props,
                  OnClick="=" + handler)


def demo_button(name, left, top, caption, tag, handler):
    return Obj(name, "TVrDemoButton", Left=left, Top=top, Width=65, Height=17, Caption=caption, Tag=tag,
               **DEMO_LOOK, OnClick="=" + handler)


def power_button(name, left, top, width, height, caption, tag, handler):
    """An LED toggle in the colour of the channel of the tag."""
    return Obj(name, "TVrPowerButton", Left=left, Top=top, Width=width, Height=height, Caption=caption, Tag=tag,
               **power_look(tag), OnClick="=" + handler)


def speed_button(name, left, top, width, height, tag, handler):
    """The coefficient file's Open button."""
    return Obj(name, "TSpeedButton", Left=left, Top=top, Width=width, Height=height, Caption="Open...", Tag=tag,
               ParentFont=False, Font__Color="=clBlack", OnClick="=" + handler)


def fader(name, left, top, width, height, lo, hi, position=None, disabled_picture=False, **props):
    """A fader, upright when higher than wide; props follow the look (tag, page, handlers)."""
    upright = height > width
    p = dict(Left=left, Top=top, Width=width, Height=height, Min=lo, Max=hi)
    if upright:
        p["Orientation"] = "=trVertical"
    if position is not None:
        p["Position"] = position
    p.update(fader_look(upright, disabled_picture))
    return Obj(name, "TAdvTrackBar", p, **props)


def value_box(name, left, top, width, text, tag, look=None, height=24, read_only=None, **props):
    """A value box; a look changes its own properties in place (CUT_OFF_BOX, ...), props
    follow the tag (handlers, visibility)."""
    p = dict(Left=left, Top=top, Width=width, Height=height, Text=text, Rounding=4, BorderColor="=clHighlightText",
             Color="=clWhite", Alignment="=taCenter", AutoSelect=False, HideSelection=False, ParentFont=False,
             Font__Name="Tahoma", Font__Height=-11, Font__Color="=clBlack", ShowHint=True, TabStop=True)
    if not set(look or {}) <= set(p):
        raise ValueError("%s: a look changes only a value box's own properties" % name)
    p.update(look or {})
    if read_only is not None:
        p["ReadOnly"] = read_only
    return Obj(name, "TCurvyEdit", p, Tag=tag, **props)


def up_down(name, left, top, width, height, lo, hi, **props):
    return Obj(name, "TUpDown", Left=left, Top=top, Width=width, Height=height, Min=lo, Max=hi, **props)


def combo(name, left, top, width, items, index=0, **props):
    """A drop-down list to choose from."""
    return Obj(name, "TRzComboBox", Left=left, Top=top, Width=width, Style="=csDropDownList", Items=strings(items),
               ItemIndex=index, **props)


def radio(name, left, top, width, caption, chosen, tag, **props):
    """A radio of a graph's choices: yellow when chosen, silver else."""
    return Obj(name, "TRadioButton", Left=left, Top=top, Width=width, Caption=caption, Checked=chosen,
               Font__Color=CHOSEN_FONT if chosen else OTHER_FONT, Tag=tag, **props)


def level(name, left, top, width, height, segments=8):
    """A level bar of 8 segments (red, three yellow, four green) or an indicator of one."""
    counts = dict(FirstNum=1, SecondNum=3, ThirdNum=4) if segments == 8 else dict(FirstNum=1)
    # Unlit segments are dark shades of the lit red, yellow and green.
    counts.update(FirstColor="=$00000050", SecondColor="=$00005050", ThirdColor="=$00003000")
    return Obj(name, "LProgressBar", Left=left, Top=top, Width=width, Height=height, Max=segments, **counts)


def tahoma(font, color):
    return {font + "__Name": "Tahoma", font + "__Height": -11, font + "__Color": "=" + color}


def graph(name, left, top, width, height, tag, **props):
    """A response graph with fixed axes: 966..4096 on the frequency grid, -18..18 dB; it takes
    the mouse for the band drags."""
    p = dict(Left=left, Top=top, Width=width, Height=height, Color="=clBlack", ParentColor=False, Tag=tag,
             AxisColor=35840, GridColor=18432, XAutoScale=False, YAutoScale=False, XMin=966, XMax=4096,
             YMin=-18, YMax=18, YLabelScale=1, YLabelPrecision=5, VertTickLength=0, HorzTickLength=0,
             NumVertGrid=10, NumHorzGrid=11, ShowXTitle=False, ShowYTitle=False, ShowPlotTitle=False,
             XTitle="Frequency ", YTitle="dB", YLabel="dB", PlotTitle="Frequency Response", FFTNuimber="=n4096")
    for font, color in (("PlotTitleFont", "clLime"), ("AxisTitleFont", "clLime"),
                        ("AxisLabelFont", "clActiveBorder"), ("MouseCoordFont", "clLime")):
        p.update(tahoma(font, color))
    p.update(props)
    return Obj(name, "LMyFFTDrawHpLp6dB", p, **GRAPH_MOUSE)


def timer(name, interval):
    """A timer, stopped; its handler is its name and "Timer"."""
    return Obj(name, "TTimer", Enabled=False, Interval=interval, OnTimer="=%sTimer" % name)


def transfer_plot(name, width):
    """An X-Y plot of a dynamics transfer curve: input level across, output level up, both
    -100 to +20 dB on a grid; channel 0 the curve, channel 1 the threshold marker; toolbar,
    legend, data cursor and title stored but hidden."""
    def axis(axis_name, increment, **props):
        # Labels and grid lines only: no scale line or tick marks, no popup, no focus.
        a = dict(Name=axis_name, Min=-100.0, Span=120.0, DesiredStart=20.0, DesiredIncrement=float(increment),
                 LabelsPrecision=2, LabelsFont__Color="=clYellow", GridLinesVisible=True, Enabled=False,
                 PopupEnabled=False, CanFocus=False, ScaleLinesShow=False, TrackingEnabled=False, Title=axis_name)
        a.update(props)
        return a

    def channel(channel_name, **props):
        c = dict(Name=channel_name, TitleText=channel_name, XAxisName="X-Axis 1", YAxisName="Y-Axis 1",
                 MarkersTurnOffLimit=0, DataStyle="=ipdsStandard", OPCComputerName="Local",
                 MarkersFont__Height=-11, MarkersFont__Color="=clWhite", MarkersFont__Style="=[fsBold]")
        c.update(props)
        return c

    return Obj(name, "TiXYPlot", Left=10, Top=26, Width=width, Height=230,
               UserCanEditObjects=False, TitleVisible=False, BorderStyle="=ibsNone", DataViewZHorz=1,
               DataViewZVert=1, PrintMarginLeft=1.0, PrintMarginTop=1.0, PrintMarginRight=1.0,
               PrintMarginBottom=1.0,
               ToolBarManager=[dict(Name="Toolbar 1", Visible=False, ZOrder=3, Horizontal=True)],
               LegendManager=[dict(Name="Legend 1", Visible=False, ZOrder=2)],
               XAxisManager=[axis("X-Axis 1", 20, MajorLength=9, MinorLength=13, MinorCount=4,
                                  StackingEndsMargin=1.0, LabelSeparation=0.0)],
               YAxisManager=[axis("Y-Axis 1", 10, MinorLength=8, StackingEndsMargin=0.5)],
               ChannelManager=[
                   channel("Channel 1", Color="=clWhite", TraceLineWidth=2, MarkersFont__Name="MS Sans Serif"),
                   channel("Channel 2", Color=8421631, TraceLineStyle="=iplsDot", TraceLineWidth=5,
                           MarkersAllowIndividual=True, MarkersVisible=True, MarkersSize=5, MarkersPenWidth=3,
                           MarkersFont__Name="Tahoma")],
               DataViewManager=[dict(Name="Data View 1", GridXAxisName="X-Axis 1", GridYAxisName="Y-Axis 1",
                                     AxesControlEnabled=False)],
               DataCursorManager=[dict(Name="Cursor 1", ChannelName="Channel 1", Visible=False)],
               LabelManager=[dict(Name="Title", Caption="Untitled", Visible=False, ZOrder=2, Horizontal=True,
                                  MarginBottom=0.0, Font__Name="Arial", Font__Height=-19,
                                  Font__Color="=clWhite", Font__Style="=[fsBold]")])


# --- the frame -----------------------------------------------------------------

def menu_item(name, caption, shown, handler):
    p = dict(Caption=caption)
    if not shown:
        p["Visible"] = False
    if handler:
        p["OnClick"] = "=" + handler
    if name in LANGUAGE_TAGS:
        p.update(Tag=LANGUAGE_TAGS[name], RadioItem=True, GroupIndex=2)
    if name in ("InAnalog", "OutAnalog"):
        p["Checked"] = True
    if name in SELECTION_GROUPS:
        p.update(RadioItem=True, GroupIndex=SELECTION_GROUPS[name])
    return Obj(name, "TMenuItem", p)


def main_menu():
    m = Obj("MainMenu", "TMainMenu")
    for name, caption, shown, handler, items in MENU:
        top = m.add(menu_item(name, caption, shown, handler))
        top.extend(menu_item(*item) for item in items)
    return m


def splash_text(which, x, y):
    """A text of the splash at x, y, white."""
    return {which + "__Location": "=ilCustom", which + "__PosX": x, which + "__PosY": y,
            which + "__HatchStyle": "=HatchStyleDivot", which + "__ColorStart": "=clWhite",
            which + "__ColorEnd": "=clWhite"}


def splash_screen():
    """The start-up splash: shown once the layout is read, closed when the window first shows."""
    return Obj("asScreen", "TAdvSmoothSplashScreen", DisplayStyle="=dsNormal", Width=600, Height=360,
               TimeOut=100, Fill__Color="=$00333333", Fill__ColorTo="=$00000000", Fill__BorderColor="=clNone",
               Fill__BorderWidth=0, Fill__Rounding=0, Fill__RoundingType="=rtNone",
               Fill__ShadowColor="=clNone", Fill__ShadowOffset=0, Fill__PicturePosition="=ppBottomCenter",
               Items=[dict(Picture="splash-logo.png", PosX=225, PosY=50)],
               ListItems=[dict(HTMLText='<FONT size="18" color="clWhite">Loading Program....</FONT><br>')],
               ListItemsSettings__Rect__Left=200, ListItemsSettings__Rect__Top=280,
               ListItemsSettings__Rect__Width=500, ListItemsSettings__Rect__Height=250,
               ListItemsSettings__HTMLFont__Name="Tahoma", ListItemsSettings__HTMLFont__Height=-11,
               ListItemsSettings__HTMLFont__Color="=clWindowText",
               BasicProgramInfo__ProgramName__Text="QX-73B DSP Processor",
               BasicProgramInfo__ProgramName__Font__Name="Tahoma",
               BasicProgramInfo__ProgramName__Font__Height=-27,
               BasicProgramInfo__ProgramName__Font__Style="=[fsBold]",
               BasicProgramInfo__ProgramName__Font__Color="=clWhite",
               **splash_text("BasicProgramInfo__ProgramName", 170, 240),
               BasicProgramInfo__ProgramVersion__Font__Name="Tahoma",
               BasicProgramInfo__ProgramVersion__Font__Height=-19,
               **splash_text("BasicProgramInfo__ProgramVersion", 485, 140),
               BasicProgramInfo__CopyRightFont__Name="MS Sans Serif",
               BasicProgramInfo__CopyRightFont__Height=-11,
               BasicProgramInfo__CopyRightFont__Color="=$000262C1",
               BasicProgramInfo__CopyRightLocation="=ilCustom",
               BasicProgramInfo__CopyRightPosX=340, BasicProgramInfo__CopyRightPosY=340,
               ProgressBar__Left=160, ProgressBar__Top=220, ProgressBar__Height=12, ProgressBar__Step=10,
               ProgressBar__Maximum=100, ProgressBar__ValueFormat="%.0f%%",
               ProgressBar__BackGroundFill__Color="=clNone", ProgressBar__BackGroundFill__ColorTo="=clNone",
               ProgressBar__BackGroundFill__BorderColor="=$00808080",
               ProgressBar__ProgressFill__Color="=$00FFFFFF", ProgressBar__ProgressFill__ColorTo="=$00FFCC99",
               ProgressBar__Font__Name="Tahoma", ProgressBar__Font__Height=-11,
               ProgressBar__ProgressFont__Name="Tahoma", ProgressBar__ProgressFont__Height=-11)


def function_bar():
    # The client area starts below the menu bar.
    bar = rz_panel("rzgFunction", 5, 2, 1115, 42)
    # Gate lies beneath Comp: it is written first so Comp covers it.
    # The page buttons are one group: exactly one is down, Gain at start.
    page = dict(GroupIndex=1, OnClick="=rzbMenuInAClick")
    bar.add(button("rzbMenuGate", 70, 6, 50, 34, "Gate", Tag=16, **page))
    for name, left, tag in PAGE_BUTTONS:
        bar.add(button("rzbMenu" + name, left, 6, 50, 34, name, Tag=tag, **page,
                       **({"Down": True} if name == "Gain" else {})))
    for i, s in enumerate(CHANNELS):
        bar.add(button("rzbMenu" + s, 290 + 55 * i, 6, 50, 34, s, Tag=i, Hint=s, ShowHint=True, **page))
    bar.add(button("rzbMenuLink", 1040, 6, 70, 34, "OffLine", GroupIndex=10, AllowAllUp=True,
                   OnClick="=rzbMenuLinkClick"))
    return bar


def preset_bar():
    bar = group_box("rzgPreset", 10, 626, 1105, 46, color=3814710, transparent=False)
    bar.add(label("lAddress", 12, 15, "Address"))
    bar.add(label("lbShowIdNumber", 80, 15, "ID : 1"))
    bar.add(label("lPreset", 160, 15, "Preset"))
    bar.add(label("lbPstNum", 220, 15, "F00"))
    bar.add(label("lbPstName", 270, 15, "Factory Default", width=200))
    bar.add(button("bStore", 500, 8, 80, 30, "Store", OnClick="=bStoreClick"))
    bar.add(button("bRecall", 590, 8, 80, 30, "Recall", OnClick="=bRecallClick"))
    bar.add(label("lbStatus", 690, 15, "OffLine", width=90))
    bar.add(label("lbShowIp", 780, 15, "", width=110))
    bar.add(label("lbDspMips", 900, 15, "DSP 0%", width=160))
    return bar


# --- the pages: a graph box above, a parameter box below ---------------------------

def page_pair(page, visible):
    graph_box = group_box("rzgFft" + page, 0, 0, 1112, 284, PAGE_COLOR, Visible=visible, Font__Color="=clWhite")
    param_box = group_box("rzgParam" + page, 20, 292, 1072, PARAM_HEIGHT, PAGE_COLOR, Visible=visible,
                          Font__Color="=clWhite")
    return graph_box, param_box


def overlay_box(name, caption_name, left, channels, owner, handler):
    """The overlay buttons of a graph: a small caption, then one LED toggle per channel
    whose curve the graph can show beside its own."""
    box = group_box(name, left, 2, OVERLAY_FIRST + OVERLAY_PITCH * len(channels) + 2, 24, PAGE_COLOR)
    box.add(label(caption_name, 4, 6, "Overlay", **SMALL))
    for k, c in enumerate(channels):
        box.add(power_button("vrbShow" + suffix(c) + owner, OVERLAY_FIRST + OVERLAY_PITCH * k, 4, OVERLAY_PITCH, 16,
                             c, tag_of(c), handler))
    return box


# The overlay buttons' handler of each channel graph: one per graph.
def overlay_handler(s):
    return {"InA": "vrbShowBInAClick", "Out1": "vrbShow2Out1Click"}.get(
        s, "vrbShow1%sClick" % s if is_output(s) else "vrbShowA%sClick" % s)


def channel_graph(g, s):
    """A channel's graph box: its name, the overlay buttons, the EQ buttons, the graph and,
    in the graph's upper right corner, the view and content choices."""
    i = tag_of(s)
    side = OUTPUTS if is_output(s) else INPUTS
    g.add(label("lbFftChannel" + s, 22, 6, s, Font__Height=-13, **BOLD))
    g.add(label("lbFftParam" + s, 100, 8, "Param"))
    # The overlay box ends before the EQ bypass button (at 776), where the resize rule keeps it.
    g.add(overlay_box("rzgFftShowCh" + s, "lbFftShowCh" + s, 420 if is_output(s) else 460,
                      [c for c in side if c != s], s, overlay_handler(s)))
    g.add(demo_button("vrbEqBypass" + s, 776, 4, "Bypass EQ", i, "vrbEqBypassInAClick"))
    g.add(demo_button("vrbEqReset" + s, 857, 4, "Reset EQ", i, "vrbEqResetInAClick"))
    g.add(power_button("vrbEqShowAll" + s, 934, 5, 100, 16, "Show All EQ", i, "vrbEqShowAllInAClick"))
    # The first input's graph carries the degree title of the phase view.
    g.add(graph("fftDraw" + s, 20, 27, 1070, 255, i, **({"YTitle": "\u00b0"} if s == "InA" else {})))
    # Inputs show the EQ only until the input-FIR access dialog shows their choice.
    curve = g.add(group_box("rzgFftShowCurve" + s, 920, 36, 160, 74, Visible=is_output(s)))
    for k, (name, caption, context) in enumerate(CURVE_RADIOS):
        chosen = k == (2 if is_output(s) else 0)
        curve.add(radio(name + s, 8, 6 + 22 * k, 140, caption, chosen, i, HelpContext=context,
                        OnClick="=rbShowEqFirInAClick"))
    view = g.add(group_box("rzgFftShowView" + s, 836, 36, 80, 52))
    for k, (name, caption) in enumerate(VIEW_RADIOS):
        view.add(radio(name + s, 8, 6 + 22 * k, 66, caption, k == 0, i, OnClick="=%sInAClick" % name))


def gain_group(s, backup, left, top):
    """The gain group of a channel page, or its mirror on the gain page (backup): the
    fader, its level bar beside it, then the value box (and the mirror's buttons) below."""
    i = tag_of(s)
    mirror = "Backup" if backup else ""
    height = GROUP_HEIGHT - top + GROUP_TOP if backup else GROUP_HEIGHT
    fader_height = height - (86 if backup else 60)
    g = group_box("rzgGain" + mirror + s, left, top, 84 if backup else 108, height)
    g.add(label(("lbGainBackupName" if backup else "lbGainName") + s, 6, 4, s))
    if not backup:
        g.add(label("lbGain" + s, 56, 4, "Gain"))
    g.add(fader("isGain" + mirror + s, 8, 24, 28, fader_height, -280, 120, 0, Tag=i, PageSize=6,
                OnChange="=isGain%sInAChange" % mirror))
    g.add(level("pbLevel" + mirror + s, 42, 24, 12, fader_height))
    if is_output(s):
        g.add(level("pbLimit" + mirror + s, 58, 24, 12, 12, segments=1))
    g.add(value_box("cvdGain" + mirror + s, 4, 30 + fader_height, 76 if backup else 100, "+0.0dB", i,
                    OnKeyDown="=cvdGain%sInAKeyDown" % mirror, OnExit="=cvdGain%sInAExit" % mirror))
    if backup:
        # A 9-pixel font lets "Normal" fit the narrow mirror buttons.
        y = 58 + fader_height
        g.add(toggle("rzbPhaseBackup" + s, 3, y, 39, 24, "Normal", 3, i, "rzbPhaseBackupInAClick", **SMALL))
        g.add(toggle("rzbMuteBackup" + s, 43, y, 38, 24, "Mute", 4, i, "rzbMuteBackupInAClick", **SMALL))
    else:
        g.add(toggle("rzbPhase" + s, 56, 40, 48, 30, "Normal", 3, i, "rzbPhaseInAClick"))
        g.add(toggle("rzbMute" + s, 56, 80, 48, 30, "Mute", 4, i, "rzbMuteInAClick"))
    return g


def band_grid(s, left, top, width, height, bands):
    """A channel's band grid: a row per band."""
    return Obj("peqPeq" + s, "TMyPEQType8", Left=left, Top=top, Width=width, Height=height, Caption="",
               Color=PAGE_COLOR, Tag=tag_of(s), ChannelNumber=bands, **PEQ_GRID, OnChange="=peqPeqInAChange",
               OnEditMouseDown="=peqPeqInAEditMouseDown", OnPeqTypeMouseWheel="=peqPeqInAPeqTypeMouseWheel")


def eq_group(s, width):
    """A channel's EQ group: the band buttons, seven to a row; under them the three
    upright band faders side by side, each with its caption above and its value box
    below; right of them the band grid with its column titles above."""
    i = tag_of(s)
    eq = group_box("rzgEq" + s, EQ_LEFT, GROUP_TOP, width, GROUP_HEIGHT)
    eq.add(label("lbEq" + s, GRID_LEFT, 2, "EQ Parameter", **BOLD))
    eq.add(label("lbEqParam" + s, 8, 4, "Band", width=176))
    # The band faders' captions are written before the grid, the faders after the band buttons.
    for k, (role, caption, *_) in enumerate(BAND_FADERS):
        eq.add(label("lbEq%s%s" % (role, s), 8 + 60 * k, 62, caption, width=58, Alignment="=taCenter"))
    # The grids at their sizes: 452 x 260 (rows of 38) on the outputs, 560 x 400 (rows of 26)
    # in a scroll box on the inputs.
    if is_output(s):
        eq.add(band_grid(s, GRID_LEFT, 18, 452, 260, 6))
    else:
        scroll = eq.add(Obj("scbPeq" + s, "TScrollBox", Left=GRID_LEFT, Top=18, Width=560 + SCROLL_BAR, Height=258,
                            Color=PAGE_COLOR))
        scroll.add(band_grid(s, 0, 0, 560, 400, 14))
    bands = 6 if is_output(s) else 14
    for k in range(bands):
        eq.add(button("rzbEq%d%s" % (k + 1, s), 8 + 25 * (k % 7), 22 + 18 * (k // 7), 24, 17, str(k + 1), Tag=k,
                      GroupIndex=i + 1, OnClick="=rzbEq1InAClick", **SMALL,
                      **({"AllowAllUp": True} if s == "InA" else {})))
    for k, (role, caption, lo, hi, page, position, text) in enumerate(BAND_FADERS):
        left = 8 + 60 * k
        eq.add(fader("isEq%s%s" % (role, s), left + 15, 80, 28, GROUP_HEIGHT - 114, lo, hi, position, PageSize=page,
                     Tag=i, Enabled=False, OnChange="=isEq%sInAChange" % role))
        eq.add(value_box("cvdEq%s%s" % (role, s), left, GROUP_HEIGHT - 30, 58, text, i, height=22,
                         OnExit="=cvdEq%sInAExit" % role, OnKeyDown="=cvdEq%sInAKeyDown" % role))
    # The hidden key box that takes the grid's keys.
    eq.add(value_box("cvdEqParam" + s, GRID_LEFT - 2, 24, 0, "", i, KEY_BOX, read_only=True,
                     OnKeyDown="=cvdEqParamInAKeyDown"))
    return eq


def crossover_box(s, side, caption, position, text, left, top, k, **props):
    """A crossover box: caption and bypass button, the upright cut-off fader with its
    value box beside it, and the slope list below. The value box takes typed values on
    the outputs and on InA; on InB-InD it only shows."""
    i = tag_of(s)
    typed = is_output(s) or s == "InA"
    cut = group_box("rzg%s%s" % (side, s), left, top, 143, 186, **props)
    cut.add(label("lb%sFreq%s" % (side, s), 8, 6, caption))
    cut.add(toggle("rzb%sBypass%s" % (side, s), 70, 3, 66, 20, "Bypass", 5 + k, i, "rzb%sBypassInAClick" % side))
    cut.add(fader("is%sFreq%s" % (side, s), 10, 28, 28, 124, 0, 300, position, Tag=i, PageSize=15,
                  OnChange="=is%sFreqInAChange" % side))
    handlers = dict(OnExit="=cvd%sFreqInAExit" % side, OnKeyDown="=cvd%sFreqInAKeyDown" % side) if typed else {}
    cut.add(value_box("cvd%sFreq%s" % (side, s), 44, 78, 92, text, i, CUT_OFF_BOX, read_only=not typed, **handlers))
    cut.add(label("lb%sSlop%s" % (side, s), 8, 160, "Slope"))
    cut.add(combo("rzc%sSlop%s" % (side, s), 50, 156, 86, SLOPES, 19, Tag=i, OnChange="=rzc%sSlopInAChange" % side,
                  OnMouseWheel="=rzc%sSlopInAMouseWheel" % side))
    return cut


def input_filter(filt, s):
    """An input's filter group: its crossover boxes out of sight (input A's below the
    visible area of the group, those of inputs B-D hidden), and its coefficient file."""
    i = tag_of(s)
    for k, (side, caption, position, text) in enumerate(CUT_SIDES):
        filt.add(crossover_box(s, side, caption, position, text, 4, GROUP_HEIGHT + 20 + 200 * k, k,
                               **({} if s == "InA" else {"Visible": False})))
    filt.add(label("lbFirBypass" + s, 8, 10, "FIR"))
    filt.add(toggle("rzbFirBypass" + s, 70, 6, 66, 20, "Bypass", 2, i, "rzbFirBypassInAClick", Down=True))
    filt.add(label("lbShowFirTaps" + s, 8, 38, "Taps"))
    filt.add(label("lbNowFirTaps" + s, 70, 38, "2048"))
    filt.add(label("lbShowFirName" + s, 8, 62, "Name"))
    filt.add(label("lbNowFirName" + s, 70, 62, "FirFile", width=90))
    filt.add(speed_button("sbOpenFirFile" + s, 8, 88, 80, 24, i, "sbOpenFirFileInAClick"))


def fir_list(name, s, left, top, width, items, index=0):
    """A list of an output's FIR design; the mouse wheel steps it as it steps a slope list."""
    return combo(name + s, left, top, width, items, index, Tag=tag_of(s), OnChange="=%sOut1Change" % name,
                 OnMouseWheel="=rzcHighCutSlopInAMouseWheel")


def output_filter(filt, s):
    """An output's filter group: the mode, its crossover boxes and, in the same place, its
    FIR design boxes, and below them the coefficient-file box; last the hidden Q displays
    and up-downs of the crossover."""
    i = tag_of(s)
    filt.add(label("lbMode" + s, 8, 7, "Mode"))
    filt.add(fir_list("rzcMode", s, 60, 3, 120, MODES, 2))
    # The FIR design boxes first, so the crossover boxes lie on top of them. The
    # two sets cover the same area without a gap: type, window and taps fill the
    # low-cut box's place, the two cut-offs the high-cut box's.
    ftype = filt.add(group_box("rzgFirType" + s, 4, 30, 143, 62))
    ftype.add(label("lbFirType" + s, 6, 6, "Type"))
    ftype.add(fir_list("rzcFirType", s, 44, 2, 94, FIR_TYPES))
    ftype.add(button("bnFirOK" + s, 44, 30, 94, 26, "OK", Tag=i, Enabled=False, OnClick="=bnFirOKOut1Click"))
    fwin = filt.add(group_box("rzgFirWin" + s, 4, 92, 143, 62))
    fwin.add(label("lbFirWin" + s, 6, 8, "Window"))
    fwin.add(fir_list("rzcFirWin", s, 44, 4, 94, FIR_WINDOWS, 8))
    ftaps = filt.add(group_box("rzgFirTaps" + s, 4, 154, 143, 62))
    ftaps.add(label("lbFirTaps" + s, 6, 8, "Taps"))
    ftaps.add(fir_list("rzcFirTaps", s, 44, 4, 94, FIR_TAPS, 8))
    # The FIR cut-offs: upright faders side by side, each with its value box below.
    for k, (side, caption, lo, hi, position, text) in enumerate(FIR_CUTS):
        fcut = filt.add(group_box("rzgFir%s%s" % (side, s), 151 + 72 * k, 30, 72 - k, 186))
        fcut.add(label("lbFir%s%s" % (side, s), 4, 4, caption))
        fcut.add(fader("isFir%s%s" % (side, s), 21, 22, 28, 130, lo, hi, position, Tag=i, Enabled=False,
                       OnChange="=isFir%sOut1Change" % side))
        fcut.add(value_box("cvdFir%s%s" % (side, s), 3, 156, 65, text, i, OnExit="=cvdFir%sOut1Exit" % side,
                           OnKeyDown="=cvdFir%sOut1KeyDown" % side))
    for k, (side, caption, position, text) in enumerate(CUT_SIDES):
        filt.add(crossover_box(s, side, caption, position, text, 4 + 147 * k, 30, k))
    # The coefficient-file box: the FIR bypass, the taps and the file's name.
    fir = filt.add(group_box("rzgFir" + s, 4, 220, 290, 58))
    fir.add(label("lbFirBypass" + s, 8, 8, "FIR"))
    fir.add(toggle("rzbFirBypass" + s, 60, 4, 66, 20, "Bypass", 2, i, "rzbFirBypassOut1Click", Down=True))
    taps = fir.add(group_box("rzgShowFirTaps" + s, 132, 2, 154, 26))
    taps.add(label("lbShowFirTaps" + s, 6, 5, "Taps"))
    taps.add(label("lbNowFirTaps" + s, 60, 5, "512"))
    name = fir.add(group_box("rzgShowFirName" + s, 4, 29, 282, 27))
    name.add(label("lbShowFirName" + s, 6, 6, "Name"))
    name.add(label("lbNowFirName" + s, 56, 6, "FirFile", width=150))
    name.add(speed_button("sbOpenFileOut1" if s == "Out1" else "sbOpenFirFile" + s, 210, 2, 68, 23, i,
                          "sbOpenFileOut1Click"))
    for k, (side, *_) in enumerate(CUT_SIDES):
        filt.add(value_box("cvd%sBw%s" % (side, s), 80, 2 + 68 * k, 40, "0.71", i, CUT_OFF_BOX, read_only=True,
                           Visible=False))
        filt.add(up_down("ud%sBw%s" % (side, s), 120, 2 + 68 * k, 18, 22, 0, 36, Position=10, Tag=i,
                         Visible=False, OnChangingEx="=ud%sBwOut1ChangingEx" % side))


def channel_params(p, s):
    """A channel's parameter box: the gain, EQ and filter groups side by side."""
    p.add(gain_group(s, False, 4, GROUP_TOP))
    eq_width = GRID_LEFT + (452 if is_output(s) else 560 + SCROLL_BAR) + 6
    p.add(eq_group(s, eq_width))
    x = EQ_LEFT + eq_width + 4
    filt = p.add(group_box("rzgFilter" + s, x, GROUP_TOP, 1068 - x, GROUP_HEIGHT))
    if is_output(s):
        output_filter(filt, s)
    else:
        input_filter(filt, s)


# --- the gain and delay pages -----------------------------------------------------

def gain_page(g, p):
    """Both sides' curves overlaid, and every channel's gain mirrored."""
    g.add(label("lbFftGainIn", 30, 6, "In", **BOLD))
    g.add(overlay_box("rzgFftShowChIn", "lbFftShowChInAll", 180, INPUTS, "Gain", "vrbShowAGainClick"))
    g.add(label("lbFftGainOut", 600, 6, "Out", **BOLD))
    g.add(overlay_box("rzgFftShowChOut", "lbFftShowChOutAll", 662, OUTPUTS, "Gain", "vrbShow1GainClick"))
    g.add(graph("fftDrawGainIn", 10, 27, 530, 255, 0))
    g.add(graph("fftDrawGainOut", 550, 27, 530, 255, 0))
    p.add(label("lbGainInput", 8, 4, "In", **BOLD))
    p.add(label("lbGainOutput", 366, 4, "Out", **BOLD))
    for k, s in enumerate(CHANNELS):
        p.add(gain_group(s, True, strip_left(k), 22))


def delay_lines(side, left, channels):
    """A side's delay lines on black: per channel its name, its marker (30 x 30, the
    picture centred), its line and its time. The line lies over the marker and reaches
    across it, so it takes the mouse over the marker too; its dashes, 6 pixels each (a
    third of the 18-pixel font), run level with the marker's middle up to the marker."""
    lines = panel("plFftDelay" + side, left, 26, 520, 234)
    for k, s in enumerate(channels):
        if side == "In":
            marker, line, show = 55 * k + 19, 56 * k + 7, 55 * k + 24
        else:
            marker = line = 28 * k + 2
            show = 28 * k + 8
        lines.add(label("lbDelayShow" + s, 4, show, s))
        lines.add(Obj("imDelay" + s, "TImage", Left=40, Top=marker, Width=30, Height=30, Picture="delay-marker",
                      Transparent=True, Center=True))
        lines.add(label("lbDelayLine" + s, 40, line, "", width=475, height=2 * (marker + 15 - line),
                        Font__Color="=clYellow", Tag=tag_of(s), OnMouseDown="=lbDelayLineInAMouseDown",
                        OnMouseMove="=lbDelayLineInAMouseMove", OnMouseUp="=lbDelayLineInAMouseUp",
                        Layout="=tlCenter", Font__Height=-18))
        lines.add(label("lbFftDelayTime" + s, 70, marker + 3, "0.000ms", Font__Color="=clAqua"))
    return lines


def delay_page(g, p):
    for side, left, channels in (("In", 10, INPUTS), ("Out", 560, OUTPUTS)):
        g.add(label("lbFftDelay" + side, left, 6, side + " Delay", width=520, **BOLD))
        g.add(delay_lines(side, left, channels))
    p.add(label("lbDelayInput", 8, 4, "In", **BOLD))
    p.add(label("lbDelayOutput", 366, 4, "Out", **BOLD))
    p.add(label("lbDelayUnit", 900, 4, "Delay Unit"))
    for k, unit in enumerate(["ms", "m", "ft"]):
        p.add(button("rzbUnit%d" % k, 970 + 32 * k, 0, 30, 20, unit, Tag=k, GroupIndex=1, Down=k == 0,
                     OnClick="=rzbUnit0Click"))
    height = GROUP_HEIGHT + GROUP_TOP - 22
    for k, s in enumerate(CHANNELS):
        grp = p.add(group_box("rzgDelay" + s, strip_left(k), 22, 84, height))
        grp.add(label("lbDelayName" + s, 6, 4, s))
        grp.add(fader("isDelay" + s, 26, 24, 28, height - 58, 0, 32640, Tag=tag_of(s), OnChange="=isDelayInAChange",
                      OnEnter="=isDelayInAEnter", OnMouseDown="=isDelayInAMouseDown"))
        grp.add(value_box("cvdDelay" + s, 4, height - 30, 76, "0.00ms", tag_of(s), OnKeyDown="=cvdDelayInBKeyDown",
                          OnExit="=cvdDelayInAExit"))


# --- the compressor and limiter pages ----------------------------------------------

def meter_panel(name, left, width, caption_name, caption):
    """A panel of meters with its small caption."""
    p = panel(name, left, 2, width, 247)
    p.add(label(caption_name, 2, 2, caption, **SMALL))
    return p


def scale_labels(names, texts, tops, owner, left=2):
    """A meter's scale: a small label per mark."""
    return [label(name + owner, left, top, text, **SMALL) for name, text, top in zip(names, texts, tops)]


def dynamics_fft(g, kind):
    """The transfer curve, the selected output's meter and every output's meters."""
    g.add(label("lb%sName" % kind, 12, 6, "", width=330, **BOLD))
    g.add(transfer_plot("ip" + kind, 380))
    scale = g.add(meter_panel("plLevel%sOut" % kind, 396, 50, "lbHead%sOut" % kind, "Out 1"))
    scale.add(level("pbLevel%sOut" % kind, 30, 43, 12, 185))
    scale.add(level("pbLimit%sOut" % kind, 30, 14, 12, 22, segments=1))
    scale.extend(scale_labels(SCALE_NAMES, SCALE, SCALE_TOPS, kind + "Out"))
    for n, s in enumerate(OUTPUTS):
        ks = kind + s
        meters = g.add(meter_panel("plLevel" + ks, 450 + 80 * n, 76, "lbName" + ks, s))
        meters.add(level("pbLimit" + ks, 26, 12, 10, 22, segments=1))
        meters.add(level("pbLevel" + ks, 26, 55, 10, 185))
        meters.add(Obj("rzmGr" + ks, "TRzMeter", Left=60, Top=26, Width=14, Height=214, **GR_METER))
        meters.extend(scale_labels(SCALE_NAMES, SCALE, PANEL_TOPS, ks))
        meters.extend(scale_labels(GR_NAMES, GR, PANEL_TOPS, ks, left=40))


def dynamics_group(kind, s):
    """An output's compressor or limiter group. Threshold and attack stand side by side,
    each fader with its value box below; under them the ratio and knee up-downs, and
    beside them the release fader with its value box beside it. Every fader has 80 pixels
    of travel or more. A press on a fader, a value box or the output's name selects the
    output in the graph above."""
    i = tag_of(s)
    grp = group_box("rzg%s%s" % (kind, s), 2 + DYN_PITCH * (i - 4), GROUP_TOP, DYN_WIDTH, GROUP_HEIGHT)
    grp.add(label("lb%s%s" % (kind, s), 6, 1, s, **BOLD, Tag=i, OnMouseDown="=lb%sOut1MouseDown" % kind))

    def sub_box(field, left, top, width, height, caption_at=(4, 1)):
        sub = grp.add(group_box("rzg%s%s%s" % (kind, field, s), left, top, width, height, PAGE_COLOR))
        sub.add(label("lb%s%s%s" % (kind, field, s), *caption_at, field, **SMALL))
        return sub

    def dyn_fader(field, left, top, lo, hi):
        return fader("is%s%s%s" % (kind, field, s), left, top, 26, 115, lo, hi, disabled_picture=True, Tag=i,
                     PageSize=10, OnChange="=is%s%sOut1Change" % (kind, field),
                     OnMouseDown="=is%sThresholdOut1MouseDown" % kind)

    def dyn_box(field, left, top, width, text, look=None):
        return value_box("cvd%s%s%s" % (kind, field, s), left, top, width, text, i, look,
                         OnExit="=cvd%s%sOut1Exit" % (kind, field), OnKeyDown="=cvd%s%sOut1KeyDown" % (kind, field),
                         OnMouseDown="=cvd%sThresholdOut1MouseDown" % kind)

    half = (DYN_WIDTH - 5) // 2
    for k, (field, lo, hi, text) in enumerate(DYNAMICS_FADERS):
        sub = sub_box(field, 2 + (half + 1) * k, 14, half, 153)
        sub.add(dyn_fader(field, (half - 26) // 2, 12, lo, hi))
        sub.add(dyn_box(field, 2, 128, half - 4, text))
    for k, (field, lo, hi, text) in enumerate(DYNAMICS_STEPS):
        sub = sub_box(field, 2, 168 + 59 * k, 34, 58)
        sub.add(dyn_box(field, 2, 13, 30, text, UP_DOWN_BOX))
        sub.add(up_down("ud%s%s%s" % (kind, field, s), 8, 38, 18, 18, lo, hi, Tag=i,
                        OnChangingEx="=ud%s%sOut1ChangingEx" % (kind, field)))
    sub = sub_box("Release", 38, 168, DYN_WIDTH - 40, 117, caption_at=(32, 3))
    sub.add(dyn_fader("Release", 2, 1, 0, 2999))
    sub.add(dyn_box("Release", 31, 17, DYN_WIDTH - 40 - 34, "10ms"))
    return grp


# --- the gate page -----------------------------------------------------------------

def gate_page(g, p):
    """The gate's transfer curve and the inputs' meters; each input's four faders side by
    side, each with its value box below. A press on a fader, a value box or the input's
    name selects the input in the graph above."""
    g.add(label("lbGateName", 12, 6, "", width=759, **BOLD))
    g.add(transfer_plot("ipGate", 810))
    scale = g.add(meter_panel("plLevelGateIn", 822, 48, "lbHeadGateIn", "In A"))
    scale.add(level("pbLevelGateIn", 30, 32, 12, 208))
    scale.extend(scale_labels(GATE_NAMES, GATE_SCALE, GATE_TOPS, "GateIn"))
    for i, s in enumerate(INPUTS):
        meters = g.add(meter_panel("plLevelGate" + s, 873 + 53 * i, 50, "lbNameGate" + s, s))
        meters.add(level("pbLevelGate" + s, 32, 32, 10, 208))
        meters.extend(scale_labels(GATE_NAMES, GATE_SCALE, GATE_TOPS, "Gate" + s))
    for i, s in enumerate(INPUTS):
        grp = p.add(group_box("rzgGate" + s, 4 + 266 * i, GROUP_TOP, 262, GROUP_HEIGHT))
        grp.add(label("lbGate" + s, 6, 2, s, **BOLD, Tag=i, OnMouseDown="=lbGateInAMouseDown"))
        for k, (field, text, lo, hi) in enumerate(GATE_FADERS):
            sub = grp.add(group_box("rzgGate%s%s" % (field, s), 3 + 64 * k, 18, 63, GROUP_HEIGHT - 21, PAGE_COLOR))
            sub.add(label("lbGate%s%s" % (field, s), 4, 2, field))
            sub.add(fader("isGate%s%s" % (field, s), 18, 20, 26, GROUP_HEIGHT - 78, lo, hi, lo, disabled_picture=True,
                          Tag=i, PageSize=10, OnChange="=isGate%sInAChange" % field,
                          OnMouseDown="=isGateThresholdInAMouseDown"))
            sub.add(value_box("cvdGate%s%s" % (field, s), 3, GROUP_HEIGHT - 52, 56, text, i, ROUND_BOX,
                              OnExit="=cvdGate%sInAExit" % field, OnKeyDown="=cvdGate%sInAKeyDown" % field,
                              OnMouseDown="=cvdGateThresholdInAMouseDown"))


# --- the matrix page ---------------------------------------------------------------

def diagram_box(name, left, top, width=58):
    return Obj(name, "TShape", Left=left, Top=top, Width=width, Height=20, Shape="=stRoundRect",
               Brush__Color="=$00505050", Pen__Color="=clSilver")


def channel_name(s, left, top, width):
    """A channel's name in the block diagram: a press opens the channel-name dialog."""
    return label("lbMatrixChName" + s, left, top, s, width=width, Alignment="=taCenter", Tag=tag_of(s), **HAND,
                 OnClick="=lbMatrixChNameInAClick")


def diagram_item(row, name, s, caption, left, top, handler, width=50, shape_width=None):
    """A box of the block diagram and its caption; a press opens the stage's page."""
    row.add(diagram_box("sp" + name + s, left, top, shape_width or width))
    on_click = {"OnClick": "=" + handler} if handler else {}
    row.add(label("lb" + name + s, left, top + 3, caption, width=width, Alignment="=taCenter", Tag=tag_of(s),
                  **on_click, **HAND))


def matrix_page(g, p):
    """The block diagram, input rows left, output rows right, the routing drawn between
    them; below, every output's mix of the four inputs."""
    g.add(label("lbInSelDigital", 45, 18, "AES/EBU", Visible=False, Font__Color="=clYellow"))
    g.add(label("lbOutSelDigital", 975, 14, "AES/EBU", Visible=False, Font__Color="=clYellow"))
    g.add(Obj("pbMatrix", "TPaintBox", Left=465, Top=38, Width=97, Height=210, OnPaint="=rzgFftMatrixPaint"))
    for i, s in enumerate(INPUTS):
        row = g.add(panel("plMatrix" + s, 10, 61 * i + 35, 415, 50, BOX_COLOR))
        diagram_item(row, "MatrixName", s, s, 0, 4, None, width=70, shape_width=58)
        row.add(channel_name(s, 0, 28, 70))
        for (name, caption, handler), left in zip(IN_ITEMS, IN_LEFTS):
            diagram_item(row, "Matrix" + name, s, caption, left, 14, handler)
    for n, s in enumerate(OUTPUTS):
        row = g.add(panel("plMatrix" + s, 561, 30 * n + 27, 510, 26, BOX_COLOR))
        for (name, caption, handler), left in zip(OUT_ITEMS, OUT_LEFTS):
            diagram_item(row, "Matrix" + name, s, caption, left, 3, handler)
        row.add(diagram_box("spMatrixName" + s, 416, 3))
        # The name label and the channel-name label share the place; the name label stays empty.
        row.add(label("lbMatrixName" + s, 418, 6, "", width=80))
        row.add(channel_name(s, 419, 6, 80))
    for n, s in enumerate(OUTPUTS, start=1):
        grp = p.add(group_box("rzgMatrix" + s, 4 + 133 * (n - 1), GROUP_TOP, 129, GROUP_HEIGHT))
        grp.add(label("lbMatrixOutName" + s, 6, 4, s, **BOLD))
        # One handler of a kind per output; the Tag is the input.
        for k, letter in enumerate("ABCD"):
            y = 28 + 66 * k
            grp.add(toggle("rzb%sMatrix%s" % (letter, s), 4, y, 36, 24, letter, 1 + k, k, "rzbAMatrixOut%dClick" % n))
            grp.add(value_box("cvd%sMatrix%s" % (letter, s), 44, y, 60, "+0.0dB", k,
                              OnExit="=cvdAMatrixOut%dExit" % n, OnKeyDown="=cvdAMatrixOut%dKeyDown" % n))
            grp.add(up_down("udMixGain%s%s" % (letter, s), 106, y, 18, 22, -280, 0, Position=0, Tag=k,
                            OnChangingEx="=udMixGainAOut%dChangingEx" % n))


# --- the window ----------------------------------------------------------------------

def dynamics_page(kind):
    """The maker of the compressor's or the limiter's page."""
    def make(g, p):
        dynamics_fft(g, kind)
        p.extend(dynamics_group(kind, s) for s in OUTPUTS)
    return make


# The pages after the channels' own, in the order their boxes lie, and their makers.
PAGES = [("Comp", dynamics_page("Comp")), ("Delay", delay_page), ("Gain", gain_page), ("Matrix", matrix_page),
         ("Gate", gate_page), ("Limit", dynamics_page("Limit"))]


def pages(main):
    """Every page's graph box and parameter box, the channels' first; those of InA and of
    the Gain page are visible."""
    for s in CHANNELS:
        g, p = page_pair(s, visible=s == "InA")
        channel_graph(g, s)
        channel_params(p, s)
        main.extend([g, p])
    for page, make in PAGES:
        g, p = page_pair(page, visible=page == "Gain")
        make(g, p)
        main.extend([g, p])


def form():
    f = Obj("fmMain", "TfmMain", Left=0, Top=0, Width=1125, Height=727, Caption="K-ARX QX-73B DSP Processor Editor",
            Color=FORM_COLOR, BorderStyle="=bsSizeable", Position="=poScreenCenter",
            OnCreate="=FormCreate", OnClose="=FormClose", OnResize="=FormResize")
    f.add(main_menu())
    f.add(splash_screen())
    f.extend(timer(name, interval) for name, interval in FRAME_TIMERS)
    f.add(function_bar())
    main = f.add(rz_panel("rzgMain", 6, 44, 1112, 629))
    main.add(Obj("imLeftUpBase", "TImage", Left=0, Top=0, Width=1082, Height=256))
    main.add(Obj("imRightUpBase", "TImage", Left=1077, Top=0, Width=35, Height=256))
    main.add(Obj("imLeftDownBase", "TImage", Left=0, Top=256, Width=1082, Height=373))
    main.add(Obj("imRightDownBase", "TImage", Left=1077, Top=256, Width=35, Height=373))
    pages(main)
    f.add(preset_bar())
    f.extend(timer(name, interval) for name, interval in EDITING_TIMERS)
    return f


if __name__ == "__main__":
    sys.stdout.write(layout_text(form(), "The main window. Written by tools/layouts/make_fmain_layout.py;"
                                         " edit the script, not this file."))
