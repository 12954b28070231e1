#!/usr/bin/env bash
# The product must be a stripped 32-bit GUI executable that needs only system DLLs,
# with its application manifest and the version information of this build:
#   check-product.sh EXE VERSION
set -euo pipefail
exe="$1" version="$2"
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

# The manifest is stored as its own text.
manifest=$(grep -ao '<assembly .*</assembly>' <(tr -d '\r\n' <"$exe")) || fail "no manifest"
for want in 'level="asInvoker"' 'uiAccess="false"' \
  'name="Microsoft.Windows.Common-Controls" *version="6.0.0.0"' \
  '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' \
  '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' \
  '<dpiAware[^>]*>true</dpiAware>' '<dpiAwareness[^>]*>system</dpiAwareness>' \
  "version=\"$version\""; do
  grep -q -- "$want" <<<"$manifest" || fail "the manifest lacks $want"
done
echo "manifest: asInvoker, common controls 6, Windows 7 to 11, system DPI aware"

# Version information: the fixed part's file and product versions, and the texts.
IFS=. read -r major minor patch tweak <<<"$version"
offset=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$exe" | head -1 | cut -d: -f1) || true
[ -n "$offset" ] || fail "no version information"
read -r fileMS fileLS productMS productLS < <(od -An -tu4 -j $((offset + 8)) -N 16 "$exe")
want_ms=$(( (major << 16) | minor )) want_ls=$(( (patch << 16) | tweak ))
[ "$fileMS.$fileLS" = "$want_ms.$want_ls" ] || fail "file version is not $version"
[ "$productMS.$productLS" = "$want_ms.$want_ls" ] || fail "product version is not $version"
texts=$(strings -el "$exe")
for key in FileVersion ProductVersion; do
  grep -A1 -x "$key" <<<"$texts" | grep -qx "$version" || fail "$key text is not $version"
done
for key in CompanyName ProductName FileDescription OriginalFilename; do
  grep -qx "$key" <<<"$texts" || fail "no $key in the version information"
done
echo "version information: $version"

size=$(stat -c %s "$exe")
echo "size: $size bytes"
[ "$size" -lt 4000000 ] || fail "larger than 4 MB"
