#!/usr/bin/env bash
# Unpacks the Debian package into a temporary root (dpkg -x) and runs its programs from there:
# versions, the host's help, a demo database and a headless report. Fails when a program needs
# anything from the build folder.
set -euo pipefail
deb=$(readlink -f "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Depends):'
dpkg -x "$deb" "$root"
bin=$root/usr/bin
export QT_QPA_PLATFORM=offscreen TMPDIR=$root/tmp PLANT_COMMON_DATA=$root/common XDG_RUNTIME_DIR=$root/run
mkdir -p "$TMPDIR" "$PLANT_COMMON_DATA" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The package's own libraries come from the unpacked folder, never from the build.
for program in plant-host plantdb soap-contracts; do
  if ldd "$(readlink -f "$bin/$program")" | grep -E 'D83171|plantdb_server|PDFSplitMerge' | grep -v -- "$root"; then
    echo "$program loads a library from outside the package" >&2
    exit 1
  fi
done

# The programs report the version the package carries.
version=$(dpkg-deb --field "$deb" Version)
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
