#!/bin/sh
# Installs the Debian packages that are missing for building and running Varnholt
# ("run"), and for running its tests ("test"), fuzzing it ("fuzz"), building its Debian
# package ("package", the tools beside the Build-Depends of debian/control, which "run"
# holds) or checking that package ("package-check"): install-deps.sh [PURPOSE]...
set -eu

# qt6-tools-dev and qt6-l10n-tools: lrelease makes the translations at build time;
# qt6-translations-l10n: Qt's own dialogs in the user's language.
run_packages="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libxcb-xkb-dev
    qt6-qpa-plugins libgl-dev libx11-dev libsecret-1-dev fonts-liberation openvpn openssl iproute2
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n"
# dbus-daemon, gnome-keyring and libsecret-tools: a private session bus with a real Secret
# Service, and secret-tool to look into it, for the tests of Remember; dunst, xfce4-panel and
# weston: a real notification server, StatusNotifier host and Wayland compositor; git: the
# clone in which a test runs the README's first command as a newcomer does; polkitd and
# pkexec: polkit's real decision on the package's action; xclip: what the message pane put on
# the clipboard and the primary selection, read as another program does; plasma-desktop (its
# shell, with plasmashell, kded5 and the activity manager), kwin-x11, gnome-shell and its
# AppIndicator extension: the two desktops' own notification areas.
test_packages="git xvfb xauth icewm xdotool x11-utils x11-xserver-utils imagemagick poppler-utils procps python3 sudo iputils-ping
    dbus-daemon dbus-bin dunst python3-gi xfce4-panel xfconf weston qt6-wayland wayland-utils at-spi2-core
    gir1.2-atspi-2.0 gnome-keyring libsecret-tools gdb polkitd pkexec xclip
    plasma-desktop kwin-x11 gnome-shell gnome-shell-extension-appindicator"
fuzz_packages="clang libclang-rt-14-dev"
package_packages="build-essential dpkg-dev debhelper librsvg2-bin"
# sudo: the README's install line is run as written there.
package_check_packages="$package_packages lintian desktop-file-utils appstream debootstrap file sudo"

# Several purposes at once make one look-up of the package lists, not one each.
wanted=$run_packages
for purpose in "${@:-run}"; do
    case "$purpose" in
        run) ;;
        test) wanted="$wanted $test_packages" ;;
        fuzz) wanted="$wanted $fuzz_packages" ;;
        package) wanted="$wanted $package_packages" ;;
        package-check) wanted="$wanted $package_check_packages" ;;
        *) echo "usage: $0 [run|test|fuzz|package|package-check]..." >&2; exit 2 ;;
    esac
done

missing=""
for package in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "These packages are missing and neither root nor sudo is at hand:$missing" >&2
    exit 1
fi
echo "Installing:$missing"
$as_root apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y --no-install-recommends $missing
