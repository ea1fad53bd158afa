#!/usr/bin/env bash
# Renders the front page for 40, 1,000 and 10,000 lots, one process per run, alternating with
# the bare cairo floor drawing as many texts and rules (A B A B; the machine is shared: medians).
# Also the cost of each added lot: the difference of the warm renders (without the process's
# one-time font set-up) between two sizes, divided by the lots added.
#   bench/report/run.sh <build dir> [rounds, default 3]
set -euo pipefail
bin="${1:?build dir}/bin"
rounds=${2:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

source "$(dirname "$0")/../support/median.sh"
source "$(dirname "$0")/../support/programs.sh"
require_programs "$bin" report_bench_antemortem report_bench_cairo_floor
field() { tr ' ' '\n' | sed -n "s/^$1=//p"; }  # value of name=value in a result line

sizes=(40 1000 10000)
for lots in "${sizes[@]}"; do
  for _ in $(seq "$rounds"); do
    "$bin/report_bench_antemortem" "$lots" "$out/relatorio.pdf" 2>/dev/null >>"$out/report-$lots"
    "$bin/report_bench_cairo_floor" "$lots" "$out/floor.pdf" 2>/dev/null >>"$out/floor-$lots"
  done
  report=$(field seconds <"$out/report-$lots" | median)
  floor=$(field seconds <"$out/floor-$lots" | median)
  warm=$(field warm_seconds <"$out/report-$lots" | median)
  echo "$warm" >"$out/warm-$lots"
  printf '%5d lots: report %6.3f s (warm %6.4f s, %5.1f us/lot), floor %6.3f s, ratio %.2f, peak %s KiB\n' \
    "$lots" "$report" "$warm" "$(echo "$warm * 1000000 / $lots" | bc -l)" "$floor" "$(echo "$report / $floor" | bc -l)" \
    "$(field peak_rss_kb <"$out/report-$lots" | median)"
done
for i in 1 2; do
  a=${sizes[i - 1]} b=${sizes[i]}
  printf 'each lot from %d to %d lots: %.1f us\n' "$a" "$b" \
    "$(echo "($(cat "$out/warm-$b") - $(cat "$out/warm-$a")) * 1000000 / ($b - $a)" | bc -l)"
done
