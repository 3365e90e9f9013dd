# Sourced by the build scripts once `raiz` is set: a compiler cache, where the machine
# has one, shares work between clones. `lanzador` holds the CMake option that uses it.
lanzador=()
if command -v ccache >/dev/null; then
  lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$raiz" CCACHE_NOHASHDIR=1
fi
