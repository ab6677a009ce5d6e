#!/bin/bash
# Instructions (callgrind) of larkspindle-cli generate for a described class
# of 5,000 properties whose property text template has an entry for each of
# them, the way a real class is documented: every page looks its property up.
#   bench/template_lookup_instructions.sh BUILD_DIR   (a RelWithDebInfo or Release build)
set -euo pipefail

cli=$(cd "${1:?usage: template_lookup_instructions.sh BUILD_DIR}" && pwd)/bin/larkspindle-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    printf '[Class]\r\nTypeName=TFiveThousand\r\nUnitName=Bench.FiveThousand\r\n[Properties]\r\n'
    for i in $(seq 10000 14999); do printf 'Property%d=Integer, tkInteger\r\n' "$i"; done
} >"$work/class.classinfo"
for i in $(seq 10000 14999); do
    printf '%-30sThe value of property %d, in pixels.\r\n' "Property$i" "$i"
done >"$work/properties.txt"
printf '[TEMPLATES]\r\nProperties=%s\r\n' "$work/properties.txt" >"$work/bench.ini"

cd "$work"
valgrind --tool=callgrind --callgrind-out-file=callgrind.out \
    "$cli" generate TFiveThousand --classes class.classinfo --settings bench.ini \
    --sections properties --rtf out.rtf 2>callgrind.log
grep -Eo 'Collected : [0-9]+' callgrind.log | awk '{ printf "instructions: %d (%.0f M)\n", $3, $3 / 1e6 }'
