#!/bin/bash
# Whole-process timing of larkspindle-cli import on seven units of the LCL
# with every unit they use, side by side with pasdoc --format simplexml on
# the seven files alone and with cat of every file the import opened.
# Targets: at most a tenth of pasdoc's time, at most 3 times cat's.
#   bench/import_timing.sh BUILD/bin [RUNS]
# Needs Debian's lazarus-src-2.2, fpc-source-3.2.2 and pasdoc.
set -euo pipefail

bin=$(cd "${1:?usage: import_timing.sh BUILD/bin [RUNS]}" && pwd)
runs=${2:-10}
cli="$bin/larkspindle-cli"
l=/usr/lib/lazarus/2.2.6
f=/usr/share/fpcsrc/3.2.2
[ -f "$l/lcl/stdctrls.pp" ] && [ -d "$f/rtl" ] && command -v pasdoc >/dev/null ||
    { echo "needs lazarus-src-2.2, fpc-source-3.2.2 and pasdoc" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

units=("$l/lcl/stdctrls.pp" "$l/lcl/extctrls.pp" "$l/lcl/comctrls.pp" "$l/lcl/buttons.pp"
       "$l/lcl/forms.pp" "$l/lcl/grids.pas" "$l/lcl/dialogs.pp")
folders=()
for d in "$l/lcl" "$l/lcl/widgetset" "$l/components/lazutils" "$f/rtl/objpas" \
         "$f/rtl/objpas/classes" "$f/rtl/objpas/sysutils" "$f/rtl/unix" "$f/rtl/linux" \
         "$f/rtl/inc" "$f/packages/fcl-base/src" "$f/packages/rtl-objpas/src/inc" \
         "$f/packages/fcl-image/src"; do
    folders+=(--units "$d")
done
for d in "$l/lcl/include" "$f/rtl/objpas/classes" "$f/rtl/objpas/sysutils" "$f/rtl/inc" \
         "$f/rtl/unix" "$f/rtl/linux" "$f/rtl/x86_64" "$f/rtl/objpas" \
         "$f/packages/rtl-objpas/src/inc" "$f/packages/fcl-base/src" "$f/packages/fcl-image/src"; do
    folders+=(--includes "$d")
done

# Each run writes into a folder of its own, as a first import does.
run=0
import() {
    run=$((run + 1))
    "$cli" import "${units[@]}" --out "$work/classes$run" "${folders[@]}" "$@"
}
import --opened >"$work/opened.txt" 2>"$work/messages.txt" || true
mapfile -t opened <"$work/opened.txt"
classes=$(ls "$work/classes1" | wc -l)
bytes=$(cat "${opened[@]}" | wc -c)
echo "import: $classes classes, ${#opened[@]} files opened ($bytes bytes)," \
     "$(wc -l <"$work/messages.txt") messages"

# The clock is read by the shell itself: a program started to read it, or a
# subshell, would add its own start to every time measured.
micros() { local t=${1/[.,]/}; echo "$((10#$t))"; }
took=0
timeOnce() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || true
    local end=$EPOCHREALTIME
    took=$(($(micros "$end") - $(micros "$start")))
}
keepBest() {
    if [ -z "${!1}" ] || [ "$took" -lt "${!1}" ]; then
        printf -v "$1" '%s' "$took"
    fi
}

# The best of RUNS rounds, in microseconds; each round runs the three in
# turn, so that a busy moment of the machine weighs on all of them alike.
mkdir -p "$work/pasdoc"
t_import= t_pasdoc= t_cat=
for _ in $(seq 1 "$runs"); do
    timeOnce import
    keepBest t_import
    timeOnce pasdoc --format simplexml --output "$work/pasdoc" "${units[@]}"
    keepBest t_pasdoc
    timeOnce cat "${opened[@]}"
    keepBest t_cat
done
echo "import  ${t_import} us"
echo "pasdoc  ${t_pasdoc} us  (target: import at most a tenth: $((t_pasdoc / 10)) us)"
echo "cat     ${t_cat} us  (target: import at most 3 times: $((t_cat * 3)) us)"
awk -v i="$t_import" -v p="$t_pasdoc" -v c="$t_cat" 'BEGIN {
    printf "import / pasdoc = %.3f (target <= 0.100)\n", i / p
    printf "import / cat    = %.2f (target <= 3.00)\n", i / c }'
