#!/bin/sh
# Each file given must look for its libraries in its own folder ($ORIGIN) and nowhere else: an
# empty entry in the search path would mean the current working directory.
status=0
for file in "$@"; do
  runpath=$(readelf -d "$file" | sed -n 's/.*Library runpath: \[\(.*\)\]/\1/p')
  if [ "$runpath" != '$ORIGIN' ]; then
    echo "$file: library search path [$runpath], expected [\$ORIGIN]"
    status=1
  fi
done
exit $status
