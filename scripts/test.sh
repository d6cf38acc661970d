#!/usr/bin/env bash
# Installs what the build needs, configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libshp-dev ccache qt6-base-dev qt6-svg-dev fonts-dejavu-core gmsh libqt6opengl6-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri xvfb xauth libeigen3-dev libspectra-dev calculix-ccx libgl-dev libsimpleini-dev python3-scipy ffmpeg python3-pil qt6-charts-dev libgl2ps-dev poppler-utils python3-ezdxf petsc-dev slepc-dev openmpi-bin desktop-file-utils libxlsxwriter-dev libzip-dev python3-openpyxl python3-docx python3-odf qt6-translations-l10n openbox xdotool x11-utils imagemagick)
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
# Includes run down the layers only (docs/layers.md).
python3 scripts/layers.py
cmake -S . -B "$build" -G Ninja "${launcher[@]}" -DKESTRUNE_HEADER_CHECK=ON
cmake --build "$build" -j "$(nproc)"
# Every header compiles on its own.
cmake --build "$build" -j "$(nproc)" --target kestrune_header_check
# The libraries of core to supports build without the upper folders.
cmake -S . -B "$build-lower" -G Ninja "${launcher[@]}" -DKESTRUNE_LOWER_LAYERS=ON
cmake --build "$build-lower" -j "$(nproc)"
# The FE chain's direct solvers on an optimised BLAS.
source scripts/openblas.sh
# ctest runs a program per core already.
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1}
status=0
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure 2>&1 | tee "$build/ctest.log" || status=$?
# Where the run's time went: the ten slowest tests.
echo "The ten slowest tests:"
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .*[^0-9]([0-9]+\.[0-9]+) sec$/\2 \1/p' "$build/ctest.log" |
  sort -rn | head -10 | sed 's/^/  /'

# Tests write only into their own temporary folders: a file in the checkout
# that git neither tracks nor ignores was left by the run (or by hand).
# The build folder is left out by name in case it is not one .gitignore holds.
exclude=()
case "$(realpath -m "$build")/" in
  "$PWD"/*) exclude=(":(exclude)$(realpath -m --relative-to="$PWD" "$build")") ;;
esac
stray=$(git status --porcelain --untracked-files=all -- . "${exclude[@]}" | sed -n 's/^?? //p')
if [ -n "$stray" ]; then
  echo "Files in the checkout that git neither tracks nor ignores:" >&2
  sed 's/^/  /' <<<"$stray" >&2
  status=1
fi
exit $status
