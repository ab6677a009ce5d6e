#!/bin/sh
# Whole-process timing of `larkspindle-cli check` and `html` on the topic file
# of a described class of 5,000 properties (about 5 MB), against copying:
#   check <= 3 x cp of the file, html <= 1.5 x cp -r of the folder it writes.
# Usage: bench/topic_timing.sh BUILD_DIR   (a Release build: -DCMAKE_BUILD_TYPE=Release)
set -eu
build=${1:?usage: topic_timing.sh BUILD_DIR}
bin=$build/bin
runs=${RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The input: the topic file of a described class of 5,000 properties.
. "$(dirname "$0")/big_topic_file.sh"
size=$(wc -c < "$work/big.rtf")
echo "topic file: $size bytes"

# Best of $runs, in microseconds: the least disturbed run on a shared machine.
best() {
    best_us=
    i=0
    while [ $i -lt "$runs" ]; do
        start=$(date +%s%N)
        "$@" > /dev/null
        end=$(date +%s%N)
        us=$(( (end - start) / 1000 ))
        if [ -z "$best_us" ] || [ "$us" -lt "$best_us" ]; then best_us=$us; fi
        i=$((i + 1))
    done
    echo "$best_us"
}

check_status() { "$bin/larkspindle-cli" check "$work/big.rtf" || [ $? -eq 1 ]; }

"$bin/larkspindle-cli" check "$work/big.rtf" > "$work/warnings.txt" || true
echo "warnings: $(wc -l < "$work/warnings.txt")"

cp_file=$(best cp "$work/big.rtf" "$work/copy.rtf")
check=$(best check_status)
"$bin/larkspindle-cli" html "$work/big.rtf" --out "$work/site"
pages=$(ls "$work/site" | wc -l)
copy_site() { rm -rf "$work/site-copy"; cp -r "$work/site" "$work/site-copy"; }
clear_site() { rm -rf "$work/site-out"; }
html_run() { clear_site; "$bin/larkspindle-cli" html "$work/big.rtf" --out "$work/site-out"; }
# Both sides pay for removing the folder they write.
cp_site=$(best copy_site)
html=$(best html_run)

echo "cp file:     ${cp_file} us"
echo "check:       ${check} us  ($(echo "scale=2; $check / $cp_file" | bc) x, limit 3)"
echo "site files:  $pages"
echo "cp -r site:  ${cp_site} us"
echo "html:        ${html} us  ($(echo "scale=2; $html / $cp_site" | bc) x, limit 1.5)"

status=0
[ $((check * 10)) -le $((cp_file * 30)) ] || { echo "check is too slow"; status=1; }
[ $((html * 10)) -le $((cp_site * 15)) ] || { echo "html is too slow"; status=1; }
exit $status
