# The processes of a runner that starts a window system for a test program
# (run-under-window-manager.sh, run-under-weston.sh), which sources this
# file: waiting for them, ending them, and tying them to the runner's life.
#
# The runner keeps its things in its folder $dir: each process it starts is
# recorded there (record), and cleanUp ends them and removes what they leave
# and the folder. The runner calls it in its exit trap; a runner killed
# outright (a test driver's time-out kills it and every process under it
# with SIGKILL) runs no trap, so a watcher outside its process tree
# (runner-watcher.sh, started by watchOver) calls it once the runner is gone.

# Whether the process has ended (gone, or a zombie not yet waited for).
dead() {
    state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || state=""
    [ -z "$state" ] || [ "$state" = Z ]
}
# When the process started (in clock ticks after boot), empty when it is
# gone: with the number, it names the process, as a number may be reused.
startOf() {
    sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f20
}
# Notes the process in the folder, for cleanUp.
record() {
    echo "$1 $(startOf "$1")" >>"$dir/processes"
}
# The recorded processes still running (a number taken by another process
# since does not count).
running() {
    [ -f "$dir/processes" ] || return 0
    while read -r pid start; do
        [ "$(startOf "$pid")" != "$start" ] || dead "$pid" || echo "$pid"
    done <"$dir/processes"
}
# Ends the recorded processes: each is let run (a test may have stopped the
# window manager, which would not act on a signal to end) and asked to end,
# and after 3 s what is left is killed (a manager can hang in its own
# handler of the signal; fluxbox was seen to). Then an X display lock file
# that names one of them, now ended, goes with its socket (weston leaves them
# when killed; a lock naming another process is another server's), and the
# folder.
cleanUp() {
    [ -d "$dir" ] || return 0
    ended=$(cut -d' ' -f1 "$dir/processes" 2>/dev/null) || ended=""
    left=$(running)
    for pid in $left; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    tries=0
    while [ -n "$left" ] && [ "$tries" -lt 30 ]; do
        left=$(running)
        tries=$((tries + 1))
        [ -z "$left" ] || sleep 0.1
    done
    for pid in $left; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    for lock in /tmp/.X*-lock; do
        [ -f "$lock" ] || continue
        read -r owner <"$lock" 2>/dev/null || continue
        for pid in $ended; do
            if [ "$owner" = "$pid" ] && dead "$pid"; then
                number=${lock#/tmp/.X}
                # The socket first: a new server takes the number only once
                # the lock is gone.
                rm -f "/tmp/.X11-unix/X${number%-lock}" "$lock"
            fi
        done
    done
    rm -rf "$dir"
}
# Starts the watcher for this runner and its folder, in a session of its own
# outside the runner's process tree (so a kill of the tree leaves it), its
# output to nowhere (so a test driver does not wait for it).
watchOver() {
    command -v setsid >/dev/null || return 0
    setsid -f sh "$(dirname "$0")/runner-watcher.sh" "$$" "$(startOf $$)" "$dir" </dev/null >/dev/null 2>&1
}
# A signal ends the run through the runner's exit trap (which alone does not
# run when the shell is killed by a signal).
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# What the runner starts through $tied gets SIGTERM when the runner dies;
# the window manager, which a test may have stopped (and a stopped process
# acts on no SIGTERM), is tied with SIGKILL.
tied=""
tiedHard=""
if command -v setpriv >/dev/null; then
    tied="setpriv --pdeathsig TERM"
    tiedHard="setpriv --pdeathsig KILL"
fi
