#!/bin/sh
# Whole-process timings of `check`, `check --json` and `html` on hostile topic
# files, each at a size n and 2n: twice the input must cost at most about
# twice the time (a ratio near 2; a quadratic cost shows as 4), and output
# and memory must stay within a fixed multiple of the input.
# Usage: bench/complexity.sh BUILD_DIR [SCALE]   (a Release build; SCALE
# multiplies every size, default 1)
set -eu
build=${1:?usage: complexity.sh BUILD_DIR [SCALE]}
scale=${2:-1}
cli=$build/bin/larkspindle-cli
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Best of $runs, in milliseconds, with the largest resident size in KB.
measure() {
    best_ms=
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        /usr/bin/time -f %M -o "$work/rss" "$@" > "$work/out" 2>/dev/null || true
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
    done
    echo "$best_ms $(tail -n 1 "$work/rss") $(wc -c < "$work/out")"
}

# One id of 20,000 bytes and n jumps to undefined context strings: each
# warning quotes the topic's name.
undefined_jumps() {
    awk -v n="$1" 'BEGIN {
        printf "{\\rtf1 #{\\footnote "; for (i = 0; i < 20000; i++) printf "i"; printf "}${\\footnote T}"
        for (i = 0; i < n; i++) printf "{\\uldb x}{\\v u%d}", i
        print "}" }'
}

# n ids of 16 characters of @ and ` only: folding every byte's 0x20 bit
# would hash them all alike.
colliding_ids() {
    awk -v n="$1" 'BEGIN {
        printf "{\\rtf1 "
        for (i = 0; i < n; i++) {
            id = ""; v = i
            for (b = 0; b < 16; b++) { id = id ((v % 2) ? "`" : "@"); v = int(v / 2) }
            printf "#{\\footnote %s}${\\footnote T}x\\page\n", id
        }
        print "}" }'
}

# n topics with the same id: each page name needs a suffix.
repeated_ids() {
    awk -v n="$1" 'BEGIN { printf "{\\rtf1 "
        for (i = 0; i < n; i++) printf "#{\\footnote same}${\\footnote T}x\\page\n"
        print "}" }'
}

# n fonts and a run in each of them.
many_fonts() {
    awk -v n="$1" 'BEGIN { printf "{\\rtf1{\\fonttbl"
        for (i = 0; i < n; i++) printf "{\\f%d F%d;}", i, i
        printf "}#{\\footnote a}${\\footnote T}"
        for (i = 0; i < n; i++) printf "{\\f%d x}", i
        print "}" }'
}

# One topic whose title and keywords are n bytes each.
long_title_and_keywords() {
    awk -v n="$1" 'BEGIN { printf "{\\rtf1 #{\\footnote a}${\\footnote "
        for (i = 0; i < n; i++) printf "t"
        printf "}K{\\footnote "
        for (i = 0; i < n / 8; i++) printf "k%06d;", i
        print "} x}" }'
}

# n small topics, for the memory of check --json.
many_topics() {
    awk -v n="$1" 'BEGIN { printf "{\\rtf1 "
        for (i = 0; i < n; i++) printf "#{\\footnote t%d}${\\footnote Topic %d}K{\\footnote k}{\\uldb next}{\\v t%d}\\page\n", i, i, i + 1
        print "}" }'
}

printf '%-26s %-12s %10s %10s %8s %9s %10s\n' case command input ms ratio "rss KB" "out bytes"
run_case() {
    name=$1 generator=$2 n=$3
    shift 3
    "$generator" $((n * scale)) > "$work/one.rtf"
    "$generator" $((2 * n * scale)) > "$work/two.rtf"
    for command in "$@"; do
        case $command in
        check) set -- check ;;
        json) set -- check --json ;;
        html) set -- html ;;
        esac
        if [ "$command" = html ]; then
            one=$(measure "$cli" html "$work/one.rtf" --out "$work/site1")
            two=$(measure "$cli" html "$work/two.rtf" --out "$work/site2")
            rm -rf "$work/site1" "$work/site2"
        else
            one=$(measure "$cli" "$@" "$work/one.rtf")
            two=$(measure "$cli" "$@" "$work/two.rtf")
        fi
        set -- $one; ms1=$1 rss1=$2 out1=$3
        set -- $two; ms2=$1 rss2=$2 out2=$3
        ratio=$(awk -v a="$ms1" -v b="$ms2" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')
        printf '%-26s %-12s %10s %10s %8s %9s %10s\n' "$name" "$command" "$(wc -c < "$work/one.rtf")" "$ms1" "" "$rss1" "$out1"
        printf '%-26s %-12s %10s %10s %8s %9s %10s\n' "" "" "$(wc -c < "$work/two.rtf")" "$ms2" "$ratio" "$rss2" "$out2"
    done
}

run_case undefined-jumps undefined_jumps 20000 check json
run_case colliding-context-strings colliding_ids 32768 check json html
run_case repeated-context-strings repeated_ids 20000 html
run_case fonts many_fonts 100000 html
run_case long-title-keywords long_title_and_keywords 200000 html
run_case many-topics many_topics 200000 json
