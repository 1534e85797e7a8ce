#!/usr/bin/python3
# Runs a command where no mount namespace can be made, as in a container whose seccomp
# profile refuses them: a seccomp filter, inherited by everything the command starts, fails
# unshare() and clone() with CLONE_NEWNS with EPERM, and clone3() (whose flags a filter
# cannot read) with ENOSYS, so that the C library falls back to clone(). Every other system
# call, new network namespaces among them, is allowed.
#
# usage: refuse_mount_namespaces.py COMMAND [ARGS...]   (as root: without no_new_privs,
# a filter needs CAP_SYS_ADMIN, and setuid programs under it keep working)
import ctypes
import errno
import os
import platform
import struct
import sys

# The architecture that seccomp reports (AUDIT_ARCH_*) and the numbers of unshare, clone
# and clone3 on it.
ARCHES = {
    "x86_64": (0xC000003E, 272, 56, 435),
    "aarch64": (0xC00000B7, 97, 220, 435),
}
CLONE_NEWNS = 0x00020000
PR_SET_SECCOMP = 22
SECCOMP_MODE_FILTER = 2
SECCOMP_RET_ALLOW = 0x7FFF0000
SECCOMP_RET_ERRNO = 0x00050000
BPF_LD_W_ABS = 0x20
BPF_JEQ_K = 0x15
BPF_JSET_K = 0x45
BPF_RET_K = 0x06
# struct seccomp_data: nr at 0, arch at 4, args[0] at 16 (its low word first, little-endian).
NR, ARCH, ARG0 = 0, 4, 16


def filter_program(arch, unshare, clone, clone3):
    allow = (BPF_RET_K, 0, 0, SECCOMP_RET_ALLOW)
    return [
        (BPF_LD_W_ABS, 0, 0, ARCH),
        (BPF_JEQ_K, 1, 0, arch),
        allow,
        (BPF_LD_W_ABS, 0, 0, NR),
        (BPF_JEQ_K, 0, 1, clone3),
        (BPF_RET_K, 0, 0, SECCOMP_RET_ERRNO | errno.ENOSYS),
        (BPF_JEQ_K, 1, 0, unshare),
        (BPF_JEQ_K, 0, 3, clone),
        (BPF_LD_W_ABS, 0, 0, ARG0),
        (BPF_JSET_K, 0, 1, CLONE_NEWNS),
        (BPF_RET_K, 0, 0, SECCOMP_RET_ERRNO | errno.EPERM),
        allow,
    ]


def main():
    if len(sys.argv) < 2:
        print("usage: refuse_mount_namespaces.py COMMAND [ARGS...]", file=sys.stderr)
        return 2
    machine = platform.machine()
    if machine not in ARCHES:
        print(f"refuse_mount_namespaces.py: no system call numbers for {machine}", file=sys.stderr)
        return 2
    program = filter_program(*ARCHES[machine])
    code = b"".join(struct.pack("HBBI", *instruction) for instruction in program)
    buffer = ctypes.create_string_buffer(code)

    class SockFprog(ctypes.Structure):
        _fields_ = [("len", ctypes.c_ushort), ("filter", ctypes.c_void_p)]

    fprog = SockFprog(len(program), ctypes.addressof(buffer))
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, ctypes.byref(fprog), 0, 0) != 0:
        print(f"refuse_mount_namespaces.py: no seccomp filter: {os.strerror(ctypes.get_errno())}", file=sys.stderr)
        return 2
    os.execvp(sys.argv[1], sys.argv[1:])
    return 2


sys.exit(main())
