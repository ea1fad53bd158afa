#!/usr/bin/env bash
# Builds everything and runs the tests twice: a plain build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer (LeakSanitizer on). The database-touching
# suites run on the embedded SQLite database and again on a private PostgreSQL server that lives
# in a temporary folder for the length of the run (their cases named *_postgresql; the demo
# databases they copy are made once on the server, for both builds). The plain build is also packaged, and the
# package's programs are run from a temporary root. Then each fuzz target runs for a short
# while (PLANT_FUZZ_SECONDS each, 20 by default; scripts/fuzz.sh runs one longer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

pg_folder=$(mktemp -d /tmp/plant-pg.XXXXXX)
stop_server() {
  bash scripts/pg-server.sh stop "$pg_folder" || true
  rm -rf "$pg_folder"
}
trap stop_server EXIT
PLANT_TEST_SERVER=$(bash scripts/pg-server.sh start "$pg_folder")
export PLANT_TEST_SERVER

for variant in plain sanitize; do
  dir=build/test-$variant
  flag=OFF; [ $variant = sanitize ] && flag=ON
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANT_SANITIZE=$flag -DPLANT_BENCH=OFF -DPLANT_UNITY=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== tests ($variant build)"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
  if [ $variant = plain ]; then
    echo "== Debian package (from the plain build)"
    deb=$(bash scripts/package.sh "$dir")
    bash scripts/check-package.sh "$deb"
  fi
done

# Random inputs differ from run to run: a finding is reported with its input file (to be mended
# with a test of its own) and does not fail the command; a target that does not build does.
findings=()
for target in numedit datetext lookupstatement contractreader soapserializer soapanswer pdfmerge; do
  echo "== fuzzing $target"
  status=0
  bash scripts/fuzz.sh "$target" "${PLANT_FUZZ_SECONDS:-20}" || status=$?
  [ $status -eq 77 ] && findings+=("$target") && continue
  [ $status -eq 0 ] || exit $status
done
if [ ${#findings[@]} -gt 0 ]; then
  echo "== fuzzing found inputs to look at (build/fuzz/crashes): ${findings[*]}"
fi
