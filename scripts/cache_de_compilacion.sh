# Sourced by the scripts that build, after they set `raiz`: a compiler cache, where
# the machine has one, shares work between clones. `lanzador` goes to cmake's
# configure step.
lanzador=()
if command -v ccache >/dev/null; then
  lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$raiz" CCACHE_NOHASHDIR=1
fi
