#!/bin/sh
# Fails when a picture in docs/screenshots/ is not what tools/make-screenshots.sh makes
# now: the script runs into a temporary folder, and every picture it makes is compared by
# its pixels with the committed one. The script draws with the project's fonts only, so
# other fonts on the machine change nothing. Run inside a namespace with loopback alone,
# as root there (the README's test command runs ctest so).
# Usage: check_screenshots.sh BUILD_DIR PICTURE_COMPARE_PROGRAM
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
compare=$2
made=$(mktemp -d "${TMPDIR:-/tmp}/qx-screenshot-check.XXXXXX")
trap 'rm -rf "$made"' EXIT
if ! TMPDIR="$made" "$top/tools/make-screenshots.sh" "$build" "$made" 2>"$made/log"; then
  cat "$made/log" >&2
  echo "tools/make-screenshots.sh failed" >&2
  exit 1
fi
# A committed picture the script no longer makes (a test renamed, a window dropped) is
# checked no more: name it. The printed pages are PDF pages turned into pictures by hand.
missing=0
for committed in "$top"/docs/screenshots/*.png; do
  name=$(basename "$committed")
  case $name in plot-print-page-*.png) continue ;; esac
  if [ ! -e "$made/$name" ]; then
    echo "$name: committed, but tools/make-screenshots.sh does not make it" >&2
    missing=1
  fi
done
if ! "$compare" "$made" "$top/docs/screenshots" || [ "$missing" -ne 0 ]; then
  cat >&2 <<'TEXT'
The pictures above are not what the program shows now. If the change is meant, make them
again (all of them; a picture that did not change is written the same) and commit them:
  unshare -r -m -n sh -c 'mount -t tmpfs none /sys/class/tty; ip link set lo up; exec tools/make-screenshots.sh'
A picture the script does not make wants its line in tools/make-screenshots.sh mended, or
the picture removed with the README's mention of it.
TEXT
  exit 1
fi
