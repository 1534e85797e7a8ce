#!/bin/bash
# shellcheck disable=SC2016,SC2015,SC2034  # conditions and variables are eval'ed later by wait_for; "A && B || fail" is meant
# The root helper's DNS in /etc/resolv.conf itself, on a machine where NetworkManager writes
# that file (a Debian desktop as installed: no systemd-resolved, no resolvconf), with the
# real NetworkManager, which writes the file again whenever its own DNS changes.
#
# In a mount and network namespace of the test's own (private_system.sh: private /etc and
# /run; here also /usr and /var on overlays, and /sys of this network namespace):
# NetworkManager, taken out of Debian's packages, started by hand on a private system bus
# with its configuration in the private /etc (Debian's, with the DNS written to the file),
# manages the veth vh-lan with a static connection whose DNS server is a LAN responder of
# the test's (dns_responder.py, in the namespace $LAN_NS). A second responder, in $VPN_NS,
# stands for the tunnel's DNS server; both know the same name, each with its own address,
# and log every question. dns_driver applies the tunnel's DNS as the helper does. Checked:
# the block on top and names through the tunnel's server alone; NetworkManager made to
# write the file again (a reload of its DNS, new servers for its connection brought up or
# reapplied), after which the block is on top again, over the file as NetworkManager now
# wrote it, the driver tells so, and names go through the tunnel's server alone again; after
# the driver's end, and after a kill -9 of it and the next start's undoLeftovers, the file is
# NetworkManager's own as it last wrote it. The machine's own /etc/resolv.conf, addresses
# and routes are checked unchanged at the end.
#
# usage: tst_dns_networkmanager.sh /path/to/dns_driver
# The packages come from Debian's archive through `apt-get download`, kept in
# $VARNHOLT_DEB_CACHE; when they cannot be had, or without root, it says why and exits 77,
# which CTest reports as skipped.
set -u
DRIVER=${1:-}
[ -x "$DRIVER" ] || { echo "usage: $0 /path/to/dns_driver" >&2; exit 2; }
RESPONDER="$(dirname "$0")/dns_responder.py"
PRIVATE_NETWORK=1
. "$(dirname "$0")/private_system.sh"

# The machine's own addresses and routes, which nothing here may change (private_system.sh
# checks its files).
machine_network() { ip -br address show; ip route show table all | sed -E 's/ expires [0-9]+sec//'; }

if [ -z "${VARNHOLT_PRIVATE_SYSTEM:-}" ] && [ "$(id -u)" -eq 0 ]; then
    # NetworkManager and the libraries that it needs and Debian 12 does not install by
    # default; libnm0 of the same version as NetworkManager.
    VARNHOLT_TEST_DEBS=
    fetch_deb network-manager
    VARNHOLT_TEST_DEBS+="$DEB"$'\n'
    nm_version=$(dpkg-deb -f "$DEB" Version) || skip "cannot read the version of $DEB"
    for package in "libnm0 $nm_version" libbluetooth3 libmm-glib0 libndp0 libnewt0.52 libteamdctl0; do
        # shellcheck disable=SC2086  # a name and maybe a version
        fetch_deb $package
        VARNHOLT_TEST_DEBS+="$DEB"$'\n'
    done
    export VARNHOLT_TEST_DEBS
    MACHINE_NETWORK=$(machine_network)
    check_machine_network() {
        local status=$? now
        now=$(machine_network)
        if [ "$now" != "$MACHINE_NETWORK" ]; then
            echo "not ok - the machine's own addresses or routes changed:"
            diff <(echo "$MACHINE_NETWORK") <(echo "$now") | sed 's/^/#   /'
            exit 1
        fi
        echo "ok - the machine's own addresses and routes are as they were"
        exit "$status"
    }
    trap check_machine_network EXIT
fi
private_system_enter "$@"
private_usr
for tool in ip dpkg-deb dbus-daemon dbus-send python3 getent; do
    # The test command installs every tool; one missing here is a broken setup.
    command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
done

# What NetworkManager keeps under /var/lib goes to an overlay of the test's own, as /usr does.
mkdir /run/varnholt-test-var /run/varnholt-test-var/upper /run/varnholt-test-var/work
mount -t overlay varnholt-test-var -o lowerdir=/var,upperdir=/run/varnholt-test-var/upper,workdir=/run/varnholt-test-var/work /var ||
    skip "cannot put an overlay on /var in a mount namespace here"
# /sys of this network namespace, read-only: NetworkManager sees only the test's links, and
# with no udev here it takes them as they are rather than waiting for udev to know them.
mount -t sysfs -o ro varnholt-test-sys /sys || fail "could not mount /sys for the private network namespace"

mapfile -t debs <<<"${VARNHOLT_TEST_DEBS%$'\n'}"
for deb in "${debs[@]}"; do
    dpkg-deb -x "$deb" "$E2E_TMP/deb" || fail "could not unpack $deb"
done
cp -a "$E2E_TMP/deb/usr/." /usr/ && cp -a "$E2E_TMP/deb/etc/NetworkManager" /etc/ ||
    fail "could not put NetworkManager in place"
rm -f /usr/sbin/resolvconf /usr/bin/resolvectl

LAN_NS=varnholt-lan-$$
VPN_NS=varnholt-vpn-$$
LAN_DNS=198.18.1.1
LAN_DNS_NEW=198.18.1.53
VPN_DNS=10.8.0.1
NAME=intranet.corp.example
LAN_ANSWER=198.18.1.80
VPN_ANSWER=10.8.0.80
NAMESPACES=()
nm_cleanup() {
    local ns
    e2e_cleanup
    for ns in "${NAMESPACES[@]}"; do
        ip netns delete "$ns" || log "could not delete the network namespace $ns"
    done
}
trap nm_cleanup EXIT

# The LAN: vh-lan here, for NetworkManager, and its peer in $LAN_NS with the LAN's DNS
# servers. The tunnel's side: vh-vpn here, which NetworkManager leaves alone, and its peer in
# $VPN_NS with the tunnel's DNS server. tun0 is the tunnel's device that the DNS is for.
make_namespaces() {
    local ns why
    for ns in "$LAN_NS" "$VPN_NS"; do
        why=$(ip netns add "$ns" 2>&1) || skip "cannot make a network namespace here: $why"
        NAMESPACES+=("$ns")
        ip -n "$ns" link set lo up || fail "could not bring up lo in $ns"
    done
    ip link add vh-lan type veth peer name vh-lan-peer netns "$LAN_NS" &&
        ip -n "$LAN_NS" address add "$LAN_DNS/24" dev vh-lan-peer &&
        ip -n "$LAN_NS" address add "$LAN_DNS_NEW/24" dev vh-lan-peer &&
        ip -n "$LAN_NS" link set vh-lan-peer up && ip link set vh-lan up || fail "could not make the LAN's veth"
    ip link add vh-vpn type veth peer name vh-vpn-peer netns "$VPN_NS" &&
        ip -n "$VPN_NS" address add "$VPN_DNS/24" dev vh-vpn-peer && ip -n "$VPN_NS" link set vh-vpn-peer up &&
        ip address add 10.8.0.2/24 dev vh-vpn && ip link set vh-vpn up || fail "could not make the tunnel's veth"
    ip tuntap add dev tun0 mode tun && ip link set tun0 up || skip "cannot make a tun device here"
}

# start_responder NAMESPACE ADDRESS ANSWER LOG: a responder on ADDRESS that answers $NAME
# with ANSWER and logs each question to LOG.
start_responder() {
    local ready="$E2E_TMP/responder-$2.ready"
    ip netns exec "$1" python3 "$RESPONDER" "$2" "$NAME" "$3" "$ready" "$4" </dev/null >"$E2E_TMP/responder-$2.out" 2>&1 &
    track_pid $!
    wait_for '[ -e "$ready" ]' "the DNS responder on $2:53" 30 ||
        fail "the DNS responder on $2 did not start: $(oneline <"$E2E_TMP/responder-$2.out")"
}
LAN_LOG="$E2E_TMP/lan-questions.log"
VPN_LOG="$E2E_TMP/vpn-questions.log"
questions() { if [ -e "$1" ]; then wc -l <"$1"; else echo 0; fi; }

# resolves_through ANSWER WHAT: $NAME resolves here, as any program's resolver would, to
# ANSWER, and no question went to the LAN's servers meanwhile when ANSWER is the tunnel's.
resolves_through() {
    local lan_before got
    lan_before=$(questions "$LAN_LOG")
    got=$(getent ahostsv4 "$NAME" | awk 'NR == 1 { print $1 }')
    [ "$got" = "$1" ] || fail "$2: $NAME resolved to '${got}', not $1, with $(oneline </etc/resolv.conf)"
    if [ "$1" = "$VPN_ANSWER" ] && [ "$(questions "$LAN_LOG")" -ne "$lan_before" ]; then
        fail "$2: questions went to the LAN's servers: $(tail -n +$((lan_before + 1)) "$LAN_LOG" | oneline)"
    fi
}

# NetworkManager as Debian installs it, with the DNS of its connections written to
# /etc/resolv.conf (dns=default, resolv.conf a plain file), no default connections of its
# own, the test's links other than vh-lan left alone, and no hostname set. It logs to its
# standard error (--debug), into $NM_LOG, with every write of resolv.conf (DNS at TRACE).
NM_LOG="$E2E_TMP/NetworkManager.log"
start_networkmanager() {
    cat >/etc/NetworkManager/conf.d/90-varnholt-test.conf <<'EOF'
[main]
dns=default
no-auto-default=*
hostname-mode=none
auth-polkit=false

[keyfile]
unmanaged-devices=interface-name:vh-vpn;interface-name:tun0

[logging]
level=INFO
domains=DEFAULT,DNS:TRACE
EOF
    start_system_bus
    NetworkManager --debug </dev/null >"$NM_LOG" 2>&1 &
    NM_PID=$!
    track_pid "$NM_PID"
    wait_for 'system_name_owned org.freedesktop.NetworkManager && nmcli -t general status >/dev/null' \
        "NetworkManager on the private bus" 60 || { nm_log_tail; fail "NetworkManager did not start"; }
    log "NetworkManager $(NetworkManager --version), $(grep -om 1 'init: dns=.*' "$NM_LOG")"
}
nm_log_tail() {
    log "NetworkManager (last lines):"
    tail -n 40 "$NM_LOG" | sed 's/^/#   /'
}
# How often NetworkManager wrote /etc/resolv.conf; what it wrote last, which it keeps a copy of.
nm_writes() { grep -c 'update-resolv-conf: write to /etc/resolv.conf succeeded' "$NM_LOG"; }
NM_COPY=/run/NetworkManager/resolv.conf
# is_nm_file SERVER: /etc/resolv.conf is NetworkManager's own file as it last wrote it, with
# SERVER as the LAN's.
is_nm_file() {
    [ -f /etc/resolv.conf ] && [ ! -L /etc/resolv.conf ] && [ "$(cat /etc/resolv.conf)" = "$(cat "$NM_COPY")" ] &&
        [ "$(head -n 1 /etc/resolv.conf)" = '# Generated by NetworkManager' ] && grep -qx "nameserver $1" /etc/resolv.conf
}
# block_on_top: the tunnel's block is on top of /etc/resolv.conf, and below it is the file as
# NetworkManager last wrote it, with its servers set aside (the tunnel takes every name).
below_block() { sed '1,/^# Varnholt: end$/d' /etc/resolv.conf; }
block_on_top() {
    head -n 1 /etc/resolv.conf | grep -q '^# Varnholt: the DNS of tun0 ' &&
        sed '/^# Varnholt: end$/q' /etc/resolv.conf | grep -qx "nameserver $VPN_DNS" &&
        [ "$(below_block | sed 's/^# set aside by Varnholt: //')" = "$(cat "$NM_COPY")" ] && ! below_block | grep -q '^nameserver'
}

# The tunnel's DNS as openvpn tells it for a full tunnel.
printf '%s\n' dev=tun0 script_type=up "foreign_option_1=dhcp-option DNS $VPN_DNS" \
    'foreign_option_2=dhcp-option DOMAIN corp.example' redirect_gateway=1 >"$E2E_TMP/full.env"
DRIVER_PID=
# start_driver: the driver applies the tunnel's DNS, and holds it while its input is open.
start_driver() {
    rm -f "$E2E_TMP/driver.in" "$E2E_TMP/driver.out"
    mkfifo "$E2E_TMP/driver.in"
    "$DRIVER" apply tun0 "$E2E_TMP/full.env" <"$E2E_TMP/driver.in" >"$E2E_TMP/driver.out" 2>&1 &
    DRIVER_PID=$!
    track_pid "$DRIVER_PID"
    exec 3>"$E2E_TMP/driver.in"
    wait_for 'grep -q "^DNS" "$E2E_TMP/driver.out"' "the driver to apply the tunnel's DNS" ||
        fail "the driver did not apply: $(oneline <"$E2E_TMP/driver.out")"
    grep -qxF "DNS: DNS $VPN_DNS; domains corp.example; every name through the tunnel" "$E2E_TMP/driver.out" ||
        fail "the driver said: $(oneline <"$E2E_TMP/driver.out")"
}
# end_driver: the driver's input ends, and it undoes.
end_driver() {
    local status=0
    exec 3>&-
    wait "$DRIVER_PID" || status=$?
    DRIVER_PID=
    [ "$status" -eq 0 ] && grep -qx undone "$E2E_TMP/driver.out" ||
        fail "the driver ended with status $status: $(oneline <"$E2E_TMP/driver.out")"
}
kill_driver() {
    kill -KILL "$DRIVER_PID"
    wait "$DRIVER_PID" 2>/dev/null || true
    exec 3>&-
    DRIVER_PID=
}
state_file() { find /run/varnholt/dns -maxdepth 1 -name '*-tun0.state' 2>/dev/null | head -n 1; }

# nm_rewrites WHAT SERVER COMMAND...: NetworkManager, told by COMMAND, writes /etc/resolv.conf
# again, with SERVER as the LAN's first; then the tunnel's block is back on top of what it
# wrote, the driver tells so as the helper tells the window, and names go through the
# tunnel's server alone again.
nm_rewrites() {
    local what=$1 server=$2 before kept
    shift 2
    before=$(nm_writes)
    kept=$(grep -c '^DNS kept: ' "$E2E_TMP/driver.out")
    "$@" </dev/null >/dev/null || { nm_log_tail; fail "$what: $* failed"; }
    wait_for '[ "$(nm_writes)" -gt "$before" ] && [ "$(grep -m 1 "^nameserver" "$NM_COPY")" = "nameserver $server" ]' \
        "NetworkManager to write /etc/resolv.conf after $what" 30 ||
        { nm_log_tail; fail "$what: NetworkManager did not write /etc/resolv.conf again"; }
    log "NetworkManager wrote /etc/resolv.conf $(($(nm_writes) - before)) times after $what"
    wait_for block_on_top "the tunnel's DNS back on top of /etc/resolv.conf after $what" 30 ||
        fail "$what: the tunnel's DNS is not back on top of the file that NetworkManager wrote: $(oneline </etc/resolv.conf)"
    [ "$(grep -c '^DNS kept: ' "$E2E_TMP/driver.out")" -gt "$kept" ] ||
        fail "$what: the driver did not tell that it put the tunnel's DNS back: $(oneline <"$E2E_TMP/driver.out")"
    resolves_through "$VPN_ANSWER" "after $what"
}

make_namespaces
start_responder "$LAN_NS" "$LAN_DNS" "$LAN_ANSWER" "$LAN_LOG"
start_responder "$LAN_NS" "$LAN_DNS_NEW" "$LAN_ANSWER" "$LAN_LOG"
start_responder "$VPN_NS" "$VPN_DNS" "$VPN_ANSWER" "$VPN_LOG"
# A Debian desktop as installed: no resolver program, and /etc/resolv.conf NetworkManager's.
rm -f /etc/resolv.conf
start_networkmanager
nmcli connection add type ethernet ifname vh-lan con-name lan ipv4.method manual ipv4.addresses 198.18.1.2/24 \
    ipv4.gateway "$LAN_DNS" ipv4.dns "$LAN_DNS" ipv6.method disabled >/dev/null || fail "nmcli could not add the LAN's connection"
nmcli connection up lan >/dev/null || { nm_log_tail; fail "nmcli could not bring the LAN's connection up"; }
wait_for 'is_nm_file "$LAN_DNS"' "NetworkManager to write /etc/resolv.conf" 30 ||
    { nm_log_tail; fail "NetworkManager did not write /etc/resolv.conf: $(oneline </etc/resolv.conf)"; }
backend=$("$DRIVER" backend)
[ "$backend" = file ] || fail "the applier chose $backend, not the file"
resolves_through "$LAN_ANSWER" "before the tunnel"
ok "NetworkManager writes /etc/resolv.conf, names go to the LAN's server, and the applier chooses the file"

start_driver
block_on_top || fail "the tunnel's DNS is not on top of NetworkManager's file: $(oneline </etc/resolv.conf)"
resolves_through "$VPN_ANSWER" "with the tunnel's DNS applied"
ok "the tunnel's DNS is on top of NetworkManager's file, and names go through the tunnel's server alone"

nm_rewrites "a reload of NetworkManager's DNS" "$LAN_DNS" nmcli general reload dns-rc
ok "after NetworkManager wrote the file again on a reload, the tunnel's DNS is back on top and names go through it alone"
# The file that undo puts back must be the last that NetworkManager wrote, unlike the one
# that it had written when the tunnel's DNS was applied.
nm_rewrites "a new LAN server before the old one, brought up" "$LAN_DNS_NEW" \
    sh -c "nmcli connection modify lan ipv4.dns $LAN_DNS_NEW,$LAN_DNS && nmcli connection up lan"
nm_rewrites "the new LAN server alone, reapplied" "$LAN_DNS_NEW" \
    sh -c "nmcli connection modify lan ipv4.dns $LAN_DNS_NEW && nmcli device reapply vh-lan"
ok "after NetworkManager wrote the file with its connection's new DNS, the tunnel's DNS is back on top of it and names go through it alone"

end_driver
is_nm_file "$LAN_DNS_NEW" && ! grep -qx "nameserver $LAN_DNS" /etc/resolv.conf || fail "after undo, /etc/resolv.conf is not NetworkManager's own: $(oneline </etc/resolv.conf)"
[ -z "$(state_file)" ] || fail "the record stayed after undo"
resolves_through "$LAN_ANSWER" "after undo"
ok "after the driver's end, /etc/resolv.conf is NetworkManager's own as it last wrote it"

# A helper killed while connected, after NetworkManager wrote the file again: the next
# start's undoLeftovers gives the file back to NetworkManager as it last wrote it.
start_driver
nm_rewrites "the old LAN server back, reapplied" "$LAN_DNS" \
    sh -c "nmcli connection modify lan ipv4.dns $LAN_DNS && nmcli device reapply vh-lan"
kill_driver
block_on_top || fail "the tunnel's DNS did not stay applied after kill -9, so this proves nothing: $(oneline </etc/resolv.conf)"
"$DRIVER" leftovers || fail "leftovers failed"
is_nm_file "$LAN_DNS" && ! grep -qx "nameserver $LAN_DNS_NEW" /etc/resolv.conf || fail "after undoLeftovers, /etc/resolv.conf is not NetworkManager's own: $(oneline </etc/resolv.conf)"
[ -z "$(state_file)" ] || fail "the record stayed after undoLeftovers"
resolves_through "$LAN_ANSWER" "after undoLeftovers"
ok "after a kill -9 of the helper, the next start's undoLeftovers makes /etc/resolv.conf NetworkManager's own again"

e2e_finish
