#!/usr/bin/env bash
# Installs what the build needs, builds Kestrune and starts it with the given
# arguments (a ".kep" or ".orv" file, -orviastd, -veltor); without any it
# opens the user's copy of the example project, made once from the one in the
# checkout, so that the runs' files never land in the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_missing "${kestrune_packages[@]}"

build=${BUILD_DIR:-build}
ccache_launcher
cmake -S . -B "$build" -G Ninja "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(usable_cores)"
# The FE chain's direct solvers on an optimised BLAS.
source scripts/openblas.sh

if [ $# -eq 0 ]; then
  data_home=${XDG_DATA_HOME:-}
  [[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
  examples="$data_home/kestrune/examples"
  mkdir -p "$examples"
  [ -e "$examples/example.kep" ] || cp examples/example.kep "$examples/example.kep"
  set -- "$examples/example.kep"
fi
exec "$build/bin/kestrune" "$@"
