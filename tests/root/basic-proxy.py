#!/usr/bin/env python3
"""An HTTP proxy of the root tests' own, for the client's side of a network namespace.

It takes CONNECT requests for one target alone, demands HTTP Basic credentials for them
(Proxy-Authorization), and records what every request brought, one line each:
    basic USER:PASSWORD   the credentials as the client sent them, decoded
    none                  no Proxy-Authorization header
    other VALUE           a header of another scheme, or one that does not decode
A request without the right credentials is answered 407 with
"Proxy-Authenticate: Basic realm=...", and the connection is closed; with them, the proxy
connects to the target, answers 200 and relays the bytes both ways until either side ends.
Once it listens, it writes its pid to the --ready file.

Standard library only; it ends on SIGTERM (by its pid, from the test script).
"""

import argparse
import base64
import binascii
import os
import signal
import socket
import sys
import threading

REALM = "varnholt-test"
MAX_HEADER = 16384


def read_head(sock):
    """The request's head up to the blank line, and whatever came after it."""
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = sock.recv(4096)
        if not chunk or len(data) > MAX_HEADER:
            return None, b""
        data += chunk
    head, _, rest = data.partition(b"\r\n\r\n")
    return head.decode("latin-1"), rest


def credentials_of(lines):
    """What the request's Proxy-Authorization header brought, as recorded."""
    for line in lines[1:]:
        name, _, value = line.partition(":")
        if name.strip().lower() != "proxy-authorization":
            continue
        scheme, _, token = value.strip().partition(" ")
        if scheme.lower() != "basic":
            return "other " + value.strip()
        try:
            return "basic " + base64.b64decode(token.strip(), validate=True).decode("utf-8")
        except (binascii.Error, UnicodeDecodeError):
            return "other " + value.strip()
    return "none"


def relay(source, sink):
    """Copies bytes from source to sink until source ends, then ends sink's sending side."""
    try:
        while True:
            chunk = source.recv(65536)
            if not chunk:
                break
            sink.sendall(chunk)
    except OSError:
        pass
    try:
        sink.shutdown(socket.SHUT_WR)
    except OSError:
        pass


class Proxy:
    def __init__(self, expected, target, record):
        self.expected = "basic " + expected
        self.target = target
        self.record = record
        self.lock = threading.Lock()

    def note(self, line):
        with self.lock, open(self.record, "a", encoding="utf-8") as out:
            out.write(line + "\n")

    def serve(self, client):
        upstream = None
        try:
            head, rest = read_head(client)
            if head is None:
                return
            lines = head.split("\r\n")
            received = credentials_of(lines)
            self.note(received)
            request = lines[0].split()
            if len(request) != 3 or request[0] != "CONNECT" or request[1] != self.target:
                client.sendall(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                return
            if received != self.expected:
                client.sendall(
                    b"HTTP/1.1 407 Proxy Authentication Required\r\n"
                    b'Proxy-Authenticate: Basic realm="' + REALM.encode() + b'"\r\n'
                    b"Content-Length: 0\r\nConnection: close\r\n\r\n"
                )
                return
            host, _, port = self.target.rpartition(":")
            try:
                upstream = socket.create_connection((host, int(port)), timeout=30)
            except OSError:
                client.sendall(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                return
            upstream.settimeout(None)
            client.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
            if rest:
                upstream.sendall(rest)
            back = threading.Thread(target=relay, args=(upstream, client), daemon=True)
            back.start()
            relay(client, upstream)
            back.join()
        except OSError:
            pass
        finally:
            if upstream is not None:
                upstream.close()
            client.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, required=True, help="the port to listen on, on 127.0.0.1")
    parser.add_argument("--target", required=True, help="HOST:PORT, the one target CONNECT may reach")
    parser.add_argument("--credentials", required=True,
                        help="a file holding the one USER:PASSWORD accepted (not on the command line)")
    parser.add_argument("--record", required=True, help="the file each request's credentials are added to")
    parser.add_argument("--ready", required=True, help="the file written, with the pid, once it listens")
    args = parser.parse_args()

    with open(args.credentials, encoding="utf-8") as source:
        expected = source.read().rstrip("\n")
    proxy = Proxy(expected, args.target, args.record)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.port))
    listener.listen(16)
    with open(args.ready, "w", encoding="utf-8") as ready:
        ready.write(f"{os.getpid()}\n")
    while True:
        client, _ = listener.accept()
        threading.Thread(target=proxy.serve, args=(client,), daemon=True).start()


if __name__ == "__main__":
    main()
