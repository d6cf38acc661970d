#!/usr/bin/env bash
# Configures the whole tree once more with clang's libFuzzer and the address
# and undefined behaviour sanitizers (KESTRUNE_FUZZ) in build-fuzz, builds
# every fuzz target and runs each for FUZZ_SECONDS (60) from its seeds,
# JOBS (all cores) side by side.
# FUZZ_TARGETS picks targets (default: every one the build lists). A finding
# fails the script, prints the input as hex and leaves it in build-fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_missing cmake ninja-build clang python3 libgtest-dev libgmock-dev ccache xxd pkg-config libxlsxwriter-dev libzip-dev

# The fuzzer runtime comes apart from clang on Debian.
probe=$(mktemp -d)
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  major=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)
  install_missing "libclang-rt-$major-dev"
fi

build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${JOBS:-$(usable_cores)}
ccache_launcher
cmake -S . -B "$build" -G Ninja "${launcher[@]}" -DKESTRUNE_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
seconds=${FUZZ_SECONDS:-60}
read -r -a targets <<<"${FUZZ_TARGETS:-$(tr '\n' ' ' <"$build/fuzz-targets.txt")}"
# Only the targets and what they link: the rest of the tree is the other builds' work.
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
# FUZZ_STEPS=build stops here (CI builds the targets beside the sanitizer suite's tests).
if [ "${FUZZ_STEPS:-all}" = build ]; then
  rm -rf "$probe"
  exit 0
fi
mkdir -p "$build/artifacts"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Every target in a temporary folder of its own, removed however the script
# ends; what a target leaves there is a fault.
scratch_root=$(mktemp -d)
trap 'rm -rf "$probe" "$scratch_root"' EXIT

# One target: its log, and a status file that says how it ended.
run_target() {
  local t=$1 corpus="$build/corpus/$1" scratch="$scratch_root/$1"
  mkdir -p "$corpus" "$scratch"
  if [ -d "fuzz/seeds/$t" ]; then cp -n fuzz/seeds/"$t"/* "$corpus"/ 2>/dev/null || true; fi
  rm -f "$build/artifacts/$t-"*
  if ! TMPDIR="$scratch" "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 "$corpus" >"$build/$t.log" 2>&1; then
    echo fault >"$scratch_root/$t.status"
  elif [ -n "$(ls -A "$scratch")" ]; then
    ls -lA "$scratch" >"$scratch_root/$t.left"
    echo left >"$scratch_root/$t.status"
  else
    echo ok >"$scratch_root/$t.status"
  fi
  rm -rf "$scratch"
}
export -f run_target
export build seconds scratch_root

# Side by side, a target a core: each is one process of one thread.
echo "== ${#targets[@]} targets for ${seconds}s each, ${jobs} at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$1"' _ {}

status=0
for t in "${targets[@]}"; do
  case "$(cat "$scratch_root/$t.status" 2>/dev/null || echo missing)" in
    ok)
      # Executions and the coverage reached, from libFuzzer's last words.
      done_line=$(grep -E '^#[0-9]+.*DONE' "$build/$t.log" | tail -1 || true)
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$t.log" | tail -1)
      echo "== $t: executions ${runs:-?}; ${done_line:-$(tail -1 "$build/$t.log")}"
      ;;
    left)
      status=1
      echo "== $t left files in the temporary folder:"
      cat "$scratch_root/$t.left"
      ;;
    *)
      status=1
      echo "== $t found a fault:"
      tail -60 "$build/$t.log"
      for input in "$build/artifacts/$t-"*; do
        [ -f "$input" ] || continue
        echo "-- input $(basename "$input"), $(stat -c %s "$input") bytes, as hex:"
        head -c 65536 "$input" | xxd -p
      done
      ;;
  esac
done
exit $status
