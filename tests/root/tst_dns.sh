#!/bin/bash
# shellcheck disable=SC2016,SC2015,SC2034  # conditions and variables are eval'ed later by wait_for; "A && B || fail" is meant
# The root helper's DNS applied and undone for real, through one of its three ways, in a
# mount and network namespace of the test's own (private_system.sh: private /etc and /run,
# only lo and a tun device tun0):
#   file        no resolver program: a marked block in /etc/resolv.conf, the original kept
#   resolvconf  openresolv, taken out of Debian's package, with a lan0 record of its own
#   debian-resolvconf  the same with Debian's resolvconf, /etc/resolv.conf a link to its file
#   resolved    systemd-resolved, taken out of Debian's package and started by hand on a
#               private system bus, /etc/resolv.conf a link to its stub
# dns_driver applies as the helper does. Checked: the backend chosen; a full tunnel's
# servers and domains while applied; new values in their place; the original back after
# undo; a record under /run/varnholt/dns that undoLeftovers leaves alone while its owner
# lives and undoes after a kill -9 of it; hostile values refused by the rules and by the
# applier itself, with nothing written; a resolver program run in a session of its own;
# and, for the file, a resolv.conf that is a link left alone and a block that names no device
# left alone. The machine's own /etc/resolv.conf is checked unchanged at the end.
#
# usage: tst_dns.sh file|resolvconf|debian-resolvconf|resolved /path/to/dns_driver
# The packages come from Debian's archive through `apt-get download`, kept in
# $VARNHOLT_DEB_CACHE; when they cannot be had, or without root, it says why and exits 77,
# which CTest reports as skipped.
set -u
BACKEND=${1:-}
DRIVER=${2:-}
case "$BACKEND" in
    file | resolvconf | debian-resolvconf | resolved) ;;
    *) echo "usage: $0 file|resolvconf|debian-resolvconf|resolved /path/to/dns_driver" >&2; exit 2 ;;
esac
[ -x "$DRIVER" ] || { echo "usage: $0 $BACKEND /path/to/dns_driver" >&2; exit 2; }
PRIVATE_NETWORK=1
. "$(dirname "$0")/private_system.sh"
# The record of the driver's DNS for tun0, named after the driver and the device.
state_file() { find /run/varnholt/dns -maxdepth 1 -name '*-tun0.state' 2>/dev/null | head -n 1; }
if [ -z "${VARNHOLT_PRIVATE_SYSTEM:-}" ] && [ "$(id -u)" -eq 0 ]; then
    case "$BACKEND" in
        resolvconf) fetch_deb openresolv ;;
        debian-resolvconf) fetch_deb resolvconf ;;
        resolved)
            # resolved and resolvectl need the machine's libsystemd-shared of the same version.
            shared=$(dpkg-query -W -f='${Version}' libsystemd-shared 2>/dev/null) ||
                skip "systemd-resolved needs libsystemd-shared, which this machine does not have"
            fetch_deb systemd-resolved "$shared"
            ;;
    esac
    export VARNHOLT_TEST_DEB=${DEB:-}
fi
private_system_enter "$@"
private_usr
for tool in ip dpkg-deb dbus-daemon dbus-send; do
    # The test command installs every tool; one missing here is a broken setup.
    command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
done
ip tuntap add dev tun0 mode tun && ip link set tun0 up || skip "cannot make a tun device here"

# The programs that the applier looks for, as this backend wants them.
rm -f /usr/sbin/resolvconf /usr/bin/resolvectl
rm -f /etc/resolv.conf
case "$BACKEND" in
    file)
        printf 'nameserver 192.0.2.1\nsearch home.example\noptions edns0\n' >/etc/resolv.conf
        chmod 644 /etc/resolv.conf
        ;;
    resolvconf)
        dpkg-deb -x "$VARNHOLT_TEST_DEB" "$E2E_TMP/deb" || fail "could not unpack $VARNHOLT_TEST_DEB"
        cp -a "$E2E_TMP/deb/sbin/resolvconf" /usr/sbin/ && cp -a "$E2E_TMP/deb/lib/resolvconf" /usr/lib/ &&
            cp -a "$E2E_TMP/deb/etc/resolvconf.conf" /etc/ || fail "could not put openresolv in place"
        # What a DHCP client on the machine's own link would have registered.
        printf 'nameserver 192.0.2.1\nsearch home.example\n' | /usr/sbin/resolvconf -a lan0 ||
            fail "openresolv did not take the link's record"
        ;;
    debian-resolvconf)
        dpkg-deb -x "$VARNHOLT_TEST_DEB" "$E2E_TMP/deb" || fail "could not unpack $VARNHOLT_TEST_DEB"
        cp -a "$E2E_TMP/deb/sbin/resolvconf" /usr/sbin/ && cp -a "$E2E_TMP/deb/lib/resolvconf" /usr/lib/ &&
            cp -a "$E2E_TMP/deb/etc/resolvconf" /etc/ || fail "could not put Debian's resolvconf in place"
        mkdir -p /run/resolvconf/interface
        ln -s ../run/resolvconf/resolv.conf /etc/resolv.conf
        /usr/sbin/resolvconf --enable-updates || fail "resolvconf --enable-updates failed"
        printf 'nameserver 192.0.2.1\nsearch home.example\n' | /usr/sbin/resolvconf -a lan0.dhclient ||
            fail "resolvconf did not take the link's record"
        wait_for 'grep -qx "nameserver 192.0.2.1" /etc/resolv.conf' "resolvconf to write its file" ||
            fail "resolvconf did not write the link's record: $(oneline </etc/resolv.conf)"
        ;;
    resolved)
        dpkg-deb -x "$VARNHOLT_TEST_DEB" "$E2E_TMP/deb" || fail "could not unpack $VARNHOLT_TEST_DEB"
        cp -a "$E2E_TMP/deb/usr/bin/resolvectl" /usr/bin/ || fail "could not put resolvectl in place"
        echo "systemd-resolve:x:$(( $(cut -d: -f3 /etc/passwd /etc/group | sort -n | awk '$1 < 60000' | tail -n 1) + 1 )):" >>/etc/group
        gid=$(grep '^systemd-resolve:' /etc/group | cut -d: -f3)
        grep -q '^systemd-resolve:' /etc/passwd ||
            echo "systemd-resolve:x:$gid:$gid:systemd Resolver:/nonexistent:/usr/sbin/nologin" >>/etc/passwd
        mkdir -p /run/systemd
        start_system_bus
        "$E2E_TMP/deb/lib/systemd/systemd-resolved" </dev/null >"$E2E_TMP/resolved.log" 2>&1 &
        track_pid $!
        wait_for 'system_name_owned org.freedesktop.resolve1 && [ -s /run/systemd/resolve/stub-resolv.conf ]' \
            "systemd-resolved on the private bus" 30 || { cat "$E2E_TMP/resolved.log"; fail "systemd-resolved did not start"; }
        ln -s ../run/systemd/resolve/stub-resolv.conf /etc/resolv.conf
        ;;
esac

# What the applier changes, as one text: resolv.conf, or resolved's settings for tun0 (a tun0
# made anew has another link index).
dns_state() {
    if [ "$BACKEND" = resolved ]; then
        { resolvectl dns tun0; resolvectl domain tun0; resolvectl default-route tun0; } | sed 's/^Link [0-9]* /Link /'
        readlink /etc/resolv.conf
    else
        stat -c '%F %a' /etc/resolv.conf
        cat /etc/resolv.conf
    fi
}
has_server() {
    if [ "$BACKEND" = resolved ]; then
        resolvectl dns tun0 | grep -qE ": (.* )?$1( |\$)"
    else
        grep -qx "nameserver $1" /etc/resolv.conf
    fi
}
has_domain() {
    if [ "$BACKEND" = resolved ]; then
        resolvectl domain tun0 | grep -qE ": (.* )?$1( |\$)"
    else
        grep -qE "^search (.* )?$1( |\$)" /etc/resolv.conf
    fi
}
ORIGINAL=$(dns_state)
log "before: $(oneline <<<"$ORIGINAL")"

cat >"$E2E_TMP/full.env" <<'EOF'
dev=tun0
script_type=up
foreign_option_3=dhcp-option DOMAIN corp.example
foreign_option_2=dhcp-option DNS 10.8.0.2
foreign_option_1=dhcp-option DNS 10.8.0.1
redirect_gateway=1
EOF
cat >"$E2E_TMP/split.env" <<'EOF'
dev=tun0
dns_search_domain_1=lab.example
dns_server_1_address_1=10.9.0.53
dns_server_1_resolve_domain_1=internal.example
dns_server_2_address_1=10.9.0.54
foreign_option_1=dhcp-option DNS 10.9.0.53
foreign_option_2=dhcp-option DNS 10.9.0.54
foreign_option_3=dhcp-option DOMAIN-SEARCH lab.example
redirect_gateway=0
EOF
cat >"$E2E_TMP/split-only.env" <<'EOF'
dev=tun0
dns_server_1_address_1=10.9.0.53
dns_server_1_resolve_domain_1=internal.example
foreign_option_1=dhcp-option DNS 10.9.0.53
EOF
cat >"$E2E_TMP/hostile.env" <<'EOF'
foreign_option_1=dhcp-option DNS 10.8.0.1
foreign_option_2=dhcp-option DOMAIN corp.example options ndots:15
dns_search_domain_1=$(reboot).example
dns_server_1_address_1=10.8.0.1;203.0.113.66
EOF

DRIVER_PID=
# start_driver ENV_FILE [DRIVER]: the driver applies it and waits for more on
# $E2E_TMP/driver.in.
start_driver() {
    rm -f "$E2E_TMP/driver.in" "$E2E_TMP/driver.out"
    mkfifo "$E2E_TMP/driver.in"
    "${2:-$DRIVER}" apply tun0 "$1" <"$E2E_TMP/driver.in" >"$E2E_TMP/driver.out" 2>&1 &
    DRIVER_PID=$!
    track_pid "$DRIVER_PID"
    exec 3>"$E2E_TMP/driver.in"
    wait_for '[ "$(grep -c "^DNS" "$E2E_TMP/driver.out")" -ge 1 ]' "the driver to apply $1" ||
        fail "the driver did not apply $1: $(oneline <"$E2E_TMP/driver.out")"
}
# next_values ENV_FILE: the running driver applies these instead.
next_values() {
    local before
    before=$(grep -c '^DNS' "$E2E_TMP/driver.out")
    echo "$1" >&3
    wait_for '[ "$(grep -c "^DNS" "$E2E_TMP/driver.out")" -gt "$before" ]' "the driver to apply $1" ||
        fail "the driver did not apply $1: $(oneline <"$E2E_TMP/driver.out")"
}
# end_driver: the driver's input ends, and it undoes; returns its exit status.
end_driver() {
    local status=0
    exec 3>&-
    wait "$DRIVER_PID" || status=$?
    DRIVER_PID=
    return "$status"
}
expect_original() { # WHAT
    local now
    now=$(dns_state)
    [ "$now" = "$ORIGINAL" ] || fail "$1: the DNS is not as it was: $(oneline <<<"$now")"
}

backend=$("$DRIVER" backend)
[ "$backend" = "${BACKEND#debian-}" ] || fail "the applier chose $backend, not ${BACKEND#debian-}"
ok "the applier chooses $backend here"

# A full tunnel, then the same connection with other values, then undone.
start_driver "$E2E_TMP/full.env"
grep -qxF 'DNS: DNS 10.8.0.1, 10.8.0.2; domains corp.example; every name through the tunnel' "$E2E_TMP/driver.out" ||
    fail "the driver said: $(oneline <"$E2E_TMP/driver.out")"
log "full tunnel: $(dns_state | oneline)"
has_server 10.8.0.1 && has_server 10.8.0.2 && has_domain corp.example || fail "the full tunnel's DNS is not applied"
case "$BACKEND" in
    resolved)
        has_domain '~\.' && resolvectl default-route tun0 | grep -q ': yes$' ||
            fail "the full tunnel does not take every name in resolved"
        ;;
    file)
        grep -qx '# set aside by Varnholt: nameserver 192.0.2.1' /etc/resolv.conf && ! grep -qx 'nameserver 192.0.2.1' /etc/resolv.conf ||
            fail "the full tunnel left the machine's own server in use"
        grep -qx 'search corp.example home.example' /etc/resolv.conf || fail "the search line is not the tunnel's, then the machine's"
        ;;
    resolvconf | debian-resolvconf)
        [ "$(grep -m 1 '^nameserver' /etc/resolv.conf)" = 'nameserver 10.8.0.1' ] || fail "the tunnel's server does not come first"
        ;;
esac
[ "$(stat -c '%U %a' "$(state_file)")" = 'root 600' ] && [ "$(stat -c '%U %a' /run/varnholt/dns)" = 'root 700' ] ||
    fail "no record of root's alone under /run/varnholt/dns"
ok "a full tunnel's servers and domain are applied, and recorded"
# From here on the driver keeps only what the helper keeps once connected: what follows (new
# values, keeping, undo) shows that every way of applying DNS takes it with those rights.
# resolvconf's hooks keep the right to write other users' files.
kept=0000000000001020
[ "${BACKEND#debian-}" = resolvconf ] && kept=0000000000001022
wait_for 'grep -qx "CapEff:[[:space:]]*$kept" "/proc/$DRIVER_PID/status"' "the driver to give up its other rights" ||
    fail "the driver kept other rights: $(grep -E '^Cap' "/proc/$DRIVER_PID/status" | tr '\n' ' ')"

next_values "$E2E_TMP/split.env"
log "split tunnel: $(dns_state | oneline)"
has_server 10.9.0.54 && has_domain lab.example || fail "the split tunnel's DNS is not applied"
! has_server 10.8.0.1 && ! has_server 10.8.0.2 && ! has_domain corp.example || fail "the full tunnel's DNS is still there"
case "$BACKEND" in
    resolved)
        has_domain '~internal\.example' && ! has_domain '~\.' && resolvectl default-route tun0 | grep -q ': no$' ||
            fail "the split tunnel's routing domain is not applied in resolved"
        has_server 10.9.0.53 || fail "the server for internal.example is not applied in resolved"
        ;;
    *)
        ! has_server 10.9.0.53 || fail "the server for internal.example alone answers every name"
        ;;&
    file)
        grep -qx 'nameserver 192.0.2.1' /etc/resolv.conf || fail "the split tunnel set the machine's own server aside"
        ;;
esac
ok "new values take the place of the old ones"

end_driver || fail "the driver ended with status $?"
grep -qx undone "$E2E_TMP/driver.out" || fail "the driver did not undo"
expect_original "after undo"
[ -z "$(state_file)" ] || fail "the record stayed after undo"
ok "undo puts the DNS back as it was and removes the record"

# Servers for some domains alone: resolved sends those names to them; where every server
# answers every name, nothing is applied.
start_driver "$E2E_TMP/split-only.env"
if [ "$BACKEND" = resolved ]; then
    has_server 10.9.0.53 && has_domain '~internal\.example' || fail "the split servers are not applied in resolved"
    end_driver || fail "the driver ended with status $?"
else
    grep -qxF "DNS not applied: the server's DNS servers answer only for some domains, and sending a name to a server by its domain (split DNS) needs systemd-resolved on this machine" \
        "$E2E_TMP/driver.out" || fail "the split servers were not refused: $(oneline <"$E2E_TMP/driver.out")"
    expect_original "with split servers only"
    status=0
    end_driver || status=$?
    [ "$status" -eq 4 ] || fail "the driver ended with status $status"
fi
expect_original "after the split servers"
ok "servers for some domains alone are applied by resolved only, and nowhere else as servers for every name"

# A helper that dies: its record stays, the next one's undoLeftovers undoes it, and not
# while the owner lives. The owner's name, which /proc/<pid>/stat shows in parentheses
# before its start time, holds ") " and numbers.
cp "$DRIVER" "$E2E_TMP/dns) 1 2 3 4"
start_driver "$E2E_TMP/full.env" "$E2E_TMP/dns) 1 2 3 4"
grep -qF '(dns) 1 2 3 4) ' "/proc/$DRIVER_PID/stat" || fail "the driver's name is not what the test meant: $(cat "/proc/$DRIVER_PID/stat")"
start=$(sed 's/.*) //' "/proc/$DRIVER_PID/stat" | cut -d' ' -f20)
[ "$(state_file)" = "/run/varnholt/dns/$DRIVER_PID-$start-tun0.state" ] && grep -qx "owner $DRIVER_PID $start" "$(state_file)" ||
    fail "the record does not name the owner $DRIVER_PID started at $start: $(state_file): $(oneline <"$(state_file)")"
applied=$(dns_state)
"$DRIVER" leftovers || fail "leftovers failed"
[ "$(dns_state)" = "$applied" ] && [ -n "$(state_file)" ] || fail "undoLeftovers undid what a living helper applied"
kill -KILL "$DRIVER_PID"
wait "$DRIVER_PID" 2>/dev/null || true
exec 3>&-
DRIVER_PID=
[ "$(dns_state)" = "$applied" ] && [ -n "$(state_file)" ] || fail "the DNS did not stay applied after kill -9, so this proves nothing"
"$DRIVER" leftovers || fail "leftovers failed"
expect_original "after undoLeftovers"
[ -z "$(state_file)" ] || fail "the record stayed after undoLeftovers"
ok "after a kill -9 of the helper, the next one's undoLeftovers puts the DNS back (and leaves a living one's alone)"

# Two helpers whose tunnels had the same name: one held up while its device went and another
# connection's tun0 came, which the second helper applies to. Neither takes away or takes over
# what the other applied: resolvconf keeps a record of each, resolved is told by the link's
# index, and the file keeps the first block, refusing the second.
start_driver "$E2E_TMP/full.env"
if [ "$BACKEND" = resolved ]; then
    ip link del tun0 && ip tuntap add dev tun0 mode tun && ip link set tun0 up || fail "could not make tun0 anew"
fi
rm -f "$E2E_TMP/second.in"
mkfifo "$E2E_TMP/second.in"
"$DRIVER" apply tun0 "$E2E_TMP/split.env" <"$E2E_TMP/second.in" >"$E2E_TMP/second.out" 2>&1 3>&- &
SECOND_PID=$!
track_pid "$SECOND_PID"
exec 4>"$E2E_TMP/second.in"
wait_for 'grep -q "^DNS" "$E2E_TMP/second.out"' "the second driver to apply" || fail "the second driver said nothing"
log "two helpers on tun0: $(dns_state | oneline)"
second=0
case "$BACKEND" in
    file)
        grep -qF 'DNS not applied: /etc/resolv.conf already holds the DNS of another connection' "$E2E_TMP/second.out" &&
            has_server 10.8.0.1 || fail "the second helper's refused DNS took the first one's away: $(oneline <"$E2E_TMP/second.out")"
        exec 4>&-
        wait "$SECOND_PID" || second=$?
        has_server 10.8.0.1 && has_domain corp.example || fail "the second helper's end took the first one's DNS away"
        end_driver || fail "the driver ended with status $?"
        ;;
    resolved)
        has_server 10.9.0.54 || fail "the second helper's DNS is not applied: $(oneline <"$E2E_TMP/second.out")"
        end_driver || fail "the driver ended with status $?"
        has_server 10.9.0.54 && has_domain lab.example || fail "the first helper's end took the second one's DNS away: $(dns_state | oneline)"
        exec 4>&-
        wait "$SECOND_PID" || second=$?
        ;;
    *)
        has_server 10.9.0.54 && has_server 10.8.0.1 || fail "both helpers' DNS are not applied: $(dns_state | oneline)"
        exec 4>&-
        wait "$SECOND_PID" || second=$?
        has_server 10.8.0.1 && ! has_server 10.9.0.54 || fail "the second helper's end took the first one's DNS away: $(dns_state | oneline)"
        end_driver || fail "the driver ended with status $?"
        ;;
esac
SECOND_PID=
[ "$second" -eq 0 ] || [ "$BACKEND" = file ] || fail "the second driver ended with status $second"
expect_original "after both helpers ended"
[ -z "$(state_file)" ] || fail "a record stayed after both helpers ended: $(state_file)"
ok "two helpers whose tunnels had the same name each keep and undo only their own DNS"

# Hostile values: refused and named by the rules; refused by the applier itself when no
# rule checked them; nothing written either way.
status=0
out=$("$DRIVER" apply tun0 "$E2E_TMP/hostile.env" </dev/null 2>&1) || status=$?
[ "$status" -eq 3 ] || fail "hostile values: status $status: $(oneline <<<"$out")"
for variable in 'foreign_option_2=dhcp-option DOMAIN corp.example options ndots:15' 'dns_search_domain_1=$(reboot).example' \
    'dns_server_1_address_1=10.8.0.1;203.0.113.66'; do
    grep -qxF "Refused: $variable" <<<"$out" || fail "not refused: $variable ($(oneline <<<"$out"))"
done
expect_original "after hostile values"
[ -z "$(state_file)" ] || fail "hostile values left a record"
ok "hostile pushed values are refused and named, and nothing is written"

unchecked() { # EXPECTED_REASON ARGUMENTS...
    local reason=$1 status=0
    shift
    out=$("$DRIVER" apply-unchecked "$@" </dev/null 2>&1) || status=$?
    [ "$status" -eq 4 ] && grep -qxF "DNS not applied: $reason" <<<"$out" || fail "applier given $*: status $status: $(oneline <<<"$out")"
    expect_original "after the applier was given $*"
}
unchecked 'the server pushed a DNS server that is no address' tun0 --server $'10.8.0.1\nnameserver 203.0.113.66'
unchecked 'the server pushed a domain that is no domain name' tun0 --server 10.8.0.1 --search 'corp.example options ndots:15'
unchecked 'the server pushed a domain that is no domain name' tun0 --server 10.8.0.1 --route '-x.example'
unchecked "the tunnel's device name is not one that Varnholt uses" ../../etc/x --server 10.8.0.1
unchecked "the tunnel's device name is not one that Varnholt uses" --help --server 10.8.0.1
ok "the applier refuses values that no rule checked, and writes nothing"

# The resolver program runs in a session of its own, out of reach of the caller's terminal
# (which could otherwise stop it halfway with Ctrl-Z): a stand-in in its place, for one
# apply and undo, writes its process id and its session's id, then runs the real one.
if [ "$BACKEND" != file ]; then
    program=/usr/sbin/resolvconf
    [ "$BACKEND" = resolved ] && program=/usr/bin/resolvectl
    mkdir "$E2E_TMP/real" && mv "$program" "$E2E_TMP/real/" || fail "could not set $program aside"
    printf '#!/bin/sh\necho "$$ $(cut -d" " -f6 /proc/$$/stat)" >>%s\nexec %s "$@"\n' \
        "'$E2E_TMP/sessions'" "'$E2E_TMP/real/${program##*/}'" >"$program"
    chmod 755 "$program"
    start_driver "$E2E_TMP/full.env"
    end_driver || fail "the driver ended with status $? through the stand-in"
    mv "$E2E_TMP/real/${program##*/}" "$program" || fail "could not put $program back"
    expect_original "after the apply through the stand-in"
    [ -s "$E2E_TMP/sessions" ] || fail "the driver did not run $program"
    while read -r pid session; do
        [ "$pid" = "$session" ] || fail "$program (pid $pid) ran in the session $session, not in one of its own"
    done <"$E2E_TMP/sessions"
    ok "$program runs in a session of its own, for every step"
fi

if [ "$BACKEND" = file ]; then
    # A helper killed while connected, then /run gone with its record and the copy of the
    # file (a restart of the machine): /etc/resolv.conf still holds the block. The next apply
    # takes its place, and the next start's undoLeftovers puts the file back from the block.
    orphan_block() {
        start_driver "$E2E_TMP/full.env"
        kill -KILL "$DRIVER_PID"
        wait "$DRIVER_PID" 2>/dev/null || true
        exec 3>&-
        DRIVER_PID=
        rm -rf /run/varnholt/dns
        grep -q '^# Varnholt: ' /etc/resolv.conf || fail "no block of the killed driver's is left, so this proves nothing"
    }
    orphan_block
    start_driver "$E2E_TMP/split.env"
    has_server 10.9.0.54 && ! has_server 10.8.0.1 || fail "the next apply did not take the place of the dead one's block: $(oneline </etc/resolv.conf)"
    end_driver || fail "the driver ended with status $?"
    expect_original "after undo over a dead helper's block"
    orphan_block
    "$DRIVER" leftovers || fail "leftovers failed"
    expect_original "after undoLeftovers of a block without its record"
    ok "a block whose helper and record are gone is replaced by the next apply, and undone by the next start"

    # A block that names no device is none the helper wrote: its name would lead the look for
    # its record out of /run/varnholt/dns. The next start leaves the file as it is.
    for device in ../x ../../../tmp/x; do
        printf '# Varnholt: the DNS of %s for helper 1-1 while it is connected\nnameserver 10.8.0.1\n# Varnholt: end\n%s\n' \
            "$device" "$(printf '%s\n' "$ORIGINAL" | tail -n +2)" >/etc/resolv.conf
        planted=$(cat /etc/resolv.conf)
        "$DRIVER" leftovers || fail "leftovers failed"
        [ "$(cat /etc/resolv.conf)" = "$planted" ] || fail "the next start rewrote a block for the device $device: $(oneline </etc/resolv.conf)"
    done
    printf '%s\n' "$ORIGINAL" | tail -n +2 >/etc/resolv.conf
    expect_original "after the blocks that name no device"
    ok "a block that names no device is left alone by the next start"

    # An undo that fails (/etc read-only for the moment) keeps the record, so that the next
    # start tries again and puts the file back.
    start_driver "$E2E_TMP/full.env"
    mount -o remount,bind,ro /etc || fail "could not make the private /etc read-only"
    end_driver || true
    mount -o remount,bind,rw /etc || fail "could not make the private /etc writable again"
    grep -q '^# Varnholt: ' /etc/resolv.conf || fail "the undo did not fail with /etc read-only, so this proves nothing"
    [ -n "$(state_file)" ] || fail "the record went although the undo failed"
    "$DRIVER" leftovers || fail "leftovers failed"
    expect_original "after undoLeftovers of a failed undo"
    [ -z "$(state_file)" ] || fail "the record stayed after undoLeftovers"
    ok "an undo that failed keeps its record, and the next start puts the file back"

    # Another program (NetworkManager, a DHCP client) writes the file anew while connected:
    # the block goes on top of its new file again, and the undo leaves its file as it wrote it.
    start_driver "$E2E_TMP/full.env"
    printf '# Generated by another program\nnameserver 192.0.2.7\nsearch other.example\n' >"/etc/resolv.conf.other"
    mv /etc/resolv.conf.other /etc/resolv.conf
    wait_for 'grep -q "^DNS kept: " "$E2E_TMP/driver.out" && has_server 10.8.0.1' "the block to come back after a rewrite" ||
        fail "the tunnel's DNS did not come back after another program wrote the file: $(oneline </etc/resolv.conf)"
    grep -qx '# set aside by Varnholt: search other.example' /etc/resolv.conf && grep -qx 'search corp.example other.example' /etc/resolv.conf ||
        fail "the block does not stand on the other program's file: $(oneline </etc/resolv.conf)"
    end_driver || fail "the driver ended with status $?"
    [ "$(cat /etc/resolv.conf)" = "$(printf '# Generated by another program\nnameserver 192.0.2.7\nsearch other.example')" ] ||
        fail "the undo did not leave the other program's file: $(oneline </etc/resolv.conf)"
    printf '%s\n' "$ORIGINAL" | tail -n +2 >/etc/resolv.conf
    expect_original "after the other program's file was put back by the test"
    ok "the tunnel's DNS stays on top when another program writes the file anew, and its file is left at the end"

    # A resolv.conf that is a mount point (containers, toolbox): nothing can be renamed over
    # it, so it is written in place, and stays the same mount.
    cp /etc/resolv.conf "$E2E_TMP/mounted-resolv.conf"
    mount --bind "$E2E_TMP/mounted-resolv.conf" /etc/resolv.conf || fail "could not bind a file over /etc/resolv.conf"
    start_driver "$E2E_TMP/full.env"
    grep -q '^DNS: ' "$E2E_TMP/driver.out" && has_server 10.8.0.1 && grep -qx 'nameserver 10.8.0.1' "$E2E_TMP/mounted-resolv.conf" ||
        fail "the DNS was not written into the mounted file: $(oneline <"$E2E_TMP/driver.out")"
    end_driver || fail "the driver ended with status $?"
    mountpoint -q /etc/resolv.conf || fail "the mount over /etc/resolv.conf is gone"
    expect_original "after undo in the mounted file"
    umount /etc/resolv.conf
    ok "a resolv.conf that is a mount point is written in place and put back"

    # A resolv.conf that is a link: nothing follows it.
    printf 'nameserver 192.0.2.9\n' >"$E2E_TMP/linked-resolv.conf"
    mv /etc/resolv.conf "$E2E_TMP/resolv.conf.saved"
    ln -s "$E2E_TMP/linked-resolv.conf" /etc/resolv.conf
    status=0
    out=$("$DRIVER" apply tun0 "$E2E_TMP/full.env" </dev/null 2>&1) || status=$?
    [ "$status" -eq 4 ] && grep -q '^DNS not applied: /etc/resolv.conf is not a regular file' <<<"$out" ||
        fail "a linked resolv.conf: status $status: $(oneline <<<"$out")"
    [ "$(cat "$E2E_TMP/linked-resolv.conf")" = 'nameserver 192.0.2.9' ] && [ -L /etc/resolv.conf ] ||
        fail "the link or its target changed"
    rm /etc/resolv.conf && mv "$E2E_TMP/resolv.conf.saved" /etc/resolv.conf
    ok "a resolv.conf that is a link is left alone, and the window is told why"

    # Where the record goes must be root's alone: a folder that someone else may change, or a
    # link, and nothing is applied.
    rm -rf /run/varnholt/dns
    for make in 'mkdir -m 777 /run/varnholt/dns' "ln -s $E2E_TMP /run/varnholt/dns"; do
        eval "$make"
        status=0
        out=$("$DRIVER" apply tun0 "$E2E_TMP/full.env" </dev/null 2>&1) || status=$?
        [ "$status" -eq 4 ] && grep -qxF 'DNS not applied: /run/varnholt/dns is not a folder that root alone may change' <<<"$out" ||
            fail "$make: status $status: $(oneline <<<"$out")"
        expect_original "after $make"
        [ -z "$(find "$E2E_TMP" -maxdepth 1 -name '*tun0.state')" ] || fail "$make: the record went through the link"
        rm -rf /run/varnholt/dns
    done
    ok "a record folder that someone else may change, or a link, is refused and nothing is applied"
fi

e2e_finish
