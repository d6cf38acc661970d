#!/bin/sh
# Runs a command on a virtual display of its own and returns its status:
#   xvfb-test.sh WIDTHxHEIGHTxDEPTH command [argument...]
# Xvfb picks a free display number itself (-displayfd), so servers started
# side by side never take the same one, as two "xvfb-run -a" can: the later
# server then fails and its test with it.
set -u
screen=$1
shift
dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT
number=
read -r number <"$dir/display" || true
if [ -z "$number" ]; then
  echo "The virtual display did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=:$number "$@"
