#!/bin/sh
# Cleans up after a runner killed outright (runner-processes.sh):
#
#   runner-watcher.sh RUNNER_PID RUNNER_START DIR
#
# waits while the runner (its number and start time) lives and its folder is
# there, then ends what the runner recorded in the folder and removes it. A
# runner that cleans up itself removes the folder, and the watcher ends.
. "$(dirname "$0")/runner-processes.sh"
runner=$1
runnerStart=$2
dir=$3
while [ -d "$dir" ] && [ "$(startOf "$runner")" = "$runnerStart" ] && ! dead "$runner"; do
    sleep 0.5
done
cleanUp
