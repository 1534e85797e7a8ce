# shellcheck shell=bash disable=SC2015  # "A && B || fail" is meant
# What the root tests of the helper (varnholt-openvpn) share: a mount namespace of the test's
# own with a private /run and a private copy of /etc, a test user known only there, and sudo
# standing in for pkexec. The real pkexec and polkit are tested by tst_polkit.sh and
# tst_pkexec.sh. Source it from a bash test script:
#
#     . "$(dirname "$0")/helper_user.sh"
#     helper_mounts_enter NAME "$@"   # from here on in the mount namespace
#     . "$(dirname "$0")/namespaces.sh"
#     namespaces_setup NAME TEST_BIN
#     helper_user USER FIRST_UID HOME # sets TEST_USER and TEST_UID
#     helper_pkexec HELPER            # sets HELPER to the copy that $E2E_TMP/bin/pkexec starts

# helper_mounts_enter NAME "$@": runs the script again in a mount namespace of its own and,
# there, puts a private /run (with the folders that ip and sudo expect) and a private copy of
# /etc in place, before the network namespaces, so that their names, the helper's folders,
# the test user, its sudo rule and the DNS that the helper applies all stay in it. Without
# root or mount namespaces it says why and exits 77.
helper_mounts_enter() {
    local name=$1 tool
    shift
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: needs root to make namespaces, a user of its own and a tun device (running as uid $(id -u))"
        exit 77
    fi
    if [ -z "${VARNHOLT_HELPER_MOUNTS:-}" ]; then
        command -v unshare >/dev/null || { echo "missing tool unshare" >&2; exit 1; }
        unshare --mount --propagation private true 2>/dev/null ||
            { echo "SKIP: cannot make a mount namespace here"; exit 77; }
        VARNHOLT_HELPER_MOUNTS=1 exec unshare --mount --propagation private "$0" "$@"
    fi
    for tool in sudo visudo setpriv; do
        command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
    done
    mount -t tmpfs -o mode=755 "varnholt-$name-run" /run || { echo "could not mount a private /run" >&2; exit 1; }
    mkdir -p /run/netns /run/user
    cp -a /etc "/run/varnholt-$name-etc" && mount --bind "/run/varnholt-$name-etc" /etc ||
        { echo "could not put a private /etc in place" >&2; exit 1; }
}

# helper_user USER FIRST_UID HOME: the test user, known only in the private /etc, with the
# first user id from FIRST_UID on that no account or group has, and a runtime folder of its
# own; sets TEST_USER and TEST_UID.
helper_user() {
    local uid
    TEST_USER=$1
    TEST_UID=
    for uid in $(seq "$2" "$(($2 + 999))"); do
        getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null || { TEST_UID=$uid; break; }
    done
    [ -n "$TEST_UID" ] || fail "no free user id for the test user"
    echo "$TEST_USER:x:$TEST_UID:$TEST_UID::$3:/usr/sbin/nologin" >>/etc/passwd
    echo "$TEST_USER:x:$TEST_UID:" >>/etc/group
    echo "$TEST_USER:!:19000::::::" >>/etc/shadow
    install -d -m 700 -o "$TEST_UID" -g "$TEST_UID" "/run/user/$TEST_UID"
}

# helper_pkexec HELPER: $E2E_TMP/bin/pkexec stands in for pkexec: sudo, which a rule lets
# start a copy of HELPER alone, with PKEXEC_UID set from the caller's real id as pkexec sets
# it. Sets HELPER to that copy.
helper_pkexec() {
    mkdir -p "$E2E_TMP/bin" && chmod 755 "$E2E_TMP/bin"
    cat >"$E2E_TMP/bin/pkexec" <<EOF
#!/bin/sh
exec /usr/bin/sudo -n PKEXEC_UID="\$(id -u)" "\$@"
EOF
    chmod 755 "$E2E_TMP/bin/pkexec"
    cp "$1" "$E2E_TMP/bin/varnholt-openvpn"
    HELPER="$E2E_TMP/bin/varnholt-openvpn"
    echo "$TEST_USER ALL=(root) NOPASSWD:SETENV: $HELPER" >"/etc/sudoers.d/$TEST_USER"
    chmod 440 "/etc/sudoers.d/$TEST_USER"
    visudo -c >/dev/null || fail "sudo's configuration is not valid with the test's rule"
}
