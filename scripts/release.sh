#!/usr/bin/env bash
# Builds the SDK zip of the commit checked out and prints its SHA-256:
#
#   scripts/release.sh
#
# The work tree must be clean (no changes, no untracked files), so that the zip
# holds exactly what the commit does. The build starts afresh in build/release
# (the release preset: the windows build without tests and tools), and the zip
# and its checksum file end up there.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "$(git status --porcelain)" ]; then
    echo "release: the work tree is not clean; commit or remove these first:" >&2
    git status --short >&2
    exit 1
fi
bash scripts/setup.sh

out=build/release
rm -rf "$out"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >"$out/build.log" 2>&1 || {
    cat "$out/build.log" >&2
    exit 1
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
zip=Quorva-$version-win32.zip
[ -f "$out/$zip" ] || { echo "release: $out/$zip was not made" >&2; exit 1; }
echo "$(git rev-parse HEAD): $out/$zip"
(cd "$out" && sha256sum "$zip" | tee "$zip.sha256")
