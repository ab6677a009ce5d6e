#!/bin/bash
# The core is the logic both programs share: it loads no Qt library and
# includes nothing of the desktop tool's shell or of a form.
#   core_stays_apart.sh --programs BIN... --sources FILE...
status=0
mode=
for arg in "$@"; do
    case "$arg" in
    --programs | --sources) mode=$arg; continue ;;
    esac
    if [ "$mode" = --programs ]; then
        if readelf -d "$arg" | grep -E 'NEEDED.*\[libQt' >/dev/null; then
            echo "$(basename "$arg") needs Qt:"
            readelf -d "$arg" | grep -E 'NEEDED.*\[libQt'
            status=1
        fi
    else
        for header in "$arg" "${arg%.cpp}.h"; do
            [ -f "$header" ] || continue
            if grep -nE '#include ["<](app/|[a-z]+/u_|Q[A-Z])' "$header"; then
                echo "$header: the core includes the shell, a form or Qt"
                status=1
            fi
        done
    fi
done
exit $status
