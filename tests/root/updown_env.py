#!/usr/bin/python3
"""Reads what a real openvpn client tells with --management-up-down on its control channel.

usage: updown_env.py SOCKET OUTPUT TIMEOUT

Connects to the client's unix socket (retrying until it listens), releases its hold, and
writes the environment of the first ">UPDOWN:UP" to OUTPUT as name=value lines, in the order
told; then asks the client to end. Exits 1 when no UP came within TIMEOUT seconds.
"""
import socket
import sys
import time


def main():
    path, output, timeout = sys.argv[1], sys.argv[2], float(sys.argv[3])
    deadline = time.monotonic() + timeout
    channel = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    while True:
        try:
            channel.connect(path)
            break
        except OSError:
            if time.monotonic() > deadline:
                sys.exit("no control channel at %s" % path)
            time.sleep(0.1)
    channel.settimeout(max(deadline - time.monotonic(), 1))
    channel.sendall(b"hold release\n")
    received = b""
    env = []
    up = False
    while True:
        while b"\n" not in received:
            try:
                data = channel.recv(4096)
            except socket.timeout:
                sys.exit("no >UPDOWN:UP within %d s" % timeout)
            if not data:
                sys.exit("the client closed its channel before >UPDOWN:UP")
            received += data
        line, received = received.split(b"\n", 1)
        line = line.rstrip(b"\r").decode(errors="replace")
        if line == ">UPDOWN:UP":
            up = True
        elif up and line == ">UPDOWN:ENV,END":
            break
        elif up and line.startswith(">UPDOWN:ENV,"):
            env.append(line[len(">UPDOWN:ENV,"):])
    with open(output, "w", encoding="utf-8") as f:
        f.write("".join(variable + "\n" for variable in env))
    channel.sendall(b"signal SIGTERM\n")
    channel.close()


main()
