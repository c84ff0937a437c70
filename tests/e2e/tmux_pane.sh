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
