#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and fuzzing need.
# Only asks apt when something is missing, so a second run costs nothing.
#   scripts/install-deps.sh            what the build needs
#   scripts/install-deps.sh --tests    and what the tests and CI need
#   scripts/install-deps.sh --fuzz     and what fuzz/run-fuzzers needs
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev libbenchmark-dev libcli11-dev
          nlohmann-json3-dev libchm-dev fonts-dejavu-core fonts-liberation2 help2man)
fuzz=(clang libclang-rt-14-dev)
case "${1:-}" in
# The test run starts the tool on a virtual X server, validates the desktop
# entries, checks the formatting, compiles HTML Help with chmcmd (and xchm
# shows it), checks the Pascal import against the sources of the LCL and of
# Free Pascal's run-time library as Debian packages them, and runs the fuzz
# targets over their corpus.
--tests) packages+=(xvfb xauth xdotool desktop-file-utils clang-format fp-utils-3.2.2 xchm
                    fpc-source-3.2.2 lazarus-src-2.2 lcl-units-2.2 "${fuzz[@]}") ;;
--fuzz) packages+=("${fuzz[@]}") ;;
"") ;;
*) echo "usage: $0 [--tests | --fuzz]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please run as root or install sudo: missing ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
