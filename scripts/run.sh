#!/usr/bin/env bash
# Installs what the build needs, builds Kestrune and starts it with the given
# arguments (a ".kep" or ".orv" file, -orviastd, -veltor); without any it
# opens the example project.
set -euo pipefail
cd "$(dirname "$0")/.."

# The same packages as the test script, whose list is the one to keep current.
eval "$(grep -m1 '^packages=(' scripts/test.sh)"
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

build=${BUILD_DIR:-build}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
# The FE chain's direct solvers on an optimised BLAS.
source scripts/openblas.sh

if [ $# -eq 0 ]; then
  set -- "$PWD/examples/example.kep"
fi
exec "$build/bin/kestrune" "$@"
