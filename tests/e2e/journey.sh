# Helpers of the user journeys: the real program started under libfaketime on
# Wednesday 5 March 2003, rows of the pane, and the bytes of the files the
# program leaves (card records and the history record in CP852). Sourced after
# lib.sh.

export LC_ALL=C.UTF-8

# The preloaded clock starts at 10:00 on the fixed day and then runs; the
# monotonic clock stays real, so key timeouts and pauses keep their length.
JOURNEY_DATE="2003-03-05 10:00:00"
JOURNEY_FAKETIME=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime\.so\.1$' | head -1 || true)
[ -n "$JOURNEY_FAKETIME" ] && [ -f "$JOURNEY_FAKETIME" ] ||
  e2e_fail "libfaketime is missing (Debian package faketime; scripts/setup.sh installs it)"

# journey_start DIR PROGRAM [ARG ...]: the sanitizer runtime must not insist
# on being first in the library list once libfaketime is preloaded.
journey_start() {
  local dir=$1
  shift
  e2e_start "$dir" -- env LD_PRELOAD="$JOURNEY_FAKETIME" FAKETIME="@$JOURNEY_DATE" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$@"
}

row() { e2e_screen | sed -n "$1p"; }
# expect_at ROW COLUMN TEXT: the text stands on the row from that column.
# Polls, since a screen may still be in the middle of being drawn.
expect_at() {
  local line deadline=$((SECONDS + E2E_TIMEOUT))
  while line=$(row "$1") && [ "${line:$(($2 - 1)):${#3}}" != "$3" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "row $1 column $2 is not \"$3\": \"$line\""
    sleep 0.05
  done
}
expect_on_screen() { e2e_screen | grep -qF -- "$1" || e2e_fail "the screen does not show \"$1\""; }
expect_not_on_screen() { ! e2e_screen | grep -qF -- "$1" || e2e_fail "the screen still shows \"$1\""; }

# wait_for_colours ROW TEXT WHAT: polls until the row, read with its colour
# escapes, holds the text (escapes included).
wait_for_colours() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until e2e_colours | sed -n "$1p" | grep -qF -- "$2"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$3"
    sleep 0.05
  done
}

# Waits until the text has left the pane (a pause or a working box ended).
wait_until_gone() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while e2e_screen | grep -qF -- "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "\"$1\" stayed"
    sleep 0.05
  done
}

# A short string as CP852 bytes with its length byte, zero-filled to the
# capacity.
short_str() {
  local text length
  text=$(printf '%s' "$1" | iconv -f UTF-8 -t CP852)
  length=$(printf '%s' "$text" | wc -c)
  printf "\\$(printf '%03o' "$length")"
  printf '%s' "$text"
  head -c $(($2 - length)) /dev/zero
}

# One card record from its twelve fields (UTF-8) in record order: firstName,
# surname, street, city, postCode, phone1, phone2, email, web, custom1..3.
card_record() {
  local capacities=(30 30 30 30 6 20 20 40 40 40 40 40) i
  for i in "${!capacities[@]}"; do
    short_str "${1:-}" "${capacities[i]}"
    shift || true
  done
}

# The 40-byte history record: up to three names and the count byte.
history_record() {
  local i names=("$@")
  for i in 0 1 2; do short_str "${names[i]:-}" 12; done
  printf "\\$(printf '%03o' "$#")"
}

# expect_bytes FILE DESCRIPTION < expected bytes
expect_bytes() {
  local expected="$E2E_TMP/expected.bin"
  cat >"$expected"
  cmp -s "$expected" "$1" || {
    echo "--- expected $2:" >&2
    od -c "$expected" | head -40 >&2
    echo "--- $1:" >&2
    od -c "$1" | head -40 >&2
    e2e_fail "$2 differs"
  }
}
