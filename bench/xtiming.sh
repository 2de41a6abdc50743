#!/usr/bin/env bash
# Times what a person meets: the built program started in a fresh process as a user starts it
# (nothing set but its settings folder), on a virtual X screen with a window manager, driven
# by X input events. Each step is timed from the input (a key through XTEST) to its result
# drawn on the screen, as the X server reports it (bench/x/xwatch.c), beside the step's bare
# limit measured in the same run: a bare Qt window of the same shape for the start, the grid
# switch and the scrolling; the same bytes read, written and flushed by cat, dd, cp for the
# file steps; the cable's speed for the radio. The headless core of a step
# (hv_user_path_timing; hv_core_timing for the .db3 export of the database and the imports of
# the database CSV and the list set as their window runs them, first in a fresh process) is
# printed beside it where those programs time one.
#
#   bench/xtiming.sh [-N|--runs N] [--radio-runs N] [--cpus LIST] [--steps REGEX] [--no-radio]
#                    [--no-core] [--program PATH] [--keep DIR] [--perf DIR]
#
#   -N, --runs N    runs of each step; the median, minimum and maximum are printed
#                   (HV_XTIMING_RUNS, 5)
#   --radio-runs N  runs of Program > Read and Write (HV_XTIMING_RADIO_RUNS, 1: a full transfer
#                   over the pseudo-terminal takes minutes)
#   --cpus LIST     pin everything (X server, window manager, program, bare limits, the
#                   headless core) to these processors with taskset, e.g. 0,1 (HV_XTIMING_CPUS);
#                   started under taskset itself (taskset -c 0,1 bench/xtiming.sh) everything,
#                   the build included, keeps the processors it was given
#   --steps REGEX   only the step groups whose name matches: start file lists db3 dcf grids
#                   scroll radio (HV_XTIMING_STEPS)
#   --no-radio      leave out the radio steps; --no-core leaves out the headless core run
#   --program PATH  time this program instead of build/release/src/app/hv4100 (an installed
#                   /usr/bin/hv4100, another build); HV_XTIMING_PROGRAM
#   --keep DIR      keep the fixtures, the X event logs and the program's output there
#   --perf DIR      start the program under perf record (call graphs) and keep each run's
#                   profile there, DIR/perf-N.data, N counting the starts (HV_XTIMING_PERF);
#                   the times of such a run are the profiler's, not the program's
# HV_XTIMING_QUIET_MS (1000) is the pause without drawing that ends a drawing; HV_XTIMING_TIMEOUT
# (600) the seconds any one wait may take before the step is reported as failed, except a full
# radio transfer's, HV_XTIMING_RADIO_TIMEOUT (3600): the cable itself needs about ten minutes
# for the 50 MB a full read or write puts on the line. HV_XTIMING_TYPE_DELAY_MS (12) is the pause
# between the typed characters of a file name: typed faster, a loaded machine's file dialog lost
# some, and Return on a name that names no file does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

RUNS=${HV_XTIMING_RUNS:-5}
RADIO_RUNS=${HV_XTIMING_RADIO_RUNS:-1}
CPUS=${HV_XTIMING_CPUS:-}
STEPS=${HV_XTIMING_STEPS:-.}
QUIET=${HV_XTIMING_QUIET_MS:-1000}
GRID_QUIET=$((QUIET < 600 ? QUIET : 600))   # a grid switch draws in one go
TIMEOUT=${HV_XTIMING_TIMEOUT:-600}
RADIO_TIMEOUT=${HV_XTIMING_RADIO_TIMEOUT:-3600}
PROGRAM=${HV_XTIMING_PROGRAM:-}
KEEP=${HV_XTIMING_KEEP:-}
PERF=${HV_XTIMING_PERF:-}
RADIO=1
CORE=1
while (($#)); do
  case "$1" in
    -N | --runs) RUNS=$2; shift ;;
    --radio-runs) RADIO_RUNS=$2; shift ;;
    --cpus) CPUS=$2; shift ;;
    --steps) STEPS=$2; shift ;;
    --no-radio) RADIO=0 ;;
    --no-core) CORE=0 ;;
    --program) PROGRAM=$2; shift ;;
    --keep) KEEP=$2; shift ;;
    --perf) PERF=$2; shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "xtiming: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
[[ $RUNS =~ ^[1-9][0-9]*$ && $RADIO_RUNS =~ ^[1-9][0-9]*$ ]] || { echo "xtiming: runs must be positive numbers" >&2; exit 2; }

# ---- the build and the tools ------------------------------------------------------------
# The virtual screen, its window manager, the typing of file names (untimed) and the headers
# of the X event watcher; the rest is what the build needs.
if [ -z "${HV_XTIMING_SKIP_BUILD:-}" ]; then
  scripts/deps.sh fonts-wqy-microhei xvfb openbox xdotool x11-utils libx11-dev libxdamage-dev libxtst-dev
  # The tree ./run.sh builds the program in (the same options; the benchmarks' targets beside it).
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHV_BUILD_TESTS=OFF -DHV_BUILD_BENCH=ON >/dev/null
  targets=(hv_xfixture hv_bare_window hv_xwatch)
  [ -n "$PROGRAM" ] || targets+=(hv4100)
  ((CORE == 0)) || targets+=(hv_user_path_timing hv_core_timing)
  cmake --build build/release --target "${targets[@]}"
fi
BIN=$ROOT/build/release
PROGRAM=${PROGRAM:-$BIN/src/app/hv4100}
XWATCH=${XWATCH:-$BIN/bench/hv_xwatch}
FIXTURE=$BIN/bench/hv_xfixture
BARE=$BIN/bench/hv_bare_window
CORE_TIMING=$BIN/bench/hv_user_path_timing
CORE_STEPS=$BIN/bench/hv_core_timing
for f in "$PROGRAM" "$XWATCH" "$FIXTURE" "$BARE"; do
  [ -x "$f" ] || { echo "xtiming: $f is missing or not executable" >&2; exit 1; }
done

# Everything from here on runs on the chosen processors.
if [ -n "$CPUS" ] && [ "${HV_XTIMING_PINNED:-}" != "$CPUS" ]; then
  command -v taskset >/dev/null || { echo "xtiming: taskset (util-linux) is missing" >&2; exit 1; }
  args=(--runs "$RUNS" --radio-runs "$RADIO_RUNS" --steps "$STEPS" --program "$PROGRAM")
  ((RADIO)) || args+=(--no-radio)
  ((CORE)) || args+=(--no-core)
  [ -z "$KEEP" ] || args+=(--keep "$KEEP")
  [ -z "$PERF" ] || args+=(--perf "$PERF")
  HV_XTIMING_PINNED=$CPUS HV_XTIMING_SKIP_BUILD=1 exec taskset -c "$CPUS" "$0" "${args[@]}"
fi

# ---- the work folder and the processes this run starts ------------------------------------
if [ -n "$KEEP" ]; then
  mkdir -p "$KEEP"
  W=$(cd "$KEEP" && pwd)
else
  W=$(mktemp -d "${TMPDIR:-/tmp}/xtiming.XXXXXX")
fi
if [ -n "$PERF" ]; then
  command -v perf >/dev/null || { echo "xtiming: perf (linux-perf) is missing" >&2; exit 1; }
  mkdir -p "$PERF"
  PERF=$(cd "$PERF" && pwd)
fi
LOG=$W/log
RES=$W/results
OUT=$W/out
mkdir -p "$LOG" "$RES" "$OUT"
PIDS=()
cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${PIDS[@]}"; do
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null || true
  done
  [ -n "$KEEP" ] || rm -rf "$W"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits until a command succeeds, at most $1 seconds.
wait_for() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

ms_since() { echo $((($(date +%s%N) - $1) / 1000)) | awk '{printf "%.1f", $1 / 1000}'; }

FAILED=()
fail() {
  echo "xtiming: $*" >&2
  FAILED+=("$*")
  return 1
}

# ---- the virtual screen -----------------------------------------------------------------
n=79
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
export DISPLAY=:$n
Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >"$LOG/xvfb.log" 2>&1 &
PIDS+=($!)
wait_for 30 xdpyinfo || { echo "xtiming: the X server $DISPLAY did not come up (see $LOG/xvfb.log)" >&2; exit 1; }
openbox >"$LOG/openbox.log" 2>&1 &
PIDS+=($!)
wait_for 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  { echo "xtiming: the window manager did not start (see $LOG/openbox.log)" >&2; exit 1; }

# ---- X input and what reaches the screen --------------------------------------------------
# xw LABEL XWATCH-ARGS...: one input through xwatch. Sets XW_UNTIL (the condition met: the
# window mapped and painted, unmapped, ...), XW_LAST (the last drawing before the quiet
# period), XW_TITLE (the window that met the condition) and XW_LOG; fails when the condition
# was not met within the time-out.
XW_N=0
xw() {
  local label=$1; shift
  XW_N=$((XW_N + 1))
  XW_LOG=$LOG/$(printf '%04d' "$XW_N")-$label.log
  XWATCH_CHILD_LOG=$LOG/program.log "$XWATCH" --timeout "$TIMEOUT" "$@" >"$XW_LOG" 2>&1 || true
  local res
  res=$(grep '^result ' "$XW_LOG" | tail -1 || true)
  XW_UNTIL=$(sed -n 's/.* until_ms=\([-0-9.]*\).*/\1/p' <<<"$res")
  XW_LAST=$(sed -n 's/.* last_damage_ms=\([-0-9.]*\).*/\1/p' <<<"$res")
  XW_TITLE=$(sed -n 's/.* met [a-z+]* "\(.*\)"$/\1/p' "$XW_LOG" | tail -1)
  XW_WIN=$(sed -n 's/.* window=\(0x[0-9a-f]*\).*/\1/p' <<<"$res")
  # HV_XTIMING_SHOTS=1: a picture of the screen after every input (ImageMagick's import).
  [ -z "${HV_XTIMING_SHOTS:-}" ] || import -window root "${XW_LOG%.log}.png" 2>/dev/null || true
  local end
  end=$(sed -n 's/.* end=\([a-z+]*\).*/\1/p' <<<"$res")
  [ -n "$res" ] && [ "$end" != timeout ]
}

# The untimed helpers: a key, typed text, a pause until the drawing is over.
key() { xdotool key --clearmodifiers "$@"; }
typein() { xdotool type --delay "${HV_XTIMING_TYPE_DELAY_MS:-12}" -- "$1"; }
settle() { xw settle --quiet "${1:-300}" none || true; }

# A new window whose title holds TEXT mapped and painted after the keys (untimed; a window
# that answers a key comes within two minutes even on a loaded machine).
# The keys that follow go to it only once it has the keyboard: the window manager hands the focus
# over after the window's first paint, and on a loaded machine keys sent before that reach the
# window below (a path typed into the main window, Return then on a file dialog with an empty
# name box, which does nothing).
open_window() { # label TEXT KEY
  xw "$1" --timeout 120 --until-map "$2" key "$3" || { fail "$1: no window \"$2\" appeared after $3 within 120 s (log: $XW_LOG)"; return 1; }
  has_keyboard "$XW_WIN" || { fail "$1: the window \"$2\" never got the keyboard (log: $XW_LOG)"; return 1; }
}
# Waits until the window (an X id) has the input focus; asks for it once when it does not come.
has_keyboard() {
  [ -n "$1" ] && [ "$1" != 0x0 ] || return 0
  local want=$(($1))
  wait_for 10 sh -c "[ \"\$(xdotool getwindowfocus)\" = $want ]" && return 0
  xdotool windowactivate --sync "$want" >/dev/null 2>&1 || xdotool windowfocus --sync "$want" >/dev/null 2>&1 || true
  wait_for 20 sh -c "[ \"\$(xdotool getwindowfocus)\" = $want ]"
}
# A menu of the main window opened by its Alt key, then its entry's key: the entry's key goes
# out only once the menu is on the screen (after a window closes, the main window may take a
# moment to have the keyboard again).
menu() { # label ALT-KEY ENTRY-KEY TEXT
  local try
  for try in 1 2 3; do
    # A closed dialog does not always hand the keyboard back: the main window takes it.
    xdotool search --onlyvisible --name "^$MAIN_RE" windowactivate --sync >/dev/null 2>&1 || true
    xw "$1-menu" --timeout 20 --until-map "" key "$2" && break
    ((try < 3)) || { fail "$1: the menu did not open after $2 (log: $XW_LOG)"; return 1; }
    key Escape
  done
  open_window "$1" "$4" "$3"
}

add() { echo "$2" >>"$RES/$1"; }

# ---- the fixtures --------------------------------------------------------------------
echo "xtiming: writing the full-size codeplug, its database CSV and its list set"
"$FIXTURE" files "$W/data" >"$LOG/fixture.log" 2>&1 || { cat "$LOG/fixture.log" >&2; exit 1; }
FULL=$W/data/full.rdt
CSV=$W/data/database.CSV
LST=$W/data/set/full.LST
SIZE_RDT=$(stat -c %s "$FULL")
SIZE_CSV=$(stat -c %s "$CSV")
SIZE_SET=$(du -cb "$W/data/set" | tail -1 | cut -f1)

MAIN=KELDAR   # the main window's and the message boxes' title begin with it
MAIN_RE='KELDAR HV-4100\['   # the main window's alone
# A settings folder: empty, or with the last file and the radio's port.
settings() { # folder [last file] [port]
  rm -rf "$1"
  mkdir -p "$1/language"
  if [ -n "${2:-}${3:-}" ]; then
    {
      printf '[language]\r\n'
      [ -z "${2:-}" ] || printf 'LastFile=%s\r\n' "$2"
      [ -z "${3:-}" ] || printf 'comPort=%s\r\n' "$3"
    } >"$1/language/mysetup.ini"
  fi
}
# The program as a user starts it: a fresh process, nothing set but the settings folder.
# With --perf it runs under perf record, which ends the program when it is itself ended.
PERF_N=0
program_cmd() { # settings folder
  PROGRAM_CMD=(env -i HOME="$HOME" PATH="$PATH" DISPLAY="$DISPLAY" LANG="${LANG:-C.UTF-8}" HV4100_CONFIG_DIR="$1")
  if [ -n "$PERF" ]; then
    PERF_N=$((PERF_N + 1))
    PROGRAM_CMD+=(perf record -q -F 199 --call-graph dwarf,16384 -o "$PERF/perf-$PERF_N.data" --)
  fi
  PROGRAM_CMD+=("$PROGRAM")
}
PROG_PID=
# The time of the first paint of a window whose title held TEXT, from the last xw's log.
first_paint() { sed -n "s/^ *\([0-9.]*\) paint 0x[0-9a-f]* \".*$1.*\"\$/\1/p" "$XW_LOG" | head -1; }
exec_pid() { sed -n 's/^ *[0-9.]* exec pid \([0-9]*\)$/\1/p' "$XW_LOG" | head -1; }
stop_program() {
  [ -n "$PROG_PID" ] || return 0
  kill "$PROG_PID" 2>/dev/null || true
  # perf record ends the program, then completes its file.
  wait_for "$([ -n "$PERF" ] && echo 120 || echo 10)" sh -c "! kill -0 $PROG_PID" || kill -9 "$PROG_PID" 2>/dev/null || true
  PROG_PID=
  settle 200
}
# Starts the program (untimed) and waits until its window is drawn and, with a last file in the
# settings, until that file is open (its name in the title) and drawn. The first input of a step
# must not reach a program still opening its last file: a pause in the drawing while the file is
# read (a loaded machine) is no sign that the start is over.
start_program() { # label settings-folder
  stop_program
  program_cmd "$2"
  local last
  last=$(sed -n 's/^LastFile=//p' "$2/language/mysetup.ini" 2>/dev/null | tr -d '\r' | head -1)
  if [ -n "$last" ]; then
    xw "$1" --until-title "$(basename "$last")" --quiet "$QUIET" exec "${PROGRAM_CMD[@]}" ||
      { PROG_PID=$(exec_pid); fail "$1: the last file's name never reached the main window's title within ${TIMEOUT}s (log: $XW_LOG, $LOG/program.log)"; return 1; }
  else
    xw "$1" --until-map "$MAIN" --quiet "$QUIET" exec "${PROGRAM_CMD[@]}" ||
      { PROG_PID=$(exec_pid); fail "$1: the main window did not appear within ${TIMEOUT}s (log: $XW_LOG, $LOG/program.log)"; return 1; }
  fi
  PROG_PID=$(exec_pid)
  PIDS+=("$PROG_PID")
}

# ---- the start --------------------------------------------------------------------------
BARE_W=1024 BARE_H=700
group_start() {
  local i cfg=$W/cfg-start
  # Once untimed: the libraries come into the page cache, the window's size is taken for the
  # bare window.
  settings "$cfg"
  start_program start-warm "$cfg" || return 1
  local size
  size=$(sed -n 's/.* map 0x[0-9a-f]* [0-9x+]* client \([0-9]*\)x\([0-9]*\)+.*/\1 \2/p' "$XW_LOG" | head -1)
  [ -z "$size" ] || read -r BARE_W BARE_H <<<"$size"
  stop_program
  for ((i = 0; i < RUNS; i++)); do
    xw start-bare --until-map "bare window" --quiet "$QUIET" exec "$BARE" "$BARE_W" "$BARE_H" ||
      { PROG_PID=$(exec_pid); fail "start: the bare window did not appear (log: $XW_LOG)"; stop_program; return 1; }
    PROG_PID=$(exec_pid)
    add start.bare "$XW_UNTIL"
    stop_program

    settings "$cfg"
    program_cmd "$cfg"
    xw start-empty --until-map "$MAIN" --quiet "$QUIET" exec "${PROGRAM_CMD[@]}" ||
      { PROG_PID=$(exec_pid); stop_program; fail "start: the main window did not appear (log: $XW_LOG)"; return 1; }
    PROG_PID=$(exec_pid)
    add start.empty "$XW_UNTIL"
    add start.empty.drawn "$XW_LAST"
    stop_program

    settings "$cfg" "$FULL"
    program_cmd "$cfg"
    # The window is painted first, the last file opened right after: its name in the title
    # says the data are there, the end of the drawing that they are drawn.
    xw start-last --until-title "$(basename "$FULL")" --quiet "$QUIET" exec "${PROGRAM_CMD[@]}" ||
      { PROG_PID=$(exec_pid); stop_program; fail "start: the last file's name never reached the main window's title (log: $XW_LOG)"; return 1; }
    PROG_PID=$(exec_pid)
    add start.last "$(first_paint "$MAIN")"
    add start.last.loaded "$XW_UNTIL"
    add start.last.drawn "$XW_LAST"
    stop_program
  done
}

# ---- File > Open, Save, Save As ------------------------------------------------------------
# The bare limits: the bytes read; the bytes written, flushed and renamed into place.
bare_read() { local t; t=$(date +%s%N); cat "$2" >/dev/null; add "$1" "$(ms_since "$t")"; }
bare_write() { # key source destination
  local t; t=$(date +%s%N)
  dd if="$2" of="$3.part" bs=1M conv=fsync status=none && mv -f "$3.part" "$3"
  add "$1" "$(ms_since "$t")"
}
bare_copy_set() { # key source-folder destination-folder
  local t; t=$(date +%s%N)
  rm -rf "$3" && cp -r "$2" "$3" && sync "$3"/*
  add "$1" "$(ms_since "$t")"
}

# A file dialog is open: the path typed into its name box (untimed).
type_path() { key ctrl+a; typein "$1"; settle 300; }

group_file() {
  local i cfg=$W/cfg-file
  settings "$cfg" "$FULL"
  start_program file-start "$cfg" || return 1
  for ((i = 0; i < RUNS; i++)); do
    open_window open-dialog "$MAIN" ctrl+o || return 1
    type_path "$FULL"
    xw open --until-map "$MAIN" key Return || { fail "File > Open: no box after Return (log: $XW_LOG)"; return 1; }
    add open "$XW_UNTIL"
    xw open-ok --until-unmap "$MAIN" --quiet "$QUIET" key Return || true
    add open.drawn "$XW_LAST"
    bare_read open.bare "$FULL"

    open_window save-question "$MAIN" ctrl+s || return 1
    xw save --until-map "$MAIN" key Return || { fail "File > Save: no box after the question (log: $XW_LOG)"; return 1; }
    add save "$XW_UNTIL"
    xw save-ok --until-unmap "$MAIN" --quiet "$QUIET" key Return || true
    bare_write save.bare "$FULL" "$OUT/bare.rdt"
  done
  for ((i = 0; i < RUNS; i++)); do
    menu saveas-dialog alt+f a "$MAIN" || return 1
    type_path "$OUT/saveas-$i.rdt"
    xw saveas --until-map "$MAIN" key Return || { fail "File > Save As: no box after Return (log: $XW_LOG)"; return 1; }
    add saveas "$XW_UNTIL"
    xw saveas-ok --until-unmap "$MAIN" --quiet "$QUIET" key Return || true
    bare_write saveas.bare "$FULL" "$OUT/bare-saveas-$i.rdt"
  done
}

# ---- Tools > Export and Import: the database CSV and the list set ----------------------------
# In the list exchange windows the keyboard focus starts on the first list's button; buttons
# and path boxes alternate, so the database's box (list 15) is 31 Tabs away.
to_database_box() { local k; for ((k = 0; k < 31; k++)); do key Tab; done; }

group_lists() {
  local i cfg=$W/cfg-lists
  settings "$cfg" "$FULL"
  start_program lists-start "$cfg" || return 1
  for ((i = 0; i < RUNS; i++)); do
    # The database's CSV.
    menu export-dialog alt+t e "Export Lists" || return 1
    to_database_box
    typein "$OUT/db-$i.CSV"
    settle 200
    xw export-csv --until-map "$MAIN" key alt+e || { fail "Tools > Export (CSV): no box after Export (log: $XW_LOG)"; return 1; }
    add export.csv "$XW_UNTIL"
    xw export-csv-ok --until-unmap "Export Lists" --quiet "$QUIET" key Return || true
    bare_write export.csv.bare "$OUT/db-$i.CSV" "$OUT/bare.CSV"

    # The list set.
    mkdir -p "$OUT/set-$i"
    menu export-dialog alt+t e "Export Lists" || return 1
    open_window export-set-dialog "$MAIN" alt+l || return 1
    type_path "$OUT/set-$i/full.LST"
    open_window export-set-question "$MAIN" Return || return 1
    xw export-set --until-map "$MAIN" key Return || { fail "Tools > Export (list set): no box after the question (log: $XW_LOG)"; return 1; }
    add export.set "$XW_UNTIL"
    xw export-set-ok --until-unmap "Export Lists" --quiet "$QUIET" key Return || true
    bare_copy_set export.set.bare "$OUT/set-$i" "$OUT/bare-set"

    # Import of the database's CSV.
    menu import-notice alt+t i "$MAIN" || return 1
    open_window import-dialog "Import Lists" Return || return 1
    to_database_box
    typein "$CSV"
    settle 200
    open_window import-question "$MAIN" alt+i || return 1
    xw import-csv --until-map "$MAIN" key Return || { fail "Tools > Import (CSV): no box after the question (log: $XW_LOG)"; return 1; }
    import_boxes import.csv import-csv
    bare_read import.csv.bare "$CSV"
    close_import_dialog "Tools > Import (CSV)" || return 1

    # Import of the list set.
    menu import-notice alt+t i "$MAIN" || return 1
    open_window import-dialog "Import Lists" Return || return 1
    open_window import-set-dialog "$MAIN" alt+l || return 1
    type_path "$LST"
    open_window import-set-question "$MAIN" Return || return 1
    xw import-set --until-map "$MAIN" key Return || { fail "Tools > Import (list set): no box after the question (log: $XW_LOG)"; return 1; }
    import_boxes import.set import-set
    local t; t=$(date +%s%N); cat "$W/data/set/"* >/dev/null; add import.set.bare "$(ms_since "$t")"
    close_import_dialog "Tools > Import (list set)" || return 1
  done
}

# An import tells what it did in one box or more, one after the other: their times add up to
# the last one's; OK there leads to the grids drawn (and the import window closed).
import_boxes() { # result-key label
  local total=$XW_UNTIL k
  for ((k = 0; k < 5; k++)); do
    if xw "$2-next" --timeout 15 --until-map "$MAIN" key Return; then
      total=$(awk -v a="$total" -v b="$XW_UNTIL" 'BEGIN { printf "%.2f", a + b }')
      continue
    fi
    add "$1.drawn" "$XW_LAST"
    break
  done
  add "$1" "$total"
}

# The import window closes itself after a complete import; when it is still there it is closed.
# An import that did not take every list (its last box says which) leaves it open: that is
# noted, the window closed, and the runs go on.
NOTES=()
close_import_dialog() { # step
  if xdotool search --onlyvisible --name "Import Lists" >/dev/null 2>&1; then
    NOTES+=("$1: the import window stayed open after its boxes: not every list was taken (log: $XW_LOG)")
    xdotool search --onlyvisible --name "Import Lists" windowactivate --sync >/dev/null 2>&1 || true
    xw import-close --timeout 60 --until-unmap "Import Lists" key Escape ||
      { fail "the import window did not close (log: $XW_LOG)"; return 1; }
  fi
}

# ---- Tools > Export Data to App, Export Digital Contacts to App (.db3) ----------------------
group_db3() {
  local i cfg=$W/cfg-db3 which mnemonic title
  settings "$cfg" "$FULL"
  start_program db3-start "$cfg" || return 1
  for ((i = 0; i < RUNS; i++)); do
    for which in data contacts; do
      if [ $which = data ]; then mnemonic=p title="Export Data to App"; else mnemonic=g title="Export Digital Contacts"; fi
      menu "db3-$which-window" alt+t $mnemonic "$title" || return 1
      open_window "db3-$which-dialog" "$MAIN" Return || return 1
      type_path "$OUT/$which-$i.db3"
      xw "db3-$which" --until-map "$MAIN" key Return || { fail "$title: no box after Return (log: $XW_LOG)"; return 1; }
      add "db3.$which" "$XW_UNTIL"
      xw "db3-$which-ok" --until-unmap "$MAIN" --quiet 300 key Return || true
      xw "db3-$which-close" --until-unmap "$title" key Escape || { fail "$title: the window did not close (log: $XW_LOG)"; return 1; }
      bare_write "db3.$which.bare" "$OUT/$which-$i.db3" "$OUT/bare.db3"
    done
  done
}

# ---- Tools > Export .dcf --------------------------------------------------------------------
group_dcf() {
  local i k total cfg=$W/cfg-dcf
  settings "$cfg" "$FULL"
  start_program dcf-start "$cfg" || return 1
  for ((i = 0; i < RUNS; i++)); do
    menu dcf-dialog alt+t x "$MAIN" || return 1
    type_path "$OUT/x-$i.dcf"
    # Return in the dialog builds the export and shows what it has to say first (the layout
    # it writes, a question); OK there writes the file and shows the result. The boxes' times
    # add up, until the box that comes once the file is there.
    xw dcf --until-map "$MAIN" key Return || { fail "Tools > Export .dcf: no box after Return (log: $XW_LOG)"; return 1; }
    add dcf.first "$XW_UNTIL"
    total=$XW_UNTIL
    for ((k = 0; k < 3; k++)); do
      [ ! -f "$OUT/x-$i.dcf" ] || break
      xw dcf-next --until-map "$MAIN" key Return || { fail "Tools > Export .dcf: no box after OK (log: $XW_LOG)"; return 1; }
      total=$(awk -v a="$total" -v b="$XW_UNTIL" 'BEGIN { printf "%.2f", a + b }')
    done
    add dcf "$total"
    xw dcf-ok --until-unmap "$MAIN" --quiet 300 key Return || true
    [ -f "$OUT/x-$i.dcf" ] || { fail "Tools > Export .dcf: $OUT/x-$i.dcf was not written (log: $XW_LOG)"; return 1; }
    bare_write dcf.bare "$OUT/x-$i.dcf" "$OUT/bare.dcf"
  done
}

# ---- every list's grid, and scrolling through the database ---------------------------------
# The tree of a fresh settings folder in English, every node open, from the top: the grids
# (shown as soon as the node is the current one) and the nodes that open windows (skipped).
TREE=(
  "-General" "Channels" "Zone" "Scan Lists" "Roaming Channels" "Roaming Zone" "FM Radio"
  "Auto Repeater Offsets" "-Model Information" "-Optional Settings" "-Alarm Settings"
  "-Radio Information" "-One Touch and Quick Call" "-APRS" "-GPS Zone Fences" "-Digital"
  "Radio ID" "Digital Contacts" "Prefabricated Messages" "Receive Group Lists"
  "AES Encryption Keys" "Digital Contact Database"
)
for ((p = 0; p < 25; p++)); do TREE+=("database page $((p * 20000 + 1))-$((p * 20000 + 20000))"); done
TREE+=("-Friends" "-Talker Alias" "Basic Encryption Codes" "-Analog" "Address Book")

# The tree has the focus after the start: its first node, every node opened.
tree_top() { key Home; settle 200; key asterisk; settle 500; }

group_grids() {
  local i k cfg=$W/cfg-grids name
  settings "$cfg" "$FULL"
  for ((i = 0; i < RUNS; i++)); do
    start_program grids-start "$cfg" || return 1
    tree_top
    for ((k = 0; k < ${#TREE[@]}; k++)); do
      name=${TREE[$k]}
      if [ "${name:0:1}" = - ]; then
        key Down
        settle 300
        continue
      fi
      xw "grid-$k" --quiet "$GRID_QUIET" key Down || true
      if [[ $name == "database page "* ]]; then add grid.pages "$XW_LAST"; else add "grid.$k" "$XW_LAST"; fi
    done
  done
  # The bare window: its tree switches between grids of 4002, 10,000 and 500,000 rows.
  xw bare-start --until-map "bare window" --quiet "$QUIET" exec "$BARE" "$BARE_W" "$BARE_H" ||
    { PROG_PID=$(exec_pid); fail "grids: the bare window did not appear (log: $XW_LOG)"; return 1; }
  PROG_PID=$(exec_pid)
  PIDS+=("$PROG_PID")
  for ((i = 0; i < RUNS; i++)); do
    key Home
    settle 300
    for k in 1 2; do
      xw "bare-grid-$k" --quiet "$GRID_QUIET" key Down || true
      add grid.bare "$XW_LAST"
    done
  done
  stop_program
}

# Within the database's first page (20,000 rows): Page Down, Ctrl+End and Ctrl+Home in the
# grid; the same keys in the bare window's grid of 500,000 rows.
group_scroll() {
  local i k cfg=$W/cfg-scroll
  settings "$cfg" "$FULL"
  start_program scroll-start "$cfg" || return 1
  tree_top
  for ((k = 0; k < 23; k++)); do key Down; done   # the first database page
  settle "$QUIET"
  key Tab   # into the grid
  settle 300
  for ((i = 0; i < RUNS; i++)); do
    xw scroll-pgdn --quiet "$QUIET" key Next || true
    add scroll.pgdn "$XW_LAST"
    xw scroll-end --quiet "$QUIET" key ctrl+End || true
    add scroll.end "$XW_LAST"
    xw scroll-home --quiet "$QUIET" key ctrl+Home || true
    add scroll.home "$XW_LAST"
  done
  stop_program
  xw bare-start --until-map "bare window" --quiet "$QUIET" exec "$BARE" "$BARE_W" "$BARE_H" ||
    { PROG_PID=$(exec_pid); fail "scroll: the bare window did not appear (log: $XW_LOG)"; return 1; }
  PROG_PID=$(exec_pid)
  PIDS+=("$PROG_PID")
  key End
  settle 500
  key Tab
  settle 300
  for ((i = 0; i < RUNS; i++)); do
    xw bare-pgdn --quiet "$QUIET" key Next || true
    add scroll.pgdn.bare "$XW_LAST"
    xw bare-end --quiet "$QUIET" key ctrl+End || true
    add scroll.end.bare "$XW_LAST"
    xw bare-home --quiet "$QUIET" key ctrl+Home || true
    add scroll.home.bare "$XW_LAST"
  done
  stop_program
}

# ---- Program > Read and Write against the simulated radio ------------------------------------
RADIO_PID=
RADIO_OUT=$LOG/radio.out
radio_stats() { # key: the bytes on the line since the last call, as the cable's time in ms
  local before after line
  before=$(grep -c '^frames ' "$RADIO_OUT" || true)
  kill -USR1 "$RADIO_PID"
  wait_for 60 sh -c "[ \$(grep -c '^frames ' '$RADIO_OUT') -gt $before ]" || { fail "the simulated radio gave no count"; return 1; }
  line=$(grep '^frames ' "$RADIO_OUT" | tail -1)
  read -r _ frames _ to _ from <<<"$line"
  echo "$frames $to $from" >>"$RES/$1.frames"
  add "$1" "$(awk -v b=$((to + from)) 'BEGIN { printf "%.1f", b / 92160 * 1000 }')"
}

# Up to the transfer: the question, then the objects window; Return there is the timed input.
# The objects window starts with the other data alone (the program's default, a partial read);
# the first time in the program, Space on its first box (which has the keyboard) adds the digital
# contact database, and the window keeps both for every later read and write: full transfers.
OBJECTS_FULL=0
radio_to_objects() { # label mnemonic
  menu "$1-question" alt+p "$2" "$MAIN" || return 1
  open_window "$1-objects" "Read or Write Objects" Return || return 1
  if ((OBJECTS_FULL == 0)); then
    key space
    settle 300
    OBJECTS_FULL=1
  fi
}

group_radio() {
  local i cfg=$W/cfg-radio port
  mkfifo "$W/radio.in"
  "$FIXTURE" radio <"$W/radio.in" >"$RADIO_OUT" 2>"$LOG/radio.err" &
  RADIO_PID=$!
  PIDS+=("$RADIO_PID")
  exec 9>"$W/radio.in"   # the radio runs as long as this end is open
  wait_for 120 sh -c "head -1 '$RADIO_OUT' | grep -q '^/dev/'" || { fail "the simulated radio did not start (log: $LOG/radio.err)"; return 1; }
  port=$(head -1 "$RADIO_OUT")
  radio_stats radio.setup.bare >/dev/null || true
  settings "$cfg" "$FULL" "$port"
  start_program radio-start "$cfg" || return 1
  OBJECTS_FULL=0
  for ((i = 0; i < RADIO_RUNS; i++)); do
    radio_to_objects read r || return 1
    xw read --timeout "$RADIO_TIMEOUT" --until-map "$MAIN" key Return ||
      { fail "Program > Read: no box after the transfer within ${RADIO_TIMEOUT}s (log: $XW_LOG)"; return 1; }
    local ms=$XW_UNTIL
    radio_stats read.line || return 1
    # A read that stopped early (its box is an error) crossed the line only a few times.
    [ "$(tail -1 "$RES/read.line.frames" | cut -d' ' -f1)" -gt 1000 ] ||
      { fail "Program > Read: only $(tail -1 "$RES/read.line.frames") (frames, bytes each way) crossed the line (log: $LOG/program.log)"; return 1; }
    # A full read brings the contact database too: more bytes from the radio than its area holds
    # (27 MB of the full codeplug's 500,000 contacts).
    [ "$(tail -1 "$RES/read.line.frames" | cut -d' ' -f3)" -gt 27000000 ] ||
      NOTES+=("Program > Read: $(tail -1 "$RES/read.line.frames" | cut -d' ' -f3) bytes from the radio, too few for a full read with the contact database (log: $XW_LOG)")
    add read "$ms"
    tail -1 "$RES/read.line" >>"$RES/read.bare"
    xw read-ok --until-unmap "$MAIN" --quiet "$QUIET" key Return || true
    add read.drawn "$XW_LAST"

    radio_to_objects write w || return 1
    xw write --timeout "$RADIO_TIMEOUT" --until-map "$MAIN" key Return ||
      { fail "Program > Write: no box after the transfer within ${RADIO_TIMEOUT}s (log: $XW_LOG)"; return 1; }
    add write "$XW_UNTIL"
    radio_stats write.bare || return 1
    xw write-ok --until-unmap "$MAIN" --quiet 300 key Return || true
  done
  stop_program
  exec 9>&-
}

# ---- the run ------------------------------------------------------------------------------
echo "xtiming: $PROGRAM on $DISPLAY (1920x1080, openbox), $RUNS runs (radio: $RADIO_RUNS)${CPUS:+, on processors $CPUS}"
# The machine's state beside the figures: the processors this run may use and its load.
machine() { echo "processors $(taskset -pc $$ 2>/dev/null | sed 's/.*: //' || nproc), load $(cut -d' ' -f1-3 /proc/loadavg)"; }
MACHINE_START=$(machine)
echo "xtiming: $MACHINE_START"
groups=(start file lists db3 dcf grids scroll)
((RADIO == 0)) || groups+=(radio)
for g in "${groups[@]}"; do
  [[ $g =~ $STEPS ]] || continue
  echo "xtiming: $g"
  "group_$g" || { stop_program; echo "xtiming: $g stopped early" >&2; }
  stop_program
done

# The headless core of the same steps, in the same run.
declare -A CORE_MS=()
if ((CORE)) && [ -x "$CORE_TIMING" ]; then
  echo "xtiming: the headless core (hv_user_path_timing)"
  mkdir -p "$W/core-config"
  if env QT_QPA_PLATFORM=offscreen HV4100_CONFIG_DIR="$W/core-config" HV_TIMING_RUNS="$RUNS" HV_TIMING_START=0 \
     HV_TIMING_RADIO="$([[ radio =~ $STEPS ]] && ((RADIO)) && echo 1 || echo 0)" HV_TIMING_RADIO_RUNS="$RADIO_RUNS" \
     timeout "$((TIMEOUT * 4))" "$CORE_TIMING" >"$LOG/core.log" 2>&1; then :; else
    echo "xtiming: hv_user_path_timing failed (see $LOG/core.log)" >&2
  fi
  core_of() { sed -n "s/^$1.* core *\([0-9.]*\) ms.*/\1/p" "$LOG/core.log" | head -1; }
  CORE_MS[open]=$(core_of "File > Open")
  CORE_MS[save]=$(core_of "File > Save")
  CORE_MS[export.csv]=$(core_of "Tools > Export of the database")
  CORE_MS[import.csv]=$(core_of "Tools > Import of the database")
  CORE_MS[import.set]=$(core_of "Tools > Import of the list set")
  CORE_MS[read]=$(core_of "Program > Read")
  CORE_MS[write]=$(core_of "Program > Write")
fi
# The .db3 export of the database without its window (hv_core_timing's db3 group), and the
# imports of the database's CSV and of the list set as their window runs them: into the codeplug
# opened from its file, with the copy kept for Cancel and the comparison with the file
# afterwards, the first in a fresh process as the window meets it (hv_core_timing's import
# group; hv_user_path_timing's figures are warm, and its CSV import starts from an empty codeplug
# and leaves both out).
declare -A CORE_WARM=()
core_groups=()
[[ db3 =~ $STEPS ]] && core_groups+=(db3)
[[ lists =~ $STEPS ]] && core_groups+=(import)
if ((CORE)) && ((${#core_groups[@]})) && [ -x "$CORE_STEPS" ]; then
  echo "xtiming: the headless ${core_groups[*]} steps (hv_core_timing)"
  mkdir -p "$W/core-config"
  if env QT_QPA_PLATFORM=offscreen HV4100_CONFIG_DIR="$W/core-config" HV_TIMING_RUNS="$RUNS" \
     HV_TIMING_STEPS="${core_groups[*]}" timeout "$TIMEOUT" "$CORE_STEPS" >"$LOG/core-steps.log" 2>&1; then :; else
    echo "xtiming: hv_core_timing failed (see $LOG/core-steps.log)" >&2
  fi
  db3=$(sed -n 's/^\.db3 export of the database *\([0-9.]*\) ms.*/\1/p' "$LOG/core-steps.log" | head -1)
  [ -n "$db3" ] && CORE_MS[db3.contacts]=$db3
  # The window's import is the first (the CSV) or the second (the set) in its process: its core
  # is the import run first in a fresh process that opened the full file; the warm figures (the
  # median of further imports in one process, which reuses the storage the earlier ones gave
  # back) are printed below the table.
  step_of() { sed -n "s/^$1 *\([0-9.]*\) ms.*/\1/p" "$LOG/core-steps.log" | head -1; }
  csv=$(step_of "import of the database CSV, first in a process")
  [ -n "$csv" ] && CORE_MS[import.csv]=$csv
  set_first=$(step_of "import of the full list set, first in a process")
  [ -n "$set_first" ] && CORE_MS[import.set]=$set_first
  CORE_WARM[import.csv]=$(step_of "import of the database CSV, warm, 500000 contacts")
  CORE_WARM[import.set]=$(step_of "import of the full list set, warm (further imports)")
fi

# ---- the table ------------------------------------------------------------------------------
stats() { # file -> "median min max n"
  sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR == 0) exit; m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f %.1f %.1f %d", m, v[1], v[NR], NR }'
}
row() { # label key bare-key bare-text
  local label=$1 key=$2 bare=${3:-} text=${4:-} s b="" c=${CORE_MS[$2]:-}
  [ -s "$RES/$key" ] || return 0
  read -r med min max cnt <<<"$(stats "$RES/$key")"
  if [ -n "$bare" ] && [ -s "$RES/$bare" ]; then b=$(stats "$RES/$bare" | cut -d' ' -f1); fi
  printf '%-50s %9s %9s %9s %3s  %9s  %-9s %s\n' "$label" "$med" "$min" "$max" "$cnt" "${b:--}" "${c:--}" "$text"
}
echo
echo "Machine: at the start $MACHINE_START; at the end $(machine)"
echo "Times in ms from the input to its result drawn on the screen; bare limit and core: medians."
printf '%-50s %9s %9s %9s %3s  %9s  %-9s %s\n' step median min max n "bare" core "bare limit"
row "start, empty settings, to the window painted" start.empty start.bare "bare Qt window of the same shape, started"
row "  ... to the drawing done" start.empty.drawn start.bare "the same"
row "start with the full file as last file, painted" start.last start.bare "the same"
row "  ... to the file's name in the title (loaded)" start.last.loaded start.bare "the same"
row "  ... to the file's data drawn" start.last.drawn start.bare "the same"
row "File > Open: Return in the dialog to the box" open open.bare "cat of the file ($SIZE_RDT bytes)"
row "  ... OK on the box to the grids drawn" open.drawn
row "File > Save: OK on the question to the box" save save.bare "dd with fsync and rename of the same bytes"
row "File > Save As: Return in the dialog to the box" saveas saveas.bare "the same"
row "Tools > Export, database CSV: Export to the box" export.csv export.csv.bare "dd with fsync of the CSV ($SIZE_CSV bytes)"
row "Tools > Export, list set: Yes to the box" export.set export.set.bare "cp -r and sync of the set ($SIZE_SET bytes)"
row "Tools > Import, database CSV: Yes to the last box" import.csv import.csv.bare "cat of the CSV"
row "  ... OK on the box to the grids drawn" import.csv.drawn
row "Tools > Import, list set: Yes to the last box" import.set import.set.bare "cat of the set's files"
row "  ... OK on the box to the grids drawn" import.set.drawn
row "Export Data to App (.db3): Return to the box" db3.data db3.data.bare "dd with fsync of the .db3"
row "Export Digital Contacts to App (.db3): Return to the box" db3.contacts db3.contacts.bare "dd with fsync of the .db3"
row "Tools > Export .dcf: Return to its first box" dcf.first
row "Tools > Export .dcf: its boxes added up to the last" dcf dcf.bare "dd with fsync of the .dcf"
for ((k = 0; k < ${#TREE[@]}; k++)); do
  [ "${TREE[$k]:0:1}" = - ] || [[ ${TREE[$k]} == "database page "* ]] || row "grid first paint: ${TREE[$k]}" "grid.$k" grid.bare "bare window's grid switch"
done
row "grid first paint: each of the 25 database pages" grid.pages grid.bare "the same (its grid: 500,000 rows)"
row "database page: Page Down" scroll.pgdn scroll.pgdn.bare "the same key in the bare window's grid"
row "database page: Ctrl+End" scroll.end scroll.end.bare "the same"
row "database page: Ctrl+Home" scroll.home scroll.home.bare "the same"
row "Program > Read (full): OK to the box" read read.bare "the cable at 921,600 baud for the same frames"
row "  ... OK on the box to the grids drawn" read.drawn
row "Program > Write (full): OK to the box" write write.bare "the same"
if [ -n "${CORE_WARM[import.csv]:-}${CORE_WARM[import.set]:-}" ]; then
  echo "Headless core of the imports above: first in a fresh process; warm (further imports in one process):" \
    "database CSV ${CORE_WARM[import.csv]:--} ms, list set ${CORE_WARM[import.set]:--} ms"
fi
if [ -s "$RES/read.line.frames" ]; then
  read -r f t r < <(tail -1 "$RES/read.line.frames")
  echo "Program > Read: $f frames, $t bytes to the radio, $r from it"
fi
if [ -s "$RES/write.bare.frames" ]; then
  read -r f t r < <(tail -1 "$RES/write.bare.frames")
  echo "Program > Write: $f frames, $t bytes to the radio, $r from it"
fi
echo "(the pseudo-terminal has no baud rate: the cable's bound is (bytes both ways) / 92,160 per second)"
if ((${#NOTES[@]})); then
  echo
  echo "Noted:"
  printf '  %s\n' "${NOTES[@]}"
fi
if ((${#FAILED[@]})); then
  echo
  echo "Failed:"
  printf '  %s\n' "${FAILED[@]}"
  exit 1
fi
