# Crash safety, deterministic: for each change of a large card file (an add,
# an edit, a deletion, the emptying), the program is killed just before each
# file system call of its commit in turn, through strace's fault injection,
# and the card file must be the old or the new one, byte for byte; a later
# start must neither trip over nor keep a temporary file.
# Usage: bash kill_at_calls.sh <path-to-dorano> [short]
#   short: per change only the creation of the temporary file, the rename
#   and the directory sync, instead of every call.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/crash_lib.sh"

command -v strace >/dev/null || e2e_fail "strace is missing (scripts/setup.sh installs it)"
mode=${2:-full}
# Every call a commit makes on files and descriptors.
traced=openat,newfstatat,fstat,fcntl,flock,pread64,pwrite64,ftruncate,fchmod,fsync,rename,renameat,renameat2,unlink,close

crash_setup "$1"

# The commit's calls from a trace of an uninterrupted change: from the status
# of the held file just before the temporary file is created, to the close of
# the directory after its sync. Each line: the call's name, its number among
# the calls of that name since the start, and the call up to its first
# argument.
commit_calls() {
  awk -v file="$CRASH_FILE" '
    function first_argument(line) { sub(/(, |\) +=|\)$).*/, "", line); return line }
    {
      name = $0; sub(/\(.*/, "", name)
      count[name]++
      calls[NR] = name " " count[name] " " first_argument($0)
      text[NR] = $0
      if (index($0, "openat(AT_FDCWD, \"." file ".dorano-tmp") == 1 && index($0, "O_EXCL")) created = NR
    }
    END {
      if (!created || text[created - 1] !~ /^(newfstatat|fstat)\(/) exit 1
      for (i = created - 1; i <= NR; i++) {
        print calls[i]
        if (text[i] ~ /^openat\(AT_FDCWD, "\.", .*O_DIRECTORY/) directory = 1
        if (directory && text[i] ~ /^close\(/) exit 0
      }
      exit 1
    }' "$1"
}

# The calls whose kill leaves each kind of outcome: no temporary file yet, a
# temporary file, the new file before its directory entry is synced.
short_list() { awk '$1 == "openat" && !created++ || $1 == "rename" || $1 == "fsync" && ++syncs == 2'; }

any_temporary() { sed -E 's/dorano-tmp[0-9a-f]+/dorano-tmpN/g'; }

total_kills=0
summary=()
for op in "${CRASH_OPERATIONS[@]}"; do
  trace="$E2E_TMP/$op.trace"
  crash_prepare "$op"
  crash_start "$op" strace -o "$trace" -e trace="$traced" -e signal=none
  crash_trigger "$op"
  crash_wait_done "$op"
  crash_quit
  crash_keep_new_file "$op"
  commit_calls "$trace" >"$E2E_TMP/$op.calls" || e2e_fail "$op: no commit found in the trace"
  calls_in_commit=$(wc -l <"$E2E_TMP/$op.calls")
  if [ "$mode" = short ]; then
    short_list <"$E2E_TMP/$op.calls" >"$E2E_TMP/$op.kills"
  else
    cp "$E2E_TMP/$op.calls" "$E2E_TMP/$op.kills"
  fi

  declare -A outcomes=([old]=0 [old+temporary]=0 [new]=0)
  while read -r name number call; do
    log="$E2E_TMP/$op.kill.log"
    crash_prepare "$op"
    crash_start "$op" strace -o "$log" -e trace="$traced" -e signal=none -e inject="$name:signal=KILL:when=$number"
    crash_trigger "$op"
    crash_wait_for_kill
    [ "$E2E_EXIT_CODE" = 137 ] || e2e_fail "$op: not killed at $name #$number (exit code $E2E_EXIT_CODE)"
    # The last call the program began is the one it was to be killed at (the
    # temporary's name is random in every run).
    last=$(tail -n 1 "$log" | any_temporary)
    call=$(any_temporary <<<"$call")
    [ "${last#"$call"}" != "$last" ] || e2e_fail "$op: killed at \"$last\" instead of \"$call\""
    crash_check_after_kill "$op"
    outcomes[$CRASH_OUTCOME]=$((outcomes[$CRASH_OUTCOME] + 1))
    total_kills=$((total_kills + 1))
  done <"$E2E_TMP/$op.kills"
  summary+=("$(printf '%-6s %2d calls in the commit, killed at %2d: old file %d, old file and a temporary %d, new file %d' \
    "$op" "$calls_in_commit" "$(wc -l <"$E2E_TMP/$op.kills")" \
    "${outcomes[old]}" "${outcomes[old+temporary]}" "${outcomes[new]}")")
  unset outcomes
done

printf '%s\n' "${summary[@]}"
echo "kill_at_calls ($mode): $total_kills kills, every one left the old or the new file"
