#!/bin/sh
# Renders the front page for 40, 1,000 and 10,000 lots, one process per run, alternating with
# the bare cairo floor drawing as many texts and rules (A B A B, three pairs per size; the
# machine is shared: compare the medians).
#   bench/report/run.sh <build dir>
set -e
bin="${1:?build dir}/bin"
out=$(mktemp -d)
for lots in 40 1000 10000; do
  for run in 1 2 3; do
    "$bin/report_bench_antemortem" "$lots" "$out/relatorio-$lots.pdf"
    "$bin/report_bench_cairo_floor" "$lots" "$out/floor-$lots.pdf"
  done
done
rm -rf "$out"
