#!/bin/sh
# Registers `openvpn --config "%1"` as the run command for VPN configurations in the
# user's classes.conf, unless a run command is registered already (for the user or for
# the whole machine). Says what it found or wrote.
set -eu

user_file=${XDG_CONFIG_HOME:-$HOME/.config}/varnholt/classes.conf

registered_in() {
    # A key is compared without regard to case; the run key or any key below it counts.
    [ -f "$1" ] && grep -qi '^OpenVPNFile\\shell\\run[\\=]' "$1"
}

for file in "$user_file" $(printf '%s' "${XDG_CONFIG_DIRS:-/etc/xdg}" | tr ':' '\n' | sed 's|$|/varnholt/classes.conf|'); do
    if registered_in "$file"; then
        echo "A run command for VPN configurations is registered in $file."
        exit 0
    fi
done

# openvpn lives in /usr/sbin on Debian, which is not on every user's PATH.
openvpn=$(PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" command -v openvpn || true)
if [ -z "$openvpn" ]; then
    echo "openvpn is not installed; install it (apt-get install openvpn) and run this again." >&2
    exit 1
fi
mkdir -p "$(dirname "$user_file")"
{
    echo '# Run command for VPN configuration files; "%1" stands for the file.'
    printf 'OpenVPNFile\\shell\\run\\command=%s --config "%%1"\n' "$openvpn"
} >> "$user_file"
echo "Registered the run command '$openvpn --config \"%1\"' in $user_file."
