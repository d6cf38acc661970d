#!/usr/bin/env bash
# Installs what the build needs, configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_missing "${kestrune_packages[@]}"

build=${BUILD_DIR:-build}
jobs=${JOBS:-$(usable_cores)}
ccache_launcher
# Includes run down the layers only (docs/layers.md).
python3 scripts/layers.py
# The READMEs and docs/ name only files, benchmarks and bench.sh sections that exist.
python3 scripts/doccheck.py
cmake -S . -B "$build" -G Ninja "${launcher[@]}" -DKESTRUNE_HEADER_CHECK=ON
cmake --build "$build" -j "$jobs"
echo "--- built in ${SECONDS} s"
# Beside the tests, at a low priority: every header compiles on its own, and
# the libraries of core to supports build without the upper folders.
beside_start 10 "$build/checks.log" check env build="$build" jobs="$jobs" launcher="${launcher[*]}" bash -c '
  set -e
  cmake --build "$build" -j "$jobs" --target kestrune_header_check
  cmake -S . -B "$build-lower" -G Ninja $launcher -DKESTRUNE_LOWER_LAYERS=ON
  cmake --build "$build-lower" -j "$jobs"'
# BESIDE_TESTS, a command line, runs beside them at the lowest priority (CI
# builds the sanitizer tree there).
if [ -n "${BESIDE_TESTS:-}" ]; then
  beside_start 19 "$build/beside.log" next bash -c "$BESIDE_TESTS"
fi
# The FE chain's direct solvers on an optimised BLAS.
source scripts/openblas.sh
# ctest runs a program per core already.
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1}
# The same for OpenMP (CHOLMOD and SuperLU_DIST under PETSc, CalculiX).
export OMP_NUM_THREADS=${OMP_NUM_THREADS:-1}
# CHOLMOD asks OpenMP for four threads whatever OMP_NUM_THREADS says, and
# with a test on every core they spun at its barriers: a 5 s plastic run took
# 230 s beside three others. One thread a program.
export OMP_THREAD_LIMIT=${OMP_THREAD_LIMIT:-1}
# The slowest tests go first (ctest's cost file, seeded where the build
# folder has none yet), so that none of them starts last and runs alone.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [ ! -s "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  grep -v '^#' scripts/test-costs.txt >"$costs"
fi
status=0
# A test that hangs fails by name after ten minutes rather than holding the
# run to CI's limit, and a test that fails once (a stall on a loaded machine)
# is given one more try; the sweep and the journeys carry their own limits.
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600 --repeat until-pass:2 2>&1 |
  tee "$build/ctest.log" || status=$?
beside_wait || status=1
echo "--- header check and lower layers built, tests run at ${SECONDS} s"
# Where the run's time went: the ten slowest tests.
echo "The ten slowest tests:"
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .*[^0-9]([0-9]+\.[0-9]+) sec$/\2 \1/p' "$build/ctest.log" |
  sort -rn | sed -n 1,10p | sed 's/^/  /'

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
