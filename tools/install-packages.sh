#!/bin/sh
# Installs the Debian packages given as arguments that are not installed yet,
# without the packages they merely recommend. Needs root, or sudo when
# something is missing: sudo is asked once, and whenever the packages cannot
# be installed the message ends with the one command an administrator runs.
missing=""
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

fail() {
  echo "error: $1" >&2
  echo "An administrator can install them with:" >&2
  echo "    apt-get install --no-install-recommends$missing" >&2
  exit 1
}

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null; then
  # sudo asks for its password on the terminal; without one it cannot.
  if ! sudo -n true 2>/dev/null && ! (: </dev/tty) 2>/dev/null; then
    fail "packages missing:$missing; installing them needs sudo's password, and there is no terminal to ask for it."
  fi
  as_root="sudo"
else
  fail "packages missing:$missing; installing them needs root, and this user is neither root nor has sudo."
fi

# One privileged run, so that sudo asks at most once: the package lists are
# refreshed only when they do not know a package. "Installing" is printed
# once the run has its rights.
install='echo "Installing Debian packages: $*"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends "$@" ||
  { apt-get update -q && apt-get install -y -q --no-install-recommends "$@"; }'
# $missing is split into words on purpose: one argument per package.
$as_root sh -c "$install" install-packages $missing || fail "packages missing:$missing; they could not be installed (see above)."
