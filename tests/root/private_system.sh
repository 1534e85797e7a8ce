# shellcheck shell=bash disable=SC2034,SC2317  # the cleanup runs from a trap
# What the root tests of polkit and of the helper's DNS share: the test runs itself again
# inside a mount namespace of its own, where /etc is a private copy (users, groups,
# passwords, resolv.conf and polkit's local rules are the test's to change) and /run an
# empty tmpfs (the system bus, /run/varnholt, the resolvers' state, and no logind). The
# machine's files never change: the first run checks that its /etc/resolv.conf, users and
# polkit rules are the same after the namespace ended. Source it from a bash test script:
#
#     . "$(dirname "$0")/private_system.sh"
#     PRIVATE_NETWORK=1             # optional: a network namespace of its own too (only lo)
#     private_system_enter "$@"     # from here on inside the namespace, in $E2E_TMP
#     private_usr                   # optional: /usr writable, on an overlay of the test's own
#     start_system_bus              # a dbus-daemon of the test's own at the system bus's path
#     private_user NAME '!'         # users and groups in the private /etc
#     start_polkitd POLICY RULES [STANDIN SESSIONS]  # polkitd on that bus, with the package's action and rule
#     fetch_deb NAME [VERSION]      # before private_system_enter: a package's .deb in the cache
#
# Without root or mount namespaces it says why and exits 77, which CTest reports as
# skipped. When the inner run exits, whether it passed, failed or was interrupted, it ends
# the processes it started (by pid); the namespace's mounts go with it.
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

SYSTEM_BUS_SOCKET=/run/dbus/system_bus_socket

skip() {
    echo "SKIP: $*"
    exit 77
}

DEB_CACHE=${VARNHOLT_DEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varnholt/debs}
# fetch_deb NAME [VERSION]: sets DEB to the package's file in the cache, downloaded from
# Debian's archive when it is not there yet. Before the namespace, which has no network.
fetch_deb() {
    local name=$1 version=${2:-} pattern why
    pattern="$DEB_CACHE/${name}_${version:-*}_*.deb"
    pattern=${pattern//:/%3a}
    DEB=$(compgen -G "$pattern" | head -n 1)
    if [ -z "$DEB" ]; then
        mkdir -p "$DEB_CACHE"
        why=$(cd "$DEB_CACHE" && apt-get download "$name${version:+=$version}" 2>&1) ||
            skip "cannot download $name${version:+ $version} from Debian's archive: $(tail -n 1 <<<"$why")"
        DEB=$(compgen -G "$pattern" | head -n 1)
    fi
    [ -n "$DEB" ] || skip "apt-get download left no $pattern"
}

# What the test must leave as it was: files and folders of the machine, by content; of the
# user databases, the entries that the tests make in their private copies (other tests on
# the machine may add and remove users of their own meanwhile).
machine_snapshot() {
    local path
    grep -E '^(vh-[a-z]*|varnholt|systemd-resolve|sudo):' /etc/passwd /etc/group /etc/shadow /etc/gshadow 2>/dev/null
    for path in /etc/resolv.conf /etc/polkit-1/rules.d \
        /usr/share/polkit-1/actions /usr/share/polkit-1/rules.d /run/dbus /run/varnholt /run/resolvconf /run/systemd/resolve; do
        if [ -L "$path" ]; then
            echo "$path -> $(readlink "$path")"
        elif [ -d "$path" ]; then
            echo "$path/: $(find "$path" -mindepth 1 -printf '%P %y %m %s\n' 2>/dev/null | sort | sha256sum)"
        elif [ -e "$path" ]; then
            echo "$path: $(sha256sum <"$path") $(stat -c '%a %U' "$path")"
        else
            echo "$path: absent"
        fi
    done
}

private_system_cleanup() {
    e2e_cleanup
}

private_system_enter() {
    local status=0 before after why
    [ "$(id -u)" -eq 0 ] || skip "needs root to make a mount namespace with private /etc and /run (running as uid $(id -u))"
    if [ -z "${VARNHOLT_PRIVATE_SYSTEM:-}" ]; then
        command -v unshare >/dev/null || { echo "missing tool unshare" >&2; exit 1; }
        why=$(unshare --mount --propagation private true 2>&1) || skip "cannot make a mount namespace here: $why"
        before=$(machine_snapshot)
        VARNHOLT_PRIVATE_SYSTEM=1 unshare --mount ${PRIVATE_NETWORK:+--net} --propagation private "$0" "$@" || status=$?
        after=$(machine_snapshot)
        if [ "$before" != "$after" ]; then
            echo "not ok - the machine's own files changed:"
            diff <(echo "$before") <(echo "$after") | sed 's/^/#   /'
            exit 1
        fi
        echo "ok - the machine's /etc/resolv.conf, users, polkit rules and /run folders are as they were"
        exit "$status"
    fi

    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/varnholt-$E2E_NAME.XXXXXX") || exit 2
    chmod 755 "$E2E_TMP"
    trap private_system_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    cp -a /etc "$E2E_TMP/etc" || fail "could not copy /etc"
    mount --bind "$E2E_TMP/etc" /etc || fail "could not put the private /etc in place"
    mount -t tmpfs -o mode=755 varnholt-test-run /run || fail "could not put an empty /run in place"
    mkdir -p /run/dbus /run/user
    if [ -n "${PRIVATE_NETWORK:-}" ]; then
        ip link set lo up || fail "could not bring up lo in the private network namespace"
    fi
}

# private_usr: what the test puts under /usr from here on (programs taken out of their
# packages) goes to an overlay whose changes live in the private /run (a tmpfs, where an
# overlay may keep them whatever file system /tmp is), seen only in the namespace.
private_usr() {
    mkdir /run/varnholt-test-usr /run/varnholt-test-usr/upper /run/varnholt-test-usr/work
    mount -t overlay varnholt-test-usr -o lowerdir=/usr,upperdir=/run/varnholt-test-usr/upper,workdir=/run/varnholt-test-usr/work /usr ||
        skip "cannot put an overlay on /usr in a mount namespace here"
}

# start_system_bus: a dbus-daemon of the test's own, where the system bus is looked for
# (setuid programs such as pkexec ignore DBUS_SYSTEM_BUS_ADDRESS), letting anyone own and
# call anything: the test decides who is on it.
start_system_bus() {
    cat >"$E2E_TMP/system-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$SYSTEM_BUS_SOCKET</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
EOF
    dbus-daemon --config-file="$E2E_TMP/system-bus.conf" --nofork --nopidfile </dev/null >"$E2E_TMP/system-bus.log" 2>&1 &
    track_pid $!
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$SYSTEM_BUS_SOCKET"
    wait_for 'dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId' \
        "the private system bus to answer" 30 || { cat "$E2E_TMP/system-bus.log"; fail "the private system bus did not start"; }
}

# system_name_owned NAME: true once NAME has an owner on the private system bus.
system_name_owned() {
    dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null |
        grep -q 'boolean true'
}

# Users and groups in the private /etc only, with numbers that the machine does not use.
PRIVATE_NEXT_ID=
private_next_id() {
    if [ -z "$PRIVATE_NEXT_ID" ]; then
        PRIVATE_NEXT_ID=$(( $(cut -d: -f3 /etc/passwd /etc/group | sort -n | awk '$1 < 60000' | tail -n 1) + 1 ))
        [ "$PRIVATE_NEXT_ID" -lt 60000 ] || PRIVATE_NEXT_ID=60000
    fi
}
# private_group NAME MEMBERS: MEMBERS separated by commas.
private_group() {
    private_next_id
    echo "$1:x:$PRIVATE_NEXT_ID:$2" >>/etc/group
    echo "$1:!::$2" >>/etc/gshadow
    PRIVATE_NEXT_ID=$((PRIVATE_NEXT_ID + 1))
}
# private_user NAME PASSWORD_HASH [HOME]: the user and a group of the same name and number.
private_user() {
    private_next_id
    echo "$1:x:$PRIVATE_NEXT_ID:$PRIVATE_NEXT_ID:Varnholt test:${3:-/nonexistent}:/bin/sh" >>/etc/passwd
    echo "$1:$2:20000:0:99999:7:::" >>/etc/shadow
    private_group "$1" ""
}

# start_polkitd POLICY_FILE RULES_FILE: polkitd on the private system bus, with the
# machine's actions and rules and the package's beside them, in polkit's folders of
# /usr/share seen only in the namespace. The administrator's local rules are the private
# /etc's.
start_polkitd() {
    local polkitd=/usr/lib/polkit-1/polkitd
    [ -x "$polkitd" ] || { echo "missing tool $polkitd" >&2; exit 1; }
    mkdir "$E2E_TMP/actions" "$E2E_TMP/rules.d"
    cp -a /usr/share/polkit-1/actions/. "$E2E_TMP/actions/"
    cp -a /usr/share/polkit-1/rules.d/. "$E2E_TMP/rules.d/"
    install -m 644 "$1" "$E2E_TMP/actions/"
    install -m 644 "$2" "$E2E_TMP/rules.d/"
    mount --bind "$E2E_TMP/actions" /usr/share/polkit-1/actions || fail "could not put the actions in place"
    mount --bind "$E2E_TMP/rules.d" /usr/share/polkit-1/rules.d || fail "could not put the rules in place"
    if [ -n "${3:-}" ]; then
        # Sessions for polkit without logind: the stand-in, preloaded, tells polkitd each
        # user's session as SESSIONS lists them ("uid:local|remote:active|online ...").
        LD_PRELOAD=$3 VARNHOLT_TEST_SESSIONS=$4 "$polkitd" </dev/null >"$E2E_TMP/polkitd.log" 2>&1 &
    else
        "$polkitd" </dev/null >"$E2E_TMP/polkitd.log" 2>&1 &
    fi
    track_pid $!
    wait_for 'system_name_owned org.freedesktop.PolicyKit1' "polkitd on the private bus" 30 ||
        { cat "$E2E_TMP/polkitd.log"; fail "polkitd did not start"; }
}

# What polkitd said, on a failure.
polkitd_log_tail() {
    log "polkitd (last lines):"
    tail -n 30 "$E2E_TMP/polkitd.log" | sed 's/^/#   /'
}
