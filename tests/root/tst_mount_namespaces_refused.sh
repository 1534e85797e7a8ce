#!/bin/bash
# Every root test where no mount namespace can be made (a container whose seccomp profile
# refuses them; refuse_mount_namespaces.py makes such a place for the commands it runs): each
# says why and exits 77, before it has made anything, instead of failing half-way (ip, for
# one, enters a network namespace in a mount namespace of its own).
#
# usage: tst_mount_namespaces_refused.sh TEST [ARGS...] [-- TEST [ARGS...]]...
# Needs root (a seccomp filter without no_new_privs needs CAP_SYS_ADMIN, and the tests skip
# for anyone else anyway); without it, it says why and exits 77.
set -u
. "$(dirname "$0")/../e2e/lib.sh"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to run the root tests (running as uid $(id -u))"; exit 77; }
REFUSE="$(dirname "$0")/refuse_mount_namespaces.py"
python3 "$REFUSE" unshare --mount true 2>/dev/null && fail "mount namespaces are still made under $REFUSE"
python3 "$REFUSE" unshare --net true || fail "$REFUSE refuses network namespaces too"

namespaces() { ip netns list | sort; }
run_row() {
    local name status=0 out before
    name=$(basename "$1")
    before=$(namespaces)
    out=$(python3 "$REFUSE" "$@" </dev/null 2>&1) || status=$?
    [ "$status" -eq 77 ] || fail "$name, mount namespaces refused: status $status, output: $(oneline <<<"$out")"
    grep -q '^SKIP: .*mount namespace' <<<"$out" || fail "$name skipped without saying it needs a mount namespace: $(oneline <<<"$out")"
    [ "$(namespaces)" = "$before" ] || fail "$name left network namespaces behind: $(namespaces | oneline)"
    ok "$name: $(grep '^SKIP: ' <<<"$out")"
}

row=()
for argument in "$@"; do
    if [ "$argument" = -- ]; then
        run_row "${row[@]}"
        row=()
    else
        row+=("$argument")
    fi
done
[ "${#row[@]}" -eq 0 ] || run_row "${row[@]}"
e2e_finish
