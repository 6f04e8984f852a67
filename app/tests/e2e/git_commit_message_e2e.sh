#!/usr/bin/env bash
# Proposed commit messages in the real studio: under its own Xvfb, with the chat's back end set to
# the HTTP agent at our DeepSeek fake and our engine as TOVIK_GIT_BIN. In the git window, "Propose
# message" asks the back end, with the typed text as the author's note, and puts the model's
# message into the field; Commit makes `git log -1` show it. With the fake gone the window
# proposes the plain message and says why.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-message-e2e
e2e_start_xvfb 1280x800
# The native window, which the shipped git window document falls back to.
e2e_native_git_window
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; fake_pid=; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token
export DEEPSEEK_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/fake.out")"
export CLAUDE_BIN="$e2e_work/no-such-agent"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0

e2e_copy_example
project=$e2e_project
(cd "$project" && git init -q -b main && git config user.name "Studio Tester" &&
  git config user.email tester@example.com && printf '.tovik/\n' > .gitignore &&
  git add -A && git commit -qm "Initial project")

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 30 "$2" state_holds "$1"; }
tap() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "main"' "the git session to open the project's repository"
printf '\n// a line for the proposed message\n' >> "$project/tovik/main.tovik"
tap "key=topbar-git"
wait_state '.git.window == true' "the Git button to open the git window"
wait_state '.git.changes | index("tovik/main.tovik") != null' "the edited screen in the change list"

tap "key=git-message"
sleep 0.3
e2e_type "the welcome line"
wait_state '.git.message == "the welcome line"' "the typed note to reach the session"
tap "key=git-generate"
wait_state '.git.message | startswith("Rework ")' "the model's message in the field"
wait_state '.git.messageNote == "" and .git.generating == false' "the message to count as the model's"
grep -q 'Author.s own note about this change' "$e2e_work/fake.log" || e2e_fail "the fake heard no commit-message request with the typed note"
# The draft file is written off the interface thread, a moment after the message changed.
draft_saved() { [ "$(cat "$project/.tovik/git-message.txt" 2>/dev/null)" = "$(e2e_state | jq -r .git.message)" ]; }
e2e_wait_until 15 "the proposed message saved as the draft" draft_saved
e2e_screenshot "$e2e_work/git-message.png"

proposed=$(e2e_state | jq -r .git.message)
tap "key=git-commit"
e2e_wait_until 30 "the proposed message to be committed" \
  sh -c '[ "$(git -C "$1" log -1 --format=%B)" = "$2" ]' _ "$project" "$proposed"
wait_state '.git.changes == []' "the window to show no changes"

# Without the model the window proposes the plain message and names the reason.
stop_fake
printf '\n// one more line\n' >> "$project/tovik/main.tovik"
wait_state '.git.changes | index("tovik/main.tovik") != null' "the next edit in the change list"
tap "key=git-generate"
# A refused connection, or the retries running past the 45 s wait.
e2e_wait_until 70 "the reason the plain message was used" state_holds '.git.messageNote | startswith("deepseek")'

wait_state '.git.message | length > 0' "the plain message in the field"
e2e_wait_until 15 "the reason on screen" e2e_found "key=git-message-note"
e2e_stop_studio INT
echo "the git window proposed the model's message with the typed note, committed it, and fell back to the plain message with its reason."
