# Sourced by the build scripts: installs missing Debian packages and sets up
# ccache so that the build folders share one cache.

# The solvers' MPI start asks hwloc about the machine, and its GL plugin opens
# every X display it finds: a journey's virtual display that ends meanwhile
# takes the solver down with it ("X connection to :5 broken").
export HWLOC_COMPONENTS=-gl

# install_missing PACKAGE...: installs those not yet installed.
install_missing() {
  local missing=() p sudo_cmd=""
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
}

# The packages of the build and its tests (scripts/test.sh installs them all).
kestrune_packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libshp-dev ccache
  qt6-base-dev qt6-svg-dev fonts-dejavu-core gmsh libqt6opengl6-dev libglu1-mesa-dev libegl-dev libegl-mesa0
  libgl1-mesa-dri xvfb xauth libeigen3-dev libspectra-dev calculix-ccx libgl-dev libsimpleini-dev python3-scipy
  ffmpeg python3-pil qt6-charts-dev libgl2ps-dev poppler-utils python3-ezdxf petsc-dev slepc-dev openmpi-bin
  desktop-file-utils libxlsxwriter-dev libzip-dev python3-openpyxl python3-docx python3-odf qt6-translations-l10n
  openbox xdotool x11-utils imagemagick)

# Sets `launcher` to the CMake options that compile through ccache, if there
# is one. The build folder's path is kept out of the cache keys, so that a
# second folder with the same flags (the lower layers' build) hits the first
# one's objects; the line tables then name paths relative to the checkout.
ccache_launcher() {
  launcher=()
  command -v ccache >/dev/null 2>&1 || return 0
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
  # Three build folders of the whole tree do not fit ccache's default 5 GB.
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-25G}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
}

# The cores this process may use. nproc also follows OMP_NUM_THREADS, which
# the suites set to 1 for the solvers: counted that way, ctest ran one test
# at a time.
usable_cores() {
  env -u OMP_NUM_THREADS -u OMP_THREAD_LIMIT nproc
}

# Work beside a suite's tests: the tests leave cores idle (the journeys and
# the virtual displays wait on windows, the last long tests run alone), and
# a build started at a low priority takes them without slowing the tests.
# beside_start NICENESS LOG KIND COMMAND...: starts it in a process group of
# its own; KIND "check" fails the suite when it fails, "next" (the next CI
# step's build, which that step runs again and fails by name) only says so.
beside_start() {
  local niceness=$1 log=$2 kind=$3
  shift 3
  setsid nice -n "$niceness" env -u BESIDE_TESTS "$@" >"$log" 2>&1 &
  beside_pids+=("$!")
  beside_logs+=("$log")
  beside_kinds+=("$kind")
}
# beside_wait: once the tests are done, each such build gets the usual
# priority (as root) and is waited for; a failed one shows its log's end,
# and a failed check makes the status 1.
beside_wait() {
  local i status=0
  for i in "${!beside_pids[@]}"; do
    renice -n 0 -g "${beside_pids[$i]}" >/dev/null 2>&1 || true
    if ! wait "${beside_pids[$i]}"; then
      [ "${beside_kinds[$i]}" = next ] || status=1
      echo "Failed beside the tests (${beside_logs[$i]}):"
      tail -40 "${beside_logs[$i]}"
    fi
  done
  beside_pids=()
  beside_logs=()
  beside_kinds=()
  return $status
}
beside_pids=()
beside_logs=()
beside_kinds=()
