#!/bin/sh
# Peak memory of a generation run whose method file holds one line of 100 MB.
# The reader keeps 255 characters of a line, so the peak should stay near
# that of a run with a small method file.
# Usage: bench/method_file_memory.sh <build folder>
set -eu
cli="${1:?build folder}/bin/larkspindle-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'procedure A;\r\n' >"$work/small.txt"
{ printf 'procedure A;\r\n'; head -c 100000000 /dev/zero | tr '\0' x; printf '\r\n'; } >"$work/long.txt"
for methods in small long; do
    /usr/bin/time -f "$methods method file: %M KB peak" \
        "$cli" generate TNimboCheckBox --methods "$work/$methods.txt" --rtf "$work/out.rtf"
done
