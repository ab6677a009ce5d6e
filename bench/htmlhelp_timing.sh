#!/bin/sh
# Whole-process timing of `larkspindle-cli htmlhelp` on the topic file of a
# described class of 5,000 properties:
#   writing the project (no --compile) <= 1.5 x cp -r of the folder it writes;
#   with --compile, the check after chmcmd <= 0.1 x chmcmd's own run.
# chmcmd runs through a wrapper that notes when it starts and ends; the
# check is the time from chmcmd's end to the end of the tool, which does
# nothing but check (and exit) after the compiler.
# Usage: bench/htmlhelp_timing.sh BUILD_DIR   (a Release build)
set -eu
build=${1:?usage: htmlhelp_timing.sh BUILD_DIR}
bin=$build/bin
runs=${RUNS:-5}
chmcmd=$(command -v chmcmd) || { echo "chmcmd is not installed (fp-utils-3.2.2)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/big_topic_file.sh"
echo "topic file: $(wc -c < "$work/big.rtf") bytes"

# Microseconds a command takes.
took() {
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}

write_run() { rm -rf "$work/out"; "$bin/larkspindle-cli" htmlhelp "$work/big.rtf" --out "$work/out"; }
copy_run() { rm -rf "$work/copy"; cp -r "$work/out" "$work/copy"; }
write_run
files=$(ls "$work/out" | wc -l)
# Best of $runs each, the least disturbed run on a shared machine; the two
# take turns, so that a busy spell of the machine falls on both. Both sides
# pay for removing the folder they write.
cp_folder= write=
i=0
while [ $i -lt "$runs" ]; do
    us=$(took copy_run)
    if [ -z "$cp_folder" ] || [ "$us" -lt "$cp_folder" ]; then cp_folder=$us; fi
    us=$(took write_run)
    if [ -z "$write" ] || [ "$us" -lt "$write" ]; then write=$us; fi
    i=$((i + 1))
done

cat > "$work/timed-chmcmd" <<WRAPPER
#!/bin/sh
date +%s%N > "$work/chmcmd-start"
"$chmcmd" "\$@"
status=\$?
date +%s%N > "$work/chmcmd-end"
exit \$status
WRAPPER
chmod +x "$work/timed-chmcmd"

# Best of $runs for chmcmd and, in the same runs, for the check after it.
compile_best= check_best=
i=0
while [ $i -lt "$runs" ]; do
    rm -rf "$work/out"
    "$bin/larkspindle-cli" htmlhelp "$work/big.rtf" --out "$work/out" --compile \
        --compiler "$work/timed-chmcmd" > /dev/null 2> "$work/compile.log" ||
        { cat "$work/compile.log"; exit 1; }
    end=$(date +%s%N)
    compile=$(( ($(cat "$work/chmcmd-end") - $(cat "$work/chmcmd-start")) / 1000 ))
    check=$(( (end - $(cat "$work/chmcmd-end")) / 1000 ))
    if [ -z "$compile_best" ] || [ "$compile" -lt "$compile_best" ]; then compile_best=$compile; fi
    if [ -z "$check_best" ] || [ "$check" -lt "$check_best" ]; then check_best=$check; fi
    i=$((i + 1))
done

echo "project files: $files"
echo "cp -r folder:  ${cp_folder} us"
echo "write:         ${write} us  ($(echo "scale=2; $write / $cp_folder" | bc) x, limit 1.5)"
echo "chmcmd:        ${compile_best} us  ($(wc -c < "$work/out/big.chm") bytes made)"
echo "check:         ${check_best} us  ($(echo "scale=3; $check_best / $compile_best" | bc) x, limit 0.1)"

status=0
[ $((write * 10)) -le $((cp_folder * 15)) ] || { echo "writing the project is too slow"; status=1; }
[ $((check_best * 10)) -le "$compile_best" ] || { echo "the check is too slow"; status=1; }
exit $status
