#!/bin/sh
# Renders the front page for 40, 1,000 and 10,000 lots, one process per run, three runs per
# size (the machine is shared: compare the best of each).
#   bench/report/run.sh <build dir>
set -e
bin="${1:?build dir}/bin/report_bench_antemortem"
out=$(mktemp -d)
for lots in 40 1000 10000; do
  for run in 1 2 3; do
    "$bin" "$lots" "$out/relatorio-$lots.pdf"
  done
done
rm -rf "$out"
