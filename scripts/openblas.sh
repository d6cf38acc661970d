# Sourced by test.sh and run.sh after "build" is set: unpacks Debian's
# OpenBLAS into the build folder and puts its libblas.so.3 first on the
# library path of this script's children only. Installing the package would
# switch the system's libblas.so.3 alternative for every other program.
blas_packages=(libopenblas0-pthread)
# Sourced by hand, it serves the default build folder rather than the checkout.
build=${build:-${BUILD_DIR:-build}}
case "$build" in
  /*) blas_dir="$build/openblas" ;;
  *) blas_dir="$PWD/$build/openblas" ;;
esac
blas_lib() { ls -d "$blas_dir"/usr/lib/*/openblas-pthread 2>/dev/null | head -n 1; }
if [ -z "$(blas_lib)" ]; then
  mkdir -p "$blas_dir/debs"
  blas_download() { (cd "$blas_dir/debs" && apt-get download -qq "${blas_packages[@]}" 2>/dev/null); }
  blas_sudo=""
  [ "$(id -u)" -ne 0 ] && blas_sudo="sudo"
  if blas_download || { $blas_sudo apt-get update -qq && blas_download; }; then
    for deb in "$blas_dir"/debs/*.deb; do
      dpkg-deb -x "$deb" "$blas_dir"
    done
  else
    echo "OpenBLAS not unpacked: the FE chain runs on the system's BLAS"
  fi
fi
if [ -n "$(blas_lib)" ]; then
  export LD_LIBRARY_PATH="$(blas_lib)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
fi
