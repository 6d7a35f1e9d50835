#!/bin/sh
# Publishes the companion service through a private Avahi daemon and finds it with avahi-browse.
# Everything runs in a network namespace of its own with only the loopback interface, so that
# mDNS never leaves the machine. Needs root; skips (77) otherwise, or when a daemon already runs.
# usage: publication-test.sh <publication_probe>
set -u
probe=$1
if [ "${2:-}" != inner ]; then
    [ "$(id -u)" = 0 ] || { echo "skipped: needs root"; exit 77; }
    if pgrep -x avahi-daemon >/dev/null; then echo "skipped: an avahi-daemon runs here"; exit 77; fi
    for tool in unshare ip dbus-daemon avahi-daemon avahi-browse; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool missing"; exit 77; }
    done
    exec unshare --net "$0" "$probe" inner
fi

work=$(mktemp -d)
pids=""
finish() {
    for pid in $pids; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap finish EXIT
ip link set lo up
ip link set lo multicast on

cat >"$work/bus.conf" <<CONF
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile &
pids="$pids $!"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system_bus"

cat >"$work/avahi.conf" <<CONF
[server]
allow-interfaces=lo
use-ipv4=yes
use-ipv6=no
enable-dbus=yes
[publish]
publish-workstation=no
CONF
sleep 0.5
avahi-daemon --no-drop-root --no-chroot --no-rlimits -f "$work/avahi.conf" >"$work/avahi.log" 2>&1 &
pids="$pids $!"
for _ in 1 2 3 4 5 6 7 8 9 10; do
    grep -q "Server startup complete" "$work/avahi.log" && break
    sleep 0.5
done

QT_QPA_PLATFORM=offscreen HOME="$work" XDG_CONFIG_HOME="$work/config" "$probe" 8 >"$work/probe.out" 2>&1 &
probe_pid=$!
pids="$pids $probe_pid"
sleep 1
port=$(sed -n 's/^port //p' "$work/probe.out")
found=""
for _ in 1 2 3 4 5 6 7 8 9 10; do
    found=$(avahi-browse -rpt _mbstowbook._tcp 2>/dev/null | grep '^=' | grep ";$port;" )
    [ -n "$found" ] && break
    sleep 0.5
done
wait "$probe_pid"
cat "$work/probe.out"
if [ -z "$port" ] || [ "$port" = 0 ] || [ -z "$found" ]; then
    echo "FAIL: the service on port '$port' was not found"
    cat "$work/avahi.log"
    exit 1
fi
grep -q "^Bonjour Service Published: domain(local.) type(_mbstowbook._tcp.) name(.*) port($port)$" \
    "$work/probe.out" || { echo "FAIL: no publication line"; exit 1; }
echo "found: $found"
