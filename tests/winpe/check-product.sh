#!/usr/bin/env bash
# The product must be a stripped 32-bit GUI executable that needs only system DLLs.
set -euo pipefail
exe="$1"
fail() { echo "check-product: $*" >&2; exit 1; }

kind=$(file -b "$exe")
echo "$kind"
[[ "$kind" == *"PE32 executable (GUI) Intel 80386"* ]] || fail "not a PE32 i386 GUI executable"
[[ "$kind" != *"not stripped"* ]] || fail "not stripped"

# Every DLL it imports must be one Windows itself ships.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|wininet|gdiplus|shlwapi|iphlpapi|comctl32|msimg32|crypt32|bcrypt|msvcrt|ws2_32|uuid|version|winmm|urlmon|imm32|comdlg32|rpcrt4|api-ms-win-.*)\.dll$'
mapfile -t dlls < <(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print tolower($3)}')
[ ${#dlls[@]} -gt 0 ] || fail "no imports found"
for dll in "${dlls[@]}"; do
  [[ "$dll" =~ $system_dlls ]] || fail "imports a non-system DLL: $dll"
done
echo "imports: ${dlls[*]}"

size=$(stat -c %s "$exe")
echo "size: $size bytes"
[ "$size" -lt 4000000 ] || fail "larger than 4 MB"
