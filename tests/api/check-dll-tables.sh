#!/usr/bin/env bash
# Checks the export and import tables of Quorva.dll: exactly the nine exports
# under their plain names, and imports from Windows system DLLs only.
set -euo pipefail
dll=$1
dump=$(i686-w64-mingw32-objdump -p "$dll")

grep -q 'file format pei-i386' <<<"$(i686-w64-mingw32-objdump -f "$dll")" || {
    echo "not a 32-bit PE file: $dll"; exit 1; }

exports=$(awk '/\[Ordinal\/Name Pointer\] Table/{on=1; next} on && /^[ \t]*\[/{print $NF; next} on{on=0}' <<<"$dump" | sort)
expected=$(printf '%s\n' QuorvaCreate QuorvaDestroy QuorvaFinalize QuorvaInitialize \
    QuorvaLastErrorMessage QuorvaReload QuorvaSendCommand QuorvaShowLayout QuorvaWindowProc | sort)
if [ "$exports" != "$expected" ]; then
    echo "unexpected exports:"; echo "$exports"; exit 1
fi

imports=$(awk '/DLL Name:/{print tolower($3)}' <<<"$dump" | sort -u)
allowed='^(kernel32|user32|gdi32|comctl32|msvcrt|advapi32|shell32|ole32)\.dll$'
bad=$(grep -Ev "$allowed" <<<"$imports" || true)
if [ -n "$bad" ]; then
    echo "non-system imports:"; echo "$bad"; exit 1
fi
echo "exports: $(tr '\n' ' ' <<<"$exports")"
echo "imports: $(tr '\n' ' ' <<<"$imports")"
