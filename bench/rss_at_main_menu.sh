#!/bin/sh
# Prints the tutor's resident memory at the Main Menu: VmRSS (from
# /proc/PID/status) and Pss (from /proc/PID/smaps_rollup), in kB, for RUNS
# starts in an 80x25 tmux pane of a server of its own. A measurement for the
# README, not a test.
#
#   bench/rss_at_main_menu.sh course  BUILD [RUNS]   start in a copy of BUILD/course
#   bench/rss_at_main_menu.sh learner PREFIX [RUNS]  the tutor installed in PREFIX
#       (cmake --install build --prefix PREFIX), its learner folder in a
#       temporary HOME, set up by a first start that is not measured
# With MAPS=1 it also prints each mapping's Rss of the last run.
set -eu
mode=$1
where=$(cd "$2" && pwd)
runs=${3:-5}
socket=vx-rss-$$
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# Waits until the pane shows the Main Menu's help line, pressing Enter for a
# notice and Escape to leave the opening screens.
wait_for_menu() {
  for _ in $(seq 1 100); do
    pane=$(tmux -L "$socket" capture-pane -p -t rss)
    if echo "$pane" | grep -q 'Esc - Prior Menu'; then return 0; fi
    if echo "$pane" | grep -q 'Esc - Main Menu'; then tmux -L "$socket" send-keys -t rss Escape; fi
    if echo "$pane" | grep -q 'Press Enter to start'; then tmux -L "$socket" send-keys -t rss Enter; fi
    sleep 0.1
  done
  echo "the Main Menu did not appear" >&2
  tmux -L "$socket" capture-pane -p -t rss >&2
  exit 1
}

start_once() {
  if [ "$mode" = course ]; then
    rm -rf "$work/run" && mkdir -p "$work/run"
    cp "$where"/course/VXTUTOR.TXT "$where"/course/VXTUTOR.NDX "$work/run/"
    cmd="cd '$work/run' && exec env PATH=/nonexistent '$where/vxtutor'"
  else
    mkdir -p "$work/home/state"
    cmd="cd '$work/home' && exec env HOME='$work/home' XDG_STATE_HOME='$work/home/state' PATH=/nonexistent '$where/bin/vxtutor'"
  fi
  tmux -L "$socket" -f /dev/null new-session -d -s rss -x 80 -y 25 "$cmd"
  wait_for_menu
  sleep 0.3
  [ "$1" = 0 ] && { tmux -L "$socket" kill-server; return; }
  pid=$(tmux -L "$socket" list-panes -t rss -F '#{pane_pid}')
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
  echo "run $1: VmRSS $rss kB  Pss $pss kB"
  if [ "${MAPS:-0}" = 1 ] && [ "$1" = "$runs" ]; then
    awk '/^[0-9a-f]+-[0-9a-f]+ / {name = ($6 == "" ? "[anon]" : $6)} /^Rss:/ {rss[name] += $2}
         END {for (n in rss) if (rss[n] > 0) printf "%8d kB  %s\n", rss[n], n}' "/proc/$pid/smaps" | sort -rn
  fi
  tmux -L "$socket" kill-server
}

[ "$mode" = course ] || start_once 0
for i in $(seq 1 "$runs"); do start_once "$i"; done
