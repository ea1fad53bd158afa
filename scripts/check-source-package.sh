#!/usr/bin/env bash
# Checks the Debian source package as Debian would: the tree's files (git's, as a fresh clone
# has them) made into a source package in a folder of its own, lintian at pedantic level on it,
# then the binary package built again there, at another path, which must give the same .deb as
# DEB byte for byte (a reproducible build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quietly.sh
deb=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(dpkg-parsechangelog -S Version)
tree=$work/antemortem-module-$version
mkdir "$tree"
git ls-files -z --cached --others --exclude-standard | xargs -0 -I{} cp --parents -P {} "$tree"
(cd "$work" && quietly "making the source package" dpkg-source -b "antemortem-module-$version")
lintian --pedantic --fail-on none --tag-display-limit 0 "$work/antemortem-module_$version.dsc" >"$work/lintian.txt" 2>/dev/null
cat "$work/lintian.txt"
if grep -q '^[EWP]: ' "$work/lintian.txt"; then
  echo "lintian finds errors, warnings or pedantic remarks in the source package" >&2
  exit 1
fi
echo "source package: lintian clean at pedantic level"
again=$(bash "$tree/scripts/package.sh" "$work/again")
if ! cmp -s "$deb" "$again"; then
  echo "two builds of the package differ: $deb and a build at another path" >&2
  exit 1
fi
echo "the package builds reproducibly: $(sha256sum <"$deb" | cut -c1-16)"
