#!/usr/bin/env python3
"""Varnholt's end of the control channel, for root tests that start the helper by hand.

usage: channel_end.py SOCKET LOG [--release]

Listens on SOCKET and holds every connection that the helpers make, numbered from 0 in the
order they come. Writes "accepted N", each line it gets as "N< LINE" and "closed N" to LOG.
With --release it answers the client's hold with "hold release", so that the client
connects. SIGUSR1 sends "state" on every connection; SIGTERM closes them all and ends.
"""
import os
import selectors
import signal
import socket
import sys


def main():
    path, log_path = sys.argv[1], sys.argv[2]
    release = "--release" in sys.argv[3:]
    log = open(log_path, "a", buffering=1)
    if os.path.exists(path):
        os.unlink(path)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(64)
    wake_read, wake_write = os.pipe()
    os.set_blocking(wake_write, False)
    signal.set_wakeup_fd(wake_write)
    asked = []
    signal.signal(signal.SIGUSR1, lambda *_: asked.append("state"))
    signal.signal(signal.SIGTERM, lambda *_: asked.append("end"))
    selector = selectors.DefaultSelector()
    selector.register(listener, selectors.EVENT_READ, "listener")
    selector.register(wake_read, selectors.EVENT_READ, "wake")
    connections = {}
    pending = {}
    while True:
        for key, _ in selector.select():
            if key.data == "listener":
                connection, _ = listener.accept()
                number = len(pending)
                connections[number] = connection
                pending[number] = b""
                selector.register(connection, selectors.EVENT_READ, number)
                log.write(f"accepted {number}\n")
            elif key.data == "wake":
                os.read(wake_read, 64)
            else:
                number = key.data
                data = connections[number].recv(4096)
                if not data:
                    selector.unregister(connections[number])
                    connections.pop(number).close()
                    log.write(f"closed {number}\n")
                    continue
                pending[number] += data
                while b"\n" in pending[number]:
                    line, pending[number] = pending[number].split(b"\n", 1)
                    text = line.decode(errors="replace").rstrip("\r")
                    log.write(f"{number}< {text}\n")
                    if release and text.startswith(">HOLD:"):
                        connections[number].sendall(b"hold release\n")
        while asked:
            if asked.pop(0) == "end":
                for connection in connections.values():
                    connection.close()
                return
            for connection in connections.values():
                connection.sendall(b"state\n")


if __name__ == "__main__":
    main()
