#!/usr/bin/env bash
# Starts the desktop tool on a real X server (Xvfb) and waits for its main
# window to be shown, then ends it. Skipped where Xvfb is not installed.
set -u
tool="$1"
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }

unset QT_QPA_PLATFORM
export TOOL="$tool"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$TOOL" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        if xdotool search --onlyvisible --name "^Caldwren$" >/dev/null 2>&1; then
            kill "$pid"; wait "$pid" 2>/dev/null
            echo "main window shown"
            exit 0
        fi
        kill -0 "$pid" 2>/dev/null || { echo "the tool ended before showing its window"; exit 1; }
        sleep 0.1
    done
    kill "$pid"
    echo "no main window within 10 seconds"
    exit 1
'
