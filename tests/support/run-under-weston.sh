#!/bin/sh
# Runs a test program on a Wayland desktop: a headless weston with XWayland,
# the program given the environment a Wayland session gives (WAYLAND_DISPLAY,
# XDG_SESSION_TYPE=wayland, DISPLAY for XWayland) and no Qt platform named.
# Exits 77 (skipped) when weston, Xwayland or xprop is missing.
#
# Many runs may start at once: each has its own compositor, its own X
# display and its own folders, and leaves none of them behind, however it
# ends.
set -eu
for tool in weston Xwayland xprop; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
. "$(dirname "$0")/runner-processes.sh"
dir=$(mktemp -d "${TMPDIR:-/tmp}/qx-weston.XXXXXX")
watchOver
trap cleanUp EXIT
compositor=""
# Waits until the command given holds, checking every 0.1 s for up to 30 s
# (a machine busy with builds and other runs starting at the same moment);
# the run ends, with the compositor's logs, when the time is up or the
# compositor dies first.
awaitCompositor() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if dead "$compositor" || [ "$tries" -gt 300 ]; then
            cat "$dir/weston.log" "$dir/weston.out" 2>/dev/null || true
            exit 1
        fi
        sleep 0.1
    done
}
# The compositor's socket is in the run's own runtime folder; its settings
# and any file it writes are under the run's own home.
mkdir -m 700 "$dir/home" "$dir/runtime"
XDG_RUNTIME_DIR="$dir/runtime"
export XDG_RUNTIME_DIR
socket=wayland-qx
# XWayland's display is a socket in /tmp/.X11-unix, the folder every X server
# listens in, made as an X server makes it where none has been yet. The
# compositor picks a free display number by the lock files beside it and
# removes its socket and lock file when it ends (cleanUp does, when it was
# killed).
mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [ -d /tmp/.X11-unix ] || { echo "cannot make /tmp/.X11-unix"; exit 1; }
HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_CACHE_HOME="$dir/home/.cache" \
    XDG_DATA_HOME="$dir/home/.local/share" $tied weston --backend=headless-backend.so --xwayland \
    --socket="$socket" --no-config --idle-time=0 --log="$dir/weston.log" >>"$dir/weston.out" 2>&1 &
compositor=$!
record "$compositor"
listening() {
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && grep -q "xserver listening on display" "$dir/weston.log" 2>/dev/null
}
awaitCompositor listening
DISPLAY=":$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$dir/weston.log" | head -n 1)"
export DISPLAY
# The compositor starts Xwayland on the first X client's connection; the
# display is ready once the compositor's X window manager names itself on
# the root window. Each probe is bounded, so a server that never comes up
# ends the run rather than hanging it.
xWindowManagerUp() {
    timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
awaitCompositor xWindowManagerUp
# The compositor's own clients (Xwayland, the shell, the keyboard) end with
# their compositor's connection; any still there after it are ended too.
for helper in $(cat "/proc/$compositor/task/"*/children 2>/dev/null); do
    record "$helper"
done
# In the background, so that a signal to this script is handled at once
# rather than when the program ends.
WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland $tied env -u QT_QPA_PLATFORM "$@" &
program=$!
record "$program"
status=0
wait "$program" || status=$?
exit "$status"
