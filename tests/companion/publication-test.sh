#!/bin/sh
# Publishes the companion service twice, as two copies of the application on one computer would,
# through a private Avahi daemon and finds both with avahi-browse.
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

# Two copies on the same computer: the second finds the name taken and takes Avahi's alternative.
run_probe() {
    mkdir -p "$work/$1"
    QT_QPA_PLATFORM=offscreen HOME="$work/$1" XDG_CONFIG_HOME="$work/$1/config" "$probe" 8 \
        >"$work/$1.out" 2>&1 &
    pids="$pids $!"
    probe_pids="$probe_pids $!"
}
probe_pids=""
run_probe first
sleep 1
run_probe second
sleep 1
port=$(sed -n 's/^port //p' "$work/first.out")
port2=$(sed -n 's/^port //p' "$work/second.out")
found=""
found2=""
for _ in 1 2 3 4 5 6 7 8 9 10; do
    services=$(avahi-browse -rpt _mbstowbook._tcp 2>/dev/null | grep -a '^=')
    found=$(echo "$services" | grep -a ";$port;")
    found2=$(echo "$services" | grep -a ";$port2;")
    [ -n "$found" ] && [ -n "$found2" ] && break
    sleep 0.5
done
for pid in $probe_pids; do wait "$pid"; done
cat "$work/first.out" "$work/second.out"
for p in "$port" "$port2"; do
    if [ -z "$p" ] || [ "$p" = 0 ]; then
        echo "FAIL: a probe listened on no port"
        exit 1
    fi
done
if [ -z "$found" ] || [ -z "$found2" ]; then
    echo "FAIL: the services on ports '$port' and '$port2' were not both found"
    cat "$work/avahi.log"
    exit 1
fi
published() {
    sed -n "s/^Bonjour Service Published: domain(local.) type(_mbstowbook._tcp.) name(\(.*\)) port($2)$/\1/p" \
        "$work/$1.out"
}
name=$(published first "$port")
name2=$(published second "$port2")
[ -n "$name" ] || { echo "FAIL: no publication line"; exit 1; }
[ "$name2" = "$name #2" ] || { echo "FAIL: the second copy was published as '$name2'"; exit 1; }
echo "found: $found"
echo "found: $found2"
