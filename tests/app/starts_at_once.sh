#!/usr/bin/env bash
# Runs the start-up test (COUNT SCRIPT TOOL...) several times at once; all
# must pass.
set -u
count="$1" script="$2"
shift 2
pids=()
for _ in $(seq "$count"); do
    bash "$script" "$@" &
    pids+=($!)
done
failed=0 skipped=0
for pid in "${pids[@]}"; do
    wait "$pid"
    case $? in
    0) ;;
    77) skipped=1 ;;
    *) failed=1 ;;
    esac
done
[ "$failed" = 0 ] || exit 1
[ "$skipped" = 0 ] || exit 77
echo "$count starts at once, each on its own display"
