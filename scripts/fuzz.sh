#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and undefined
# behaviour sanitizers in build-fuzz, then runs each for FUZZ_SECONDS (60).
# FUZZ_TARGETS picks targets (default: all). A finding fails the script and
# leaves its input in build-fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build clang python3)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
install() {
  echo "Installing: $*"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "$@"
}
if [ ${#missing[@]} -gt 0 ]; then install "${missing[@]}"; fi

# The fuzzer runtime comes apart from clang on Debian.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  major=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)
  dpkg -s "libclang-rt-$major-dev" >/dev/null 2>&1 || install "libclang-rt-$major-dev"
fi

build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

seconds=${FUZZ_SECONDS:-60}
targets=(${FUZZ_TARGETS:-DbfTableFuzz ByteBufferFuzz ProjectFileFuzz DatFileFuzz MSEFuzz GModelObjectsFuzz MshFileFuzz GMeshFuzz SolverListingFuzz})
mkdir -p "$build/artifacts"
status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  [ -d "fuzz/seeds/$t" ] && cp -n fuzz/seeds/"$t"/* "$corpus"/ 2>/dev/null || true
  echo "== $t for ${seconds}s"
  if ! "$build/$t" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
      -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 "$corpus" 2>"$build/$t.log"; then
    status=1
    echo "$t found a fault:"
    tail -40 "$build/$t.log"
  else
    grep -E '^(stat::number_of_executed_units|#[0-9]+.*DONE)' "$build/$t.log" || tail -3 "$build/$t.log"
  fi
done
exit $status
