#!/usr/bin/env bash
# The settings file as players' machines leave it, through the program itself.
# One row per fault: the file (or folder) is made as the player's machine left
# it, then an install run (/setupsucc, which reads the file and reports to the
# demo portal) and a normal start (headless, counted, ends when idle) are run,
# and what the player would lose is checked: the file's bytes afterwards (the
# GUID, install time and hosts still there, Chinese text and stray bytes as they
# were, every key once, the run count moved), whether and when each run ended,
# and where the data went.
#   settings-files-check.sh PROGRAM      (TH_PORTAL_DIR names the running portal)
set -euo pipefail
exe="$1"
port=$(cat "$TH_PORTAL_DIR/port")
log="$TH_PORTAL_DIR/log.jsonl"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp" TH_DISPLAY_DRIVER=headless
# A normal start ends when it first runs out of messages, its windows made.
export TH_HEADLESS_DUMP_DIR="$work/screens" TH_HEADLESS_QUIT_WHEN_IDLE=1
mkdir -p "$TMPDIR" "$work/cwd"
row=""
fail() { echo "settings files [$row]: $*" >&2; exit 1; }

guid=0123456789ABCDEF0123456789ABCDEF
installed="2026-03-14 09:26:53"

# The settings a player's machine holds, in UTF-8, with line end EOL and run count N.
settings() {  # settings MARK N EOL
  local mark="$1" count="$2" eol="$3"
  printf '[Hosts]%s' "$eol"
  for key in Portal Login GameServer WeChat Download Stat UnionStat; do
    printf '%s=127.0.0.1:%s%s' "$key" "$port" "$eol"
  done
  printf '[Common]%sUID=%s%sRunCount=%s%sActiveCount=1%sNote=游戏%s' \
    "$eol" "$mark" "$eol" "$count" "$eol" "$eol" "$eol"
  printf '[Install]%sInstallTime=%s%sGUID=%s%s' "$eol" "$installed" "$eol" "$guid" "$eol"
}
utf16() { iconv -f UTF-8 -t UTF-16LE; }

# Each row writes the file for run count N to stdout (the bytes the file must
# hold after a counted start are the same file with N+1).
file_utf16_stray_half() {  # a lone high surrogate in a comment, ahead of every value
  printf '\xFF\xFE'
  printf ';' | utf16
  printf '\x00\xD8'
  printf 'x\r\n' | utf16
  settings "$1" "$2" $'\r\n' | utf16
}
file_utf8_stray_byte() {  # one byte that is not UTF-8, among Chinese values
  printf '; \xFF\r\n'
  settings "$1" "$2" $'\r\n'
  printf 'Other=\xE6\xB8\xB8\xE6\x88\x8F\xB4\r\n'
}
file_cr_line_ends() { settings "$1" "$2" $'\r'; }
file_lf_line_ends() { settings "$1" "$2" $'\n'; }
file_large() {  # healthy values, then 100 MiB of comments
  settings "$1" "$2" $'\r\n'
  { yes '; a comment that goes on and on, as a page could once make ErrorUrl go on' || true; } |
    head -c $((100 * 1024 * 1024))
}

data_folder() { printf '%s/Velmora游戏/mrvl' "$XDG_DATA_HOME"; }

# Runs the program; fills $status, $seconds and $kilobytes (peak memory).
run() {  # run ARG...
  status=0
  local start end
  start=$(date +%s.%N)
  (cd "$work/cwd" && /usr/bin/time -f %M -o "$work/rss" timeout 60 "$exe" "$@" \
     >"$work/stdout" 2>"$work/stderr") || status=$?
  end=$(date +%s.%N)
  seconds=$(echo "$end - $start" | bc)
  kilobytes=$(tail -n 1 "$work/rss")
  [ "$status" -ne 124 ] || fail "$* did not end within 60 s"
}

# A file row: the install run reads hosts, GUID and install time; the counted
# start moves the run count and changes no other byte.
check_file_row() {  # check_file_row MAKER
  local maker="$1" mark="sf${RANDOM}x$$"
  export XDG_DATA_HOME="$work/data-$row"
  local ini
  ini="$(data_folder)/Havlen.ini"
  mkdir -p "$(dirname "$ini")"
  "$maker" "$mark" 4 >"$ini"

  run /setupsucc
  [ "$status" -eq 0 ] || fail "/setupsucc ended with status $status: $(cat "$work/stderr")"
  local report
  report=$(grep -F "$mark" "$log" || true)
  [ "$(printf '%s\n' "$report" | grep -c .)" -eq 1 ] || fail "expected one report, got: $report"
  printf '%s\n' "$report" | grep -q "e4=$guid&" || fail "the report lost the GUID: $report"
  printf '%s\n' "$report" | grep -q '"e9":"2026-03-14 09:26:53"' || fail "the report lost the install time: $report"
  "$maker" "$mark" 4 | cmp -s - "$ini" || fail "an install run changed the file"
  echo "$row: /setupsucc ${seconds}s, ${kilobytes} KiB"

  run
  [ "$status" -eq 0 ] || fail "a normal start ended with status $status: $(cat "$work/stderr")"
  "$maker" "$mark" 5 | cmp - "$ini" >&2 || fail "after a counted start the file is not the same file with RunCount=5"
  [ -z "$(ls -A "$work/cwd")" ] || fail "the run wrote into the folder it was started from: $(ls -A "$work/cwd")"
  ! ls "$(dirname "$ini")" | grep -q damaged || fail "the file was set aside"
  echo "$row: normal start ${seconds}s, ${kilobytes} KiB"
  rm -rf "$XDG_DATA_HOME"
}

# A settings path that is no file: both runs end at once with the defaults, say
# so, and leave the path as it was.
check_not_a_file() {  # check_not_a_file MAKE-COMMAND TEST-COMMAND
  export XDG_DATA_HOME="$work/data-$row"
  local ini
  ini="$(data_folder)/Havlen.ini"
  mkdir -p "$(dirname "$ini")"
  eval "$1"
  for args in /ShowDeskTop ""; do
    # shellcheck disable=SC2086
    run $args
    [ "$status" -eq 0 ] || fail "${args:-a normal start} ended with status $status: $(cat "$work/stderr")"
    grep -q "no settings file" "$work/stderr" || fail "${args:-a normal start} did not say so: $(cat "$work/stderr")"
    # Generous: the runs read nothing; one that read /dev/zero would take gigabytes.
    [ "$kilobytes" -lt 1048576 ] || fail "${args:-a normal start} took ${kilobytes} KiB"
    eval "$2" || fail "the path is no longer what it was"
    echo "$row: ${args:-normal start} ${seconds}s, ${kilobytes} KiB"
  done
  rm -rf "$XDG_DATA_HOME"
}

# A data folder whose name holds a backslash or a byte that is not UTF-8: the
# settings are read from and written to exactly that folder.
check_folder_row() {  # check_folder_row FOLDER-NAME
  local name="$1" mark="sf${RANDOM}x$$"
  export XDG_DATA_HOME="$work/$name"
  local ini
  ini="$(data_folder)/Havlen.ini"
  mkdir -p "$(dirname "$ini")"
  settings "$mark" 4 $'\r\n' >"$ini"
  run /setupsucc
  [ "$status" -eq 0 ] || fail "/setupsucc ended with status $status"
  grep -F "$mark" "$log" | grep -q "e4=$guid&" || fail "the install run did not read the settings in that folder"
  run
  [ "$status" -eq 0 ] || fail "a normal start ended with status $status"
  settings "$mark" 5 $'\r\n' | cmp - "$ini" >&2 || fail "the counted start did not write into that folder"
  [ -z "$(ls -A "$work/cwd")" ] || fail "the data went under the current folder: $(cd "$work/cwd" && find .)"
  [ "$(ls -A "$work" | grep -c '^da')" -eq 1 ] || fail "the data went elsewhere: $(ls -A "$work")"
  echo "$row: data in \"$name\""
  rm -rf "$XDG_DATA_HOME"
}

for maker in file_utf16_stray_half file_utf8_stray_byte file_cr_line_ends file_lf_line_ends file_large; do
  row="${maker#file_}"
  check_file_row "$maker"
done
row=fifo
check_not_a_file 'mkfifo "$ini"' 'test -p "$ini"'
row=dev_zero
check_not_a_file 'ln -s /dev/zero "$ini"' '[ "$(readlink "$ini")" = /dev/zero ]'
row=backslash_folder
check_folder_row 'da\ta'
row=non_utf8_folder
check_folder_row $'da\xFFta'
echo "settings files passed"
