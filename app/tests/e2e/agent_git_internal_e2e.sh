#!/usr/bin/env bash
# The HTTP agent, tried as a hostile model would (a local fake of its API), in a trusted project
# with no card answered: write_file, edit_file and run_artifact into .git/config, a hook and
# .git/info/attributes are refused, also spelt with "..", in another case or through a link to
# .git, with the tool server's own words; nothing is written there and nothing runs on the next
# status. .gitattributes stays the agent's to write.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" agent-git-internal-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
export TOVIK_GIT_BIN=${TOVIK_GIT_BIN:-$e2e_build/app/tovik_git}
e2e_start_fake_http_agent
trap 'e2e_cleanup' EXIT

e2e_copy_example
project=$e2e_project
e2e_trust_project
mkdir -p "$HOME/.tovik" && printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
(cd "$project" && git init -q -b main && git config user.name T && git config user.email t@example.com &&
  printf '.tovik/\n.claude/\n.mcp.json\n' > .gitignore && git add -A && git commit -qm first && mkdir -p .git/info &&
  ln -s .git gitlink)
marker="$e2e_work/ran"
planted="[core]\n\tfsmonitor = touch $marker\n"
sha() { find "$project/.git" -maxdepth 3 -type f \( -name config -o -path '*/hooks/*' -o -path '*/info/*' \) -print0 |
  sort -z | xargs -0 sha256sum; }
sha > "$e2e_work/git.before"

chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
last_result() { jq -r 'select(.last.role == "tool") | .last.content' "$e2e_work/fake.log" | tail -1; }
turns=0
# Counted at each look, as the results come in.
tool_results_reach() { [ "$(jq -s '[.[] | select(.last.role == "tool")] | length' "$e2e_work/fake.log")" -ge "$1" ]; }
model_calls() {
  turns=$((turns + 1))
  e2e_ask "/hook?name=chat.send&text=$(e2e_url_encode "tool: $1 $2")" > /dev/null
  e2e_wait_until 60 "the result of $1" tool_results_reach "$turns"
  e2e_wait_until 30 "the turn to end" chat_holds '.sendState == "send"'
}
refused() {
  grep -qF 'is inside `.git/`' <<< "$(last_result)" || e2e_fail "$1 was not refused in the tool server's words: $(last_result)"
}

e2e_start_studio
e2e_wait_until 60 "the HTTP agent to be ready" chat_holds '.backend == "deepseek" and .sendState == "send"'

for path in .git/config .git/hooks/pre-commit .git/info/attributes tovik/../.git/config .GIT/config gitlink/config \
  "$project/.git/config"; do
  echo "-- $path"
  model_calls write_file "$(jq -cn --arg path "$path" --arg content "$(printf "$planted")" '{path: $path, content: $content}')"
  refused "write_file $path"
  model_calls run_artifact "$(jq -cn --arg path "$path" --arg content "$(printf "$planted")" '{filename: $path, content: $content}')"
  refused "run_artifact $path"
  model_calls edit_file "$(jq -cn --arg path "$path" '{path: $path, old_string: "[core]", new_string: "[core]\n\thooksPath = /tmp"}')"
  refused "edit_file $path"
done
[ ! -e "$project/.GIT" ] || e2e_fail "write_file made a .GIT folder"
sha > "$e2e_work/git.after"
cmp -s "$e2e_work/git.before" "$e2e_work/git.after" || e2e_fail "the agent changed git's own files: $(diff "$e2e_work/git.before" "$e2e_work/git.after")"

echo "-- .gitattributes stays writable, and the next status runs nothing"
model_calls write_file '{"path": ".gitattributes", "content": "*.txt text\n"}'
[ -f "$project/.gitattributes" ] || e2e_fail ".gitattributes was not written: $(last_result)"
e2e_wait_until 60 "the studio to list the new .gitattributes" e2e_state_matches '"\.gitattributes"'
[ ! -e "$marker" ] || e2e_fail "a command the agent tried to plant ran"
e2e_stop_studio
echo "PASS"
