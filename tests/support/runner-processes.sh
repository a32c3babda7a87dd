# The processes of a runner that starts a window system for a test program
# (run-under-window-manager.sh, run-under-weston.sh), which sources this
# file: waiting for them, ending them, and tying them to the runner's life.
# The runner ends them all in its own exit trap.

# Whether the process has ended (gone, or a zombie not yet waited for).
dead() {
    state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || state=""
    [ -z "$state" ] || [ "$state" = Z ]
}
# A process asked to end gets 3 s, then is killed: a manager can hang in its
# own handler of the signal (fluxbox was seen to).
stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || return 0
    tries=0
    while ! dead "$1" && [ "$tries" -lt 30 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
# A signal ends the run through the runner's exit trap (which alone does not
# run when the shell is killed by a signal).
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# What the runner starts through $tied gets SIGTERM when the runner dies,
# also by SIGKILL (a time-out of the test driver), so nothing it started
# outlives it.
tied=""
command -v setpriv >/dev/null && tied="setpriv --pdeathsig TERM"
