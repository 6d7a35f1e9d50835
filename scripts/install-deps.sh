#!/bin/sh
# Installs the Debian packages that are missing of the lists given (scripts/packages.txt when none).
set -eu
[ $# -gt 0 ] || set -- "$(dirname "$0")/packages.txt"
missing=""
for pkg in $(sed 's/#.*//' "$@"); do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing="$missing $pkg"
    fi
done
[ -z "$missing" ] && exit 0

# sudo drops the caller's environment, so the frontend setting goes through env.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing:$missing"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
