#!/bin/sh
# Start-up of the program beside a bare Qt window, both in one run on a
# virtual display: build/bench/kestrune_startup_bench under xvfb-run.
set -e
build="${1:-$(dirname "$0")/../build}"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/kestrune_startup_bench" --benchmark_counters_tabular=true
