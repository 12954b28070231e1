#!/usr/bin/env bash
# Signs one Windows executable in place (Authenticode, SHA-256) with osslsigncode:
#   sign-file.sh FILE
# TH_SIGN_CERT and TH_SIGN_KEY name the certificate and its key (PEM files);
# TH_SIGN_PASS is the key's password if it has one, TH_SIGN_TIMESTAMP a time-stamp
# server (optional). Without a certificate and a key the file stays unsigned, and
# this says so.
set -euo pipefail
file="$1"
name=$(basename "$file")
if [ -z "${TH_SIGN_CERT:-}" ] || [ -z "${TH_SIGN_KEY:-}" ]; then
  echo "sign-file: TH_SIGN_CERT and TH_SIGN_KEY are not set: $name stays unsigned"
  exit 0
fi
args=(sign -certs "$TH_SIGN_CERT" -key "$TH_SIGN_KEY" -h sha256
      -n "Morvale" -i "http://www.velmora.com/")
if [ -n "${TH_SIGN_PASS:-}" ]; then
  # Read from a pipe rather than the command line, where other users could see it.
  args+=(-readpass /dev/stdin)
fi
if [ -n "${TH_SIGN_TIMESTAMP:-}" ]; then args+=(-ts "$TH_SIGN_TIMESTAMP"); fi
signed="$file.signing"
rm -f "$signed"
printf '%s' "${TH_SIGN_PASS:-}" | osslsigncode "${args[@]}" -in "$file" -out "$signed" >/dev/null
mv -f "$signed" "$file"
echo "sign-file: signed $name"
