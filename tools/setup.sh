#!/bin/sh
# Set-up that needs nothing but sh and apt, for a bare Debian: installs the
# Debian packages the build needs when they are missing (make among them),
# then runs make with the arguments given, e.g. `sh tools/setup.sh test`.
# Without arguments it only installs; the Makefile calls it so for every
# target, so the list of packages lives here alone.
tools=$(dirname "$0")
sh "$tools/install-packages.sh" qt6-base-dev qt6-base-dev-tools qt6-translations-l10n cmake g++ make ninja-build \
  fonts-vlgothic xvfb xauth desktop-file-utils appstream || exit 1
[ $# -eq 0 ] || { cd "$tools/.." && exec make "$@"; }
