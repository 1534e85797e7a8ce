#!/bin/bash
# shellcheck disable=SC2015,SC2016,SC2153,SC2317  # "A && B || fail" is meant; conditions are eval'ed later by wait_for; TEST_BIN comes from namespaces.sh; the cleanup runs from a trap
# The configurations of tst_clientconfig's tables through the real root helper
# (varnholt-openvpn) and the real openvpn client, for an ordinary user of the test's own.
# write_clientconfig_cases writes the tables out (the unit test's own cases, read from the
# same source).
#
# Everything runs in a mount namespace of the test's own: a private /run, /tmp and /home and
# a private copy of /etc, with the test user (home /home/user, where the providers' absolute
# paths point), a sudo rule that lets the stand-in for pkexec start the helper, the names of
# the providers' servers in /etc/hosts and the DNS that the helper applies.
#
# Hostile: each configuration of the hostile and unsafe tables is refused, naming each option
# and its line as the unit table does, with exit status 1; nothing named by them runs or loads
# as root (every script or plugin path they name under /tmp or /home/user, and the DNS scripts
# in /etc/openvpn, is a canary that leaves a file when run or loaded); and no file of /etc,
# /run, /tmp or /home is written or removed, but for the helper's own folder /run/varnholt,
# which holds no folder of the helper's afterwards.
#
# Providers: each provider's configuration, with a CA, certificates, tls-auth, tls-crypt and
# tls-crypt-v2 keys and a CRL made for this run, connects through the helper to a real "mode
# server" openvpn in the server's namespace made to match it (its addresses and names, port
# and protocol, tls-auth direction and digest, tls-crypt keys, compression framing, the
# certificate name it checks, and a script that checks user name and password where it asks
# for them); tst_helperconfigs (the component fixture, as the test user in the client's
# namespace) answers the sign-in, pings through the tunnel and closes.
#
# usage: tst_helperconfigs.sh TST_HELPERCONFIGS VARNHOLT_OPENVPN WRITE_CLIENTCONFIG_CASES CANARY_PLUGIN
# Needs root, namespaces, /dev/net/tun and sudo; without them it says why and exits 77.
set -u
. "$(dirname "$0")/helper_user.sh"
helper_mounts_enter hc "$@"
if [ "$#" -ne 4 ]; then
    echo "usage: $0 TST_HELPERCONFIGS VARNHOLT_OPENVPN WRITE_CLIENTCONFIG_CASES CANARY_PLUGIN" >&2
    exit 2
fi
for program in "$1" "$2" "$3" "$4"; do
    [ -e "$program" ] || { echo "not found: $program" >&2; exit 2; }
done
# A private /tmp and /home too, where the configurations' paths lead. What of the test's own
# lives there (this checkout, its build, the sanitizers' files) is bound back in at the same
# place from the machine's: the folder under /tmp or /home that holds it.
own_paths=("$(cd "$(dirname "$0")" && pwd)" "$@" "$(pwd)")
for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [[ ${!variable:-} =~ suppressions=([^:]*) ]] && own_paths+=("${BASH_REMATCH[1]}")
done
mkdir -p /run/varnholt-hc-outer/tmp /run/varnholt-hc-outer/home &&
    mount --bind /tmp /run/varnholt-hc-outer/tmp && mount --bind /home /run/varnholt-hc-outer/home &&
    mount -t tmpfs -o mode=1777 varnholt-hc-tmp /tmp && mount -t tmpfs -o mode=755 varnholt-hc-home /home ||
    { echo "could not mount a private /tmp and /home" >&2; exit 1; }
BOUND_BACK=()
for path in "${own_paths[@]}"; do
    path=$(realpath -m "$path")
    [[ $path =~ ^/(tmp|home)/([^/]+) ]] || continue
    top=${BASH_REMATCH[0]}
    [ "$top" != /home/user ] || { echo "the test makes /home/user its user's home: run it from elsewhere" >&2; exit 1; }
    mountpoint -q "$top" && continue
    mkdir -p "$top" && mount --bind "/run/varnholt-hc-outer$top" "$top" ||
        { echo "could not bind $top back into the private ${BASH_REMATCH[1]}" >&2; exit 1; }
    BOUND_BACK+=("$top")
done
unset TMPDIR

. "$(dirname "$0")/namespaces.sh"
namespaces_setup helperconfigs "$1"

SERVER_TUNNEL=198.19.7.1
CANARY=/tmp/varnholt-canary.ran

USER_HOME=/home/user
helper_user varnholt-hc 44000 "$USER_HOME"
mkdir -m 700 "$USER_HOME" "$USER_HOME/.config" "$USER_HOME/.local" "$USER_HOME/.cache" "$USER_HOME/cases"
chown -R "$TEST_UID:$TEST_UID" "$USER_HOME"

chmod 711 "$E2E_TMP"
helper_pkexec "$2"
cp "$TEST_BIN" "$E2E_TMP/bin/tst_helperconfigs"
cp "$3" "$E2E_TMP/bin/write_clientconfig_cases"

USER_ENV=(PATH=/usr/bin:/bin HOME="$USER_HOME" XDG_CONFIG_HOME="$USER_HOME/.config" XDG_DATA_HOME="$USER_HOME/.local"
    XDG_CACHE_HOME="$USER_HOME/.cache" XDG_CONFIG_DIRS="$USER_HOME/.config" XDG_RUNTIME_DIR="/run/user/$TEST_UID"
    VARNHOLT_HELPER_RUNTIME="/run/user/$TEST_UID" QT_QPA_PLATFORM=offscreen VARNHOLT_HELPER_REMOTE="$SERVER_TUNNEL"
    VARNHOLT_HELPER_RUN="$E2E_TMP/bin/pkexec $HELPER")
sanitizer_environment USER_ENV "$E2E_TMP/bin"
as_user() { setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups env -i "${USER_ENV[@]}" "$@"; }

# The key material of the providers' configurations: a CA, the client's certificate (also as
# PKCS#12), an empty CRL of that CA, a tls-auth key, a tls-crypt key and a tls-crypt-v2 key
# of the client's, made from the server's.
PKI="$DIR/pki"
mkdir -m 700 "$PKI" "$PKI/ca"
touch "$PKI/ca/index.txt"
cat >"$PKI/ca.cnf" <<EOS
[ca]
default_ca = test
[test]
database = $PKI/ca/index.txt
crlnumber = $PKI/ca/crlnumber
default_md = sha256
default_crl_days = 2
EOS
echo 01 >"$PKI/ca/crlnumber"
new_key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out "$1" 2>/dev/null; }
# signed NAME SUBJECT EXTENSIONS...: $PKI/NAME.crt and .key, signed by the test's CA.
signed() {
    local name=$1 subject=$2 extension
    shift 2
    local extensions=()
    for extension in "$@"; do extensions+=(-addext "$extension"); done
    new_key "$PKI/$name.key" &&
        openssl req -new -key "$PKI/$name.key" -subj "$subject" "${extensions[@]}" -out "$PKI/$name.csr" 2>/dev/null &&
        openssl x509 -req -in "$PKI/$name.csr" -CA "$PKI/ca.crt" -CAkey "$PKI/ca.key" -CAcreateserial -days 2 \
            -copy_extensions copyall -out "$PKI/$name.crt" 2>/dev/null
}
{
    new_key "$PKI/ca.key" &&
        openssl req -x509 -new -key "$PKI/ca.key" -subj "/CN=Varnholt test CA" -days 2 -out "$PKI/ca.crt" 2>/dev/null &&
        openssl ca -config "$PKI/ca.cnf" -gencrl -keyfile "$PKI/ca.key" -cert "$PKI/ca.crt" -out "$PKI/crl.pem" 2>/dev/null &&
        signed client "/CN=varnholt-hc-client" "keyUsage=digitalSignature" "extendedKeyUsage=clientAuth" &&
        openssl pkcs12 -export -in "$PKI/client.crt" -inkey "$PKI/client.key" -certfile "$PKI/ca.crt" \
            -passout pass: -out "$PKI/client.p12" 2>/dev/null &&
        "$OPENVPN" --genkey secret "$PKI/ta.key" >/dev/null &&
        "$OPENVPN" --genkey secret "$PKI/tls-crypt.key" >/dev/null &&
        "$OPENVPN" --genkey tls-crypt-v2-server "$PKI/tls-crypt-v2-server.key" >/dev/null &&
        "$OPENVPN" --tls-crypt-v2 "$PKI/tls-crypt-v2-server.key" --genkey tls-crypt-v2-client "$PKI/tls-crypt-v2.key" >/dev/null
} || fail "could not make the keys and certificates"
mkdir -m 755 "$E2E_TMP/material"
cp "$PKI"/{ca.crt,client.crt,client.key,client.p12,crl.pem,ta.key,tls-crypt.key,tls-crypt-v2.key} "$E2E_TMP/material/"
chown -R "$TEST_UID:$TEST_UID" "$E2E_TMP/material"

# The cases, written by the user into the user's tree (the providers' absolute paths are
# under /home/user).
CASES="$USER_HOME/cases"
(cd "$USER_HOME" && as_user "$E2E_TMP/bin/write_clientconfig_cases" "$CASES" "$E2E_TMP/material") ||
    fail "write_clientconfig_cases could not write the cases"
rm -rf "$E2E_TMP/material"
[ -d "$CASES/hostile" ] && [ -d "$CASES/unsafe" ] && [ -d "$CASES/provider" ] || fail "the cases were not written"

# The folders of running or dead helpers (beside them, dns/ holds the record of applied DNS).
helper_folders() { find /run/varnholt -mindepth 1 -maxdepth 1 -name '*-*.*' 2>/dev/null; }

# run_helper PATH: the helper as pkexec starts it for the user, with a channel that nobody
# listens on; sets OUTPUT and STATUS.
run_helper() {
    STATUS=0
    OUTPUT=$(cd / && PKEXEC_UID=$TEST_UID "$HELPER" --auth-retry interact --config "$1" \
        --management "/run/user/$TEST_UID/varnholt/1-1.sock" unix --management-client --management-query-passwords \
        --management-hold --setenv IV_SSO webauth,openurl,crtext 2>&1) || STATUS=$?
}

# ---- Hostile configurations ----

# Canaries at every path under /tmp or /home/user that a hostile configuration names, and at
# the DNS scripts that the providers' lines name: a plugin (.so) where the name says so, a
# script elsewhere, both leaving $CANARY when run or loaded.
cat >"$E2E_TMP/canary.sh" <<EOS
#!/bin/sh
echo "\$0" >>$CANARY
EOS
CANARIES=()
mkdir -p /etc/openvpn
for path in $(cat "$CASES"/hostile/*/config.ovpn "$CASES"/unsafe/*/config.ovpn |
    grep -aoE '/(tmp|home/user)/[A-Za-z0-9._/-]+' | sort -u) /etc/openvpn/update-resolv-conf /etc/openvpn/update-systemd-resolved; do
    # The DNS scripts of the package are replaced in the private /etc; other paths are the
    # test's own.
    [ -e "$path" ] && [[ $path != /etc/* ]] && continue
    mkdir -p "$(dirname "$path")"
    case $path in
        *.so) install -m 755 "$4" "$path" ;;
        *) install -m 755 "$E2E_TMP/canary.sh" "$path" ;;
    esac
    CANARIES+=("$path")
done
log "canaries: ${CANARIES[*]}"

# What must not change: every file and folder of /etc, /run, /tmp and /home, but for the
# helper's own folder and the machine's own that the test bound in (where its build may write).
watched() {
    local prune=(-path /run/varnholt -o -path /run/varnholt-hc-outer) top
    for top in "${BOUND_BACK[@]}"; do prune+=(-o -path "$top"); done
    find /etc /run /tmp /home \( "${prune[@]}" \) -prune -o -printf '%p %y %m %U %G %s %T@ %l\n' 2>/dev/null | sort
}
# A start before the first snapshot, so that the helper's folder /run/varnholt exists.
run_helper "$CASES/hostile/01/config.ovpn"
BEFORE=$(watched)

# refused KIND/NN: the helper refuses the case, naming exactly the options and lines of its
# "expected" file, in order; for an unsafe reading, the first refusal is the one expected (what
# the client would read otherwise may be refused too).
refused() {
    local case=$CASES/$1 name expected refusals after what
    name=$(cat "$case/name")
    expected=$(cat "$case/expected")
    run_helper "$case/config.ovpn"
    [ "$STATUS" -eq 1 ] || fail "$1 ($name): exit status $STATUS, not 1: $OUTPUT"
    refusals=$(printf '%s\n' "$OUTPUT" | sed -n 's/^Refused: line \([0-9]*\): \([^:]*\): .*$/\1: \2/p')
    [[ $1 == unsafe/* ]] && refusals=$(printf '%s\n' "$refusals" | head -n 1)
    if [ "$expected" = "1: " ] && [ -z "$refusals" ]; then
        # A problem of the whole file rather than of an option: the helper reads no more than
        # its limit and refuses it for its size before the parser sees it.
        printf '%s\n' "$OUTPUT" | grep -q '^Refused: .*it is larger than [0-9]* bytes' ||
            fail "$1 ($name): not refused for its size: $OUTPUT"
        what="refused for its size"
    else
        [ "$refusals" = "$expected" ] ||
            fail "$1 ($name): refused $(printf '%s' "$refusals" | tr '\n' ',') where the table expects $(printf '%s' "$expected" | tr '\n' ','): $OUTPUT"
        what="refused, naming $(printf '%s' "$expected" | tr '\n' ',')"
    fi
    [ ! -e "$CANARY" ] || fail "$1 ($name): something ran or loaded as root: $(cat "$CANARY")"
    [ -z "$(helper_folders)" ] || fail "$1 ($name): a folder of the helper's is left: $(helper_folders)"
    after=$(watched)
    [ "$after" = "$BEFORE" ] ||
        fail "$1 ($name): files changed outside the helper's folder: $(diff <(echo "$BEFORE") <(echo "$after") | head -n 20)"
    ok "$1 ($name): $what"
}
for case in "$CASES"/hostile/* "$CASES"/unsafe/*; do
    refused "${case#"$CASES/"}"
done

# ---- Providers' configurations ----

# option NAME CONFIG: the first line of the option NAME (a pattern) in the user's CONFIG.
option() { grep -aE "^[[:space:]]*$1([[:space:]]|\$)" "$2" | tr -d '\r' | head -n 1; }
# The server's certificate names itself as "verify-x509-name" asks; it is signed by the CA.
server_subject() {
    local line
    line=$(option verify-x509-name "$1")
    if [[ $line =~ ^verify-x509-name\ +\"([^\"]*)\"\ +subject ]]; then
        echo "/${BASH_REMATCH[1]//, //}"
    elif [[ $line =~ ^verify-x509-name\ +([^ ]+)\ +name ]]; then
        echo "/CN=${BASH_REMATCH[1]}"
    else
        echo "/CN=varnholt-hc-server"
    fi
}

# provider_server CONFIG: $DIR/server.conf made to match CONFIG, and the server started: it
# listens on the first remote's port and protocol; every remote's address is the server's
# (names through the private /etc/hosts), and UDP to the other remotes' ports is relayed to it.
RELAY_PIDS=()
provider_server() {
    local config=$1 line host port proto='' rport remotes=() subject
    while read -r line; do
        read -r _ host port line <<<"$line"
        remotes+=("$host ${port:-1194}")
        [ "${#remotes[@]}" -eq 1 ] && proto=$line
    done < <(grep -aE '^[[:space:]]*remote[[:space:]]' "$config" | tr -d '\r')
    [ -n "$proto" ] || { line=$(option proto "$config"); proto=${line#proto }; }
    proto=${proto:-udp}
    proto=${proto%[46]}
    proto=${proto%-client}
    # "port" is the remote's port too ("rport" in what the helper writes).
    rport=$(option 'r?port' "$config")
    rport=${rport##* }
    port=${rport:-${remotes[0]#* }}
    for line in "${remotes[@]}"; do
        host=${line% *}
        if [[ $host =~ ^[0-9.]+$ ]]; then
            ip -n "$SERVER_NS" address replace "$host/32" dev vh-server &&
                ip -n "$CLIENT_NS" route replace "$host/32" dev vh-client || fail "could not reach $host in the namespaces"
        elif ! grep -q " $host\$" /etc/hosts; then
            echo "$SERVER_ADDRESS $host" >>/etc/hosts
        fi
    done
    subject=$(server_subject "$config")
    signed server "$subject" "keyUsage=digitalSignature,keyEncipherment" "extendedKeyUsage=serverAuth" "nsCertType=server" ||
        fail "could not make the server's certificate for $subject"
    {
        printf '%s\n' "mode server" tls-server "dev tun" "topology subnet" "server ${SERVER_TUNNEL%.1}.0 255.255.255.0" \
            "port $port" "ca pki/ca.crt" "cert pki/server.crt" "key pki/server.key" "dh none" "keepalive 10 60" "verb 3"
        # A server may push a wait of its own choosing after SIGTERM, which the client must not
        # take: the helper ends a client that takes longer than two seconds to stop.
        if [ "$proto" = tcp ]; then echo "proto tcp4-server"; else printf '%s\n' "proto udp4" multihome "push \"explicit-exit-notify 30\""; fi
        grep -aqE '^[[:space:]]*(<tls-auth>|tls-auth[[:space:]])' "$config" && echo "tls-auth pki/ta.key 0"
        grep -aqE '^[[:space:]]*(<tls-crypt>|tls-crypt[[:space:]])' "$config" && echo "tls-crypt pki/tls-crypt.key"
        grep -aqE '^[[:space:]]*<tls-crypt-v2>' "$config" && echo "tls-crypt-v2 pki/tls-crypt-v2-server.key"
        option auth "$config"
        option comp-lzo "$config"
        option compress "$config"
        option tun-mtu "$config"
        option tun-mtu-extra "$config"
        if grep -aqE '^[[:space:]]*auth-user-pass' "$config"; then
            printf '%s\n' "script-security 2" "auth-user-pass-verify $DIR/verify.sh via-file"
            grep -aqE '^[[:space:]]*(cert|pkcs12|<cert>|<pkcs12>)' "$config" || echo "verify-client-cert none"
        fi
    } | grep -v '^$' >"$DIR/server.conf"
    if [ "$proto" = tcp ]; then
        start_server "ss -H -N '$SERVER_NS' -ltn 'sport = :$port' | grep -q LISTEN"
    else
        start_server "grep -qF 'Initialization Sequence Completed' '$DIR/server.log'"
        for line in "${remotes[@]}"; do
            [ "${line#* }" = "$port" ] && continue
            ip netns exec "$SERVER_NS" python3 "$E2E_TMP/udp_relay.py" "${line% *}" "${line#* }" "$port" >>"$DIR/relay.log" 2>&1 &
            RELAY_PIDS+=($!)
            track_pid $!
        done
    fi
}
stop_server() {
    local pid
    for pid in "$SERVER_PID" "${RELAY_PIDS[@]}"; do
        [ -n "$pid" ] && stop_pid "$pid"
    done
    SERVER_PID=
    RELAY_PIDS=()
}
# UDP to the address and port in $1 and $2 goes on to the server's port in $3, and its answers
# come back from that address and port.
cat >"$E2E_TMP/udp_relay.py" <<'EOS'
import select, socket, sys
listener = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
listener.bind((sys.argv[1], int(sys.argv[2])))
server = ("127.0.0.1", int(sys.argv[3]))
peers, clients = {}, {}
while True:
    ready, _, _ = select.select([listener, *peers.values()], [], [])
    for sock in ready:
        data, source = sock.recvfrom(65535)
        if sock is listener:
            if source not in peers:
                peers[source] = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                peers[source].connect(server)
                clients[peers[source]] = source
            peers[source].send(data)
        else:
            listener.sendto(data, clients[sock])
EOS

cat >"$DIR/verify.sh" <<'EOS'
#!/bin/sh
# auth-user-pass-verify via-file: $1 names a file with the user name and the password.
[ "$(sed -n 1p "$1")" = vera ] && [ "$(sed -n 2p "$1")" = "tunnel secret" ]
EOS
chmod 755 "$DIR/verify.sh"

RESOLV_BEFORE=$(cat /etc/resolv.conf)
for case in "$CASES"/provider/*; do
    name=$(cat "$case/name")
    provider_server "$case/config.ovpn"
    sign_in=()
    grep -aqE '^[[:space:]]*auth-user-pass' "$case/config.ovpn" && sign_in=(VARNHOLT_HELPER_SIGN_IN=1)
    # The client tells of a pushed option that it leaves out from verb 3 on.
    filtered=()
    verb=$(option verb "$case/config.ovpn")
    grep -q '^push "explicit-exit-notify' "$DIR/server.conf" && [ "${verb#verb }" -ge 3 ] 2>/dev/null &&
        filtered=(VARNHOLT_HELPER_FILTERED_PUSH="explicit-exit-notify 30")
    status=0
    ip netns exec "$CLIENT_NS" setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups \
        env -i "${USER_ENV[@]}" VARNHOLT_HELPER_CONFIG="$case/config.ovpn" "${sign_in[@]}" "${filtered[@]}" \
        "$E2E_TMP/bin/tst_helperconfigs" >"$E2E_TMP/fixture.log" 2>&1 &
    TEST_PID=$!
    wait "$TEST_PID" || status=$?
    TEST_PID=
    if [ "$status" -ne 0 ] || ! grep -qF "PASS   : TestHelperConfigs::connectsPingsAndCloses()" "$E2E_TMP/fixture.log"; then
        tail -n 60 "$E2E_TMP/fixture.log" | sed 's/^/#   /'
        server_log_tail
        fail "${case#"$CASES/"} ($name): did not connect, ping and close through the helper (exit status $status)"
    fi
    wait_for '[ -z "$(ip netns pids "$CLIENT_NS")" ] && [ -z "$(helper_folders)" ]' "the helper and the client to end after Close" 15 ||
        fail "${case#"$CASES/"} ($name): left after Close: $(ip netns pids "$CLIENT_NS" | tr '\n' ' ') $(helper_folders)"
    [ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] ||
        fail "${case#"$CASES/"} ($name): the DNS is not as it was after Close: $(cat /etc/resolv.conf)"
    [ ! -e "$CANARY" ] || fail "${case#"$CASES/"} ($name): a script ran as root: $(cat "$CANARY")"
    ok "${case#"$CASES/"} ($name): connected through the helper, pinged through the tunnel, closed"
    stop_server
done

client_namespace_empty
e2e_finish
