#!/bin/sh
# Builds the .deb from the build tree into a temporary folder and checks it as Debian would: lintian,
# pedantic tags included, must report nothing, the program must carry no library search path and the
# changelog must describe this version.
# Usage: check_package.sh CPACK BUILD_DIR OPTIMISED
# OPTIMISED is 0 for a build without optimisation, which cannot have fortified libc calls; that one tag is
# then let through. Exits 77 (skipped) when lintian is not installed.
set -u

cpack=$1
build=$2
optimised=$3

if ! command -v lintian >/dev/null 2>&1; then
    echo "SKIP: lintian is not installed"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ovalith-package.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
set -- "$work"/*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
    ls "$work"
    echo "FAIL: cpack did not leave exactly one .deb"
    exit 1
fi
deb=$1
echo "package: $(basename "$deb")"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# lintian prints one line per tag, "X: package ...", with X one of E W I P (and X for experimental checks).
lintian --pedantic --display-info --display-experimental "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
tags=$(grep -E '^[EWIPX]: ' "$work/lintian.log")
if [ "$optimised" != 1 ]; then
    tags=$(printf '%s\n' "$tags" | grep -v ' hardening-no-fortify-functions ')
fi
if [ -n "$tags" ]; then
    printf '%s\n' "$tags"
    fail "lintian reports the package"
elif [ "$lintian_status" -ne 0 ]; then
    cat "$work/lintian.log"
    fail "lintian did not run (exit $lintian_status)"
fi

dpkg-deb -x "$deb" "$work/tree"

# lintian lets a search path relative to the program through; Debian's programs carry none.
program=$work/tree/usr/bin/ovalith
if [ -f "$program" ] && readelf -d "$program" | grep -Eq '\((RPATH|RUNPATH)\)'; then
    fail "usr/bin/ovalith carries a library search path: $(readelf -d "$program" | grep -E 'R(UN)?PATH')"
fi

# lintian reads the changelog's form, not whether its latest entry is this package's version.
version=$(dpkg-deb -f "$deb" Version)
changelog=$work/tree/usr/share/doc/ovalith/changelog.gz
if [ -f "$changelog" ]; then
    latest=$(gzip -dc "$changelog" | sed -n '1s/^ovalith (\([^)]*\)).*/\1/p')
    [ "$latest" = "$version" ] || fail "the changelog's latest entry is '$latest', the package is $version"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "the package is clean"
