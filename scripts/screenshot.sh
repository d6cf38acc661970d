#!/usr/bin/env bash
# Makes docs/screenshot.png from the started program, so that the picture on
# the README is what the program shows now: the example copied into a
# temporary folder, the program started on it under Xvfb (1280x800, openbox)
# with fresh settings, F5 pressed, the run started from the parameter window
# and its monitor closed, the stresses of stage group 2 shown, the screen
# captured.
#   scripts/screenshot.sh [OUTPUT.png]     (BUILD_DIR chooses the build folder)
# The windows come up at the same places on that screen with fresh settings;
# the clicks below are those places, and every step waits for its window
# by name and stops with a message when it does not come.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

packages=(xvfb xauth openbox xdotool imagemagick)
install_missing "${packages[@]}"

build=${BUILD_DIR:-build}
output=$(realpath -m "${1:-docs/screenshot.png}")
if [ ! -x "$build/bin/kestrune" ] || [ ! -x "$build/bin/Tesvik" ]; then
  echo "Build the program first: ninja -C $build bin/kestrune bin/Tesvik kestrune_help" >&2
  exit 1
fi
program=$(realpath "$build/bin/kestrune")

work=$(mktemp -d /tmp/kestrune-screenshot-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp examples/example.kep "$work/example.kep"
mkdir -p "$work/config" "$work/temp"

# The session inside the X server: a window manager, the program, the input.
cat >"$work/session.sh" <<'EOF'
#!/usr/bin/env bash
set -u
work=$1 program=$2 output=$3 root=$4
export XDG_CONFIG_HOME="$work/config" KESTRUNE_TEMP="$work/temp"
source "$root/scripts/openblas.sh"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
"$program" "$work/example.kep" >"$work/program.log" 2>&1 &
app=$!
finish() {
  kill "$app" 2>/dev/null
  sleep 1
  kill -9 "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
}
# What the screen showed when a step failed, kept outside the work folder.
fail() {
  shot="${TMPDIR:-/tmp}/kestrune-screenshot-failed.png"
  import -window root "$shot"
  echo "screenshot: $1 (the screen then: $shot)" >&2
  finish
  exit 1
}
# Waits up to $2 seconds for a shown window whose name holds $1.
wait_window() {
  for _ in $(seq 1 $(( $2 * 4 ))); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.25
  done
  return 1
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 1; }

wait_window "ГЛЕНВИК - \[" 60 || fail "the main window did not open"
sleep 4
xdotool key F5
wait_window "Расчет на статическую и циклическую прочность" 30 || fail "F5 opened no parameter window"
sleep 1
click 736 595                      # "Расчет"
xdotool key Return                 # the note that friction is not taken
wait_window "Ход расчета на статическую" 30 || fail "no monitor"
for _ in $(seq 1 240); do
  [ -e "$work/example.rsta" ] && break
  sleep 0.5
done
[ -e "$work/example.rsta" ] || fail "the static run wrote no results"
sleep 3
click 639 536                      # the monitor's OK
click 305 28                       # "Результаты"
click 384 144                      # "Визуализация напряжений..."
wait_window "Визуализация напряжений" 20 || fail "no stress dialog"
click 588 206                      # group 2: from weight and pressure
click 746 599                      # OK
sleep 3
import -window root "$output"
finish
EOF
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x800x24" "$work/session.sh" "$work" "$program" "$output" "$PWD"
echo "Wrote $output"
