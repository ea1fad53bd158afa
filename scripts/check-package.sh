#!/usr/bin/env bash
# Checks the Debian package as Debian would (lintian, desktop-file-validate), then unpacks it
# into a temporary root (dpkg -x) and runs its programs from there: versions, the host's help, a
# demo database and a headless report. Fails on any lintian error or warning that the package
# does not override with a stated reason, and when a program needs anything from the build folder.
set -euo pipefail
deb=$(readlink -f "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Depends|Recommends):'
dpkg -x "$deb" "$root"

# Every lintian override says why, on the comment line just above it.
overrides=$root/usr/share/lintian/overrides/antemortem-module
if [ -f "$overrides" ]; then
  awk '/^[^#]/ && previous !~ /^# ./ { print "lintian override without a reason: " $0; bad = 1 } { previous = $0 } END { exit bad }' \
    "$overrides" >&2
fi
# Overridden tags show as "O:" with their reasons; an error (E:), warning (W:) or pedantic remark
# (P:) left fails.
lintian --pedantic --fail-on none --tag-display-limit 0 --show-overrides "$deb" >"$root/lintian.txt" 2>"$root/lintian.err" ||
  { cat "$root/lintian.err" >&2; exit 1; }
cat "$root/lintian.txt"
if grep -q '^[EWP]: ' "$root/lintian.txt"; then
  echo "lintian finds errors, warnings or pedantic remarks in the package" >&2
  exit 1
fi
echo "lintian: no error, warning or pedantic remark left unexplained"
# Debian's documents are compressed, the copyright and the manual pages in their places.
for file in usr/share/doc/antemortem-module/README.md.gz usr/share/doc/antemortem-module/copyright \
  usr/share/man/man1/plant-host.1.gz usr/share/bash-completion/completions/plant-host; do
  [ -f "$root/$file" ] || { echo "the package has no $file" >&2; exit 1; }
done
for section in ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
  zcat "$root/usr/share/man/man1/plant-host.1.gz" | grep -q "^\.SH \"\?$section" ||
    { echo "plant-host(1) has no $section section" >&2; exit 1; }
done
desktop-file-validate "$root"/usr/share/applications/*.desktop
echo "desktop entry valid"
bin=$root/usr/bin
# As from cron or ssh: no runtime folder (the programs make their own).
unset XDG_RUNTIME_DIR
export QT_QPA_PLATFORM=offscreen TMPDIR=$root/tmp XDG_DATA_HOME=$root/data
mkdir -p "$TMPDIR" "$XDG_DATA_HOME"

# The package's own libraries come from the unpacked folder, never from the build.
for program in plant-host plantdb soap-contracts; do
  if ldd "$(readlink -f "$bin/$program")" | grep -E 'D83171|plantdb_server|PDFSplitMerge' | grep -v -- "$root"; then
    echo "$program loads a library from outside the package" >&2
    exit 1
  fi
done

# The programs report the version the package carries (without its Debian revision).
version=$(dpkg-deb --field "$deb" Version)
version=${version%-*}
for program in plant-host soap-contracts; do
  shown=$("$bin/$program" --version)
  [ "$shown" = "$program $version" ] || { echo "$program --version says '$shown', the package $version" >&2; exit 1; }
done
echo "programs report version $version"
"$bin/plant-host" --help >"$root/help.txt"
head -n 1 "$root/help.txt"
"$bin/soap-contracts" interfaces >"$root/interfaces.txt"
echo "SOAP interfaces: $(wc -l <"$root/interfaces.txt")"
"$bin/plantdb" create "$root/plant-demo.db" --today 2026-12-15 >/dev/null
pdf=$("$bin/plant-host" report --db "$root/plant-demo.db" --date 16/12/2026)
pdfinfo "$pdf" | grep '^Pages:'
echo "the package runs from a temporary root"
