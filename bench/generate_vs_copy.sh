#!/bin/bash
# Whole-process timing of larkspindle-cli generate, side by side with copying
# the file it writes; prints the ratio of each against its target.
#   bench/generate_vs_copy.sh BUILD/bin [RUNS]
# 1. A described class at the capacity of the tables: 1000 properties, 100
#    events, a method file of 100 methods, the default templates (target:
#    at most 3 times the copy).
# 2. The built-in TNimboCheckBox with its sample method file (target: at most
#    1.5 times the copy).
set -euo pipefail

bin=$(cd "${1:?usage: generate_vs_copy.sh BUILD/bin [RUNS]}" && pwd)
runs=${2:-20}
cli="$bin/larkspindle-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    printf '[Class]\r\nTypeName=TCapacity\r\nUnitName=Bench.Capacity\r\nInstanceSize=1024\r\n'
    printf 'Parents=TCustomControl, TWinControl, TControl, TComponent, TPersistent, TObject\r\n'
    printf '[Properties]\r\n'
    for i in $(seq 1 1000); do printf 'Prop%d=Integer, tkInteger\r\n' "$i"; done
    for i in $(seq 1 100); do printf 'OnEvent%d=TNotifyEvent, tkMethod\r\n' "$i"; done
} >"$work/capacity.classinfo"
{
    printf 'Methods of TCapacity\r\n'
    for i in $(seq 1 100); do
        printf 'procedure Method%d(Value: Integer);\r\nDoes the work number %d.\r\n' "$i" "$i"
    done
} >"$work/capacity.txt"

now() { date +%s%N; }

# Milliseconds for RUNS runs of the command.
timed() {
    local start end
    start=$(now)
    for _ in $(seq 1 "$runs"); do "$@" >/dev/null; done
    end=$(now)
    echo $(((end - start) / 1000000))
}

compare() {
    local name=$1 target=$2
    shift 2
    "$@" >/dev/null # warm the caches, and fail early
    local generate copy
    generate=$(timed "$@")
    copy=$(timed cp "$work/out.rtf" "$work/copy.rtf")
    awk -v n="$name" -v g="$generate" -v c="$copy" -v r="$runs" -v t="$target" 'BEGIN {
        ratio = g / (c > 0 ? c : 1)
        printf "%-34s generate %7.2f ms  copy %6.2f ms  ratio %5.2f  (target <= %s) %s\n",
            n, g / r, c / r, ratio, t, (ratio <= t ? "ok" : "SLOWER")
    }'
}

cd "$work"
echo "$(stat -c %s capacity.classinfo) bytes of description; $runs runs each"
compare "TCapacity (1000 + 100, 100 methods)" 3 \
    "$cli" generate TCapacity --classes capacity.classinfo --methods capacity.txt \
    --settings none.ini --sections properties,methods,events --rtf out.rtf
compare "TNimboCheckBox" 1.5 \
    "$cli" generate TNimboCheckBox --methods "$bin/nimbocheckbox.txt" --settings none.ini \
    --rtf out.rtf
