# The real terminal in tmux, driven through the key probe: the frame's glyphs
# and colours, the key codes of a PC keyboard, the notice of a too small
# window, and the tty given back after SIGTERM, SIGHUP and while stopped.
# Usage: bash terminal_test.sh <path-to-dorano>, with DORANO_TERMINAL_PROBE
# naming the probe program.
source "$(dirname "$0")/lib.sh"

dorano=$1
probe=${DORANO_TERMINAL_PROBE:?DORANO_TERMINAL_PROBE names the key probe}
work="$E2E_TMP/work"
mkdir -p "$work"

# Without a terminal the program says so instead of starting.
if message=$("$dorano" </dev/null 2>&1 >/dev/null); then
  e2e_fail "dorano started without a terminal"
fi
grep -qF "jen v terminálu" <<<"$message" || e2e_fail "no clear message without a terminal: $message"

shows_keys() { e2e_wait_for "kláves: $1  kód: $2 "; }

# --- tmux-256color: sixteen colours, every key of the table, a resize, SIGTERM.
E2E_TERM=tmux-256color
e2e_start "$work" -- "$probe"
shows_keys 0 0
screen=$(e2e_screen)
frame_top=$(sed -n 5p <<<"$screen")
[ "$frame_top" = "         ╔═════════════════════ Zkouška kláves ══════════════════════╗" ] ||
  e2e_fail "frame top row: $frame_top"
grep -qF "         ║ kláves: 0  kód: 0 " <<<"$screen" || e2e_fail "frame side"
[ "$(sed -n 15p <<<"$screen")" = "         ╚═══════════════════════════════════════════════════════════╝" ] ||
  e2e_fail "frame bottom row"
[ "$(sed -n 25p <<<"$screen")" = " q konec" ] || e2e_fail "hint bar"
# White (bright, colour 15 = SGR 97) on blue (SGR 44) inside the frame, and
# the terminal's own colours (SGR 39/49) to its left.
colour_row=$(e2e_colours | sed -n 6p)
grep -qF $'\e[97m\e[44m║' <<<"$colour_row" || e2e_fail "frame not white on blue: $(cat -v <<<"$colour_row")"
grep -qF $'\e[39m\e[49m         \e[97m\e[44m║' <<<"$colour_row" ||
  e2e_fail "left of the frame not in the terminal's colours: $(cat -v <<<"$colour_row")"

count=0
press() {
  local code=$1
  shift
  e2e_keys "$@"
  count=$((count + 1))
  shows_keys "$count" "$code"
}
press 315 F1
press 328 Up
press 337 NPage
press 13 Enter
press 27 Escape
press 3 C-c
press 8 BSpace
press 8 C-h
press 19 C-s
press 17 C-q
press 26 C-z
press 22 C-v
press 9 Tab
count=$((count + 1))
e2e_type "ř"
shows_keys "$count" 253

# Too small: the notice, and a key typed meanwhile is not read.
e2e_resize 70 20
e2e_wait_for "Okno je příliš malé: 70 × 20 znaků, Dorano potřebuje alespoň 80 × 25."
e2e_type "x"
e2e_resize 80 25
shows_keys "$count" 253
grep -qF "╔═════════════════════ Zkouška kláves" <<<"$(e2e_screen)" || e2e_fail "frame not back after the resize"
press 97 a

# Larger: the screen stays in the top-left corner, the rest is blank.
e2e_resize 100 30
press 98 b
screen=$(e2e_screen)
! grep -qF "Okno" <<<"$screen" || e2e_fail "notice shown in a larger window"
[ "$(sed -n 5p <<<"$screen")" = "$frame_top" ] || e2e_fail "frame moved in a larger window"
[ "$(sed -n 25p <<<"$screen")" = " q konec" ] || e2e_fail "hint bar moved in a larger window"
[ -z "$(sed -n 26,30p <<<"$screen" | tr -d ' ')" ] || e2e_fail "rows below the screen not blank"

e2e_signal TERM
e2e_wait_for_exit
[ "$E2E_EXIT_CODE" = 143 ] || e2e_fail "exit code after SIGTERM: $E2E_EXIT_CODE"
e2e_expect_tty_restored

# --- screen: eight colours with bold for white, a stop, SIGHUP.
E2E_TERM=screen
e2e_start "$work" -- "$probe"
count=0
shows_keys 0 0
colour_row=$(e2e_colours | sed -n 6p)
grep -qF $'\e[1m\e[37m\e[44m║' <<<"$colour_row" || e2e_fail "screen: frame not bold white on blue: $(cat -v <<<"$colour_row")"
press 337 NPage
# SIGTSTP from outside: the shell gets its tty back while the program is
# stopped; fg continues it, and it repaints and reads keys raw again.
e2e_signal TSTP
e2e_wait_for_stop
e2e_expect_tty_restored
e2e_resume
shows_keys "$count" 337
grep -qF "╔═════════════════════ Zkouška kláves" <<<"$(e2e_screen)" || e2e_fail "frame not back after the stop"
press 3 C-c
e2e_signal HUP
e2e_wait_for_exit
[ "$E2E_EXIT_CODE" = 129 ] || e2e_fail "exit code after SIGHUP: $E2E_EXIT_CODE"
e2e_expect_tty_restored

# --- "q" ends the probe normally.
e2e_start "$work" -- "$probe"
shows_keys 0 0
e2e_keys q
e2e_wait_for_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code after q: $E2E_EXIT_CODE"
e2e_expect_tty_restored
echo "terminal e2e: ok"
