# Sourced by the benchmark scripts. `require_programs BIN NAME...` ends the script with a message
# saying how to build the benchmarks when one of the programs is not in BIN.
require_programs() {
  local bin=$1 name
  shift
  for name in "$@"; do
    if [ ! -x "$bin/$name" ]; then
      echo "$(basename "$(dirname "$0")")/$(basename "$0"): $bin/$name is missing; build the benchmarks first:" >&2
      echo "  cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANT_TESTS=OFF -DPLANT_BENCH=ON && cmake --build build/bench" >&2
      exit 2
    fi
  done
}
