#!/bin/sh
# Runs a test program on a private X server under a small window manager,
# which stacks, places and activates windows as a user's desktop does.
# QX_WINDOW_MANAGER names the manager: openbox (the default), icewm or
# fluxbox, which differ in how they stack, focus and list windows.
# Exits 77 (skipped) when the X server or the window manager is missing.
#
# Many runs may start at once, in one network namespace or in several: each
# has its own server, its own manager and its own folders, and leaves none of
# them behind, however it ends.
set -eu
wm=${QX_WINDOW_MANAGER:-openbox}
case "$wm" in
    openbox) wm_command="openbox --sm-disable" ;;
    icewm) wm_command="icewm" ;;
    fluxbox) wm_command="fluxbox" ;;
    *) echo "unknown window manager $wm"; exit 2 ;;
esac
command -v Xvfb >/dev/null && command -v "$wm" >/dev/null || { echo "Xvfb or $wm missing"; exit 77; }
. "$(dirname "$0")/runner-processes.sh"
dir=$(mktemp -d "${TMPDIR:-/tmp}/qx-wm.XXXXXX")
watchOver
trap cleanUp EXIT
xserver=""
manager=""
# The manager writes its log and reads its settings under the home and XDG
# folders: each run has its own, so no two managers share a file and no
# user's settings change how windows are handled.
mkdir -m 700 "$dir/home" "$dir/runtime"
# fluxbox sets the wallpaper through its helper fbsetbg, which, finding no
# program to do it with, puts up a message window: a window besides the
# program's on the screen and the task bar. The manager finds a helper here
# that sets none.
mkdir "$dir/bin"
printf '#!/bin/sh\nexit 0\n' >"$dir/bin/fbsetbg"
chmod +x "$dir/bin/fbsetbg"
XDG_RUNTIME_DIR="$dir/runtime"
export XDG_RUNTIME_DIR
# The server picks a free display number and writes it to fd 3. It listens
# on an abstract socket only: binding one fails when the number is taken, so
# the servers started at once in one namespace take different numbers, and
# the socket belongs to the network namespace, so runners in separate
# loopback-only namespaces never meet (a socket file in the shared /tmp
# would be taken over by the next server).
# The server compiles its keymap to a file named after its display number in
# a shared folder, so servers of the same number in other namespaces can spoil
# each other's: a server that dies before it is ready is started again, up to
# three times. The waits below count passes of 0.1 s: up to 30 s, for a
# machine busy with builds and other runs starting at the same moment.
starts=0
tries=0
until [ -s "$dir/display" ]; do
    if [ -z "$xserver" ] || dead "$xserver"; then
        [ -z "$xserver" ] || { wait "$xserver" 2>/dev/null || true; xserver=""; }
        starts=$((starts + 1))
        [ "$starts" -le 3 ] || { cat "$dir/server.log"; exit 1; }
        $tied Xvfb -displayfd 3 -nolisten tcp -nolisten unix -screen 0 1600x1000x24 3>"$dir/display" >>"$dir/server.log" 2>&1 &
        xserver=$!
        record "$xserver"
        tries=0
    fi
    tries=$((tries + 1))
    [ "$tries" -le 300 ] || { cat "$dir/server.log"; exit 1; }
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
# The manager can fail to open a display that has only just come up; it is
# started again, up to three times, when it dies before it is ready.
starts=0
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if [ -z "$manager" ] || dead "$manager"; then
        [ -z "$manager" ] || { wait "$manager" 2>/dev/null || true; manager=""; }
        starts=$((starts + 1))
        [ "$starts" -le 3 ] || { cat "$dir/manager.log"; exit 1; }
        PATH="$dir/bin:$PATH" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
            XDG_CACHE_HOME="$dir/home/.cache" \
            XDG_DATA_HOME="$dir/home/.local/share" $tiedHard $wm_command >>"$dir/manager.log" 2>&1 &
        manager=$!
        record "$manager"
        tries=0
    fi
    tries=$((tries + 1))
    [ "$tries" -le 300 ] || { cat "$dir/manager.log"; exit 1; }
    sleep 0.1
done
# In the background, so that a signal to this script is handled at once
# rather than when the program ends. A test may pause the manager (SIGSTOP,
# SIGCONT) to make it lag behind as a busy desktop's does.
QX_WINDOW_MANAGER_PID=$manager QT_QPA_PLATFORM=xcb $tied "$@" &
program=$!
record "$program"
status=0
wait "$program" || status=$?
exit "$status"
