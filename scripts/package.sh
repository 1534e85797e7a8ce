#!/bin/sh
# Installs what is missing for building the Debian package, builds it from the source tree
# (debian/, without the tests: they run in CI) and prints the package's path on the last
# line. The package and the other files of the build land in build/package/.
#   package.sh
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" package

# dpkg-buildpackage writes its results beside the source tree, so it runs on a copy in
# build/package/, which keeps the work tree clean and holds the results together. The copy
# leaves out build/ itself and git's files.
out=$top/build/package
src=$out/varnholt
rm -rf "$out"
mkdir -p "$src"
tar -C "$top" --exclude=./build --exclude=./build-* --exclude=./.git -cf - . | tar -C "$src" -xf -

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
(cd "$src" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 || {
    tail -n 15 "$out/build.log" >&2
    echo "The package did not build; the whole log is $out/build.log" >&2
    exit 1
}
deb=$out/varnholt_${version}_${arch}.deb
[ -f "$deb" ] || { echo "dpkg-buildpackage did not make $deb" >&2; exit 1; }
echo "$deb"
