#!/bin/sh
# Renders every page of the main window, each small window and dialog as the program opens
# it, and the plot library's windows to docs/screenshots/ (or OUTPUT_DIR) with the screenshot
# tool (offscreen, at the design size), and keeps the pictures some tests make. Run it inside
# a namespace with loopback alone, as root there (README, "Screenshots").
# Usage: tools/make-screenshots.sh [BUILD_DIR [OUTPUT_DIR]]
# The pictures are made side by side, JOBS at a time (default: one per processor).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
tool=$build/tools/screenshot/qx73b-screenshot
out=${2:-$top/docs/screenshots}
mkdir -p "$out"
# Nothing of the user's reaches a picture, and nothing is written outside OUTPUT_DIR: home,
# settings, caches and temporary files are in a folder of the run's own, removed at the end,
# and numbers are written the C way whatever the user's locale.
work=$(mktemp -d "${TMPDIR:-/tmp}/qx-screenshots.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/home" "$work/runtime" "$work/tmp"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Text is drawn only with the fonts tools/install-deps.sh installs, so that a font the
# machine has besides (a desktop's CJK fonts, say) cannot become the fallback for a glyph:
# the system's font rules are kept, its font folders replaced by those packages' folders,
# and of the DejaVu folder, which other DejaVu packages fill too, only the core set's files.
fonts=/usr/share/fonts/truetype
dejavu="DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold DejaVuSerif DejaVuSerif-Bold"
for f in liberation/LiberationSans-Regular droid/DroidSansFallbackFull dejavu/DejaVuSans; do
  [ -e "$fonts/$f.ttf" ] || { echo "make-screenshots: no $fonts/$f.ttf (tools/install-deps.sh installs it)" >&2; exit 1; }
done
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <reset-dirs/>
  <dir>$fonts/liberation</dir>
  <dir>$fonts/droid</dir>
  <dir>$fonts/dejavu</dir>
  <selectfont>
    <acceptfont>
$(for f in $dejavu; do
  echo "      <glob>$fonts/dejavu/$f.ttf</glob>"
done)
    </acceptfont>
    <rejectfont><glob>$fonts/dejavu/*</glob></rejectfont>
  </selectfont>
</fontconfig>
EOF
export FONTCONFIG_FILE="$work/fonts.conf"
# A pool of JOBS tokens in a pipe: each picture takes one to start and gives it back when done.
mkfifo "$work/tokens"
exec 3<>"$work/tokens"
i=0
while [ "$i" -lt "${JOBS:-$(nproc)}" ]; do
  echo >&3
  i=$((i + 1))
done
pids=""
run() {
  read -r _ <&3
  (
    status=0
    "$@" >/dev/null 3>&- || status=$?
    [ "$status" -eq 0 ] || echo "make-screenshots: failed ($status): $*" >&2
    echo >&3
    exit "$status"
  ) &
  pids="$pids $!"
}
# The pictures the tests keep, run first as they take the longest.
# The splash and the document windows, scrolled and widened.
run env QX_SCREENSHOT_DIR="$out" "$build/tests/app/qx_app_program_tests" \
  --gtest_filter='SplashAtStart.*:DocumentWindows.*'
# The Comp, Limit, Gate and Matrix pages with a loaded state.
run env QX_SCREENSHOT_DIR="$out" "$build/tests/editors/qx_editors_channel_tests" \
  --gtest_filter='DynamicsEditorTest.TheDynamicsPagesShowALoadedState'
# The plot library's OPC explorer on the tests' fake library.
run env QX_SCREENSHOT_DIR="$out" "$build/tests/controls/plot/qx_plot_tests" \
  --gtest_filter='OPCFakeTest.TheExplorerListsTheLibrarysServerConnections'
# A plot saved as a PNG file, and one with limits and annotations, as their tests write them.
run sh -c 'mkdir -p "$1" && QX_PLOT_OUTPUT_SAMPLES=$1 "$2" \
  --gtest_filter=PlotOutput.TheSaveDialogsEndingPicksTheFormatCaseSensitively:PlotOutput.ImagesShowTheLimitsAndAnnotations &&
  cp "$1/plot.png" "$3/plot-saved-image.png" && cp "$1/plot-limits-annotations.png" "$3/"' sh \
  "$work/plot-output" "$build/tests/controls/plot/qx_plot_control_tests" "$out"
# The scan naming a serial port the user may not open: a real scan of a pseudo-terminal
# without rights. The pseudo-terminal is the first of a devpts instance of the test's own,
# so the picture names /dev/pts/0 whatever terminals the machine has open.
run unshare -m sh -c 'mount -t devpts -o newinstance,ptmxmode=0666 devpts /dev/pts &&
  mount --bind /dev/pts/ptmx /dev/ptmx && exec "$@"' sh \
  env QX_SCREENSHOT_DIR="$out" "$build/tests/app/qx_app_connect_e2e_tests" \
  --gtest_filter='DeviceAccess.ASerialPortWithoutRightsIsNamedWithTheGroupToJoin'
for page in Gain Comp Limit Delay Matrix Gate InA InB InC InD Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8; do
  name=$(echo "$page" | tr 'A-Z' 'a-z')
  run "$tool" --press "rzbMenu$page" TfmMain "$out/main-$name.png"
done
# The small windows and the dialogs, each opened as the program opens it: the program's windows
# made as at start, the main window offline with the factory-default state, and the user's
# clicks from it (a menu item's name chooses it; any other name is a control, clicked). A
# window that only an exchange opens is taken against a simulated processor on loopback; one
# that no control opens, or that only a processor's answer opens, is shown as its opener shows it.
shot() {
  png=$1 window=$2
  shift 2
  run "$tool" --program "$@" "$window" "$out/$png.png"
}
shot information TfmInformation --open Upload  # offline: "You Must Connect First !!"
shot exit TfmExit --open Exit
shot process TfmProcess --simulator --open rzbMenuLink  # the state load at connection
shot about TfmAbout --open About
shot memo TfmMemo --open MemoShow  # a hidden menu item
shot TfmNetwork TfmNetwork --open rzbMenuLink
shot TfmNetworkSetup TfmNetworkSetup --open NetworkSetup
shot TfmHidData TfmHidData --open HidData  # a hidden menu item
shot TfmStorePreset TfmStorePreset --open bStore
shot TfmRecallPreset TfmRecallPreset --open bRecall
shot TfmStoreName TfmStoreName --open bStore --open vledPresetName
shot TfmFactory TfmFactory  # its menu item is hidden, and opens it only online
shot TfmLockSetup TfmLockSetup --open Unit
shot TfmLockMode TfmLockMode --open LockMode  # shown while the processor asks for it
shot TfmLockPassWord TfmLockPassWord  # opened when the processor is met locked
shot TfmLinkSel TfmLinkSel --open Link
shot TfmCopy TfmCopy --open Copy
shot TfmChannelName TfmChannelName --open rzbMenuMatrix --open lbMatrixChNameInA
shot TfmChNameList TfmChNameList --open ChNameList
shot TfmPeqRst TfmPeqRst --open rzbMenuInA --open vrbEqResetInA
shot TfmSourceSelect TfmSourceSelect --open SourceSelect
shot TfmTest TfmTest --open TestTone
shot TfmLimitCalculate TfmLimitCalculate --open LimitCalculate
shot infirpassword TfmInFirPassWord --open InFir
# The three transfer-curve plots with a test curve each: a compressor at -10 dB, 1:4, knee
# 6 dB; a limiter at 0 dB; a gate at -40 dB.
run "$tool" --press rzbMenuComp --points "ipComp/0=20:-2.5,-4:-8.5,-16:-16,-100:-100" \
  --points "ipComp/1=-9.8:-10.4" TfmMain "$out/plot-comp-curve.png"
run "$tool" --press rzbMenuLimit --points "ipLimit/0=20:0,0:0,0:0,-100:-100" \
  --points "ipLimit/1=0.2:-0.4" TfmMain "$out/plot-limit-curve.png"
run "$tool" --press rzbMenuGate --points "ipGate/0=20:20,-40:-40,-40:-100" \
  --points "ipGate/1=-39.8:-40.4" TfmMain "$out/plot-gate-curve.png"
# A test plot with a visible toolbar, legend and title, and the six data-cursor styles.
curve="0=0:0,10:35,20:55,30:68,40:76,50:80,60:82,70:83,80:83.5,90:84,100:84"
set --
for plot in ipShow ipCursorValueXY ipCursorValueX ipCursorValueY ipCursorDeltaX ipCursorDeltaY ipCursorInverseDeltaX; do
  set -- "$@" --points "$plot/$curve" --points "$plot/1=30:68"
done
run "$tool" "$@" TForm "$out/plot-objects.png" "$top/tools/screenshot/PlotShowcase.layout"
# The Y-T channel's drawing styles: a noisy wave of 2000 points for the fast trace, a short
# record for the others, high-low points (X:HIGH:LOW:OPEN:CLOSE) and a null point.
wave=$(awk 'BEGIN { for (i = 0; i < 2000; i++) { x = i / 20; printf "%s%.3f:%.3f", (i ? "," : ""), x, 5 + 3 * sin(x / 8) + ((i * 7919) % 101) / 60 - 0.8 } }')
short="5:2,15:4.5,25:3.5,35:6,45:7.5,55:5,65:6.5,75:3,85:4,95:5.5"
digital="5:0,15:0,25:1,35:1,45:1,55:0,65:1,75:0,85:0,95:1"
highlow=$(awk 'BEGIN { for (i = 0; i < 12; i++) { x = 6 + i * 8; m = 5 + 2.5 * sin(i / 2); o = m + ((i % 3) - 1) * 0.8; c = m - ((i % 3) - 1) * 0.8 + (i % 2 ? 0.4 : -0.4); printf "%s%d:%.2f:%.2f:%.2f:%.2f", (i ? "," : ""), x, m + 1.8, m - 1.8, o, c } }')
run "$tool" --points "ipYTFast/0=$wave" --points "ipYTFill/0=$short" --points "ipYTBars/0=$short" \
  --points "ipYTSpline/0=$short" --points "ipYTPolynomial/0=$short" --points "ipYTRational/0=$short" \
  --points "ipYTStepped/0=$short" --points "ipYTSteppedEnd/0=$short" --points "ipYTDigital/0=$digital" \
  --points "ipYTOpenClose/0=$highlow" --points "ipYTCandle/0=$highlow" \
  --points "ipYTNull/0=5:2,15:4.5,25:3.5,35:6,45:null,55:5,65:6.5,75:3,85:4,95:5.5" \
  TForm "$out/plot-yt-styles.png" "$top/tools/screenshot/YTShowcase.layout"
# The plot editor on a test plot, one picture per page and sub-page.
for page in "Control/General" "Control/Title" "Control/Background" "Control/Print" "Control/Hints" \
  "Control/File I~O" "Control/Annotation Defaults" "Layout" \
  "Channels/General" "Channels/Trace" "Channels/Marker" "Channels/File I~O" "Channels/Stats" \
  "Cursors/General" "Cursors/Channel" "Cursors/Hint" "Limits/General" "Labels/General" \
  "X-Axes/General" "X-Axes/Title" "X-Axes/Labels/(Default)" "X-Axes/Labels/Cursor" "X-Axes/Labels/Legend" \
  "X-Axes/Tracking" "X-Axes/Cursor" "X-Axes/Scroll" "X-Axes/Scale" "X-Axes/Cartesian" \
  "Y-Axes/General" "Y-Axes/Labels/(Default)" "Y-Axes/Scale" "Y-Axes/Cartesian" \
  "Legend/General" "Legend/Columns" "Legend/Wrap" "Tables/General" "Tables/Grid" "Tables/Layout" "ToolBar" \
  "Data View/General" "Data View/Grid Lines/X-Majors" "Data View/Grid Lines/Y-Minors" \
  "YT:Channels/General" "YT:Channels/Trace" "YT:Channels/Bar" "YT:Channels/High~Low/Open~Close" \
  "YT:Channels/High~Low/Candlestick" "YT:Channels/Fill" "YT:Channels/Digital"; do
  # "~" stands for the "/" inside a caption; file names take the captions in lower case.
  name=$(echo "$page" | sed 's|^YT:|yt-|' | tr 'A-Z /~' 'a-z--' | tr -d '()')
  run "$tool" --plot-editor "$(echo "$page" | sed 's|~|\\/|g')" "$out/plot-editor-$name.png"
done
# The plot's print preview of a test plot, and its settings dialog.
run "$tool" --plot-preview page "$out/TiPlotPreviewForm.png"
run "$tool" --plot-preview settings "$out/TiPlotPreviewSettingsForm.png"
# The plot library's value converter, on each of its pages: 1.5 days (1 day 12 hours) and
# 36526.75 (1 January 2000, 18:00; a price of 36526 24/32).
run "$tool" --value 1.5 TiValueConverterEditForm "$out/TiValueConverterEditForm-interval.png"
run "$tool" --page PageControl=1 --value 36526.75 TiValueConverterEditForm "$out/TiValueConverterEditForm-datetime.png"
run "$tool" --page PageControl=2 --value 36526.75 TiValueConverterEditForm "$out/TiValueConverterEditForm-price.png"
failed=0
for pid in $pids; do
  wait "$pid" || failed=1
done
exit "$failed"
