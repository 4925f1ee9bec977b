#!/bin/sh
# Runs every benchmark given on the command line from the folder in $1, each
# with an empty configuration folder of its own, so that no theme set,
# default note or setting of the person running them changes a figure.
bin=$1; shift
status=0
for b in "$@"; do
  echo "== $b"
  config=$(mktemp -d) || exit 1
  XDG_CONFIG_HOME=$config "$bin/$b" || status=1
  rm -rf "$config"
done
exit $status
