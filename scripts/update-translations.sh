#!/bin/sh
# Brings translations/*.ts up to date with the texts in the sources (Qt's lupdate): new texts
# come in unfinished, texts no longer in the code go. With --check, changes nothing and fails
# when a .ts file is not up to date, naming what differs.
#
#   scripts/update-translations.sh [--check]
#
# The root helper's lines (src/roothelper, src/clientconfig) are plain English by design and
# are not read.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate) || {
    echo "update-translations.sh: no lupdate (Debian's package qt6-l10n-tools)" >&2
    exit 2
}
sources="$top/src/core $top/src/gui $top/src/secrets $top/src/program"

# update FOLDER: the .ts files in FOLDER brought up to date. Without line numbers, a change
# elsewhere in a file does not change them. English is the source text: its file holds only
# the plural forms ("1 match", "2 matches"), which a source text alone cannot give.
update() {
    local ts
    for ts in "$1"/varnholt_*.ts; do
        # shellcheck disable=SC2086
        "$lupdate" -silent -locations none -no-obsolete -extensions cpp,h -I "$top/src" \
            $([ "$(basename "$ts")" = varnholt_en.ts ] && echo -pluralonly) $sources -ts "$ts"
    done
}

case "${1:-}" in
    "") update "$top/translations" ;;
    --check)
        work=$(mktemp -d "${TMPDIR:-/tmp}/varnholt-ts.XXXXXX")
        trap 'rm -rf "$work"' EXIT
        cp "$top"/translations/varnholt_*.ts "$work/"
        update "$work"
        status=0
        for ts in "$top"/translations/varnholt_*.ts; do
            if ! diff -u "$ts" "$work/$(basename "$ts")" >"$work/diff"; then
                echo "$(basename "$ts") is not up to date with the sources; run scripts/update-translations.sh:" >&2
                head -40 "$work/diff" >&2
                status=1
            fi
            # Every language is complete: no text left to translate, none kept that is gone.
            for kind in unfinished vanished obsolete; do
                count=$(grep -c "type=\"$kind\"" "$ts" || true)
                if [ "$count" != 0 ]; then
                    echo "$(basename "$ts"): $count $kind translations" >&2
                    status=1
                fi
            done
        done
        exit $status ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
