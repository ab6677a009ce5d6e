#!/usr/bin/env bash
# Starts the desktop tool (the command given: the tool and any arguments) on
# a real X server (Xvfb) and waits for its main window to be shown, then ends
# it. Skipped where Xvfb is not installed.
#
# The server picks a free display itself (-displayfd takes the first display
# whose lock it can create, so runs started at once never share one) and
# says which once it accepts connections. Both waits poll against a generous
# deadline, since a loaded build machine can take many seconds for either.
set -u
patience="${LARK_X_PATIENCE:-120}" # seconds for each wait
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lark-x11-XXXXXX") || exit 1
server=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# -noreset: a server resets when its last client leaves, and refuses clients
# while it does; the readiness probe below is such a last client.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!

deadline=$((SECONDS + patience))
display=""
while [ -z "$display" ]; do
    display=$(head -n 1 "$work/display" 2>/dev/null)
    [ -n "$display" ] && break
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
    [ "$SECONDS" -ge "$deadline" ] && { echo "Xvfb not ready within $patience seconds"; exit 1; }
    sleep 0.1
done
export DISPLAY=":$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Beside other test runs a display can be announced and still refuse a
# client for a moment; the tool is started once a client gets through.
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    kill -0 "$server" 2>/dev/null || { echo "Xvfb on $DISPLAY ended:"; cat "$work/xvfb.log"; exit 1; }
    [ "$SECONDS" -ge "$deadline" ] && { echo "$DISPLAY took no client within $patience seconds"; exit 1; }
    sleep 0.1
done

"$@" >"$work/tool.log" 2>&1 &
app=$!
deadline=$((SECONDS + patience))
while [ "$SECONDS" -lt "$deadline" ]; do
    if xdotool search --onlyvisible --name "^Caldwren$" >/dev/null 2>&1; then
        echo "main window shown on $DISPLAY"
        exit 0
    fi
    kill -0 "$app" 2>/dev/null || {
        echo "the tool ended before showing its window:"
        cat "$work/tool.log"
        echo "Xvfb on $DISPLAY:"
        cat "$work/xvfb.log"
        app=""
        exit 1
    }
    sleep 0.1
done
echo "no main window within $patience seconds"
exit 1
