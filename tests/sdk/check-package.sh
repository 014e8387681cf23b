#!/usr/bin/env bash
# Checks the host SDK the way users take it, from a Windows build tree:
#
#   check-package.sh BUILD_DIR WORK_DIR
#
# install: cmake --install lays out the SDK's files in a fresh prefix, the
#   whole sample skin folder among them;
# stripped: the installed DLL has no debug sections and links its symbols in
#   Quorva.dll.debug, which has them and where addr2line finds them;
# exports: the installed DLL's tables, Quorva.def and Quorva.lib;
# zip: the CPack zip holds the files that the host guide names, and exactly
#   the install tree's files;
# sample-images: the installed sample skin loads with every image and cursor
#   that its items name;
# msvc-host: a host built for the MSVC ABI against Quorva.lib and the header
#   alone runs under Wine;
# consumer: examples/consumer, taken from the install tree, builds the hosts
#   with find_package(Quorva) and the installed toolchain file, and they run
#   under Wine;
# subproject: an application that adds the sources with add_subdirectory
#   builds, without Quorva's tests, and its host runs under Wine.
# Each check prints one "PASS: name" or "FAIL: name" line; the logs of a
# failing one follow it.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-env.sh"
build=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
prefix=$work/prefix
toolchain=$root/cmake/mingw-i686.cmake
objdump=i686-w64-mingw32-objdump
failed=0

# step NAME COMMAND...: runs the command with its output in $work/NAME.log.
step() {
    local name=$1
    shift
    if "$@" >"$work/$name.log" 2>&1; then
        echo "PASS: $name"
    else
        echo "FAIL: $name"
        sed 's/^/    /' "$work/$name.log"
        failed=1
    fi
}

version() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt"; }

# The files that the host guide names, as paths in the install tree.
sdk_files='LICENSE
CHANGELOG.md
include/Quorva.h
include/QuorvaVersion.h
bin/Quorva.dll
bin/Quorva.dll.debug
lib/Quorva.lib
lib/libQuorva.dll.a
lib/Quorva.def
lib/cmake/Quorva/QuorvaConfig.cmake
lib/cmake/Quorva/QuorvaConfigVersion.cmake
lib/cmake/Quorva/QuorvaTargets.cmake
share/quorva/host-guide.md
share/quorva/cmake/mingw-i686.cmake
share/quorva/examples/c-host/c_host.c
share/quorva/examples/dynamic-host/dynamic_host.c
share/quorva/examples/consumer/CMakeLists.txt'

install_tree() {
    cmake --install "$build" --prefix "$prefix" || return 1
    local missing=0 file
    while read -r file; do
        [ -f "$prefix/$file" ] || { echo "missing from the install tree: $file"; missing=1; }
    done <<<"$sdk_files"
    diff -r "$root/samples/default" "$prefix/share/quorva/samples/default" || missing=1
    return "$missing"
}

section_names() { "$objdump" -h "$1" | awk '$1 ~ /^[0-9]+$/ {print $2}'; }

# The bytes of a section as hex digits.
section_hex() { "$objdump" -s -j "$2" "$1" | awk '/^ [0-9a-f]+ /' | cut -c 11-45 | tr -d ' \n'; }

# The load address of an export: the image base plus its entry in the export
# address table, found through the name's ordinal.
export_address() {
    local base rva
    read -r base rva < <("$objdump" -p "$1" | awk -v name="$2" '
        /^ImageBase/ { base = $2 }
        /Export Address Table --/ { table = 1; next }
        table && /Export RVA/ { gsub(/\[|\]/, " "); rva[$1] = $4; next }
        /\[Ordinal\/Name Pointer\] Table/ { names = 1; next }
        names && $NF == name { gsub(/\[|\]/, " "); print base, rva[$1]; exit }')
    printf '0x%x\n' $((16#$base + 16#$rva))
}

stripped_dll() {
    local dll=$prefix/bin/Quorva.dll debug=$prefix/bin/Quorva.dll.debug built=$build/bin/Quorva.dll
    local bad=0 name crc expected line
    echo "Quorva.dll: $(stat -c %s "$built") bytes as built, $(stat -c %s "$dll") stripped;" \
        "Quorva.dll.debug: $(stat -c %s "$debug") bytes"
    section_names "$built" | grep -qx .debug_info || { echo "the built DLL has no debug info"; bad=1; }
    if section_names "$dll" | grep -q '^\.debug_'; then
        echo "debug sections left in the installed DLL:"; section_names "$dll" | grep '^\.debug_'
        bad=1
    fi
    for name in .debug_info .debug_line .debug_abbrev .debug_str; do
        section_names "$debug" | grep -qx "$name" || { echo "Quorva.dll.debug lacks $name"; bad=1; }
    done
    # The link: the file name, NUL-padded to 4 bytes, and the CRC-32 of the
    # file, the checksum that gzip keeps at the end of its output too.
    crc=$(gzip -c "$debug" | tail -c 8 | head -c 4 | od -An -tx1 | tr -d ' \n')
    expected=$(printf 'Quorva.dll.debug' | od -An -tx1 | tr -d ' \n')00000000$crc
    [ "$(section_hex "$dll" .gnu_debuglink)" = "$expected" ] || {
        echo ".gnu_debuglink is not Quorva.dll.debug with its CRC: $(section_hex "$dll" .gnu_debuglink)"
        bad=1; }
    line=$(i686-w64-mingw32-addr2line -e "$dll" "$(export_address "$dll" QuorvaCreate)")
    case $line in
    */api/Exports.cpp:[0-9]*) echo "QuorvaCreate: $line" ;;
    *) echo "addr2line finds no source line of QuorvaCreate in the stripped DLL: $line"; bad=1 ;;
    esac
    [ "$(section_hex "$dll" .rsrc)" = "$(section_hex "$built" .rsrc)" ] || {
        echo "the installed DLL's resources differ from the build's"; bad=1; }
    return "$bad"
}

exports() {
    bash "$root/tests/api/check-dll-tables.sh" "$prefix/bin/Quorva.dll" "$prefix/lib/Quorva.def" \
        "$prefix/lib/Quorva.lib"
}

zip_matches_install_tree() {
    cpack --config "$build/CPackConfig.cmake" -B "$work/package" || return 1
    local zip top missing=0 file
    zip=$(find "$work/package" -maxdepth 1 -name 'Quorva-*-win32.zip')
    top=Quorva-$(version)-win32
    [ "$(basename "$zip")" = "$top.zip" ] || {
        echo "no zip named with the version $(version) in $work/package"; return 1; }
    cmake -E tar tf "$zip" >"$work/zip-list.txt" || return 1
    while read -r file; do
        grep -qx "$top/$file" "$work/zip-list.txt" || { echo "missing from the zip: $file"; missing=1; }
    done <<<"$sdk_files"
    mkdir -p "$work/unzipped"
    (cd "$work/unzipped" && cmake -E tar xf "$zip") || return 1
    diff -r "$prefix" "$work/unzipped/$top" || missing=1
    return "$missing"
}

sample_images() {
    QUORVA_SKIN="$(winepath -w "$prefix/share/quorva/samples/default/skin.xml")" \
        wine "$build/bin/skin_images_tests.exe"
}

msvc_host() {
    bash "$root/tests/sdk/check-msvc-host.sh" "$prefix" "$(version)" "$work/msvc-host"
}

consumer_of_install_tree() {
    cmake -S "$prefix/share/quorva/examples/consumer" -B "$work/consumer" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/share/quorva/cmake/mingw-i686.cmake" \
        -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_BUILD_TYPE=Release &&
        cmake --build "$work/consumer" &&
        bash "$root/tests/sdk/check-example.sh" c-host "$work/consumer/c-host.exe" \
            "$prefix/share/quorva/samples/default" "$work/consumer-c-host" &&
        bash "$root/tests/sdk/check-example.sh" dynamic-host "$work/consumer/dynamic-host.exe" \
            "$prefix/share/quorva/samples/default" "$work/consumer-dynamic-host"
}

subproject() {
    cmake -S "$root/tests/sdk/subproject" -B "$work/subproject" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUORVA_SOURCE_DIR="$root" \
        -DCMAKE_BUILD_TYPE=Release &&
        cmake --build "$work/subproject" -j 2 &&
        bash "$root/tests/sdk/check-example.sh" c-host "$work/subproject/app.exe" \
            "$root/samples/default" "$work/subproject-app"
}

step install install_tree
step stripped stripped_dll
step exports exports
step zip zip_matches_install_tree
step sample-images sample_images
step msvc-host msvc_host
step consumer consumer_of_install_tree
step subproject subproject
exit "$failed"
