#!/usr/bin/env bash
# Every file given must carry an Authenticode signature that verifies against the
# build's throw-away certificate; a copy with one byte changed must not:
#   check-signatures.sh CERT FILE...
set -euo pipefail
cert="$1"; shift
fail() { echo "check-signatures: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in "$@"; do
  name=$(basename "$file")
  osslsigncode verify -CAfile "$cert" -in "$file" >"$work/out" 2>&1 ||
    { cat "$work/out" >&2; fail "$name: signature does not verify"; }
  grep -q "Signature verification: ok" "$work/out" || fail "$name: signature does not verify"
  # A byte of the code changed after signing breaks the signature.
  cp "$file" "$work/tampered"
  printf '\x55' | dd of="$work/tampered" bs=1 seek=1024 conv=notrunc status=none
  if cmp -s "$file" "$work/tampered"; then
    printf '\xaa' | dd of="$work/tampered" bs=1 seek=1024 conv=notrunc status=none
  fi
  if osslsigncode verify -CAfile "$cert" -in "$work/tampered" >/dev/null 2>&1; then
    fail "$name: a changed copy still verifies"
  fi
  echo "signed: $name"
done
