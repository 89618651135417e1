#!/usr/bin/env bash
# Unpacks the Debian package (no install) and checks what a clinic's computer gets from it:
# both programs answer --version, the menu entries are valid, the icons are there at every
# size, the manual pages render and document the options.
#   check-package.sh PACKAGE VERSION
set -euo pipefail
package=$1 version=$2
if [ ! -f "$package" ]; then
    echo "$package yok: ./test onu cpack ile yapar" >&2
    exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"
failures=0
fail() {
    echo "HATA: $*" >&2
    failures=$((failures + 1))
}

[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n \
    fonts-dejavu-core postgresql-client; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

for program in korvelaklinik protokoldegis; do
    shown=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --version) ||
        fail "$program --version"
    grep -q "$version" <<<"$shown" || fail "$program --version says '$shown'"

    desktop-file-validate "$root/usr/share/applications/$program.desktop" ||
        fail "$program.desktop"

    icons=$root/usr/share/icons/hicolor
    [ -s "$icons/scalable/apps/$program.svg" ] || fail "$program.svg"
    for size in 16 32 48 64 128 256; do
        png=$icons/${size}x$size/apps/$program.png
        file "$png" | grep -q "PNG image data, $size x $size" || fail "$png: $(file -b "$png")"
    done

    page=$root/usr/share/man/man1/$program.1.gz
    text=$(MANWIDTH=100 MANPAGER=cat man -l "$page" 2>&1) || fail "man -l $page"
    grep -q -- "--version" <<<"$text" || fail "$program(1) lacks --version"
done
page=$(MANWIDTH=100 MANPAGER=cat man -l "$root/usr/share/man/man1/korvelaklinik.1.gz")
for option in --server --init-database --copy-to-server; do
    grep -q -- "$option" <<<"$page" || fail "korvelaklinik(1) lacks $option"
done

[ "$failures" -eq 0 ] || exit 1
echo "paket tamam: $(basename "$package")"
