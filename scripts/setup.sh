#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine; does nothing
# when everything is already there.
set -euo pipefail

packages=()
have() { command -v "$1" >/dev/null 2>&1; }
have cmake || packages+=(cmake)
have ninja || packages+=(ninja-build)
have g++ || packages+=(g++)
have i686-w64-mingw32-g++-posix || packages+=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix)
have i686-w64-mingw32-objdump || packages+=(binutils-mingw-w64-i686)
have Xvfb || packages+=(xvfb)
have localedef || packages+=(locales)
[ -f /usr/src/googletest/CMakeLists.txt ] || packages+=(googletest)
# The fuzz target: Debian's clang 14 and its libFuzzer and sanitizer runtimes.
have clang++-14 || packages+=(clang-14)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'ok installed' ||
    packages+=(libclang-rt-14-dev)
# The Visual C++ import library (llvm-dlltool) and the check that links a host
# against it for the MSVC ABI (clang and lld-link).
have llvm-dlltool-14 || packages+=(llvm-14)
have lld-link-14 || packages+=(lld-14)
# The native XML benchmark's yardstick; the product never links it.
dpkg-query -W -f='${Status}' libpugixml-dev 2>/dev/null | grep -q 'ok installed' ||
    packages+=(libpugixml-dev)
# Korean text in the viewer's playlist and titles.
[ -f /usr/share/fonts/truetype/nanum/NanumGothic.ttf ] || packages+=(fonts-nanum)
dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'ok installed' || packages+=(wine wine32:i386)

if [ ${#packages[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: missing packages (${packages[*]}); run this script as root once" >&2
        exit 1
    fi
    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${packages[@]}" >/dev/null
fi

# Wine derives the ANSI code page from the locale: 949 needs ko_KR.UTF-8.
if ! locale -a 2>/dev/null | grep -qix 'ko_KR.utf8'; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: the ko_KR.UTF-8 locale is missing; run this script as root once" >&2
        exit 1
    fi
    localedef -i ko_KR -f UTF-8 ko_KR.UTF-8
fi
