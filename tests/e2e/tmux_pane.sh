# Helpers for end-to-end tests that drive KESTRO in a tmux pane. Source it
# after setting `socket` (a private tmux server) and `pane` (the session).

tmx() { tmux -u -L "$socket" "$@"; }

screen() { tmx capture-pane -t "$pane" -p; }

# waitfor TEXT: polls the pane (at most 20 s) until TEXT shows.
waitfor() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "--- pane while waiting for: $1"
  screen
  return 1
}

# shell_run COMMAND: runs COMMAND at the pane's shell prompt and waits (at
# most 20 s, as waitfor does) until it has ended. The mark it waits for is
# worked out by the shell, so the typed command line cannot match it.
shell_runs=0
shell_run() {
  shell_runs=$((shell_runs + 1))
  tmx send-keys -t "$pane" "$1; echo ran-$shell_runs-\$((6*7))" Enter
  waitfor "ran-$shell_runs-42"
}
