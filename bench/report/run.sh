#!/bin/sh
# Renders the front page for 40, 1,000 and 10,000 lots, one process per size.
#   bench/report/run.sh <build dir>
set -e
bin="${1:?build dir}/bin/report_bench_antemortem"
out=$(mktemp -d)
for lots in 40 1000 10000; do
  "$bin" "$lots" "$out/relatorio-$lots.pdf"
done
rm -rf "$out"
