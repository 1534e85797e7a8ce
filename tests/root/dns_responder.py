#!/usr/bin/env python3
"""A DNS server that knows one name: answers A for it with one address, nothing for its
other types, and "no such name" for every other name. Debian's python3 has no DNS module;
a question and its answer are a few bytes (RFC 1035, section 4.1).

usage: dns_responder.py LISTEN_ADDRESS NAME ADDRESS READY_FILE LOG_FILE
Listens on UDP port 53 of LISTEN_ADDRESS; creates READY_FILE once it does; writes a line
"<sender address> <name> <type>" to LOG_FILE for every question."""
import socket
import struct
import sys

TYPE_A = 1
CLASS_IN = 1


def question(packet):
    """The name (lower case, without the final dot), type and class asked, and where the
    question ends; None for a packet that is not one plain question."""
    if len(packet) < 12:
        return None
    _, flags, qdcount = struct.unpack("!HHH", packet[:6])
    if flags & 0x8000 or qdcount != 1:
        return None
    labels, offset = [], 12
    while True:
        if offset >= len(packet):
            return None
        length = packet[offset]
        offset += 1
        if length == 0:
            break
        if length > 63 or offset + length > len(packet):
            return None
        labels.append(packet[offset:offset + length].decode("ascii", "replace").lower())
        offset += length
    if offset + 4 > len(packet):
        return None
    qtype, qclass = struct.unpack("!HH", packet[offset:offset + 4])
    return ".".join(labels), qtype, qclass, offset + 4


def answer(packet, name, address):
    asked = question(packet)
    if asked is None:
        return None, None
    qname, qtype, qclass, end = asked
    known = qname == name
    answers = b""
    if known and qtype == TYPE_A and qclass == CLASS_IN:
        # The name as a pointer to the question's (offset 12), type, class, TTL, the address.
        answers = struct.pack("!HHHIH", 0xC00C, TYPE_A, CLASS_IN, 60, 4) + socket.inet_aton(address)
    # An answer, authoritative, recursion desired as asked and available; "no such name" (3).
    flags = 0x8400 | (struct.unpack("!H", packet[2:4])[0] & 0x0100) | 0x0080 | (0 if known else 3)
    header = packet[:2] + struct.pack("!HHHHH", flags, 1, 1 if answers else 0, 0, 0)
    return header + packet[12:end] + answers, f"{qname} {qtype}"


def main():
    listen, name, address, ready, log_file = sys.argv[1:6]
    name = name.lower().rstrip(".")
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind((listen, 53))
    open(ready, "w").close()
    with open(log_file, "a", buffering=1) as log:
        while True:
            packet, sender = sock.recvfrom(4096)
            reply, asked = answer(packet, name, address)
            if reply is None:
                continue
            log.write(f"{sender[0]} {asked}\n")
            sock.sendto(reply, sender)


if __name__ == "__main__":
    main()
