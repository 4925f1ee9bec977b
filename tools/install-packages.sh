#!/bin/sh
# Installs the Debian packages given as arguments that are not installed yet,
# without the packages they merely recommend. Needs root (or sudo) when
# something is missing.
missing=""
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing Debian packages:$missing"
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null; then
  # sudo resets the environment, so the setting goes on its command line.
  SUDO="sudo env DEBIAN_FRONTEND=noninteractive"
  # sudo asks for its password on the terminal; without one it cannot.
  if ! sudo -n true 2>/dev/null && ! (: </dev/tty) 2>/dev/null; then
    echo "error: installing these packages needs sudo's password, and there is no terminal to ask for it." >&2
    echo "Run once in a terminal:  sudo apt-get install --no-install-recommends$missing" >&2
    exit 1
  fi
else
  echo "error: packages missing ($missing) and neither root nor sudo is available" >&2; exit 1
fi
install="apt-get install -y -q --no-install-recommends"
$SUDO $install $missing || { $SUDO apt-get update -q && $SUDO $install $missing; }
