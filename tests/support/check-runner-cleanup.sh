#!/bin/sh
# A runner (run-under-window-manager.sh or run-under-weston.sh) leaves
# nothing behind when it is ended by SIGTERM, and when it is killed with
# every process under it, as a test driver's time-out does; each time with
# the window manager, if any, stopped by the program at that moment:
#
#   check-runner-cleanup.sh RUNNER
#
# Within 10 s its folder is gone, and so are its processes and any X display
# lock file or socket of theirs. Runs in a folder of its own and looks only
# at the runner's own things; the two cases run side by side. Exits 77
# (skipped) when the runner skips.
set -u
runner=$1
here=$(mktemp -d "${TMPDIR:-/tmp}/qx-runner-cleanup.XXXXXX")
trap 'rm -rf "$here"' EXIT
. "$(dirname "$0")/runner-processes.sh"
# Every process under the one given.
descendants() {
    for child in $(cat "/proc/$1/task/"*/children 2>/dev/null); do
        echo "$child"
        descendants "$child"
    done
}
# What is left of the run: its folder, its processes, lock files naming them.
leftovers() {
    ls -A "$at/tmp"
    running
    for pid in $(cut -d' ' -f1 "$dir/processes"); do
        grep -l "^ *$pid\$" /tmp/.X*-lock 2>/dev/null || true
    done
}
# Starts a run in a folder of its own, ends it as $1 says (TERM or TREE), and
# looks for what is left. Fails with what it found.
check() {
    at="$here/$1"
    mkdir -p "$at/tmp"
    # shellcheck disable=SC2016 # expanded by the program's shell
    TMPDIR="$at/tmp" "$runner" sh -c \
        '[ -z "${QX_WINDOW_MANAGER_PID:-}" ] || kill -STOP "$QX_WINDOW_MANAGER_PID"; echo $$ >"$0"; exec sleep 60' \
        "$at/ready" >"$at/out" 2>&1 &
    run=$!
    # Ready once the program runs and the runner has recorded it.
    tries=0
    until [ -s "$at/ready" ] && grep -q "^$(cat "$at/ready") " "$at"/tmp/*/processes 2>/dev/null; do
        if dead "$run"; then
            wait "$run"
            status=$?
            [ "$status" -ne 77 ] || exit 77
            echo "$1: the run ended before its program was ready ($status):"
            cat "$at/out"
            exit 1
        fi
        tries=$((tries + 1))
        [ "$tries" -le 300 ] || { echo "$1: the program never ready"; cat "$at/out"; exit 1; }
        sleep 0.1
    done
    # The processes of the run, as the runner recorded them.
    dir="$at/records"
    mkdir -p "$dir"
    cp "$at"/tmp/*/processes "$dir/processes"
    if [ "$1" = TERM ]; then
        kill -TERM "$run"
    else
        kill -STOP "$run"
        # shellcheck disable=SC2046 # one number a word
        kill -KILL "$run" $(descendants "$run")
    fi
    wait "$run" 2>/dev/null
    tries=0
    while [ -n "$(leftovers)" ] && [ "$tries" -lt 100 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    if [ -n "$(leftovers)" ]; then
        echo "$1: left behind: $(leftovers | tr '\n' ' ')"
        exit 1
    fi
    echo "$1: nothing left behind"
}
check TERM &
term=$!
check TREE &
tree=$!
status=0
wait "$term" || status=$?
wait "$tree" || { [ "$status" -ne 0 ] || status=$?; }
exit "$status"
