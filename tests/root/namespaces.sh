# shellcheck shell=bash disable=SC2016,SC2034,SC2317  # conditions are eval'ed by wait_for; the cleanup runs from a trap
# What the root tests with a real tunnel share: two network namespaces of the test's own,
# joined by a veth pair (198.18.0.1/30 on the server's side, 198.18.0.2/30 on the client's),
# self-signed certificates for both ends, each accepting exactly the other's by its
# fingerprint, and a real openvpn server in the server's namespace. The control channel's
# unix socket needs no network, so it works across the namespaces. All test traffic stays
# inside the two namespaces. Source it from a bash test script:
#
#     . "$(dirname "$0")/namespaces.sh"
#     namespaces_setup NAME "$@"    # checks, private folders, namespaces, veth, certificates
#     ...write "$DIR/server.conf"...
#     start_server 'condition for the server to be up'
#     run_in_client VAR=value... "$TEST_BIN"
#     client_namespace_empty
#
# Without root, network or mount namespaces or /dev/net/tun it says why and exits 77, which CTest
# reports as skipped. When the script exits, whether it passed, failed or was interrupted,
# it ends the processes it started (by pid), deletes the namespaces and removes its files.
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

OPENVPN=/usr/sbin/openvpn
SERVER_ADDRESS=198.18.0.1
CLIENT_ADDRESS=198.18.0.2
PORT=1194
NAMESPACES=()
TEST_PID=
SERVER_PID=

skip() {
    echo "SKIP: $*"
    exit 77
}

namespaces_cleanup() {
    local ns
    # The fixture, if it still runs, before the server; the namespaces once nothing of ours
    # is left in them.
    [ -n "$TEST_PID" ] && stop_pid "$TEST_PID"
    e2e_cleanup
    for ns in "${NAMESPACES[@]}"; do
        ip netns delete "$ns" || log "could not delete the network namespace $ns"
    done
}

fingerprint() { openssl x509 -noout -fingerprint -sha256 -in "$1" | sed 's/^.*=//'; }

# write_tunnel_server [LINE]...: $DIR/server.conf, the tunnel tests' point-to-point server
# between $SERVER_TUNNEL and $CLIENT_TUNNEL, which accepts only the client's certificate; each
# LINE is added to it.
write_tunnel_server() {
    {
        printf '%s\n' tls-server "proto udp4" "local $SERVER_ADDRESS" "lport $PORT" "dev tun" \
            "ifconfig $SERVER_TUNNEL $CLIENT_TUNNEL" "cert server.crt" "key server.key" "dh none" \
            "peer-fingerprint $(fingerprint "$DIR/client.crt")" "verb 3"
        printf '%s\n' "$@"
    } >"$DIR/server.conf"
}

# write_tunnel_client FILE [LINE]...: the client of that server, which accepts only the
# server's certificate and finds its own beside FILE; each LINE is added to it.
write_tunnel_client() {
    local file=$1
    shift
    {
        printf '%s\n' tls-client "proto udp4" "remote $SERVER_ADDRESS $PORT" nobind "dev tun" \
            "ifconfig $CLIENT_TUNNEL $SERVER_TUNNEL" "cert client.crt" "key client.key" \
            "peer-fingerprint $(fingerprint "$DIR/server.crt")" "verb 3"
        printf '%s\n' "$@"
    } >"$file"
}

# namespaces_setup NAME TEST_BIN: sets TEST_BIN, E2E_TMP (with the private XDG tree; kept
# when private_system_enter has set it), DIR
# (the server's and the configurations' files: server.crt/key, client.crt/key),
# SERVER_NS and CLIENT_NS.
namespaces_setup() {
    local name=$1 ns who why tool
    TEST_BIN=${2:-}
    if [ -z "$TEST_BIN" ] || [ ! -x "$TEST_BIN" ]; then
        echo "usage: $0 /path/to/$name" >&2
        exit 2
    fi
    [ "$(id -u)" -eq 0 ] || skip "needs root to make network namespaces and a tun device (running as uid $(id -u))"
    if [ ! -c /dev/net/tun ]; then
        why=$(modprobe tun 2>&1) || skip "there is no /dev/net/tun and \"modprobe tun\" failed: $why"
        [ -c /dev/net/tun ] || skip "there is no /dev/net/tun, even after \"modprobe tun\""
    fi
    for tool in "$OPENVPN" ip openssl ping base64 unshare; do
        # The test command installs every tool; one missing here is a broken setup.
        command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
    done

    # ip enters a network namespace in a mount namespace of its own (for the namespace's /sys).
    why=$(unshare --mount true 2>&1) || skip "cannot make a mount namespace here, which ip needs to enter a network namespace: $why"

    SERVER_NS=varnholt-server-$$
    CLIENT_NS=varnholt-client-$$
    # Inside private_system.sh's namespace, its folder (with the private /etc) is the test's.
    if [ -z "$E2E_TMP" ]; then
        E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/varnholt-$name.XXXXXX") || exit 2
    fi
    chmod 700 "$E2E_TMP"
    trap namespaces_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    DIR="$E2E_TMP/files"
    mkdir -m 700 "$DIR" "$E2E_TMP/config" "$E2E_TMP/etc-xdg" "$E2E_TMP/data" "$E2E_TMP/cache" "$E2E_TMP/runtime" "$E2E_TMP/home"

    for ns in "$SERVER_NS" "$CLIENT_NS"; do
        why=$(ip netns add "$ns" 2>&1) || skip "cannot make a network namespace here: $why"
        NAMESPACES+=("$ns")
    done
    ip link add vh-server netns "$SERVER_NS" type veth peer name vh-client netns "$CLIENT_NS" ||
        fail "could not make the veth pair between $SERVER_NS and $CLIENT_NS"
    {
        ip -n "$SERVER_NS" address add "$SERVER_ADDRESS/30" dev vh-server &&
            ip -n "$CLIENT_NS" address add "$CLIENT_ADDRESS/30" dev vh-client &&
            ip -n "$SERVER_NS" link set lo up && ip -n "$CLIENT_NS" link set lo up &&
            ip -n "$SERVER_NS" link set vh-server up && ip -n "$CLIENT_NS" link set vh-client up
    } || fail "could not give the veth pair its addresses"
    log "namespaces $SERVER_NS ($SERVER_ADDRESS) and $CLIENT_NS ($CLIENT_ADDRESS)"

    for who in server client; do
        openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -sha256 -days 2 \
            -subj "/CN=varnholt-$name-$who" -keyout "$DIR/$who.key" -out "$DIR/$who.crt" >/dev/null 2>&1 ||
            fail "openssl could not make the $who's certificate"
    done
}

# start_server READY: starts openvpn on $DIR/server.conf (run in $DIR) in the server's
# namespace, sets SERVER_PID and waits until the shell condition READY holds.
start_server() {
    local ready=$1
    # ip netns exec replaces itself with the command: $! is the server's pid.
    ip netns exec "$SERVER_NS" "$OPENVPN" --cd "$DIR" --config server.conf </dev/null >"$DIR/server.log" 2>&1 &
    SERVER_PID=$!
    track_pid "$SERVER_PID"
    wait_for "$ready" "the server to listen on $SERVER_ADDRESS:$PORT with its tunnel address" 60 ||
        { server_log_tail; fail "the openvpn server did not come up"; }
    log "openvpn server pid $SERVER_PID in $SERVER_NS"
}

server_log_tail() {
    log "server log (last lines):"
    tail -n 40 "$DIR/server.log" | sed 's/^/#   /'
}

# run_in_client [VAR=value...] TEST_BIN [ARGS...]: runs the fixture in the client's
# namespace with the private XDG tree and the given environment; returns its exit status.
run_in_client() {
    local status=0
    ip netns exec "$CLIENT_NS" env \
        XDG_CONFIG_HOME="$E2E_TMP/config" XDG_CONFIG_DIRS="$E2E_TMP/etc-xdg" XDG_DATA_HOME="$E2E_TMP/data" \
        XDG_CACHE_HOME="$E2E_TMP/cache" XDG_RUNTIME_DIR="$E2E_TMP/runtime" HOME="$E2E_TMP/home" QT_QPA_PLATFORM=offscreen \
        "$@" &
    TEST_PID=$!
    wait "$TEST_PID" || status=$?
    TEST_PID=
    return "$status"
}

# sanitizer_environment ARRAY DIR: appends the sanitizers' settings to the array named ARRAY
# (an environment for env), with their suppression files copied into DIR, where a user of
# the test's own can read them.
sanitizer_environment() {
    local -n sanitizer_target=$1
    local dir=$2 variable value
    for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        value=${!variable:-}
        [ -n "$value" ] || continue
        if [[ $value =~ suppressions=([^:]+) ]] && [ -r "${BASH_REMATCH[1]}" ]; then
            cp "${BASH_REMATCH[1]}" "$dir/$variable.supp"
            value=${value/"${BASH_REMATCH[1]}"/"$dir/$variable.supp"}
        fi
        sanitizer_target+=("$variable=$value")
    done
}

# Nothing that the connections started stays behind in the client's namespace.
client_namespace_empty() {
    wait_for '[ -z "$(ip netns pids "$CLIENT_NS")" ]' "the client's namespace to be empty" ||
        fail "processes left in $CLIENT_NS: $(ip netns pids "$CLIENT_NS" | tr '\n' ' ')"
    ok "no process is left in the client's namespace"
}
