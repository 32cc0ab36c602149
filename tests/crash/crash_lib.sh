# Shared parts of the crash-safety runs: the four changes of a large card file
# (an add, an edit, a deletion, the emptying), driven with keys through the
# real program in tmux, and the check after the program was killed during one
# of them. Sourced after tests/e2e/lib.sh.
#
#   crash_setup DORANO          builds the card files the changes start from
#   crash_keep_new_file OP      keeps the result of an uninterrupted OP
#   crash_prepare OP            a fresh working folder with OP's card file
#   crash_start OP [PREFIX ...] starts the program (behind PREFIX, e.g. strace)
#                               on it and brings OP up to its last key
#   crash_trigger OP            presses the key that makes OP commit
#   crash_wait_done OP          waits for the screen of OP's completed change
#   crash_time_change OP        runs OP uninterrupted and keeps its result;
#                               sets CRASH_WINDOW_US to a little more than
#                               the time from its key to the rename that puts
#                               the new file in place
#   crash_wait_for_kill         waits for the killed program's end
#   crash_check_after_kill OP   the file is the old or the new one, byte for
#                               byte, and a later start neither trips over nor
#                               keeps a temporary file; sets CRASH_OUTCOME
#                               (old, old+temporary or new)
# OP is one of add, edit, delete, empty.

CRASH_OPERATIONS=(add edit delete empty)
CRASH_FILE=karty.krt
CRASH_TEMPORARY_GLOB=".$CRASH_FILE.dorano-tmp*"
CRASH_FIXTURES="$E2E_TMP/fixtures"
CRASH_WORK="$E2E_TMP/work"

crash_setup() {
  # The program runs in the working folder, so its path must not be relative.
  CRASH_DORANO=$(realpath "$1")
  local make_cards
  make_cards="$(dirname "$CRASH_DORANO")/tools/make_cards"
  [ -x "$make_cards" ] || e2e_fail "no card file maker at $make_cards"
  mkdir -p "$CRASH_FIXTURES"
  # The add needs room for one more card; the others start from a full file.
  "$make_cards" 9999 "$CRASH_FIXTURES/9999.krt"
  "$make_cards" 10000 "$CRASH_FIXTURES/10000.krt"
}

# After a run that nothing interrupted: its card file is OP's new file.
crash_keep_new_file() {
  local op=$1
  cmp -s "$CRASH_WORK/$CRASH_FILE" "$(crash_old_file "$op")" && e2e_fail "$op changed nothing"
  cp "$CRASH_WORK/$CRASH_FILE" "$CRASH_FIXTURES/$op.new"
}

crash_old_file() {
  case $1 in
    add) echo "$CRASH_FIXTURES/9999.krt" ;;
    *) echo "$CRASH_FIXTURES/10000.krt" ;;
  esac
}

crash_prepare() {
  rm -rf "$CRASH_WORK"
  mkdir -p "$CRASH_WORK"
  cp "$(crash_old_file "$1")" "$CRASH_WORK/$CRASH_FILE"
}

# The card count the status panel shows for a card file.
crash_count_of() { echo $(($(stat -c %s "$1") / 378)); }

crash_start() {
  local op=$1
  shift
  # The leak check cannot run under a tracer; the fixed zone keeps the clock
  # code from reading the zone file at every date.
  e2e_start "$CRASH_WORK" TZ=UTC ASAN_OPTIONS=detect_leaks=0 -- "$@" "$CRASH_DORANO" "$CRASH_FILE"
  e2e_wait_for "Seznam položek: $CRASH_FILE" 30
  e2e_wait_for "Položek: $(crash_count_of "$CRASH_WORK/$CRASH_FILE") "
  case $op in
    add)
      e2e_keys F2
      e2e_wait_for "Nová karta"
      e2e_type "Karta 05000č"
      e2e_keys Enter
      e2e_type "Ať"
      e2e_wait_for "Ať"
      ;;
    edit)
      # The first card's surname becomes the last one of the file.
      e2e_keys F3
      e2e_wait_for "Editace: Jiří Karta 00000"
      e2e_keys BSpace BSpace BSpace BSpace BSpace
      e2e_type "99999"
      e2e_wait_for "Karta 99999"
      ;;
    delete)
      e2e_keys F4
      e2e_wait_for "Opravdu smazat záznam? (A/N)"
      ;;
    empty)
      e2e_keys F10
      e2e_wait_for "Nastavení vlastních položek"
      e2e_keys Down Down Down Down Enter
      e2e_wait_for "Opravdu smazat obsah souboru"
      ;;
  esac
}

crash_trigger() {
  case $1 in
    add | edit) e2e_keys F2 ;;
    delete | empty) e2e_keys a ;;
  esac
}

crash_wait_done() {
  case $1 in
    add) e2e_wait_for "Položek: 10000 " ;;
    edit) e2e_wait_for "Karta 99999 Jiří" ;;
    delete) e2e_wait_for "Položek: 9999 " ;;
    empty) e2e_wait_for "Položek: 0 " ;;
  esac
}

crash_now_us() { echo $((${EPOCHREALTIME/./})); }

crash_time_change() {
  local op=$1 inode start
  crash_prepare "$op"
  crash_start "$op"
  inode=$(stat -c %i "$CRASH_WORK/$CRASH_FILE")
  crash_trigger "$op"
  start=$(crash_now_us)
  while [ "$(stat -c %i "$CRASH_WORK/$CRASH_FILE")" = "$inode" ]; do
    [ $(($(crash_now_us) - start)) -lt 30000000 ] || e2e_fail "$op: no rename within 30 s"
  done
  # A little past the rename, so that kills also fall after it.
  CRASH_WINDOW_US=$((($(crash_now_us) - start) * 5 / 4))
  crash_wait_done "$op"
  crash_quit
  crash_keep_new_file "$op"
}

# From the card list to the end of the program.
crash_quit() {
  e2e_keys Escape
  e2e_wait_for "Hlavní nabídka"
  e2e_keys Escape
  e2e_wait_for "Opravdu chcete skončit (A/N)?"
  e2e_keys a
  e2e_wait_for_exit 30
  [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after quitting"
}

# After a kill the tty stays raw, so the runner's report may not start a
# line: it is looked for anywhere in the pane, wrapped lines joined.
crash_wait_for_kill() {
  local deadline=$((SECONDS + 30)) report
  until report=$(e2e_tmux capture-pane -p -J -t "$E2E_SESSION" | grep -o 'E2E-EXIT [0-9]*'); do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the killed program did not end within 30 s"
    sleep 0.05
  done
  E2E_EXIT_CODE=${report##* }
}

crash_temporaries() { find "$CRASH_WORK" -maxdepth 1 -name "$CRASH_TEMPORARY_GLOB" -printf '%f\n'; }

crash_check_after_kill() {
  local op=$1 file="$CRASH_WORK/$CRASH_FILE" after
  if cmp -s "$file" "$(crash_old_file "$op")"; then
    CRASH_OUTCOME=old
    [ -n "$(crash_temporaries)" ] && CRASH_OUTCOME=old+temporary
  elif cmp -s "$file" "$CRASH_FIXTURES/$op.new"; then
    CRASH_OUTCOME=new
  else
    e2e_fail "$op: the card file is neither the old nor the new one ($(stat -c %s "$file") bytes)"
  fi
  after=$(sha1sum <"$file")
  # A later start opens the file as it is, and leaves no temporary file
  # beside it while it holds it.
  e2e_start "$CRASH_WORK" -- "$CRASH_DORANO" "$CRASH_FILE"
  e2e_wait_for "Seznam položek: $CRASH_FILE" 30
  e2e_wait_for "Položek: $(crash_count_of "$file") "
  [ -z "$(crash_temporaries)" ] || e2e_fail "$op: a later start kept $(crash_temporaries)"
  crash_quit
  [ "$(sha1sum <"$file")" = "$after" ] || e2e_fail "$op: a later start changed the card file"
}
