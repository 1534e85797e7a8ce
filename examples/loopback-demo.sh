#!/bin/sh
# A small OpenVPN server on 127.0.0.1 to try Varnholt with, without root and
# without touching the network configuration.
#
#   loopback-demo.sh start  [DIR]   make fresh keys, write the configurations, start the server
#   loopback-demo.sh stop   [DIR]   stop the server (the files stay)
#   loopback-demo.sh restart [DIR]  stop the server and start it again with the same keys
#                                   and port, as a server that reboots (its clients
#                                   reconnect by themselves)
#   loopback-demo.sh status [DIR]   say whether the server runs (exit 0 if it does, 3 if not)
#
# DIR defaults to $XDG_STATE_HOME/varnholt-demo (~/.local/state/varnholt-demo).
# The UDP port defaults to 11940; VARNHOLT_DEMO_PORT chooses another. If the port is
# taken, the next free one is used.
#
# What `start` leaves in DIR:
#   server.key server.crt   the server's self-signed EC (prime256v1) certificate and key
#   client.key client.crt   the same for the client
#   server.conf             the server's configuration; server.log its output;
#                           server.pid its process id (written by openvpn itself)
#   demo.ovpn               the configuration to open in Varnholt
#
# Keys and certificates are made afresh at every start; none is kept anywhere else.
# There is no CA: each side accepts exactly the other's certificate by its SHA-256
# fingerprint (openvpn's peer-fingerprint).
#
# Both sides use `dev null`, so no tun/tap device is opened and neither needs root.
# A multi-client server (`mode server`) refuses `dev null` ("--mode server only works
# with --dev tun or --dev tap"), so this is a point-to-point TLS pair: the server
# (tls-server) talks to one client (tls-client) at a time and, when that client leaves,
# starts over and waits for the next one. No addresses are assigned (no ifconfig,
# topology or push): without a tunnel device there is nothing to configure.
#
# The client sends an exit notification when it stops (explicit-exit-notify), and
# the server's log shows it right away:
#     ... CC-EEN exit message received by peer
#     ... SIGUSR1[soft,remote-exit] received, process restarting
# The first line says the client announced it is leaving; the second that the server
# dropped it and is getting ready for the next client. A client that is killed
# without notice is dropped after the keepalive timeout, or as soon as another client
# connects.
#
# demo.ovpn names its key material by relative paths (cert client.crt, key client.key),
# so it works only when the client runs in DIR, as Varnholt runs it. Run elsewhere,
# openvpn stops at once with
#     Options error: --cert fails with 'client.crt': No such file or directory (errno=2)
#
# Needs: openvpn (2.6, for peer-fingerprint) and openssl. On Debian, openvpn does not
# pull in the openssl command; install it with `apt-get install openssl`.

set -eu

PROG=${0##*/}
DEFAULT_PORT=11940
PORT_TRIES=50          # how many ports after the first one to try
READY_TIMEOUT=60       # seconds to wait for the server to listen (generous: busy machines)
STOP_TIMEOUT=30        # seconds to wait for the server to exit after SIGTERM

say() { printf '%s\n' "$*"; }
die() { printf '%s: %s\n' "$PROG" "$*" >&2; exit 1; }

usage() {
    say "usage: $PROG start|stop|restart|status [DIR]" >&2
    exit 2
}

now() { date +%s; }

# openvpn lives in /usr/sbin on Debian, which is not on an ordinary user's PATH.
find_openvpn() {
    if [ -n "${OPENVPN:-}" ]; then
        [ -x "$OPENVPN" ] || die "OPENVPN=$OPENVPN is not an executable"
        return
    fi
    if OPENVPN=$(command -v openvpn 2>/dev/null); then
        return
    fi
    for f in /usr/sbin/openvpn /usr/local/sbin/openvpn /sbin/openvpn; do
        if [ -x "$f" ]; then OPENVPN=$f; return; fi
    done
    die "openvpn is not installed (Debian: apt-get install openvpn)"
}

find_openssl() {
    command -v openssl >/dev/null 2>&1 ||
        die "the openssl command is needed to make the keys (Debian: apt-get install openssl)"
}

# The pid of the server started in $DIR, if it still runs; empty otherwise.
# A pid from the file counts only if that process is an openvpn running server.conf
# in $DIR, so a stale file whose pid now belongs to something else is ignored.
server_pid() {
    [ -f "$DIR/server.pid" ] || return 0
    pid=$(tr -dc 0-9 <"$DIR/server.pid")
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || return 0
    if [ -r "/proc/$pid/cmdline" ]; then
        cmd=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || return 0
        case $cmd in
            *openvpn*--config\ server.conf*) ;;
            *) return 0 ;;
        esac
        cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null) || cwd=$DIR
        [ "$cwd" = "$DIR" ] || return 0
    fi
    say "$pid"
}

server_port() {
    sed -n 's/^lport \([0-9][0-9]*\)$/\1/p' "$DIR/server.conf" 2>/dev/null | head -n 1
}

# True if something already has UDP port $1 open (on any address).
port_taken() {
    command -v ss >/dev/null 2>&1 || return 1   # cannot tell; a failed bind is caught later
    [ -n "$(ss -Hlun "sport = :$1" 2>/dev/null)" ]
}

fingerprint() {
    openssl x509 -noout -fingerprint -sha256 -in "$1" | sed 's/^.*=//'
}

make_keys() {
    for who in server client; do
        rm -f "$DIR/$who.key" "$DIR/$who.crt"
        openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
            -sha256 -days 365 -subj "/CN=varnholt-demo-$who" \
            -keyout "$DIR/$who.key" -out "$DIR/$who.crt" >/dev/null 2>&1 ||
            die "openssl could not make the $who certificate"
        chmod 600 "$DIR/$who.key"
    done
}

write_configs() {
    port=$1
    client_fp=$(fingerprint "$DIR/client.crt")
    server_fp=$(fingerprint "$DIR/server.crt")
    cat >"$DIR/server.conf" <<EOF
# Varnholt loopback demo: server. Written by loopback-demo.sh; remade at each start.
# A point-to-point TLS server on 127.0.0.1 without a tunnel device (dev null).
tls-server
proto udp4
local 127.0.0.1
lport $port
dev null
cert server.crt
key server.key
# No Diffie-Hellman parameters: the key exchange is ECDH.
dh none
# Accept only the demo client's certificate (self-signed, no CA).
peer-fingerprint $client_fp
keepalive 10 60
# The server serves one client at a time, and a handshake that a client gives up
# (say, a demo.ovpn from an earlier start, whose fingerprint no longer matches) holds
# the server until the handshake times out: 60 s by default, 10 s here.
hand-window 10
# Tell a connected client when the server stops.
explicit-exit-notify
verb 3
EOF
    cat >"$DIR/demo.ovpn" <<EOF
# Varnholt loopback demo: client. Open this file in Varnholt.
# Written by loopback-demo.sh with fresh keys at each start of the demo server.
# The key material is named by relative paths: run the client in this folder.
tls-client
proto udp4
remote 127.0.0.1 $port
nobind
dev null
cert client.crt
key client.key
# Accept only the demo server's certificate (self-signed, no CA).
peer-fingerprint $server_fp
keepalive 10 60
# Tell the server when the client stops, so that it drops the client at once.
explicit-exit-notify
verb 3
EOF
    chmod 600 "$DIR/server.conf" "$DIR/demo.ovpn"
}

# Starts the server on the port written in server.conf and waits until it listens.
# Returns 0 once it listens, 1 if it exits because the port is taken, and gives up
# (die) on any other failure.
launch() {
    port=$1
    rm -f "$DIR/server.pid"
    : >"$DIR/server.log"
    # setsid: the server keeps running when the terminal that started it closes
    # (a SIGHUP would make openvpn restart). -w: should setsid have to fork, it waits
    # for openvpn, so that $launcher lives exactly as long as the server.
    # openvpn's own --writepid gives the server's pid.
    set -- "$OPENVPN" --config server.conf --writepid server.pid
    if command -v setsid >/dev/null 2>&1; then set -- setsid -w "$@"; fi
    (cd "$DIR" && exec "$@" </dev/null >server.log 2>&1) &
    launcher=$!
    deadline=$(( $(now) + READY_TIMEOUT ))
    while :; do
        if grep -q "link local (bound): \[AF_INET\]127.0.0.1:$port" "$DIR/server.log" 2>/dev/null &&
            [ -n "$(server_pid)" ]; then
            return 0
        fi
        if grep -q 'Address already in use' "$DIR/server.log" 2>/dev/null; then
            # It is exiting; let it finish, as on its way out it removes server.pid.
            wait "$launcher" 2>/dev/null || true
            return 1
        fi
        if grep -q 'Exiting due to fatal error\|Options error' "$DIR/server.log" 2>/dev/null ||
            ! { kill -0 "$launcher" 2>/dev/null || [ -n "$(server_pid)" ]; }; then
            tail -n 20 "$DIR/server.log" >&2 2>/dev/null || true
            die "the server did not start; see $DIR/server.log"
        fi
        if [ "$(now)" -ge "$deadline" ]; then
            tail -n 20 "$DIR/server.log" >&2 2>/dev/null || true
            pid=$(server_pid)
            [ -z "$pid" ] || kill -TERM "$pid" 2>/dev/null || true
            die "the server did not start listening within ${READY_TIMEOUT}s; see $DIR/server.log"
        fi
        sleep 0.1
    done
}

cmd_start() {
    pid=$(server_pid)
    if [ -n "$pid" ]; then
        say "The demo server is already running (pid $pid, UDP port $(server_port) on 127.0.0.1)."
        say "Open $DIR/demo.ovpn in Varnholt."
        return 0
    fi
    find_openvpn
    find_openssl
    umask 077
    make_keys

    first=${VARNHOLT_DEMO_PORT:-$DEFAULT_PORT}
    case $first in
        ''|*[!0-9]*) die "VARNHOLT_DEMO_PORT must be a port number, not '$first'" ;;
    esac
    if [ "$first" -lt 1024 ] || [ "$first" -gt 65535 ]; then
        die "the port must be between 1024 and 65535 (got $first)"
    fi

    port=$first
    last=$(( first + PORT_TRIES ))
    [ "$last" -le 65535 ] || last=65535
    while :; do
        if ! port_taken "$port"; then
            write_configs "$port"
            if launch "$port"; then break; fi
        fi
        port=$(( port + 1 ))
        [ "$port" -le "$last" ] || die "no free UDP port between $first and $last"
    done
    [ "$port" = "$first" ] || say "UDP port $first is taken; using $port."

    say "The demo server is running: pid $(server_pid), UDP port $port on 127.0.0.1."
    say "Client configuration: $DIR/demo.ovpn (open it in Varnholt)"
    say "Server log:           $DIR/server.log"
    say "Stop it with:         $0 stop${DIR_ARG:+ $DIR_ARG}"
}

cmd_stop() {
    pid=$(server_pid)
    if [ -z "$pid" ]; then
        say "The demo server is not running."
        return 0
    fi
    kill -TERM "$pid" 2>/dev/null || true
    # The server first tells its client (if any) that it is leaving and gives that
    # a second or two (explicit-exit-notify), so it exits 1-3 s after the SIGTERM.
    # Should it still run halfway to the deadline, a second SIGTERM ends it at once.
    deadline=$(( $(now) + STOP_TIMEOUT ))
    again=$(( $(now) + STOP_TIMEOUT / 2 ))
    while kill -0 "$pid" 2>/dev/null; do
        t=$(now)
        if [ "$t" -ge "$deadline" ]; then
            die "the server (pid $pid) did not stop within ${STOP_TIMEOUT}s"
        fi
        if [ -n "$again" ] && [ "$t" -ge "$again" ]; then
            kill -TERM "$pid" 2>/dev/null || true
            again=
        fi
        sleep 0.1
    done
    rm -f "$DIR/server.pid"
    say "The demo server (pid $pid) has stopped. The files stay in $DIR."
}

cmd_restart() {
    [ -f "$DIR/server.conf" ] || die "no server in $DIR to restart; use start"
    cmd_stop
    find_openvpn
    launch "$(server_port)" || die "UDP port $(server_port) is taken now"
    say "The demo server is running again: pid $(server_pid), UDP port $(server_port) on 127.0.0.1."
}

cmd_status() {
    pid=$(server_pid)
    if [ -n "$pid" ]; then
        say "The demo server is running: pid $pid, UDP port $(server_port) on 127.0.0.1."
        say "Client configuration: $DIR/demo.ovpn"
        return 0
    fi
    say "The demo server is not running."
    return 3
}

if [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi
action=$1
DIR_ARG=${2:-}
if [ -n "$DIR_ARG" ]; then
    DIR=$DIR_ARG
else
    [ -n "${XDG_STATE_HOME:-}" ] || [ -n "${HOME:-}" ] || die "neither XDG_STATE_HOME nor HOME is set"
    DIR=${XDG_STATE_HOME:-$HOME/.local/state}/varnholt-demo
fi

case $action in
    start)
        if [ ! -d "$DIR" ]; then
            mkdir -p "$(dirname -- "$DIR")"
            mkdir -m 700 -- "$DIR"
        fi
        ;;
    stop|restart|status)
        [ -d "$DIR" ] || { say "The demo server is not running (no $DIR)."; [ "$action" = stop ] && exit 0; exit 3; }
        ;;
    -h|--help|help) usage ;;
    *) usage ;;
esac
DIR=$(cd -- "$DIR" && pwd -P)

case $action in
    start) cmd_start ;;
    stop) cmd_stop ;;
    restart) cmd_restart ;;
    status) cmd_status ;;
esac
