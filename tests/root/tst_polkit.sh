#!/bin/bash
# shellcheck disable=SC2016,SC2015  # conditions are eval'ed later by wait_for; "A && B || fail" is meant
# The package's polkit action and rule, decided by the real polkitd: in a mount namespace of
# the test's own (private_system.sh) with a private system bus, polkitd started by hand on
# it, the package's files in polkit's folders, users of the test's own in the private
# /etc, and a tiny program at the action's exec.path that tells who it runs as. pkexec is
# run as each user:
#   - a member of the group "varnholt" runs the helper with no question;
#   - a member whom a local rule of the administrator refuses is refused (the local rules
#     come first);
#   - anyone else, with no authentication agent, is refused, and pkexec says so;
#   - anyone else, with pkttyagent on a terminal, runs it after typing an administrator's
#     password, and again with no second question (auth_admin_keep); and is refused after a
#     wrong password.
#   - a member in a remote session, in an inactive one or in none is refused.
# There is no logind in the namespace: polkitd is given the users' sessions by a stand-in for
# logind's records (session_standin, preloaded into it).
#
# usage: tst_polkit.sh POLICY_FILE RULES_FILE SESSION_STANDIN
# Needs root; without it, it says why and exits 77, which CTest reports as skipped.
set -u
. "$(dirname "$0")/private_system.sh"
private_system_enter "$@"

POLICY=${1:-}
RULES=${2:-}
STANDIN=${3:-}
[ -f "$POLICY" ] && [ -f "$RULES" ] && [ -f "$STANDIN" ] || { echo "usage: $0 POLICY_FILE RULES_FILE SESSION_STANDIN" >&2; exit 2; }
PKEXEC=/usr/bin/pkexec
HELPER=/usr/libexec/varnholt/varnholt-openvpn
# Run as a user of the test's, from the test's folder: the checkout may be one that other
# users cannot read.
ON_TERMINAL="$E2E_TMP/on_terminal.py"
install -m 644 "$(dirname "$0")/on_terminal.py" "$ON_TERMINAL" || { echo "could not copy on_terminal.py" >&2; exit 1; }
for tool in "$PKEXEC" pkttyagent dbus-daemon dbus-send setpriv openssl python3; do
    # The test command installs every tool; one missing here is a broken setup.
    command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
done

PASSWORD_FILE="$E2E_TMP/admin-password"
WRONG_PASSWORD_FILE="$E2E_TMP/wrong-password"
(umask 077 && openssl rand -hex 16 >"$PASSWORD_FILE" && openssl rand -hex 16 >"$WRONG_PASSWORD_FILE") ||
    fail "could not make the test's passwords"
admin_hash=$(openssl passwd -6 -stdin <"$PASSWORD_FILE") || fail "could not hash the administrator's password"
private_user vh-member '!'
private_user vh-refused '!'
private_user vh-other '!'
private_user vh-admin "$admin_hash"
private_user vh-remote '!'
private_user vh-inactive '!'
private_user vh-nosession '!'
private_group varnholt vh-member,vh-refused,vh-remote,vh-inactive,vh-nosession
# The one who types them reads them, in a folder of theirs.
OTHER_DIR="$E2E_TMP/vh-other"
install -d -m 700 -o vh-other "$OTHER_DIR"
chown vh-other "$PASSWORD_FILE" "$WRONG_PASSWORD_FILE"
# Administrators are the group sudo's members (polkit's 50-default.rules): here only vh-admin.
sed -i 's/^sudo:\([^:]*\):\([^:]*\):.*$/sudo:\1:\2:vh-admin/' /etc/group
grep -q '^sudo:.*:vh-admin$' /etc/group || fail "the private /etc has no group sudo"

# A local rule of the administrator in the private /etc that refuses one member.
mkdir -p /etc/polkit-1/rules.d
cat >/etc/polkit-1/rules.d/10-varnholt-test.rules <<'EOF'
polkit.addRule(function(action, subject) {
    if (action.id == "org.example.varnholt.connect" && subject.user == "vh-refused") {
        return polkit.Result.NO;
    }
});
EOF

# The helper's place, with a program that tells who runs it, for whom, with what.
mount -t tmpfs -o mode=755 varnholt-test-libexec /usr/libexec || fail "could not put a private /usr/libexec in place"
mkdir -m 755 /usr/libexec/varnholt
cat >"$HELPER" <<'EOF'
#!/bin/sh
echo "helper ran as uid $(id -u) for PKEXEC_UID=$PKEXEC_UID with: $*"
EOF
chmod 755 "$HELPER"

start_system_bus
SESSIONS="$(id -u vh-member):local:active $(id -u vh-refused):local:active $(id -u vh-other):local:active"
SESSIONS+=" $(id -u vh-remote):remote:active $(id -u vh-inactive):local:online"
start_polkitd "$POLICY" "$RULES" "$STANDIN" "$SESSIONS"

# as USER COMMAND...: runs COMMAND as USER with a clean environment, no terminal, from a
# shell of the user's (pkexec asks polkit about its parent, which is in the user's session).
as() {
    local user=$1
    shift
    setpriv --reuid "$user" --regid "$user" --init-groups -- env -i PATH=/usr/bin:/bin /bin/sh -c '"$@"; exit $?' sh "$@" </dev/null
}
uid_of() { id -u "$1"; }

status=0
out=$(as vh-member "$PKEXEC" "$HELPER" --config /home/x/a.ovpn 2>&1) || status=$?
[ "$status" -eq 0 ] && [ "$out" = "helper ran as uid 0 for PKEXEC_UID=$(uid_of vh-member) with: --config /home/x/a.ovpn" ] ||
    { polkitd_log_tail; fail "a member of varnholt: status $status, output: $out"; }
ok "a member of varnholt runs the helper as root with no question, and the helper learns who called"

status=0
out=$(as vh-refused "$PKEXEC" "$HELPER" 2>&1) || status=$?
[ "$status" -ne 0 ] && ! grep -q 'helper ran' <<<"$out" || fail "a member whom a local rule refuses: status $status, output: $out"
ok "a local rule of the administrator that says no wins over the package's rule (status $status)"

for user in vh-remote vh-inactive vh-nosession; do
    status=0
    out=$(as "$user" "$PKEXEC" --disable-internal-agent "$HELPER" 2>&1) || status=$?
    [ "$status" -ne 0 ] && ! grep -q 'helper ran' <<<"$out" || fail "$user, a member: status $status, output: $out"
done
ok "a member in a remote session, in an inactive one or in none is refused"

# Without a terminal and without an agent on the bus: what a desktop without a polkit agent
# gets, with pkexec's own textual agent (as the package runs it) and without it.
status=0
out=$(as vh-other "$PKEXEC" "$HELPER" 2>&1) || status=$?
log "pkexec for a user who is not a member, with no agent: status $status: $(oneline <<<"$out")"
[ "$status" -eq 127 ] && ! grep -q 'helper ran' <<<"$out" || fail "a user who is not a member, with no agent: status $status, output: $out"
grep -qF 'Error creating textual authentication agent' <<<"$out" || fail "pkexec said something else: $out"
ok "a user who is not a member, with no agent, is refused: pkexec could not open a terminal for its own agent"
status=0
out=$(as vh-other "$PKEXEC" --disable-internal-agent "$HELPER" 2>&1) || status=$?
log "the same with --disable-internal-agent: status $status: $(oneline <<<"$out")"
[ "$status" -eq 127 ] && ! grep -q 'helper ran' <<<"$out" || fail "with --disable-internal-agent: status $status, output: $out"
ok "with --disable-internal-agent, refused too"

# pkttyagent answers for the shell that starts pkexec, on the shell's terminal; the shell
# waits until the agent is registered (it closes --notify-fd then).
mkfifo -m 600 "$OTHER_DIR/agent-ready" && chown vh-other "$OTHER_DIR/agent-ready" || fail "could not make a fifo"
# After a success it starts the helper a second time: auth_admin_keep lets that through
# with no second question (only one answer is typed).
agent_then_pkexec="pkttyagent --process \$\$ --notify-fd 3 3>$OTHER_DIR/agent-ready & agent=\$!
    read -r _ <$OTHER_DIR/agent-ready
    $PKEXEC $HELPER --config /home/x/b.ovpn && $PKEXEC --disable-internal-agent $HELPER --config /home/x/c.ovpn; status=\$?
    kill \$agent; exit \$status"
status=0
out=$(setpriv --reuid vh-other --regid vh-other --init-groups -- env -i PATH=/usr/bin:/bin \
    python3 "$ON_TERMINAL" 'Password: ?$' "$PASSWORD_FILE" 60 -- /bin/sh -c "$agent_then_pkexec" 2>&1) || status=$?
log "through pkttyagent: $(tr -d '\r' <<<"$out" | oneline)"
[ "$status" -eq 0 ] && grep -qF "helper ran as uid 0 for PKEXEC_UID=$(uid_of vh-other) with: --config /home/x/b.ovpn" <<<"$out" ||
    fail "a user who is not a member, with pkttyagent and the administrator's password: status $status"
grep -qF "helper ran as uid 0 for PKEXEC_UID=$(uid_of vh-other) with: --config /home/x/c.ovpn" <<<"$out" &&
    [ "$(grep -c 'AUTHENTICATING FOR' <<<"$out")" -eq 1 ] || fail "the second start asked again or failed"
grep -qF "$(cat "$PASSWORD_FILE")" <<<"$out" && fail "the terminal showed the password"
ok "a user who is not a member runs the helper after typing an administrator's password into pkttyagent, and again without a question"

status=0
out=$(setpriv --reuid vh-other --regid vh-other --init-groups -- env -i PATH=/usr/bin:/bin \
    python3 "$ON_TERMINAL" 'Password: ?$' "$WRONG_PASSWORD_FILE" 60 -- /bin/sh -c "$agent_then_pkexec" 2>&1) || status=$?
log "through pkttyagent, a wrong password: status $status: $(tr -d '\r' <<<"$out" | oneline)"
[ "$status" -ne 0 ] && ! grep -q 'helper ran' <<<"$out" || fail "a wrong password: status $status"
ok "a wrong password is refused"

e2e_finish
