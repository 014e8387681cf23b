#!/usr/bin/env bash
# Checks the host SDK the way users take it, from a Windows build tree:
#
#   check-package.sh BUILD_DIR WORK_DIR
#
# install: cmake --install lays out the SDK's files in a fresh prefix;
# zip: the CPack zip holds exactly the install tree's files;
# consumer: examples/consumer, taken from the install tree, builds the hosts
#   with find_package(Quorva) and they run under Wine;
# subproject: an application that adds the sources with add_subdirectory
#   builds, without Quorva's tests, and its host runs under Wine.
# Each check prints one "PASS: name" or "FAIL: name" line; the logs of a
# failing one follow it.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
prefix=$work/prefix
toolchain=$root/cmake/mingw-i686.cmake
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

install_tree() {
    cmake --install "$build" --prefix "$prefix" || return 1
    local missing=0 file
    for file in include/Quorva.h bin/Quorva.dll lib/libQuorva.dll.a lib/Quorva.def \
        lib/cmake/Quorva/QuorvaConfig.cmake lib/cmake/Quorva/QuorvaConfigVersion.cmake \
        lib/cmake/Quorva/QuorvaTargets.cmake share/quorva/host-guide.md \
        share/quorva/samples/default/skin.xml share/quorva/samples/default/images.bmp \
        share/quorva/samples/default/shape.bmp share/quorva/examples/c-host/c_host.c \
        share/quorva/examples/dynamic-host/dynamic_host.c \
        share/quorva/examples/consumer/CMakeLists.txt; do
        [ -f "$prefix/$file" ] || { echo "missing from the install tree: $file"; missing=1; }
    done
    return "$missing"
}

zip_matches_install_tree() {
    cpack --config "$build/CPackConfig.cmake" -B "$work/package" || return 1
    local zip
    zip=$(find "$work/package" -maxdepth 1 -name 'Quorva-*-win32.zip')
    [ "$(basename "$zip")" = "Quorva-$(version)-win32.zip" ] || {
        echo "no zip named with the version $(version) in $work/package"; return 1; }
    mkdir -p "$work/unzipped"
    (cd "$work/unzipped" && cmake -E tar xf "$zip") || return 1
    diff -r "$prefix" "$work/unzipped/Quorva-$(version)-win32"
}

version() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt"; }

consumer_of_install_tree() {
    cmake -S "$prefix/share/quorva/examples/consumer" -B "$work/consumer" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" \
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
step zip zip_matches_install_tree
step consumer consumer_of_install_tree
step subproject subproject
exit "$failed"
