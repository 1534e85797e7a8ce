#!/bin/bash
# shellcheck disable=SC2016  # the single-quoted scripts are expanded by the shells that run them
# Checks the Debian package from end to end:
#  - builds it with scripts/package.sh;
#  - lintian finds no error and no warning in it;
#  - its desktop entry and AppStream metainfo are valid, and it holds what the program needs
#    where the program looks for it;
#  - installed with apt-get into a fresh Debian root made with debootstrap (from the mirror
#    this machine's apt uses), `varnholt --version` runs there, and the program finds the
#    system-wide run command without any file of the user's;
#  - purged, it leaves no file of its own behind;
#  - the README's lines, as written there: `./scripts/package.sh`, then
#    `sudo apt-get install ./build/package/varnholt_*.deb` on this machine, after which
#    `varnholt --version` runs from the PATH, and `sudo apt-get purge varnholt`, after which
#    nothing of the package is left (skipped when varnholt is installed here already).
# The parts that install need root (debootstrap, chroot, mount, apt-get); without root they
# are skipped, and say so. Ends with the line "package: N passed, N failed[, N skipped]" and
# a non-zero exit status when a check failed.
#   tests/package/check.sh
set -euo pipefail
export LC_ALL=C.UTF-8
top=$(cd "$(dirname "$0")/../.." && pwd)

passed=0
failed=0
skipped=0
pass() { echo "PASS: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
skip() { echo "SKIP: $*"; skipped=$((skipped + 1)); }
# check DESCRIPTION COMMAND...: one check, passed when COMMAND succeeds.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
summary() {
    local line="package: $passed passed, $failed failed"
    [ "$skipped" -gt 0 ] && line="$line, $skipped skipped"
    echo "$line"
}

work=""
root=""
cleanup() {
    # Whatever was mounted in the fresh root goes first, deepest first, so that removing the
    # root can never reach into the machine's own /proc.
    if [ -n "$root" ] && [ -d "$root" ]; then
        local mount
        awk -v r="$root/" 'index($2, r) == 1 {print $2}' /proc/mounts | sort -r | while read -r mount; do
            umount "$mount" || umount -l "$mount" || true
        done
        if awk -v r="$root/" 'index($2, r) == 1 {found = 1} END {exit !found}' /proc/mounts; then
            echo "Left $root in place: something is still mounted in it" >&2
        else
            rm -rf --one-file-system "$root"
        fi
    fi
    [ -n "$work" ] && rm -rf "$work"
    return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"$top/scripts/install-deps.sh" package-check

echo "== building the package"
started=$(date +%s)
# As the README shows it, from the top of the source tree.
deb=$(cd "$top" && ./scripts/package.sh | tail -n 1)
echo "$deb ($(($(date +%s) - started)) s)"
version=$(dpkg-deb -f "$deb" Version)

echo "== lintian"
lintian_out=$(lintian --fail-on error,warning "$deb" 2>&1) && lintian_ok=yes || lintian_ok=""
printf '%s\n' "$lintian_out" | grep -v -e '^running with root privileges' -e '^$' || true
check "lintian finds no error and no warning" [ -n "$lintian_ok" ]

echo "== contents"
work=$(mktemp -d)
dpkg-deb -x "$deb" "$work/tree"
dpkg-deb -e "$deb" "$work/control"
tree=$work/tree
check "the desktop entry is valid" desktop-file-validate "$tree/usr/share/applications/varnholt.desktop"
metainfo=("$tree"/usr/share/metainfo/*.metainfo.xml)
check "the metainfo is valid" appstreamcli validate --no-net "${metainfo[@]}"
check "the metainfo names the package's version" grep -q "<release version=\"$version\"" "${metainfo[@]}"
check "the program is in /usr/bin" test -x "$tree/usr/bin/varnholt"
# The program looks for its watchdog beside itself, then at this path compiled in (as UTF-16).
check "the watchdog is where the program looks for it" \
    sh -c "test -x '$tree/usr/libexec/varnholt/varnholt-watchdog' &&
           strings -el '$tree/usr/bin/varnholt' | grep -qx /usr/libexec/varnholt/varnholt-watchdog"
check "the run command registers the root helper through pkexec" \
    grep -qx 'OpenVPNFile\\shell\\run\\command=/usr/bin/pkexec --disable-internal-agent /usr/libexec/varnholt/varnholt-openvpn --config "%1"' \
    "$tree/etc/xdg/varnholt/classes.conf"
check "the root helper is installed, owned by root and not setuid" \
    sh -c "test -x '$tree/usr/libexec/varnholt/varnholt-openvpn' && ! test -u '$tree/usr/libexec/varnholt/varnholt-openvpn'"
check "the polkit action names the root helper" \
    grep -q '/usr/libexec/varnholt/varnholt-openvpn' "$tree/usr/share/polkit-1/actions/org.example.varnholt.policy"
check "the package depends on pkexec and polkitd" \
    sh -c "dpkg-deb -f '$deb' Depends | grep -q 'pkexec' && dpkg-deb -f '$deb' Depends | grep -q 'polkitd'"
check "the run command is a conffile" grep -qx /etc/xdg/varnholt/classes.conf "$work/control/conffiles"
check "the manual page is installed" test -s "$tree/usr/share/man/man1/varnholt.1.gz"
check "the scalable icon is installed" test -s "$tree/usr/share/icons/hicolor/scalable/apps/varnholt.svg"
check "the German translation is installed" test -s "$tree/usr/share/varnholt/translations/varnholt_de.qm"
for size in 16 32 48 64 128 256; do
    png=$tree/usr/share/icons/hicolor/${size}x$size/apps/varnholt.png
    check "the ${size}x$size icon is a PNG of that size" \
        sh -c "file -b '$png' | grep -q '^PNG image data, $size x $size,'"
done

echo "== installing into a fresh Debian root"
if [ "$(id -u)" -ne 0 ]; then
    skip "installing and purging in a fresh root: debootstrap, chroot and mount need root"
    summary
    [ "$failed" -eq 0 ]
    exit
fi

# The same mirrors as this machine's apt, for this release and its updates.
# shellcheck source=/dev/null
. /etc/os-release
codename=$VERSION_CODENAME
sources=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' | awk -v c="$codename" '$3 == "main" && $2 ~ ("^" c "(-updates|-security)?$") {
    print "deb " $1 " " $2 " main" }' | sort -u)
mirror=$(printf '%s\n' "$sources" | awk -v c="$codename" '$3 == c {print $2; exit}')
if [ -z "$mirror" ]; then
    fail "no mirror for $codename/main in apt's sources"
    summary
    exit 1
fi

root=$(mktemp -d /var/tmp/varnholt-root.XXXXXX)
started=$(date +%s)
if ! debootstrap --variant=minbase "$codename" "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
    tail -n 20 "$work/debootstrap.log"
    fail "debootstrap $codename from $mirror"
    summary
    exit 1
fi
echo "debootstrap $codename from $mirror: $(($(date +%s) - started)) s"
printf '%s\n' "$sources" >"$root/etc/apt/sources.list"
# Nothing that a package installs is started in the fresh root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
mount -t proc proc "$root/proc"

in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
# Every path in the root but the ones that change on their own or hold the package file.
list_files() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./var/cache -o -path ./var/log \
        -o -path ./var/lib/apt/lists \) -prune -o -print | sort)
}

cp "$deb" "$root/tmp/"
deb_in_root=/tmp/$(basename "$deb")
in_root apt-get update -q >"$work/apt.log" 2>&1 || { tail -n 20 "$work/apt.log"; fail "apt-get update in the fresh root"; }
list_files >"$work/before"
started=$(date +%s)
# Without the recommended packages: what the package depends on must be enough.
if in_root apt-get install -y -q --no-install-recommends "$deb_in_root" >>"$work/apt.log" 2>&1; then
    pass "apt-get install ./$(basename "$deb") in a fresh $codename root ($(($(date +%s) - started)) s)"
else
    tail -n 20 "$work/apt.log"
    fail "apt-get install ./$(basename "$deb") in a fresh $codename root"
    summary
    exit 1
fi
in_root dpkg-query -L varnholt | sort >"$work/package-files"
check "the package made the system group varnholt" sh -c "chroot '$root' getent group varnholt | grep -q '^varnholt:x:[0-9]*:'"
check "pkexec and polkit's daemon came with the package" test -u "$root/usr/bin/pkexec" -a -x "$root/usr/lib/polkit-1/polkitd"

out=$(in_root varnholt --version 2>&1) && status=0 || status=$?
check "varnholt --version in the fresh root prints 'Varnholt $version' (printed '$out', status $status)" \
    test "$out|$status" = "Varnholt $version|0"
check "the desktop entry's program is on the PATH" in_root sh -c 'command -v varnholt >/dev/null'

# A user without any file of their own opens a configuration to print it: with the run
# command found, the configuration opens (and the printing fails, there being no printer);
# without one, nothing opens, and the program says so.
print_config() {
    in_root sh -c 'home=$(mktemp -d) && echo "remote 127.0.0.1" >"$home/a.conf" &&
        HOME=$home QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$home '"$*"' timeout 60 varnholt /p "$home/a.conf" 2>&1;
        rm -rf "$home"' || true
}
nothing_opened="varnholt: Nothing was opened to print."
out=$(print_config)
check "without a file of the user's, the installed program finds the run command" \
    sh -c '! printf "%s\n" "$1" | grep -qx "$2" && printf "%s\n" "$1" | grep -q "^varnholt: "' - "$out" "$nothing_opened"
out=$(print_config XDG_CONFIG_DIRS=/nowhere)
check "the installed run command is read even when XDG_CONFIG_DIRS leaves out /etc/xdg" \
    sh -c '! printf "%s\n" "$1" | grep -qx "$2" && printf "%s\n" "$1" | grep -q "^varnholt: "' - "$out" "$nothing_opened"
mv "$root/etc/xdg/varnholt/classes.conf" "$root/tmp/classes.conf"
out=$(print_config)
check "without the installed run command, nothing opens (the probe above can tell)" \
    sh -c 'printf "%s\n" "$1" | grep -qx "$2"' - "$out" "$nothing_opened"
mv "$root/tmp/classes.conf" "$root/etc/xdg/varnholt/classes.conf"

echo "== purging"
if in_root apt-get purge -y -q varnholt >>"$work/apt.log" 2>&1; then
    pass "apt-get purge varnholt"
else
    tail -n 20 "$work/apt.log"
    fail "apt-get purge varnholt"
fi
list_files >"$work/after"
# Every path of the package that was not there before is gone; the folders it shares with
# other packages (/usr/bin...) stay.
# The package's dependencies (polkitd, pkexec) come with it and stay: a folder that one of
# them owns too (/usr/share/polkit-1/rules.d, /etc/xdg) is theirs.
left=
for path in $(sed 's|^/|./|' "$work/package-files" | comm -23 - "$work/before" | comm -12 - "$work/after"); do
    in_root dpkg-query -S "${path#.}" >/dev/null 2>&1 || left="$left$path"$'\n'
done
check "no file of the package is left after the purge${left:+: $(tr '\n' ' ' <<<"$left")}" [ -z "$left" ]
check "the group varnholt is gone after the purge" sh -c "! chroot '$root' getent group varnholt"
named=$(cd "$root" && find . -xdev -path ./proc -prune -o -path ./tmp -prune -o -iname '*varnholt*' -print)
check "nothing named after the package is left after the purge${named:+: $(tr '\n' ' ' <<<"$named")}" [ -z "$named" ]

echo "== the README's install line on this machine"
installed() { dpkg-query -W -f='${Status}' varnholt 2>/dev/null | grep -q "ok installed"; }
if installed; then
    skip "the README's install and purge lines: varnholt is installed on this machine already, and is left as it is"
    summary
    [ "$failed" -eq 0 ]
    exit
fi
# apt-get asks before it installs packages the user did not name, and before it removes
# any; the answer is the one a person gives.
if (cd "$top" && { yes || true; } | sudo apt-get install ./build/package/varnholt_*.deb) >"$work/host-apt.log" 2>&1; then
    pass "sudo apt-get install ./build/package/varnholt_*.deb"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY varnholt --version 2>&1) && status=0 || status=$?
    check "varnholt --version from the PATH prints 'Varnholt $version' (printed '$out', status $status)" \
        test "$out|$status|$(command -v varnholt)" = "Varnholt $version|0|/usr/bin/varnholt"
    check "the package registers the run command for every user" test -s /etc/xdg/varnholt/classes.conf
    # In German, on a display of its own: the menus, Qt's own dialog and a state line.
    german_status=0
    "$top/tests/package/german.sh" >"$work/german.log" 2>&1 || german_status=$?
    sed 's/^/    /' "$work/german.log"
    if [ "$german_status" = 77 ]; then
        skip "the installed program in German: $(grep '^skipped: ' "$work/german.log" | head -n 1)"
    else
        check "the installed program in German: menus, Qt's Open dialog (Öffnen, Abbrechen) and 'Verbunden seit ...'" \
            test "$german_status" = 0
    fi
else
    tail -n 20 "$work/host-apt.log"
    fail "sudo apt-get install ./build/package/varnholt_*.deb"
fi
if ( { yes || true; } | sudo apt-get purge varnholt ) >>"$work/host-apt.log" 2>&1 && ! installed; then
    pass "sudo apt-get purge varnholt"
else
    tail -n 20 "$work/host-apt.log"
    fail "sudo apt-get purge varnholt"
fi
left=""
for path in /usr/bin/varnholt /usr/libexec/varnholt /etc/xdg/varnholt /usr/share/man/man1/varnholt.1.gz; do
    [ -e "$path" ] && left="$left $path"
done
check "nothing of the package is left on this machine after the purge${left:+:$left}" [ -z "$left" ]
check "the group varnholt is gone from this machine after the purge" sh -c '! getent group varnholt'


summary
[ "$failed" -eq 0 ]
