#!/usr/bin/env bash
# Builds one libFuzzer target with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) in
# build/fuzz and runs it for SECONDS seconds on its seeds; the inputs it finds are kept in
# build/fuzz/corpus/TARGET for the next run. A crash stops the run with the input that caused it
# in build/fuzz/crashes/ and a non-zero exit status.
#
#   scripts/fuzz.sh TARGET SECONDS
#   scripts/fuzz.sh --list          # the targets
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quietly.sh
targets="numedit datetext lookupstatement sessiontext contractreader soapserializer soapanswer pdfmerge serveruri settingsfile fontmatches"
# The test command runs every target: it asks for the list here.
[ "${1:-}" = --list ] && { echo "$targets"; exit 0; }
if [ $# -ne 2 ] || ! [[ " $targets " == *" $1 "* ]] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS (TARGET: $targets)" >&2
  exit 2
fi
target=$1 seconds=$2
bash scripts/setup.sh

dir=build/fuzz
if [ ! -f "$dir/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ quietly "configuring $dir" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLANT_FUZZ=ON -DPLANT_TESTS=OFF -DPLANT_BENCH=OFF -DPLANT_UNITY=OFF "${launcher[@]}"
fi
quietly "building fuzz_$target" cmake --build "$dir" --target "fuzz_$target" -j "$(nproc)"

corpus=$dir/corpus/$target
mkdir -p "$corpus" "$dir/crashes"
seeds=(fuzz/seeds/$target)
[ "$target" = contractreader ] && seeds=(services)
[ -d "${seeds[0]}" ] || seeds=()
export QT_QPA_PLATFORM=offscreen
# A finding's stack names functions and lines (llvm-symbolizer comes with the llvm package).
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:symbolize=1:external_symbolizer_path=/usr/bin/llvm-symbolizer"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A finding (crash, failed check, timeout) exits with 77; anything else that fails is the build's.
# Documents run to a few megabytes; the other inputs are short texts.
max_len=65536
[ "$target" = pdfmerge ] && max_len=4194304
"$dir/bin/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len="$max_len" \
  -error_exitcode=77 -timeout_exitcode=77 \
  -print_final_stats=1 -artifact_prefix="$dir/crashes/$target-" "$corpus" "${seeds[@]}"
