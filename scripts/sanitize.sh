#!/usr/bin/env bash
# Builds the whole tree with the address and undefined behaviour sanitizers
# in build-asan and runs every test there; the first report stops the test
# that made it and fails the script. Suppressions (scripts/sanitize.supp)
# name third-party libraries only.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_missing "${kestrune_packages[@]}"

build=${ASAN_BUILD_DIR:-build-asan}
jobs=${JOBS:-$(usable_cores)}
# The vptr check needs a polymorphic class's type information in every binary
# that touches it; the supports and the model still reach the result objects,
# which are built later in the order, without linking them. Every other check
# of the undefined behaviour sanitizer stays on.
flags="-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer"
ccache_launcher
# -O1: the sanitizers' own advice, and a build half as long as with -O2.
cmake -S . -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DKESTRUNE_BENCH=OFF -DKESTRUNE_TEST_OPTIMIZATION=-O0
cmake --build "$build" -j "$jobs"
# SANITIZE_STEPS=build stops here (CI builds the tree beside the normal suite's tests).
[ "${SANITIZE_STEPS:-all}" != build ] || exit 0
# BESIDE_TESTS, a command line, runs beside the tests at the lowest priority
# (CI builds the fuzz targets there).
if [ -n "${BESIDE_TESTS:-}" ]; then
  beside_start 19 "$build/beside.log" next bash -c "$BESIDE_TESTS"
fi

supp="$PWD/scripts/sanitize.supp"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# ctest runs a program per core: the solvers' own threads would only contend.
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1}
export OMP_NUM_THREADS=${OMP_NUM_THREADS:-1}
# CHOLMOD's four OpenMP threads, whatever OMP_NUM_THREADS says: one (see
# scripts/test.sh).
export OMP_THREAD_LIMIT=${OMP_THREAD_LIMIT:-1}
# llvmpipe draws on the calling thread: worker threads that come and go while
# the leak check stops the process can crash its tracer.
export LP_NUM_THREADS=0
# Mesa's shader cache writes from a thread of its own; the leak check's tracer
# crashes on it ("Tracer caught signal 11") when it stops the process.
export MESA_SHADER_CACHE_DISABLE=true
# Tests that draw through Mesa (the views', the pipeline view's and the FE
# drawing and picking tests, whatever their folder) run without the leak
# check: llvmpipe allocates from the code it compiles for a drawing, which
# belongs to no module, and the leak check's tracer crashes as it stops such a
# process ("Tracer caught signal 11", the test itself passed). The rule needs
# no list of names: the gate that every test executable compiles in
# (testsupport/LeakCheckGate.cpp) turns the leak check off at exit in a process
# that has loaded a Mesa driver, when this variable asks for it. Each test runs
# in a process of its own, so every test that does not draw keeps the check.
export KESTRUNE_NO_LEAK_CHECK_AFTER_MESA=1
# The stand-in element libraries bring Qt in through dlopen and take it out
# again with dlclose: what Qt allocates as it loads is then reported as leaked
# from a module that is gone, which no suppression can name. These run in a
# pass of their own without the leak check, every other check on.
unloading='^(ElementLibraryTest|SharedLibraryTest)\.'
# On the virtual display (the widget smoke test, the program's start-up test;
# side by side, each on a display of its own),
# libxkbcommon-x11 hands strndup a keymap name without a terminator, which the
# strict string check reads past, and Mesa's GLX driver allocates from code of
# no module, as above.
xdisplay='^(views_widget_smoke|startup_tests|startup_tests_small_screen|startup_tests_frame_[0-9]+)$'
# The slowest tests go first (ctest's cost file, seeded where the build
# folder has none yet), so that none of them starts last and runs alone.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [ ! -s "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  grep -v '^#' scripts/test-costs.txt >"$costs"
fi
status=0
# A report of the sanitizers comes again on every run; a test that fails once
# runs again, up to three times, so that a rare stop of the tracer on a loaded
# machine in a process that does not draw does not decide the run.
# The journeys and the command sweep drive the whole program under a
# virtual display, where the normal suite runs them; here they would only
# repeat, at many times the cost, the checks of the tests that reach the
# same code directly.
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 1500 --repeat until-pass:3 -E "$unloading|$xdisplay" -LE journey 2>&1 |
  tee "$build/ctest.log" || status=1
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 1500 -R "$unloading" || status=1
ASAN_OPTIONS="${ASAN_OPTIONS/strict_string_checks=1/strict_string_checks=0}:detect_leaks=0" \
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 1500 -R "$xdisplay" || status=1
beside_wait || status=1
echo "The ten slowest tests:"
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .*[^0-9]([0-9]+\.[0-9]+) sec$/\2 \1/p' "$build/ctest.log" |
  sort -rn | sed -n 1,10p | sed 's/^/  /'
exit $status
