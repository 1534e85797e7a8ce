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
# Through an HTTP proxy: a second server in the same namespace listens on TCP (port 1195) and
# knows one user alone, vera with password "vpn secret"; tcp-server.received gets one line
# "user:password" per sign-in it checked. basic-proxy.py, in the client's namespace on
# 127.0.0.1:3128, lets CONNECT reach that server only with the Basic credentials
# "pat:proxy secret", and adds what each request brought to proxy.received (see its top).
#
# usage: tst_signinserver.sh /path/to/tst_signinserver [test functions...]
# Needs root, network namespaces and /dev/net/tun; without them it says why and exits 77,
# which CTest reports as skipped.
set -u
. "$(dirname "$0")/namespaces.sh"
namespaces_setup signin "${1:-}"

SERVER_TUNNEL=198.19.0.1
TCP_SERVER_TUNNEL=198.19.1.1
TCP_PORT=1195
PROXY_PORT=3128
PROXY=$(dirname "$0")/basic-proxy.py
RECORDS="$DIR/records"
mkdir -m 700 "$RECORDS" "$DIR/tmp"
# The test command installs every tool; one missing here is a broken setup.
command -v python3 >/dev/null || { echo "missing tool python3" >&2; exit 1; }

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
cat >"$DIR/verify-tcp.sh" <<EOF
#!/bin/bash
# The TCP server's auth-user-pass-verify via-file: records every user name and password.
set -u
records='$RECORDS'
EOF
cat >>"$DIR/verify-tcp.sh" <<'EOF'
user=$(sed -n 1p "$1")
password=$(sed -n 2p "$1")
printf '%s:%s\n' "$user" "$password" >>"$records/tcp-server.received"
[ "$user" = vera ] && [ "$password" = "vpn secret" ] && exit 0
printf '%s' "the password of vera is not right" >"$auth_failed_reason_file"
exit 1
EOF
chmod 700 "$DIR/verify.sh" "$DIR/crresponse.sh" "$DIR/verify-tcp.sh"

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

# The same over TCP, for the client that goes through the proxy (no explicit-exit-notify: it
# is for UDP alone).
cat >"$DIR/server-tcp.conf" <<EOF
proto tcp-server
local $SERVER_ADDRESS
lport $TCP_PORT
dev tun
topology subnet
server 198.19.1.0 255.255.255.0
cert server.crt
key server.key
dh none
peer-fingerprint $(fingerprint "$DIR/client.crt")
keepalive 2 20
script-security 2
auth-user-pass-verify verify-tcp.sh via-file
tmp-dir tmp
verb 3
EOF
# The test adds its own http-proxy line.
cat >"$DIR/client-proxy.conf" <<EOF
client
proto tcp-client
remote $SERVER_ADDRESS $TCP_PORT
nobind
dev tun
cert $DIR/client.crt
key $DIR/client.key
peer-fingerprint $(fingerprint "$DIR/server.crt")
auth-user-pass
verb 3
EOF
printf 'pat:proxy secret\n' >"$DIR/proxy.credentials"

start_server 'grep -qF "Initialization Sequence Completed" "$DIR/server.log" &&
    ip -n "$SERVER_NS" -o -4 address show | grep -qF "inet $SERVER_TUNNEL/24"'

# ip netns exec replaces itself with the command: $! is the server's (or the proxy's) pid.
ip netns exec "$SERVER_NS" "$OPENVPN" --cd "$DIR" --config server-tcp.conf </dev/null >"$DIR/server-tcp.log" 2>&1 &
TCP_SERVER_PID=$!
track_pid "$TCP_SERVER_PID"
wait_for 'grep -qF "Initialization Sequence Completed" "$DIR/server-tcp.log" &&
    ip -n "$SERVER_NS" -o -4 address show | grep -qF "inet $TCP_SERVER_TUNNEL/24"' \
    "the TCP server to listen on $SERVER_ADDRESS:$TCP_PORT with its tunnel address" 60 ||
    { tail -n 40 "$DIR/server-tcp.log" | sed 's/^/#   /'; fail "the openvpn server on TCP did not come up"; }
log "openvpn server on TCP pid $TCP_SERVER_PID in $SERVER_NS"

ip netns exec "$CLIENT_NS" python3 "$PROXY" --port "$PROXY_PORT" --target "$SERVER_ADDRESS:$TCP_PORT" \
    --credentials "$DIR/proxy.credentials" --record "$RECORDS/proxy.received" --ready "$DIR/proxy.ready" \
    </dev/null >"$DIR/proxy.log" 2>&1 &
PROXY_PID=$!
track_pid "$PROXY_PID"
wait_for '[ "$(cat "$DIR/proxy.ready")" = "$PROXY_PID" ]' "the proxy to listen on 127.0.0.1:$PROXY_PORT" 60 ||
    { sed 's/^/#   /' "$DIR/proxy.log"; fail "the proxy did not come up"; }
log "proxy pid $PROXY_PID in $CLIENT_NS"

status=0
run_in_client VARNHOLT_SIGNIN_CLIENT_CONFIG="$DIR/client.conf" VARNHOLT_SIGNIN_RECORDS="$RECORDS" \
    VARNHOLT_SIGNIN_SERVER_PID="$SERVER_PID" VARNHOLT_SIGNIN_SERVER_LOG="$DIR/server.log" \
    VARNHOLT_SIGNIN_PROXY_CLIENT_CONFIG="$DIR/client-proxy.conf" VARNHOLT_SIGNIN_PROXY_PORT="$PROXY_PORT" \
    "$TEST_BIN" "${@:2}" || status=$?
if [ "$status" -ne 0 ]; then
    server_log_tail
    log "TCP server log (last lines):"
    tail -n 40 "$DIR/server-tcp.log" | sed 's/^/#   /'
    log "proxy output:"
    sed 's/^/#   /' "$DIR/proxy.log"
    fail "tst_signinserver failed (exit status $status)"
fi
ok "tst_signinserver: every sign-in against the real server"

# The proxy is ours, in the client's namespace: it ends before that must be empty.
process_running "$PROXY_PID" || fail "the proxy ended during the test: $(cat "$DIR/proxy.log")"
stop_pid "$PROXY_PID"
client_namespace_empty
process_running "$SERVER_PID" || fail "the openvpn server ended during the test"
process_running "$TCP_SERVER_PID" || fail "the openvpn server on TCP ended during the test"
e2e_finish
