#!/usr/bin/env bash
# What an ordinary day's report costs in CPU, against what the work itself costs elsewhere:
# the whole headless run (load, query, front and back page, merge) of a day of N lots (70 by
# default), alternating A B C with the native program drawing the front page of as many lots on
# libharu (report_bench_haru_front) and the ReportLab peer (PEER.py --synthetic N); medians of
# user + system time, and the ratios. Then the run's instructions split by phase (callgrind, one
# run: the counts do not depend on the machine's load).
#   bench/startup/run.sh <build dir, Release> <peer script> [rounds, default 9] [lots, default 70]
set -euo pipefail
bin="$(cd "${1:?build dir}" && pwd)/bin"
peer="$(realpath "${2:?peer script}")"
rounds="${3:-9}"
lots="${4:-70}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/median.sh"
source "$(dirname "$0")/../support/programs.sh"
require_programs "$bin" plantdb plant-host report_bench_haru_front
cpu() {  # output file, command...: appends the command's user + system seconds (to the microsecond)
  local out=$1
  shift
  /usr/bin/python3 "$(dirname "$0")/../support/measure.py" "$@" | awk '{ print $2 }' >>"$out"
}

db="$work/plant.db"
iso=$(date -d '+30 days' +%Y-%m-%d)
day=$(date -d "$iso" +%d/%m/%Y)
"$bin/plantdb" create "$db" >/dev/null 2>&1
"$bin/plantdb" stress "$db" --date "$iso" --lots "$lots" >/dev/null 2>&1
report=(env TMPDIR="$work" "$bin/plant-host" report --db "$db" --date "$day")

: >"$work/report"; : >"$work/native"; : >"$work/peer"; : >"$work/check"; : >"$work/version"
for _ in $(seq "$rounds"); do
  cpu "$work/report" "${report[@]}"
  cpu "$work/native" "$bin/report_bench_haru_front" "$lots" "$work/native.pdf"
  cpu "$work/peer" /usr/bin/python3 "$peer" --synthetic "$lots" "$work/peer.pdf"
  cpu "$work/check" env TMPDIR="$work" "$bin/plant-host" check --db "$db"
  cpu "$work/version" "$bin/plant-host" --version
done
r=$(median <"$work/report"); n=$(median <"$work/native"); p=$(median <"$work/peer")
printf '%d lots, CPU medians of %d rounds:\n' "$lots" "$rounds"
printf '  whole report      %6.3f s\n' "$r"
printf '  native front page %6.3f s   report / native %5.2fx\n' "$n" "$(echo "$r / $n" | bc -l)"
printf '  ReportLab peer    %6.3f s   report / peer   %5.2fx\n' "$p" "$(echo "$r / $p" | bc -l)"
printf '  plant-host --version %6.3f s, check (load and hand-over) %6.3f s\n' \
  "$(median <"$work/version")" "$(median <"$work/check")"

command -v valgrind >/dev/null || exit 0
"${report[@]:0:2}" valgrind --tool=callgrind --callgrind-out-file="$work/cg" "${report[@]:2}" >/dev/null 2>&1
callgrind_annotate --inclusive=yes --threshold=100 "$work/cg" >"$work/annotated" 2>/dev/null
total=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }' "$work/annotated")
phase() {  # label, pattern of the phase's function in callgrind's listing
  local ir
  ir=$({ grep -E -- "$2" "$work/annotated" || true; } | awk '{ gsub(",", "", $1); v = $1 + 0; if (v > m) m = v } END { print m + 0 }')
  printf '  %-34s %7.1f M  %5.1f %%\n' "$1" "$(echo "$ir / 1000000" | bc -l)" "$(echo "100 * $ir / $total" | bc -l)"
}
printf 'instructions of the %d-lot run by phase (callgrind):\n' "$lots"
phase "whole run" "PROGRAM TOTALS"
phase "symbol relocation (all objects)" "_dl_relocate_object"
phase "module start-up (constructors)" "_GLOBAL__sub_I_D83171_EV2103"
phase "  SOAP contracts (built on first use)" "RegisterServiceContracts\(\)"
phase "  shared dialogs" "TF_PesquisaGlobal::TF_PesquisaGlobal\(QWidget"
phase "hand-over (DBSync)" ":DBSync"
phase "query" "platform::db::Query::open\(\)"
phase "front and back pages" "printAnteMortemDocument\("
phase "  fontconfig start-up (answers kept)" "FcInitLoadConfigAndFonts"
phase "loading the PDF component" "DLLDisponivel\("
phase "parting front from back" "PDFSplitMerge_Split"
phase "merge" "MesclarPDF\("
