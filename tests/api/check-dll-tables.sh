#!/usr/bin/env bash
# Checks the export and import tables of Quorva.dll and what hosts link it by:
#
#   check-dll-tables.sh Quorva.dll [Quorva.def Quorva.lib]
#
# The DLL exports exactly the nine functions under their plain names and
# imports from Windows system DLLs only. The module-definition file lists the
# nine with the decorations of 32-bit stdcall names, and the Visual C++ import
# library maps each decorated name to the plain export.
set -euo pipefail
dll=$1
def=${2:-}
lib=${3:-}

# Each export and the bytes of its arguments, the @n of its stdcall name.
exports_table='QuorvaCreate 8
QuorvaDestroy 4
QuorvaFinalize 0
QuorvaInitialize 0
QuorvaLastErrorMessage 0
QuorvaReload 8
QuorvaSendCommand 20
QuorvaShowLayout 12
QuorvaWindowProc 20'
failed=0
fail() {
    echo "$1:"
    echo "$2"
    failed=1
}
# The rows of the table written as that awk expression, sorted.
expected() { awk "{ print $1 }" <<<"$exports_table" | sort; }

dump=$(i686-w64-mingw32-objdump -p "$dll")
grep -q 'file format pei-i386' <<<"$(i686-w64-mingw32-objdump -f "$dll")" || {
    echo "not a 32-bit PE file: $dll"; exit 1; }

exports=$(awk '/\[Ordinal\/Name Pointer\] Table/{on=1; next} on && /^[ \t]*\[/{print $NF; next} on{on=0}' <<<"$dump" | sort)
[ "$exports" = "$(expected '$1')" ] || fail "unexpected exports of $dll" "$exports"

imports=$(awk '/DLL Name:/{print tolower($3)}' <<<"$dump" | sort -u)
allowed='^(kernel32|user32|gdi32|comctl32|msvcrt|advapi32|shell32|ole32)\.dll$'
bad=$(grep -Ev "$allowed" <<<"$imports" || true)
[ -z "$bad" ] || fail "non-system imports of $dll" "$bad"

if [ -n "$def" ]; then
    listed=$(sed -n '/^EXPORTS/,$ { /^EXPORTS/d; s/^[ \t]*//; s/[ \t]*$//; /./p }' "$def" | sort)
    [ "$listed" = "$(expected '$1 "@" $2')" ] || fail "unexpected exports in $def" "$listed"
    grep -qx 'LIBRARY Quorva.dll' "$def" || fail "$def does not name the DLL" "$(head -n 1 "$def")"
fi

# Each short import member of the library: its type, the name type that the
# loader applies to its symbol, and the symbol.
if [ -n "$lib" ]; then
    members=$(llvm-readobj-14 "$lib" | awk '
        /^Format: COFF-import-file/ { on = 1; type = ""; nametype = ""; next }
        on && /^Type:/ { type = $2 }
        on && /^Name type:/ { nametype = $3 }
        on && /^Symbol: _[^_]/ { print type, nametype, $2; on = 0 }' | sort)
    [ "$members" = "$(expected '"code undecorate _" $1 "@" $2')" ] ||
        fail "unexpected imports in $lib" "$members"
fi

[ "$failed" -eq 0 ] || exit 1
echo "exports: $(tr '\n' ' ' <<<"$exports")"
echo "imports: $(tr '\n' ' ' <<<"$imports")"
