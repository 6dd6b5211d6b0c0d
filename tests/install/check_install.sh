#!/bin/sh
# Installs the build into a fresh prefix and checks the tree a desktop sees: the program, its help file,
# the launcher, the icon, the metainfo, the manual page and the changelog, each consistent with the others
# (one release date in all three) and accepted by the validators, the metainfo's pedantically.
# Usage: check_install.sh BUILD_DIR HAS_PROGRAM HAS_HELP
# Exits 77 (skipped) when everything checked passed but a validator is not installed.
set -u

build=$1
has_program=$2
has_help=$3
app_id=io.github.ovalith.ovalith

prefix=$(mktemp -d "${TMPDIR:-/tmp}/ovalith-install.XXXXXX") || exit 1
trap 'rm -rf "$prefix" "$prefix.log"' EXIT

failures=0
missing_tools=""
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
need_file() {
    [ -f "$prefix/$1" ] || fail "$1 is not installed"
}
# The value of KEY= in the [Desktop Entry] group, ignoring localised keys.
desktop_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/p' "$desktop" | sed -n "s/^$1=//p" | head -n 1
}

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
    cat "$prefix.log"
    rm -f "$prefix.log"
    echo "FAIL: cmake --install $build --prefix $prefix"
    exit 1
fi
rm -f "$prefix.log"

desktop=$prefix/share/applications/ovalith.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/ovalith.svg
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
need_file share/applications/ovalith.desktop
need_file share/icons/hicolor/scalable/apps/ovalith.svg
need_file share/metainfo/$app_id.metainfo.xml
need_file share/man/man1/ovalith.1.gz

if [ "$has_program" = 1 ]; then
    if [ ! -x "$prefix/bin/ovalith" ]; then
        fail "bin/ovalith is not installed as an executable"
    elif ldd "$prefix/bin/ovalith" | grep -q 'not found'; then
        fail "bin/ovalith needs libraries that are not found:"
        ldd "$prefix/bin/ovalith" | grep 'not found'
    fi
fi

# The help viewer looks beside the program, in bin/../share/ovalith.
if [ "$has_help" = 1 ]; then
    need_file share/ovalith/ov.hlp
    if [ "$has_program" = 1 ] && [ ! -f "$prefix/bin/../share/ovalith/ov.hlp" ]; then
        fail "ov.hlp is not found relative to bin/"
    fi
fi

if [ -f "$desktop" ]; then
    # The file manager hands the program the font files it is asked to open with it.
    [ "$(desktop_value Exec)" = 'ovalith %F' ] || fail "Exec= is '$(desktop_value Exec)', not the installed ovalith with %F"
    for type in font/ttf font/otf font/collection font/woff font/woff2 application/x-font-ttf \
        application/x-font-otf application/vnd.ms-opentype; do
        case ";$(desktop_value MimeType)" in
        *";$type;"*) ;;
        *) fail "MimeType= lacks $type" ;;
        esac
    done
    [ "$(desktop_value Icon)" = ovalith ] || fail "Icon= is '$(desktop_value Icon)', not the installed icon"
    [ "$(desktop_value Name)" = 'Ovalith 2.0' ] || fail "Name= is '$(desktop_value Name)', not the application title"
    # One main category, so menus list the program once: Graphics, which Viewer belongs to.
    main_categories=$(printf '%s' "$(desktop_value Categories)" | tr ';' '\n' |
        grep -xE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' |
        tr '\n' ' ')
    [ "$main_categories" = "Graphics " ] || fail "main categories are '$main_categories', not Graphics alone"
    if command -v desktop-file-validate >/dev/null 2>&1; then
        # Hints leave its exit status at zero, so its output is read too.
        if ! desktop-file-validate "$desktop" >"$prefix.dfv.log" 2>&1; then
            cat "$prefix.dfv.log"
            fail "desktop-file-validate rejects ovalith.desktop"
        elif [ -s "$prefix.dfv.log" ]; then
            cat "$prefix.dfv.log"
            fail "desktop-file-validate remarks on ovalith.desktop"
        fi
        rm -f "$prefix.dfv.log"
    else
        missing_tools="$missing_tools desktop-file-validate"
    fi
fi

# Desktops draw the icon themselves, so it must be a plain SVG that needs no font.
if [ -f "$icon" ]; then
    grep -q '<svg' "$icon" || fail "ovalith.svg is not an SVG image"
    if grep -Eq '<text|font-family|<font' "$icon"; then
        fail "ovalith.svg depends on a font"
    fi
fi

if [ -f "$metainfo" ]; then
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo does not carry the id $app_id"
    grep -q '<launchable type="desktop-id">ovalith.desktop</launchable>' "$metainfo" ||
        fail "the metainfo does not launch ovalith.desktop"
    grep -q '<binary>ovalith</binary>' "$metainfo" || fail "the metainfo does not provide the ovalith binary"
    if command -v appstreamcli >/dev/null 2>&1; then
        # A pedantic or informational remark still lets appstreamcli succeed, so its lines are read too.
        if ! appstreamcli validate --pedantic --no-net "$metainfo" >"$prefix.log" 2>&1; then
            cat "$prefix.log"
            fail "appstreamcli rejects the metainfo"
        elif grep -Eq '^[EWIP]: ' "$prefix.log"; then
            cat "$prefix.log"
            fail "appstreamcli remarks on the metainfo"
        fi
        rm -f "$prefix.log"
    else
        missing_tools="$missing_tools appstreamcli"
    fi
fi

# The release the metainfo names is the changelog's newest entry, of the date the manual page carries.
changelog=$prefix/share/doc/ovalith/changelog.gz
need_file share/doc/ovalith/changelog.gz
if [ -f "$metainfo" ] && [ -f "$changelog" ] && [ -f "$prefix/share/man/man1/ovalith.1.gz" ]; then
    entry=$(gzip -dc "$changelog" | sed -n 's/^ -- .*>  //p' | head -n 1)
    released=$(LC_ALL=C date -u -d "$entry" +%Y-%m-%d 2>/dev/null) || released="unreadable ($entry)"
    version=$(gzip -dc "$changelog" | sed -n '1s/^ovalith (\([^)]*\)).*/\1/p')
    grep -q "<release version=\"$version\" date=\"$released\"/>" "$metainfo" ||
        fail "the metainfo's release is not the changelog's: version $version of $released"
    man_date=$(gzip -dc "$prefix/share/man/man1/ovalith.1.gz" | sed -n 's/^\.TH OVALITH 1 \([0-9-]*\) .*/\1/p')
    [ "$man_date" = "$released" ] || fail "the manual page is dated $man_date, the release $released"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
if [ -n "$missing_tools" ]; then
    echo "SKIP: not installed:$missing_tools"
    exit 77
fi
echo "installed tree is complete"
