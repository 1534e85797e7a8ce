#!/bin/bash
# shellcheck disable=SC2016,SC2034  # conditions (and the variables they use) are eval'ed later by wait_for
# Signing in to a real openvpn server, in two network namespaces of this test's own (see
# namespaces.sh): a "mode server" openvpn with a tun device in the one, which checks every
# sign-in with scripts of this test's own, and tst_signinserver (the component fixture with the
# real client, run command "/usr/sbin/openvpn --config "%1"") in the other, answering the
# client's questions through the program's sign-in dialog.
#
# The server's scripts know these users, and write what they received into $RECORDS (the
# server's side: it is the server that sees the secrets there):
#   alice    password "right horse"; anything else is refused with a reason.
#   quoter   any password, recorded byte for byte as received.
#   static   the static challenge's answer "SCRV1:<base64 password>:<base64 response>":
#            password "static pass", response "424242".
#   dynamic  password "dyn pass" is refused with a dynamic challenge (a fresh state id each
#            time), whose right answer is "CRV1::<that state id>::letter code".
#   pending  password "pend pass" defers the sign-in with a pending text challenge, which
#            the client-crresponse script accepts for the response "phone code".
# verify.log gets one line per sign-in checked: the user name.
#
# usage: tst_signinserver.sh /path/to/tst_signinserver [test functions...]
# Needs root, network namespaces and /dev/net/tun; without them it says why and exits 77,
# which CTest reports as skipped.
set -u
. "$(dirname "$0")/namespaces.sh"
namespaces_setup signin "${1:-}"

SERVER_TUNNEL=198.19.0.1
RECORDS="$DIR/records"
mkdir -m 700 "$RECORDS" "$DIR/tmp"

cat >"$DIR/verify.sh" <<EOF
#!/bin/bash
# auth-user-pass-verify via-file: \$1 names a file with the user name and the password.
set -u
records='$RECORDS'
EOF
cat >>"$DIR/verify.sh" <<'EOF'
user=$(sed -n 1p "$1")
password=$(sed -n 2p "$1")
printf '%s\n' "$user" >>"$records/verify.log"
refuse() {
    printf '%s' "$1" >"$auth_failed_reason_file"
    exit 1
}
# The second part of "SCRV1:<a>:<b>" (1) or the third (2), decoded.
scrv1() { printf '%s' "$password" | cut -d: -f"$(($1 + 1))" | base64 -d; }
case $user in
alice)
    [ "$password" = "right horse" ] && exit 0
    refuse "the password of alice is not right" ;;
quoter)
    printf '%s' "$password" >"$records/quoter.password"
    exit 0 ;;
static)
    case $password in SCRV1:*:*) ;; *) refuse "no static challenge response" ;; esac
    scrv1 2 >"$records/static.response"
    [ "$(scrv1 1)" = "static pass" ] && [ "$(scrv1 2)" = 424242 ] && exit 0
    refuse "the PIN is not right" ;;
dynamic)
    if [ "$password" = "dyn pass" ]; then
        state=$(head -c 12 /dev/urandom | base64 | tr '+/' '-_')
        printf '%s' "$state" >"$records/dynamic.state"
        refuse "CRV1:R,E:$state:$(printf dynamic | base64):Type the code from the letter"
    fi
    [ "$password" = "CRV1::$(cat "$records/dynamic.state")::letter code" ] && exit 0
    refuse "the code from the letter is not right" ;;
pending)
    [ "$password" = "pend pass" ] || refuse "the password of pending is not right"
    printf '300\ncrtext\nCR_TEXT:E,R:Enter the code from your phone\n' >"$auth_pending_file"
    exit 2 ;;
esac
refuse "unknown user"
EOF
cat >"$DIR/crresponse.sh" <<EOF
#!/bin/bash
# client-crresponse: \$1 names a file with the response in base64, as the client sent it.
set -u
records='$RECORDS'
EOF
cat >>"$DIR/crresponse.sh" <<'EOF'
base64 -d "$1" >"$records/pending.response"
if [ "$(cat "$records/pending.response")" = "phone code" ]; then
    echo 1 >"$auth_control_file"
else
    echo 0 >"$auth_control_file"
fi
EOF
chmod 700 "$DIR/verify.sh" "$DIR/crresponse.sh"

# explicit-exit-notify: a restarted server tells its clients to reconnect at once.
cat >"$DIR/server.conf" <<EOF
proto udp4
local $SERVER_ADDRESS
lport $PORT
dev tun
topology subnet
server 198.19.0.0 255.255.255.0
cert server.crt
key server.key
dh none
peer-fingerprint $(fingerprint "$DIR/client.crt")
keepalive 2 20
explicit-exit-notify 1
script-security 2
auth-user-pass-verify verify.sh via-file
client-crresponse crresponse.sh
tmp-dir tmp
verb 3
EOF
# What every configuration of the test starts with; the test adds its own lines.
cat >"$DIR/client.conf" <<EOF
client
proto udp4
remote $SERVER_ADDRESS $PORT
nobind
dev tun
cert $DIR/client.crt
key $DIR/client.key
peer-fingerprint $(fingerprint "$DIR/server.crt")
auth-user-pass
verb 3
EOF

start_server 'grep -qF "Initialization Sequence Completed" "$DIR/server.log" &&
    ip -n "$SERVER_NS" -o -4 address show | grep -qF "inet $SERVER_TUNNEL/24"'

status=0
run_in_client VARNHOLT_SIGNIN_CLIENT_CONFIG="$DIR/client.conf" VARNHOLT_SIGNIN_RECORDS="$RECORDS" \
    VARNHOLT_SIGNIN_SERVER_PID="$SERVER_PID" VARNHOLT_SIGNIN_SERVER_LOG="$DIR/server.log" "$TEST_BIN" "${@:2}" || status=$?
if [ "$status" -ne 0 ]; then
    server_log_tail
    fail "tst_signinserver failed (exit status $status)"
fi
ok "tst_signinserver: every sign-in against the real server"

client_namespace_empty
process_running "$SERVER_PID" || fail "the openvpn server ended during the test"
e2e_finish
