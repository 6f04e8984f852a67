#!/usr/bin/env bash
# Installs whichever packages of scripts/packages.txt are missing. Quiet when all are present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

missing=()
while read -r package; do
  package=${package%%#*}
  package=$(echo "$package" | xargs)
  [ -z "$package" ] && continue
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done < "$here/packages.txt"

# Debian's nodejs comes without npm, which the node-based tests install their packages with.
if ! command -v npm >/dev/null; then missing+=(npm); fi

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# One line per step; apt's own output goes to a log, shown only when a step fails.
log=$(mktemp "${TMPDIR:-/tmp}/tovik-deps.XXXXXX.log")
step() {
  echo "==> $1"
  shift
  if ! "$@" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "==> failed: $* (log: $log)" >&2
    exit 1
  fi
}
step "update: the package lists" $sudo apt-get update -qq
step "install: ${#missing[@]} packages: ${missing[*]}" \
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
rm -f "$log"

# The git engine's tests start their own sshd on a loopback port; the system's service stays off.
if [ -x /etc/init.d/ssh ] && printf '%s\n' "${missing[@]}" | grep -qx openssh-server; then
  $sudo service ssh stop >/dev/null 2>&1 || true
  $sudo update-rc.d ssh disable >/dev/null 2>&1 || true
fi
