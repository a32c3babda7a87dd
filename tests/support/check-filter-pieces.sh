#!/bin/sh
# Checks that the pieces a test run is cut into run each of its tests once:
#   check-filter-pieces.sh PROGRAM WHOLE_FILTER PIECE_FILTER...
# Every test the whole filter picks must be picked by exactly one piece, and
# no piece may pick a test outside the whole. Prints the tests that break
# this and exits 1; else prints the count and exits 0.
set -eu
[ "$#" -ge 3 ] || { echo "usage: $0 PROGRAM WHOLE_FILTER PIECE_FILTER..." >&2; exit 2; }
program=$1
whole=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The program's listing, one Suite.Test a line (parameter notes dropped).
list() {
    "$program" --gtest_list_tests --gtest_filter="$1" |
        awk '/^[^ ]/ { suite = $1 } /^  [^ ]/ { print suite $1 }' | sort
}
list "$whole" >"$dir/whole"
[ -s "$dir/whole" ] || { echo "the whole filter $whole picks no test" >&2; exit 1; }
: >"$dir/pieces"
for piece in "$@"; do
    list "$piece" >"$dir/piece"
    [ -s "$dir/piece" ] || { echo "the piece $piece picks no test" >&2; exit 1; }
    cat "$dir/piece" >>"$dir/pieces"
done
sort "$dir/pieces" >"$dir/sorted"
failed=0
missing=$(comm -23 "$dir/whole" "$dir/sorted")
[ -z "$missing" ] || { printf 'in no piece:\n%s\n' "$missing"; failed=1; }
twice=$(uniq -d "$dir/sorted")
[ -z "$twice" ] || { printf 'in more than one piece:\n%s\n' "$twice"; failed=1; }
outside=$(sort -u "$dir/sorted" | comm -13 "$dir/whole" -)
[ -z "$outside" ] || { printf 'outside the whole run:\n%s\n' "$outside"; failed=1; }
[ "$failed" -eq 0 ] || exit 1
echo "$(wc -l <"$dir/whole") tests, each in one of $# pieces"
