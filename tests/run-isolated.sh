#!/bin/sh
# Runs one test with its own HOME and XDG folders, removed afterwards.
d=$(mktemp -d)
mkdir -p "$d/home" "$d/config" "$d/data" "$d/cache" "$d/runtime"
chmod 700 "$d/runtime"
HOME="$d/home" XDG_CONFIG_HOME="$d/config" XDG_DATA_HOME="$d/data" XDG_CACHE_HOME="$d/cache" \
    XDG_RUNTIME_DIR="$d/runtime" "$@"
rc=$?
rm -rf "$d"
exit $rc
