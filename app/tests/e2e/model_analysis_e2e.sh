#!/usr/bin/env bash
# The model-assisted review of the open document in the real studio, under its own Xvfb, with the
# chat's back end set to the HTTP agent at our DeepSeek fake on loopback. The review sends the
# document, so it is off until the settings turn it on, and their text says what it sends: while
# it is off an edit sends nothing. Once on, opening the document and moving the caret send
# nothing either; two seconds after the user types, the back end is asked about the document once,
# and the finding the scripted model gives for the "Review me" line joins the document's analysis;
# the problems list keeps the analyzer's own.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" model-analysis-e2e
e2e_start_xvfb 1280x800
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

e2e_copy_example '{"openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
# The review requests the fake was sent: their last message is the document.
touch "$e2e_work/fake.log"
reviews() { grep -c '"content":"File [^"]*main\.tovik' "$e2e_work/fake.log" || true; }
reviews_are() { [ "$(reviews)" -eq "$1" ]; }
agent_ready() { state_holds '.agent.backends[] | select(.id == "deepseek") | .modelStatus == "ready"'; }
detail="When on, two seconds after you change a Tovik document the studio sends the whole document to the chosen agent back end's model and shows its findings in the editor. Nothing is sent while it is off or no back end is chosen."

# The review is off as the studio starts: an edit sends nothing; then the settings turn it on.
e2e_start_studio
e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open in its tab"
e2e_wait_until 30 "the HTTP agent to be ready" agent_ready
e2e_quick_open_line 1
e2e_type "// Review me"
e2e_key enter
e2e_wait_file 20 "$e2e_project/tovik/main.tovik" '^// Review me' "the typed line to be saved"
e2e_ask "/go?route=/settings" > /dev/null
e2e_wait_until 20 "the settings' model review" e2e_has_keyed modelReviewOn
e2e_found "text=$detail" > /dev/null || e2e_fail "the settings do not say that the review sends the document"
e2e_click_keyed modelReviewOn
e2e_wait_until 20 "the review to show as on" e2e_has_keyed modelReviewStateOn
grep -qx on "$HOME/.tovik/model_review" || e2e_fail "the review's setting was not stored"
e2e_stop_studio INT
reviews_are 0 || e2e_fail "$(reviews) reviews went while the review was off"

# On: opening the document and moving the caret send nothing; an edit sends it once.
e2e_start_studio
e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open again"
e2e_wait_until 30 "the HTTP agent to be ready again" agent_ready
e2e_quick_open_line 3
e2e_type " "
e2e_wait_until 30 "the model's finding for the typed line" \
  state_holds '.modelFindings | any(.line == 1 and .message == "The fake model doubts this title.")'
state_holds '.problems | all(.message != "The fake model doubts this title.")' ||
  e2e_fail "the model's finding went into the problems hub"
reviews_are 1 || e2e_fail "opening the document or moving the caret sent reviews: $(reviews) in all"
# A caret move after the answer sends nothing; the next edit's review comes alone.
e2e_quick_open_line 2
e2e_type " "
two_reviews() { [ "$(reviews)" -ge 2 ]; }
e2e_wait_until 30 "the second edit's review" two_reviews
reviews_are 2 || e2e_fail "the caret move sent a review: $(reviews) in all"
e2e_stop_studio INT
echo "the review went only for the person's edits, once it was turned on in the settings."
