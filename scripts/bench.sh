#!/usr/bin/env bash
# The benchmarks behind the figures in the READMEs, each printed as the
# README's table. Builds nothing: build the bench targets first
# (cmake --build build --target kestrune_bench fennick_bench).
#   scripts/bench.sh [build folder] [section ...]
# Sections: datafile solidbuilder fennick smallcube cube solidtee tied plastic hollin; none
# given runs the quick ones (datafile, solidbuilder: a minute each; smallcube,
# half a minute, runs when named). The others run their solves once each, for minutes (cube:
# fifteen solves of 10^6 equations, the ratios' four three times each, GB of memory, some
# fifteen minutes; solidtee: three times each, for the medians;
# hollin: Hollin and CalculiX at 10^5 equations, some fourteen minutes). On a
# shared machine pin the run to free cores,
# e.g. taskset -c 8-14 scripts/bench.sh build datafile.
set -euo pipefail
build="$(dirname "$0")/../build"
sections=()
for arg in "$@"; do
  if [ -d "$arg" ]; then build=$arg; else sections+=("$arg"); fi
done
[ ${#sections[@]} -gt 0 ] || sections=(datafile solidbuilder)
bench="$build/bench"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The solvers' BLAS and OpenMP on one thread, as the suites run them, and
# on OpenBLAS as scripts/test.sh gives it the programs: the system's
# reference BLAS takes six times as long over MUMPS' factorisation.
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1} OMP_NUM_THREADS=${OMP_NUM_THREADS:-1}
source "$(dirname "$0")/openblas.sh"

# run FILE PROGRAM FILTER REPETITIONS: the benchmarks as CSV (the medians
# where repeated, interleaved).
run() {
  local file=$1 program=$2 filter=$3 reps=$4
  local extra=()
  [ "$reps" -gt 1 ] && extra=(--benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true
    --benchmark_enable_random_interleaving=true)
  # As JSON, made CSV here: Google Benchmark's own CSV aborts where a failed
  # run (it has no counters) is reported before the others, as interleaving may.
  "$program" --benchmark_filter="$filter" --benchmark_format=json "${extra[@]}" >"$out/$file.json" \
    2>"$out/$file.log" || { cat "$out/$file.log" >&2; return 1; }
  python3 - "$out/$file.json" >"$out/$file" <<'CSV'
import csv, json, sys
# A counter may share its name with a field ("iterations"): the field is the
# first of the two keys, the counter the second.
def pairs(items):
    run = {}
    for key, value in items:
        run[key if key not in run else "counter:" + key] = value
    return run
runs = json.load(open(sys.argv[1]), object_pairs_hook=pairs)["benchmarks"]
fixed = ["name", "iterations", "real_time", "cpu_time", "time_unit", "bytes_per_second", "items_per_second",
         "label", "error_occurred", "error_message"]
other = {"family_index", "per_family_instance_index", "run_name", "run_type", "repetitions", "repetition_index",
         "threads", "aggregate_name", "aggregate_unit"}
counters = []
for r in runs:
    counters += [k for k in r if k not in fixed and k not in other and k not in counters]
out = csv.writer(sys.stdout, lineterminator="\n")
out.writerow(fixed + [k.removeprefix("counter:") for k in counters])
for r in runs:
    row = [r.get(k, "") for k in fixed + counters]
    row[fixed.index("error_occurred")] = "true" if r.get("error_occurred") else ""
    out.writerow(row)
CSV
}

# The rows of a CSV file as "name column value" lines, the names without
# their "/iterations:1" and "_median" (one row a name either way), failed
# rows left out.
rows() {
  awk -F, '
    /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); at[$i] = i; names[i] = $i }; next }
    $at["error_occurred"] != "true" {
      row = $1; gsub(/"/, "", row); sub(/\/iterations:[0-9]+/, "", row); sub(/_median$/, "", row)
      u = $at["time_unit"]; s = u == "ns" ? 1e-9 : u == "us" ? 1e-6 : u == "ms" ? 1e-3 : 1
      print row, "seconds", $at["real_time"] * s; print row, "cpu_seconds", $at["cpu_time"] * s
      for (i = at["time_unit"] + 1; i <= NF; ++i) if ($i != "" && names[i] != "label") print row, names[i], $i }' "$out/$1"
}

# value FILE NAME COLUMN [SCALE]: a column of the row NAME times SCALE, to
# three or four figures (seconds and cpu_seconds are the times); empty
# where the row is missing or failed.
value() {
  rows "$1" | awk -v name="$2" -v column="$3" -v scale="${4:-1}" '
    $1 == name && $2 == column { v = $3 * scale; printf(v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : "%.3g", v); exit }'
}

# count FILE NAME COLUMN: the same as a whole number, its thousands marked.
count() {
  rows "$1" | awk -v name="$2" -v column="$3" '
    $1 == name && $2 == column { v = sprintf("%d", $3 + 0.5); s = ""
      while (length(v) > 3) { s = "," substr(v, length(v) - 2) s; v = substr(v, 1, length(v) - 3) }
      printf "%s%s", v, s; exit }'
}

# failed FILE NAME: whether a run of the row NAME failed (a failed row has
# no median: its runs stand in the file themselves).
failed() {
  awk -F, -v name="$2" '
    /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); at[$i] = i }; next }
    { row = $1; gsub(/"/, "", row); sub(/\/iterations:[0-9]+/, "", row); sub(/_median$/, "", row) }
    row == name && $at["error_occurred"] == "true" { found = 1 }
    END { exit !found }' "$out/$1"
}
# "M MB", empty without it.
megabytes() { [ -z "$1" ] || echo "$1 MB"; }

# raw FILE NAME COLUMN: the value as the file holds it.
raw() { rows "$1" | awk -v name="$2" -v column="$3" '$1 == name && $2 == column { print $3; exit }'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b > 0) printf(a / b >= 10 ? "%.1f" : "%.2f", a / b) }'; }
# "T s" after a time, "not run" for a missing one.
secs() { if [ -n "$1" ]; then echo "$1 s"; else echo "not run"; fi; }

# The data file of 100,000 sections read back by the pipeline
# and scanned by from_chars alone, and Tesvik's whole run of such a model
# (suite/tesvik/README.md). CPU times, as the rates: on a shared machine
# the real time waits for cores.
datafile() {
  run datafile.csv "$bench/kestrune_bench" '^BM_ReadDatFile(Floor)?/100000$' 5
  run tesvik.csv "$bench/kestrune_bench" '^BM_TesvikStaticRun/100000/' 3
  local reader=BM_ReadDatFile/100000 floor=BM_ReadDatFileFloor/100000
  echo "| 100,000 sections | CPU time | MB/s | over the floor |"
  echo "|---|---|---|---|"
  echo "| reader (BM_ReadDatFile) | $(value datafile.csv $reader cpu_seconds) s |" \
    "$(value datafile.csv $reader bytes_per_second 1e-6) |" \
    "$(ratio "$(raw datafile.csv $reader cpu_seconds)" "$(raw datafile.csv $floor cpu_seconds)") |"
  echo "| floor (BM_ReadDatFileFloor) | $(value datafile.csv $floor cpu_seconds) s |" \
    "$(value datafile.csv $floor bytes_per_second 1e-6) | 1 |"
  echo "| Tesvik's static run (BM_TesvikStaticRun) | $(value tesvik.csv BM_TesvikStaticRun/100000 cpu_seconds) s | | |"
  echo
  echo "The data file: $(value datafile.csv $reader file_MB) MB."
}

# The solid builder's CPU time per node made (docs/fittings.md).
solidbuilder() {
  run solid.csv "$bench/kestrune_bench" '^BM_(BuildHexLayers|FillBetweenGrids)/' 3
  echo "| rows | nodes (hex layers) | BM_BuildHexLayers | BM_FillBetweenGrids |"
  echo "|---|---|---|---|"
  for rows in 33 65 129 257 513; do
    echo "| $rows | $(count solid.csv BM_BuildHexLayers/$rows nodes) |" \
      "$(value solid.csv BM_BuildHexLayers/$rows per_node 1e9) ns |" \
      "$(value solid.csv BM_FillBetweenGrids/$rows per_node 1e9) ns |"
  done
}

# Fennick's ten lowest modes of the clamped block (suite/fennick/README.md);
# under mpirun each rank writes its own rows, rank 0's are shown.
fennick() {
  local program="$bench/fennick_bench" root=() ranks case cells
  [ "$(id -u)" = 0 ] && root=(--allow-run-as-root)
  run fennick1.csv "$program" '^BM_FennickModes/' 1
  for ranks in 2 4; do
    mpirun "${root[@]}" --oversubscribe -np $ranks sh -c '"$0" --benchmark_filter="^BM_FennickModes/mumps/60/22" \
      --benchmark_format=csv >"$1.$OMPI_COMM_WORLD_RANK" 2>/dev/null' "$program" "$out/fennick$ranks.csv"
    mv "$out/fennick$ranks.csv.0" "$out/fennick$ranks.csv"
  done
  echo "| model | method | processes | time |"
  echo "|---|---|---|---|"
  for case in "1 veltor/24/11" "1 mumps/24/11" "1 mumps/60/22" "2 mumps/60/22" "4 mumps/60/22"; do
    set -- $case
    cells=${2#*/}
    echo "| $(count fennick$1.csv BM_FennickModes/$2 DOF) DOF (${cells%/*} x ${cells#*/} x ${cells#*/} cells) |" \
      "${2%%/*} | $1$([ "$1" = 1 ] || echo " (mpirun)") |" \
      "$(secs "$(value fennick$1.csv BM_FennickModes/$2 seconds)") |"
  done
}

# The FE chain's cube at 10^4 and 10^5 equations in one process, ICC against
# the multigrid (suite/fechain/README.md, the table before the cube's).
smallcube() {
  run smallcube.csv "$bench/kestrune_bench" '^BM_GorrickSolve/n:(14|31)/method:[34]/ranks:1/' 3
  echo "| DOF | icc: iterations | time (median of 3) | gamg, smoothed aggregation: iterations | time (median of 3) |"
  echo "|---|---|---|---|---|"
  local n icc gamg
  for n in 14 31; do
    icc="BM_GorrickSolve/n:$n/method:3/ranks:1" gamg="BM_GorrickSolve/n:$n/method:4/ranks:1"
    echo "| $(count smallcube.csv "$icc" dof) | $(count smallcube.csv "$icc" iterations) |" \
      "$(secs "$(value smallcube.csv "$icc" seconds)") | $(count smallcube.csv "$gamg" iterations) |" \
      "$(secs "$(value smallcube.csv "$gamg" seconds)") |"
  done
}

# The FE chain's cube of 68^3 hexahedra by preconditioner, in one process
# and on four ranks (suite/fechain/README.md, the cube's table).
cube() {
  # The rows of the ratios, medians of 3 in one interleaved run (the host's load moves a
  # single run by up to a third); the others once.
  run cube.csv "$bench/kestrune_bench" \
    '^(BM_GorrickSolve/n:68/method:(1/ranks:[14]|4/ranks:1)|BM_CalculixSolve/n:68/solver:1)/' 3
  run cubeonce.csv "$bench/kestrune_bench" '^BM_GorrickSolve/n:68/method:(3/ranks:[14]|4/ranks:4)/' 1
  echo "| ranks | preconditioner | iterations | time | peak memory per rank (all ranks) |"
  echo "|---|---|---|---|---|"
  local row name ranks memory all file time
  for row in "1 3 icc (kept: bjacobi, one block)" "1 4 gamg, smoothed aggregation" \
    "1 1 icc, run as gamg (smoothed aggregation, products through the transpose)" "4 4 gamg, smoothed aggregation" \
    "4 1 icc, run as gamg (plain aggregation, product through A P, W-cycles)" "4 3 bjacobi with icc"; do
    set -- $row
    name="BM_GorrickSolve/n:68/method:$2/ranks:$1"
    ranks=$1 file=cubeonce.csv
    [ -n "$(raw cube.csv "$name" seconds)" ] && file=cube.csv
    shift 2
    memory=$(megabytes "$(count $file "$name" rank_MB)") all=$(megabytes "$(count $file "$name" all_MB)")
    [ "$ranks" = 1 ] || [ -z "$all" ] || memory="$memory ($all)"
    time=$(secs "$(value $file "$name" seconds)")
    [ $file = cube.csv ] && [ "$time" != "not run" ] && time="$time (median of 3)"
    echo "| $ranks | $* | $(count $file "$name" iterations) | $time | $memory |"
  done
  name="BM_CalculixSolve/n:68/solver:1"
  time=$(secs "$(value cube.csv "$name" seconds)")
  [ "$time" = "not run" ] || time="$time (median of 3)"
  echo "| 1 | CalculiX, iterative Cholesky | | $time | $(count cube.csv "$name" peak_MB) MB |"
  local one=BM_GorrickSolve/n:68/method:1/ranks:1 four=BM_GorrickSolve/n:68/method:1/ranks:4
  local gamg=BM_GorrickSolve/n:68/method:4/ranks:1
  echo
  echo "The rule in one process over CalculiX: $(ratio "$(raw cube.csv "$one" seconds)" "$(raw cube.csv "$name" seconds)");" \
    "its parallel efficiency at four ranks (one process over four times four ranks):" \
    "$(ratio "$(raw cube.csv "$one" seconds)" "$(awk -v t="$(raw cube.csv "$four" seconds)" 'BEGIN { if (t != "") print 4 * t }')");" \
    "against GAMG as PETSc sets it up in one process (smoothed aggregation, its own products):" \
    "$(ratio "$(raw cube.csv "$gamg" seconds)" "$(awk -v t="$(raw cube.csv "$four" seconds)" 'BEGIN { if (t != "") print 4 * t }')")."
}

# The cube on a Winkler face with its top tied, Zarmont against CalculiX,
# and the plain cube (suite/fechain/README.md, the tied cube's table; its
# 10^6 row is Zarmont's cg alone).
tied() {
  # The plain cube apart: a CSV file takes no counter its first row lacks.
  run tied.csv "$bench/kestrune_bench" '^BM_ZarmontTiedSolve/|^BM_CalculixTiedSolve/' 1
  run plain.csv "$bench/kestrune_bench" '^BM_GorrickSolve/n:(14|31)/method:0/ranks:1/' 1
  echo "| DOF | Zarmont veltor | Zarmont cg, icc | ccx | ccx over veltor | plain cube, Gorrick veltor |"
  echo "|---|---|---|---|---|---|"
  local n direct cg ccx plain
  for n in 14 31 68; do
    direct="BM_ZarmontTiedSolve/n:$n/method:0" cg="BM_ZarmontTiedSolve/n:$n/method:1"
    ccx="BM_CalculixTiedSolve/n:$n" plain="BM_GorrickSolve/n:$n/method:0/ranks:1"
    echo "| $(count tied.csv "$cg" dof) | $(cell tied.csv "$direct" peak_MB) |" \
      "$(cell tied.csv "$cg" peak_MB " ($(count tied.csv "$cg" iterations) it.)") | $(cell tied.csv "$ccx" peak_MB) |" \
      "$(ratio "$(raw tied.csv "$ccx" seconds)" "$(raw tied.csv "$direct" seconds)") | $(cell plain.csv "$plain" rank_MB) |"
  done
}

# Hollin's steady amplitude on the cantilever of 50 x 12 x 12 20-node
# hexahedra against CalculiX on the same mesh (suite/fechain/README.md):
# MUMPS and the peer three times each for the medians, PETSc's own
# Cholesky once (seven minutes).
hollin() {
  local case="cells:50/across:12" ours theirs row name
  run hollin.csv "$bench/kestrune_bench" "^BM_(HollinSolve/$case/factor:0|CalculixHollin/$case)/" 3
  run hollinpetsc.csv "$bench/kestrune_bench" "^BM_HollinSolve/$case/factor:1/" 1
  theirs="BM_CalculixHollin/$case"
  echo "| Hollin's factorisation | equations | Hollin | peak memory | CalculiX | peak memory | CalculiX over Hollin |" \
    "tip amplitude, Hollin | CalculiX |"
  echo "|---|---|---|---|---|---|---|---|---|"
  for row in "hollin.csv 0 MUMPS (median of 3)" "hollinpetsc.csv 1 PETSc's Cholesky, nested dissection (once)"; do
    set -- $row
    name="BM_HollinSolve/$case/factor:$2" ours=$1
    shift 2
    echo "| $* | $(count $ours "$name" equations) | $(secs "$(value $ours "$name" seconds)") |" \
      "$(count $ours "$name" peak_MB) MB | $(secs "$(value hollin.csv "$theirs" seconds)") |" \
      "$(count hollin.csv "$theirs" peak_MB) MB |" \
      "$(ratio "$(raw hollin.csv "$theirs" seconds)" "$(raw $ours "$name" seconds)") |" \
      "$(metres "$(raw $ours "$name" tip_m)") | $(metres "$(raw hollin.csv "$theirs" tip_m)") |"
  done
}
# "X m" of a length to six figures, empty without it.
metres() { [ -z "$1" ] || awk -v v="$1" 'BEGIN { printf "%.5e m", v }'; }

# cell FILE NAME MEMORY [NOTE]: "T s NOTE, M MB" of a row, "not run" without it.
cell() {
  local t
  t=$(value "$1" "$2" seconds)
  if [ -n "$t" ]; then echo "$t s${4:-}, $(count "$1" "$2" "$3") MB"; else echo "not run"; fi
}

# The plastic cylinder in 10 load steps, Zarmont against CalculiX
# (suite/fechain/README.md, the plastic table).
plastic() {
  run plastic.csv "$bench/kestrune_bench" '^BM_(Zarmont|Calculix)Plastic/' 1
  echo "| DOF | Zarmont | per step | Newton per step | ccx | ccx per step | ccx Newton per step | ccx over Zarmont |"
  echo "|---|---|---|---|---|---|---|---|"
  local mesh ours theirs
  for mesh in 0 1; do
    ours="BM_ZarmontPlastic/mesh:$mesh" theirs="BM_CalculixPlastic/mesh:$mesh"
    echo "| $(count plastic.csv "$ours" dof) $([ $mesh = 0 ] && echo "(12 x 12 x 4)" || echo "(24 x 24 x 10)") |" \
      "$(secs "$(value plastic.csv "$ours" seconds)") | $(secs "$(value plastic.csv "$ours" s_per_step)") |" \
      "$(value plastic.csv "$ours" newton_per_step) | $(secs "$(value plastic.csv "$theirs" seconds)") |" \
      "$(secs "$(awk -v t="$(raw plastic.csv "$theirs" seconds)" -v n="$(raw plastic.csv "$theirs" steps)" \
        'BEGIN { if (n > 0) printf "%.2g", t / n }')") | $(value plastic.csv "$theirs" newton_per_step) |" \
      "$(ratio "$(raw plastic.csv "$theirs" seconds)" "$(raw plastic.csv "$ours" seconds)") |"
  done
}

# The solid quarter tee's five load variants on one stiffness, direct
# against the chain's rule for "icc" (the multigrid on the linear level),
# the algebraic multigrid asked for and that multigrid with ICC smoothing
# (suite/fechain/README.md); CG with ICC in block Jacobi, minutes a run,
# only by hand (method:2).
solidtee() {
  run solidtee.csv "$bench/kestrune_bench" '^BM_SolidTeeSolve/method:([0134]/ranks:1|[01]/ranks:4)/' 3
  echo "| ranks | method | iterations (last variant) | time (median of 3) | peak memory per rank |"
  echo "|---|---|---|---|---|"
  local row name method
  for row in "1 0 veltor (direct)" "1 1 cg, icc: run on the linear level" "1 3 cg, gamg" \
    "1 4 cg, gamg with ICC smoothing and threshold 0.02" "4 0 veltor (MUMPS)" "4 1 cg, icc: run on the linear level"; do
    set -- $row
    name="BM_SolidTeeSolve/method:$2/ranks:$1" method=$2
    echo -n "| $1 "
    shift 2
    echo "| $* | $([ "$method" = 0 ] || count solidtee.csv "$name" iterations) |" \
      "$(if failed solidtee.csv "$name"; then echo failed; else secs "$(value solidtee.csv "$name" seconds)"; fi) |" \
      "$(megabytes "$(count solidtee.csv "$name" peak_MB)") |"
  done
  local direct=BM_SolidTeeSolve/method:0/ranks:1 rule=BM_SolidTeeSolve/method:1/ranks:1
  echo
  echo "The rule over the direct method in one process:" \
    "$(ratio "$(raw solidtee.csv "$rule" seconds)" "$(raw solidtee.csv "$direct" seconds)")."
}

for section in "${sections[@]}"; do
  case $section in
    datafile | solidbuilder | fennick | smallcube | cube | solidtee | tied | plastic | hollin)
      echo "### $section"; "$section"; echo ;;
    *) echo "unknown section: $section (datafile solidbuilder fennick smallcube cube solidtee tied plastic hollin)" >&2
      exit 2 ;;
  esac
done
