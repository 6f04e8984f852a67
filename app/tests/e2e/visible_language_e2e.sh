#!/usr/bin/env bash
# Every text the real studio shows is in the language the person chose: under Xvfb, on an
# English and on a Russian system, the studio (the code pane, the chat on a coding agent with an
# answer, its selection menu and its model and permission menus, the skills and export dialogs,
# quick open, the preview with the right panel's tabs, the git window's document without and with
# a repository and a refused connection test), the windows of one project (the code's hover card
# over Container, kept inside the code pane, the version history, the git window over a stopped
# merge with its conflicts and the question before abandoning it and a proposed message without an
# agent, the device menu with its dividers and headers, the screenshot's save chooser, and the
# preview of a missing entry document), the chat on the HTTP agent (its back-end menu, the
# folder's trust question, a question card before and after its answer, the shell command's card,
# the picture request's dialog, a consent card), the native git window without and with a
# repository, the git window over a stopped pull, the product screens (home, projects with the
# open-folder chooser, templates, publications, settings, help and an article, the command
# palette, the brand kits with the add dialog and the kit editor with the logo chooser) and the
# builds window signed in. Each screen's texts come from the "ui.texts" hook, a chooser's title
# and types from what a stand-in desktop portal was asked. In the English studio no text holds a
# Cyrillic letter beyond the one kept word below; in the Russian one no text holds a Latin word
# beyond the names, codes and product words listed below and the project's, the person's and the
# agent's own words; in both a count reads in its plural ("1 projects" does not).
# With E2E_SHOTS set to a folder, pictures of the screens go there.
#   visible_language_e2e.sh BUILD_DIR [en|ru]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" visible-language-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent" fake_pid= remote_pid= portal_pid=
trap 'e2e_stop_pid "$fake_pid"; e2e_stop_pid "$remote_pid"; e2e_stop_pid "$portal_pid"; e2e_cleanup' EXIT
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
unset LANGUAGE LC_ALL LC_MESSAGES TOVIK_MCP_TOKEN
export TOVIK_MCP_PORT=0 TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no git engine at $TOVIK_GIT_BIN"
seen="$e2e_work/seen.tsv"
: > "$seen"

# Words that read the same in both languages: names of products, providers and formats, and
# the codes a person types.
# "Brand Kit" is the product's own name for a kit; "Cl" and "DS" are Claude's and DeepSeek's
# initials; A, M, D and R are
# git's letters for a change; "seed" is the first interface revision's name; the native git window's
# state line names the session's state by its code word (noRepo, ready, …); OpenAI is a picture
# vendor's name and apk the Android package's format.
kept_words="TOVIK Tovik AI Git git GitHub Claude claude Cl Code DeepSeek deepseek Flash Pro Sonnet Opus
Haiku DS Figma Vercel Netlify Unsplash Notion Webflow React Tailwind Instagram Google Play Chromium
OpenSSH ssh https http PNG JPG JPEG PDF SVG CSS HTML JSON ZIP API URL MCP SDK UI iOS Android Windows
macOS Linux TV MB KB px Markdown Brand Kit Kits A M D R seed noRepo ready busy conflicts noGit unavailable
OpenAI apk
iPhone SE Pro Max Phone iPad Laptop Desktop HD Full K en de EN DE"
# Whole texts the studio shows the same in both languages: the plug-ins' names and descriptions,
# the export pane "Deploy", the chat's empty text, its model and mode pickers, its "Thinking" and
# the agent's status line while a tool runs.
kept_names="Figma Sync|Webflow Export|Stock photos in one click|Push frames to Figma|Push React/Tailwind to Webflow|\
Import content from Notion|Deploy|Ask the agent to analyze or modify your TOVIK code|(Default|auto|plan)( ▾)?|\
[▸▾] Thinking( · .*)?|Running [a-z_]+"
# The one Cyrillic word the English studio shows: the device menu's desktop group, whose stored
# name is shown as it is in every language.
kept_cyrillic="Десктоп"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
settled() { e2e_hook studio.frames | jq -e '.scheduled == false and .tickers == 0' > /dev/null; }
# read_screen WHERE: the texts on screen now, noted with where they were seen.
read_screen() {
  e2e_poll 10 settled || true
  sleep 0.3
  e2e_hook ui.texts | jq -r --arg where "$lang/$1" '.texts[] | [$where, (.text | gsub("[\t\n]"; " "))] | @tsv' >> "$seen"
  [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$lang-$1.png"; }
}
# shows_matching REGEX: a text on screen matches it; shows_none REGEX: none does.
shows_matching() { e2e_hook ui.texts | jq -e --arg re "$1" 'any(.texts[]; .text | test($re))' > /dev/null; }
shows_none() { ! shows_matching "$1"; }
press_keyed() { e2e_click_keyed "$1"; }
gone() { ! e2e_has_keyed "$1"; }
tap_text() {
  e2e_wait_until 15 "\"$1\" on screen" e2e_found "text=$1"
  local at
  at=$(e2e_found "text=$1")
  e2e_click ${at% *} ${at#* }
}
start_product() {
  e2e_start_product
  wait_holds 30 '.route == "/home"' "the window to open on /home"
}
sidebar_to() {
  press_keyed "$1"
  wait_holds 15 ".route == \"$2\"" "the sidebar's $1 to show $2"
  read_screen "${2#/}"
}

# chooser_asked WHERE KEY: the desktop's file chooser, a stand-in portal that declines, asked by a
# click on the keyed control; the title and the type groups the studio asked it to show are
# noted as texts seen there.
portal_owned() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.freedesktop.portal.Desktop | grep -q true
}
chooser_asked() {
  local log="$e2e_work/portal-$1.log"
  "$e2e_build/editor/fake_file_chooser_portal" cancel "$log" > /dev/null 2>&1 &
  portal_pid=$!
  e2e_wait_until 10 "the stand-in portal to own its name" portal_owned
  press_keyed "$2"
  e2e_wait_until 20 "the $1 chooser to be asked" test -s "$log"
  e2e_wait_until 10 "the stand-in portal to answer" sh -c "! kill -0 $portal_pid 2> /dev/null"
  portal_pid=
  python3 - "$log" "$lang/chooser-$1" >> "$seen" <<'CHOSEN'
import re, sys
asked = open(sys.argv[1], encoding="utf-8").read().strip()
title = re.search(r" title=(.*?) name=", asked).group(1)
groups = [part.split(":")[0] for part in asked.split(" filters=")[1:]]
for text in [title] + groups:
    print(f"{sys.argv[2]}\t{text}")
CHOSEN
}

product_screens() {
  start_product
  read_screen home
  sidebar_to navProjects /projects
  chooser_asked open-folder projectsOpen
  sidebar_to navTemplates /templates
  e2e_wait_until 15 "the templates' cards" e2e_has_keyed templatesGrid
  read_screen templates
  sidebar_to navPublications /publications
  sidebar_to navSettings /settings
  sidebar_to navHelp /help
  press_keyed help-article-2
  e2e_wait_until 10 "the article's text" e2e_has_keyed helpArticleBack
  read_screen help-article
  e2e_press ctrl+k
  wait_holds 15 '.palette' "Control+K to open the palette"
  read_screen command-palette
  e2e_press Escape
  wait_holds 10 '.palette | not' "Escape to close the palette"
  sidebar_to navBrandKits /brand-kits
  press_keyed brandKitsAdd
  e2e_wait_until 10 "the add dialog's field" e2e_has_keyed brandKitsNewName
  read_screen add-kit-dialog
  e2e_click_keyed brandKitsNewName
  e2e_wait_until 10 "the kit's name field to take text" e2e_ask "/type?text=Signal"  # a name: it stays
  e2e_click_keyed brandKitsAddConfirm
  wait_holds 20 '.route | startswith("/brand-kit/")' "the new kit to open in the kit editor"
  e2e_wait_until 15 "the kit editor's name field" e2e_has_keyed brandKitName
  read_screen kit-editor
  e2e_scroll_to brandKitLogoUpload
  chooser_asked logo brandKitLogoUpload
  e2e_stop_studio INT
}

chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
# say TEXT: the text sent from the chat's composer.
say() {
  e2e_click_keyed chat.composer
  e2e_wait_until 10 "the composer to take text" e2e_ask "/type?text=$(e2e_url_encode "$1")"
  xdotool key Return
}
# A menu of the composer: opened by its key, read, closed by the same key.
composer_menu() {
  e2e_wait_until 15 "the composer's $1" e2e_has_keyed "$1"
  press_keyed "$1"
  e2e_wait_until 10 "the $1 menu" e2e_has_keyed "$2"
  read_screen "$1-menu"
  press_keyed "$1"
  e2e_wait_until 10 "the $1 menu to close" gone "$2"
}

# held_input NAME: a fifo that this script holds open, the input of a stand-in server, which ends
# when its input does.
held_input() {
  held_fifo="$e2e_work/$1-$lang.in"
  mkfifo "$held_fifo"
  exec {held_fd}<> "$held_fifo"
}
# connection_refused: in the open git window's connect view, a test of an address whose server
# refuses the sign-in, and the refusal read; the view is left again.
connection_refused() {
  printf '%s' '{"routes": {"/demo.git/info/refs": [{"status": 401, "headers": [["WWW-Authenticate", "Basic realm=\"demo\""]]}]}}' \
    > "$e2e_work/remote-script.json"
  held_input remote
  node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/remote-script.json" "$e2e_work/remote.log" \
    > "$e2e_work/remote.out" 2>&1 < "$held_fifo" &
  remote_pid=$!
  e2e_wait_until 10 "the refusing remote to listen" grep -q '^listening ' "$e2e_work/remote.out"
  press_keyed gitDocOpenConnect
  e2e_wait_until 15 "the connect view" e2e_has_keyed gitDocConnectUrl
  press_keyed gitDocConnectUrl
  e2e_wait_until 10 "the address field to take text" \
    e2e_ask "/type?text=$(e2e_url_encode "http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/remote.out")/demo.git")"
  press_keyed gitDocConnectToken
  e2e_wait_until 10 "the token field to take text" e2e_ask "/type?text=wrong-token"
  press_keyed gitDocConnectTest
  e2e_wait_until 30 "the connection test to fail" e2e_has_keyed gitDocTest-fail
  read_screen git-connection-refused
  press_keyed gitDocConnectLater
  e2e_wait_until 10 "the connect view to close" gone gitDocConnectUrl
  e2e_stop_pid "$remote_pid"
  remote_pid=
}

studio_screens() {
  e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
  jq '. + {configurations: [{name: "phone", target: "android", kind: "app"}]}' "$e2e_project/project.json" \
    > "$e2e_work/project.json"
  mv "$e2e_work/project.json" "$e2e_project/project.json"
  local answer="Done: the title is bigger." asked="Make the title bigger"
  [ "$lang" = ru ] && answer="Готово: заголовок крупнее." asked="Сделай заголовок крупнее"
  jq -n --arg answer "$answer" '{turns: [{steps: [{answer: $answer}]}]}' > "$e2e_work/scenario.json"
  mkdir -p "$HOME/.tovik"
  printf 'claude\n' > "$HOME/.tovik/agent_backend"
  export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" FAKE_CLAUDE_DUMP="$e2e_work/fake-dump.jsonl"
  export FAKE_CLAUDE_SCENARIO="$e2e_work/scenario.json"
  e2e_trust_project
  CLAUDE_BIN="$fake" e2e_start_studio
  e2e_wait_until 30 "the code editor" state_holds '.code.width > 0'
  e2e_wait_until 15 "the chat's composer" e2e_has_keyed chat.composer
  read_screen studio-empty-chat
  e2e_wait_until 30 "the chat on the ready coding agent" chat_holds '.backend == "claude" and .modelStatus == "ready"'
  composer_menu chat.model chat.model.option.default
  composer_menu chat.permission chat.permission.option.plan
  say "$asked"
  e2e_wait_until 40 "the answer" chat_holds 'any(.rows[].blocks[]?; .kind == "text")'
  e2e_wait_until 20 "the turn to end" chat_holds '.phase == null and .sendState == "send"'
  read_screen chat-answer
  local block at
  block=$(e2e_state | jq -er '.chat.rows | map(select(.role == "agent")) | last | .blocks | map(select(.kind == "text")) | first | .id')
  e2e_wait_until 20 "the answer's text on screen" e2e_has_keyed "chat.doc.block.$block"
  at=$(e2e_keyed "chat.doc.block.$block")
  xdotool mousemove --window "$e2e_window" ${at% *} ${at#* } click 3
  menu_shown() { e2e_ask "/hook?name=ui.texts" | jq -e '.texts | length > 0' > /dev/null && e2e_poll 1 settled; }
  e2e_wait_until 10 "the selection menu" menu_shown
  read_screen chat-selection-menu
  e2e_press Escape
  press_keyed topbar-skills
  e2e_wait_until 10 "the skills dialog" shows_matching Unsplash
  read_screen skills-dialog
  e2e_press Escape
  e2e_wait_until 10 "the skills dialog to close" shows_none Unsplash
  press_keyed topbar-export
  e2e_wait_until 10 "the export dialog" shows_matching ZIP
  read_screen export-dialog
  e2e_press Escape
  e2e_wait_until 10 "the export dialog to close" shows_none ZIP
  e2e_key p control
  e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
  read_screen quick-open
  e2e_key escape
  e2e_wait_state 10 '"quickOpen":false' "Escape to close quick open"
  press_keyed topbar-git
  wait_holds 30 '.git.window == true' "the Git button to open the git window"
  e2e_wait_until 30 "the markup git window without a repository" e2e_has_keyed gitDocInit
  read_screen git-window-no-repository
  connection_refused
  press_keyed gitDocInit
  e2e_wait_until 30 "the repository to be made" test -d "$e2e_project/.git"
  e2e_wait_until 30 "the markup git window on the repository" e2e_has_keyed gitDocBranch
  read_screen git-window
  press_keyed gitDocClose
  wait_holds 15 '.git.window == false' "the git window to close"
  e2e_key e control
  e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
  e2e_wait_preview 60 'any(.nodes[]?; (.text // "") != "")' "the preview to show the page"
  read_screen studio-preview
  local tab word
  for tab in Layers Properties "Design system"; do
    word=$tab
    [ "$lang" = ru ] && case $tab in Layers) word="Слои" ;; Properties) word="Свойства" ;; *) word="Дизайн-система" ;; esac
    tap_text "$word"
    sleep 0.5
    read_screen "right-panel-$(tr ' ' - <<< "${tab,,}")"
  done
  e2e_stop_studio INT
}

# The chat's back-end menu, the folder's trust question and the cards an agent waits on, through
# the HTTP agent on a fake model: a question card, answered, the shell command's card, the
# picture request's dialog and a consent card. The shell command comes first: the note of a refused clone has the fake model
# ask to clone again, and a card waiting for its answer keeps any other from being asked.
chat_cards() {
  node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
  fake_pid=$!
  e2e_wait_until 20 "the fake model to listen" grep -q '^listening ' "$e2e_work/fake.out"
  e2e_copy_example
  printf '{"projects": {}}\n' > "$HOME/.claude.json"
  printf 'claude\n' > "$HOME/.tovik/agent_backend"
  DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/fake.out")" \
    CLAUDE_BIN="$e2e_work/no-such-agent" e2e_start_studio
  e2e_wait_until 30 "the chat on the missing coding agent" chat_holds '.modelStatus == "error"'
  read_screen cards-agent-missing
  press_keyed chat.backend
  e2e_wait_until 10 "the back-end menu" e2e_has_keyed chat.backend.option.deepseek
  read_screen cards-backend-menu
  press_keyed chat.backend.option.deepseek
  e2e_wait_until 20 "the HTTP agent ready" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'
  say "ask"
  e2e_wait_until 20 "the folder's trust question" e2e_has_keyed workspaceTrust.allow
  read_screen cards-trust-question
  press_keyed workspaceTrust.allow
  e2e_wait_until 30 "the question card" chat_holds 'any(.rows[]; .clarify.total == 1)'
  e2e_wait_until 10 "the card's option" e2e_has_keyed chat.clarify.0.option.1
  read_screen cards-question
  press_keyed chat.clarify.0.option.1
  e2e_wait_until 30 "the card answered" chat_holds 'any(.rows[]; .clarify.total == 1 and .clarify.answered != "")'
  e2e_wait_until 20 "the turn to end" chat_holds '.phase == null and .sendState == "send"'
  read_screen cards-answered
  say "shell: ls"
  e2e_wait_until 30 "the shell command's card" e2e_has_keyed chat.consent.always
  read_screen cards-shell-command
  press_keyed chat.consent.decline
  e2e_wait_until 30 "the turn to end after the command's refusal" chat_holds '.phase == null and .sendState == "send"'
  local fox="A red fox in the snow"; [ "$lang" = ru ] && fox="Рыжая лиса в снегу"
  say "tool: tovik_generate_image {\"prompt\": \"$fox\"}"
  e2e_wait_until 30 "the picture dialog" e2e_has_keyed imagegen.cancel
  read_screen cards-picture-dialog
  press_keyed imagegen.cancel
  e2e_wait_until 15 "the picture dialog to close" gone imagegen.cancel
  e2e_wait_until 30 "the turn to end after the picture's refusal" chat_holds '.phase == null and .sendState == "send"'
  say "clone"
  e2e_wait_until 30 "the consent card" chat_holds 'any(.rows[]; .consent.act == "clone" and .consent.decision == "")'
  e2e_wait_until 10 "the consent card's buttons" e2e_has_keyed chat.consent.decline
  read_screen cards-consent
  press_keyed chat.consent.decline
  e2e_wait_until 30 "the turn to end after the refusal" chat_holds '.phase == null and .sendState == "send"'
  e2e_stop_studio INT
  e2e_stop_pid "$fake_pid"
  fake_pid=
}

native_git_window() {
  e2e_native_git_window
  e2e_copy_example
  CLAUDE_BIN="$e2e_work/no-such-agent" e2e_start_studio
  press_keyed topbar-git
  e2e_wait_until 30 "the native git window without a repository" e2e_has_keyed git-init
  read_screen native-git-no-repository
  press_keyed git-init
  e2e_wait_until 30 "the native git window on the repository" e2e_has_keyed git-policy
  read_screen native-git-window
  e2e_stop_studio INT
  unset TOVIK_SHELL_DIR
}

# point_at_code LINE COLUMN: the mouse over that place of the code editor's text (both from 0).
point_at_code() {
  local at
  at=$(e2e_state | jq -r --argjson line "$1" --argjson column "$2" \
    '.code | "\(.x + .textLeft + (.columnWidth * ($column + 0.5)) | round) \(.y + .lineHeight * ($line + 0.5) | round)"')
  xdotool mousemove --window "$e2e_window" ${at% *} ${at#* }
}
# hover_over_container: the code's hover card over the first "Container" of main.tovik, found by
# moving down the editor's first lines (the tab strip may stand above them) until it shows.
hover_over_container() {
  local line
  for line in 0 1 2 3 4 5 6 7 8 9; do
    point_at_code "$line" 3
    e2e_poll 3 shows_matching '^Container$' && hover_line=$line && return 0
  done
  e2e_fail "no hover card over Container"
}

# card_inside_code_pane: every text the hover card added lies whole inside the code pane, its
# right edge short of the pane's, so none is cut at the edge.
card_inside_code_pane() {
  local pane outside
  pane=$(e2e_state | jq -c '.code | {left: .x, right: (.x + .width)}')
  outside=$(e2e_hook ui.texts | jq -r --argjson pane "$pane" --slurpfile before "$e2e_work/before-hover.json" \
    '.texts[] | select(.text as $t | $before[0] | index($t) | not)
     | select(.x < $pane.left - 1 or .x + .w > $pane.right + 1) | "\(.text) (\(.x)..\(.x + .w))"')
  [ -z "$outside" ] || e2e_fail "the hover card crosses the code pane ($pane): $outside"
}

# The windows, menus, cards and empty states of one project: the code's hover card over
# Container, the version history, the git window over a merge stopped on a conflict (its
# conflicts and the question before abandoning it) and a proposed message without an agent, the
# preview's language switch, the device menu with its groups and sizes and the screenshot's save
# chooser; then the preview of a project whose entry document is missing.
studio_windows() {
  e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
  (cd "$e2e_project" && git init -q -b main && git config user.name "Studio Tester" &&
    git config user.email tester@example.com && printf '.tovik/\n' > .gitignore &&
    git add -A && git commit -qm "Initial project" &&
    git checkout -qb side && printf '// side\n' >> tovik/main.tovik && git commit -qam "Side" &&
    git checkout -q main && printf '// main\n' >> tovik/main.tovik && git commit -qam "Main" &&
    ! git merge -q side > /dev/null 2>&1)
  CLAUDE_BIN="$e2e_work/no-such-agent" e2e_start_studio
  e2e_wait_until 30 "the code editor" state_holds '.code.width > 0 and .code.lineHeight > 0'
  e2e_hook ui.texts | jq -c '[.texts[].text]' > "$e2e_work/before-hover.json"
  hover_over_container
  read_screen hover-card
  card_inside_code_pane
  # Over a Container indented far to the right, where a card as wide as it likes would cross the
  # pane's right edge.
  # Its line is found as the first Container's was; the indentation is drawn wider than its
  # characters, so the name is looked for along the line.
  local deep column
  deep=$(grep -n 'Container key: badge' "$e2e_project/tovik/main.tovik" | head -1)
  xdotool mousemove --window "$e2e_window" 640 5
  e2e_wait_until 10 "the first hover card to close" shows_none '^Container$'
  for column in $(seq 20 2 60); do
    point_at_code "$((${deep%%:*} - $(grep -n 'Container key: page' "$e2e_project/tovik/main.tovik" | cut -d: -f1) + hover_line))" "$column"
    e2e_poll 1 shows_matching '^Container$' && break
  done
  shows_matching '^Container$' || e2e_fail "no hover card over the indented Container"
  read_screen hover-card-indented
  card_inside_code_pane
  xdotool mousemove --window "$e2e_window" 640 5
  e2e_wait_until 10 "the hover card to close" shows_none '^Container$'
  press_keyed topbar-history
  e2e_wait_until 20 "the version history window" e2e_has_keyed historyTitle
  read_screen version-history
  press_keyed historyClose
  e2e_wait_until 10 "the version history to close" gone historyTitle
  e2e_key e control
  e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
  e2e_wait_until 60 "the preview's language switch" e2e_has_keyed previewToolbarLocale
  press_keyed topbar-git
  e2e_wait_until 30 "the conflicts of the stopped merge" e2e_has_keyed gitDocConflicts
  read_screen git-conflicts
  press_keyed gitDocAbort
  e2e_wait_until 15 "the question before abandoning the merge" e2e_has_keyed gitDocConfirm
  read_screen git-abort-question
  press_keyed gitDocConfirm
  e2e_wait_until 30 "the merge abandoned" gone gitDocConflicts
  printf '// a change\n' >> "$e2e_project/tovik/main.tovik"
  e2e_wait_until 30 "the change in the window" e2e_has_keyed "gitDocFile-tovik/main.tovik"
  press_keyed gitDocGenerate
  e2e_wait_until 60 "the plain message without an agent" e2e_has_keyed gitDocMessageNote
  read_screen git-plain-message
  press_keyed gitDocClose
  wait_holds 15 '.git.window == false' "the git window to close"
  press_keyed previewToolbarDevice
  e2e_wait_until 15 "the device menu, each device with its size" shows_matching '^iPhone SE \(375×667\)$'
  read_screen device-menu
  local phones=Phones; [ "$lang" = ru ] && phones="Телефоны"
  shows_matching "^$phones\$" || e2e_fail "the device menu has no \"$phones\" header"
  # Five groups after Responsive, each under a divider; four of them under a header.
  local parts
  parts=$(e2e_hook studio.keys | jq -c '[map(select(.w > 0 and .h > 0) | .key | strings)
    | (map(select(startswith("previewDeviceDivider-"))) | length), (map(select(startswith("previewDeviceHeader-"))) | length)]')
  [ "$parts" = "[5,4]" ] || e2e_fail "the device menu has [dividers, headers] $parts, not [5,4]"
  e2e_press Escape
  e2e_wait_until 10 "the device menu to close" shows_none '^iPhone SE \(375×667\)$'
  e2e_wait_preview 60 'any(.nodes[]?; (.text // "") != "")' "the preview to show the page"
  chooser_asked save-screenshot previewAction-screenshot
  e2e_stop_studio INT
  jq '.entry = "tovik/missing.tovik"' "$e2e_project/project.json" > "$e2e_work/project.json"
  mv "$e2e_work/project.json" "$e2e_project/project.json"
  printf '{"editorMode": "design"}\n' > "$e2e_project/.tovik/state.json"
  CLAUDE_BIN="$e2e_work/no-such-agent" e2e_start_studio
  e2e_wait_state 15 '"mode":"design"' "the studio to open in designer mode"
  e2e_wait_until 60 "the missing entry document's notice" shows_matching 'missing\.tovik'
  read_screen preview-missing-entry
  e2e_stop_studio INT
}

# The git window over a pull stopped on a conflict with the remote's change: its conflicts and
# the question before abandoning it.
stopped_pull() {
  e2e_copy_example '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}'
  rm -rf "$e2e_work/origin.git" "$e2e_work/other"
  git init -q --bare -b main "$e2e_work/origin.git"
  (cd "$e2e_project" && git init -q -b main && git config user.name "Studio Tester" &&
    git config user.email tester@example.com && printf '.tovik/\n.claude/\n.mcp.json\n' > .gitignore &&
    git add -A && git commit -qm "Initial project" && git remote add origin "file://$e2e_work/origin.git" &&
    git push -qu origin main)
  git clone -q "$e2e_work/origin.git" "$e2e_work/other"
  (cd "$e2e_work/other" && printf '// 2\n' >> tovik/main.tovik &&
    git -c user.name=Other -c user.email=other@example.com commit -qam "Their change" && git push -q)
  (cd "$e2e_project" && printf '// 3\n' >> tovik/main.tovik && git commit -qam "My change")
  CLAUDE_BIN="$e2e_work/no-such-agent" e2e_start_studio
  press_keyed topbar-git
  e2e_wait_until 30 "the git window's Pull" e2e_has_keyed gitDocPull
  # What the studio writes into the project as it opens it is committed first: a pull needs a
  # clean tree. The files themselves say the studio has written them (a first change listed may be
  # only part of it), and a commit from outside changes no file the window follows: opened again,
  # it reads the status afresh.
  studio_wrote() { grep -q settings.local.json "$e2e_project/.gitignore" && grep -q '"remote"' "$e2e_project/project.json"; }
  e2e_wait_until 30 "the studio's own changes of the project" studio_wrote
  (cd "$e2e_project" && git add -A && git commit -qm "Initial project")
  press_keyed gitDocClose
  wait_holds 15 '.git.window == false' "the git window to close"
  press_keyed topbar-git
  e2e_wait_until 30 "the git window's Pull again" e2e_has_keyed gitDocPull
  e2e_wait_until 30 "the window to see a clean tree" state_holds '.git.changes == []'
  press_keyed gitDocPull
  e2e_wait_until 60 "the pull to stop on the conflict" e2e_has_keyed gitDocConflicts
  read_screen git-pull-conflicts
  press_keyed gitDocAbort
  e2e_wait_until 15 "the question before abandoning the pull" e2e_has_keyed gitDocConfirm
  read_screen git-pull-abort-question
  press_keyed gitDocConfirm
  e2e_wait_until 30 "the pull abandoned" gone gitDocConflicts
  press_keyed gitDocClose
  e2e_stop_studio INT
}

# The builds window of a linked project, signed in with a stored account, against a loopback
# stand-in of the platform whose history lists three builds of two revisions; one revision opened.
account_online() { e2e_hook platform.account | grep -Eq '"status":"signed_in".*"offline":false'; }
builds_window() {
  local prefs="$HOME/.local/share/tovik/shared_preferences.json"
  mkdir -p "$(dirname "$prefs")"
  node -e 'process.stdout.write(JSON.stringify({platformAccounts: JSON.stringify({current: "me@example.com",
    accounts: {"me@example.com": {access_token: "e2e-access", refresh_token: "e2e-refresh", token_type: "Bearer"}}})}))' > "$prefs"
  node -e '
    const task = (id, status, revision) => ({taskId: id, status, target: "android", configurationName: "Android",
      revisionId: "r" + revision, revision, createdAt: "2026-01-02T03:04:05Z"});
    process.stdout.write(JSON.stringify({routes: {
      "/auth/me": [{body: JSON.stringify({id: "u-7", email: "me@example.com", status: "active"})}],
      "/api/v1/projects/p-1/builds": [{body: JSON.stringify({items: [task("t1", "failed", 3),
        task("t2", "succeeded", 3), task("t0", "succeeded", 2)]})}]}}))' > "$e2e_work/platform-script.json"
  held_input platform
  node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/platform-script.json" "$e2e_work/platform.log" \
    > "$e2e_work/platform.out" 2>&1 < "$held_fifo" &
  remote_pid=$!
  e2e_wait_until 10 "the platform stand-in to listen" grep -q '^listening ' "$e2e_work/platform.out"
  e2e_copy_example
  jq '.remote = {"projectId": "p-1", "slug": "shop"} | .configurations = [{"name": "Android", "target": "android"}]' \
    "$e2e_project/project.json" > "$e2e_work/project.json"
  mv "$e2e_work/project.json" "$e2e_project/project.json"
  TOVIK_PLATFORM_API_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/platform.out")" \
    CLAUDE_BIN="$e2e_work/no-such-agent" e2e_start_studio
  e2e_wait_until 30 "the stored account to be restored online" account_online
  e2e_wait_until 20 "the header's builds button" e2e_has_keyed toolbarBuilds
  e2e_click_keyed toolbarBuilds
  e2e_wait_until 20 "the builds window's list" e2e_has_keyed buildsConfiguration
  e2e_wait_until 20 "the revisions' rows" shows_matching '^▸ '
  read_screen builds-window
  tap_text "$(e2e_hook ui.texts | jq -r '[.texts[].text | select(startswith("▸ "))] | first')"
  e2e_wait_until 15 "the revision's builds under it" shows_matching '^▾ '
  read_screen builds-window-revision
  e2e_click_keyed buildsClose
  e2e_stop_studio INT
  e2e_stop_pid "$remote_pid"
  remote_pid=
}

languages=${2:-en ru}
for lang in $languages; do
  if [ "$lang" = ru ]; then export LANG=ru_RU.UTF-8; else export LANG=en_US.UTF-8; fi
  echo "-- $lang"
  # The studio first: the project it opens is then the one project the projects screen counts.
  studio_screens
  studio_windows
  chat_cards
  native_git_window
  stopped_pull
  product_screens
  builds_window
done

# The project's own names read as they are: its files and folders, its configuration and the
# kit typed here everywhere; its element names, variables and theme tokens where the studio shows
# its code (the preview's panels and the git window's diff), and there any name in lower camel case.
project="$e2e_source/examples/welcome"
project_names=$(cd "$project" && find . -mindepth 1 -printf '%f\n' | sed 's/\.[^.]*$//'; echo phone app welcome Welcome Signal missing
  echo Initial project Side Main side Studio Tester Their My change origin)
code_names=$(grep -hoE '^\s*[A-Z][A-Za-z]*|[@$][A-Za-z]+|[a-z][A-Za-z]*:' "$project"/tovik/*.tovik | tr -d ' @$:'
  jq -r '.. | objects | keys[]' "$project"/data/theme/*.json "$e2e_source"/assets/sealed/editor_ui/data/theme/*.json)
findings=$(python3 - "$seen" "$kept_words" "$project_names" "$kept_names" "$code_names" "$kept_cyrillic" <<'PY'
import re, sys
seen, kept, names = sys.argv[1], set(sys.argv[2].split()), set(sys.argv[3].split())
kept_names, code_names = re.compile(f"^({sys.argv[4]})$"), set(sys.argv[5].split())
kept_cyrillic = set(sys.argv[6].split())
# Screens over the designer's panels or the git window, where the project's own code shows.
code_screens = re.compile(r"/(right-panel-|studio-preview|git-window|git-|hover-card|device-menu)")
# What the person and the fake model wrote, where the chat shows it.
said = set("ask clone shell ls tool generate image prompt Which colour Red Blue it is Hello from the fake Over to you demo".split())
chat_screens = re.compile(r"/cards-")
cyrillic = re.compile('[\u0400-\u04FF]')
latin_word = re.compile(r"[A-Za-z][A-Za-z']*")
# File names, paths, addresses, hashes and key names are what they are in any language.
verbatim = re.compile(r"\S*[./@:]\S*[A-Za-z]\S*|\b[0-9a-f]{7,40}\b|\b(Ctrl|Control|Shift|Alt)\+\S+")
# A model's name: lower-case words and numbers joined by hyphens (gpt-image-1-mini).
model_name = re.compile(r"\b[a-z]+(-[a-z0-9.]+)+\b")
# A name in code (a design token's, a variable's): lower camel case.
identifier = re.compile(r"^[a-z]+[A-Z][A-Za-z]*$")
# A diff's line of a file, as the git window shows it.
diff_line = re.compile(r"^[+−] ")
# A parameter's line of the hover card, its name and type, or the count of the rest.
param_line = re.compile(r"^([a-z][A-Za-z0-9]*: [A-Za-z0-9<>?, ]+|\.\.\.\+\d+)$")
bad_count = re.compile(r"(^|[^\d.,])1 (projects|files|commits|changes|kits|recipes|проектов|файлов|коммитов)\b")
found = set()
for line in open(seen, encoding="utf-8"):
    where, _, text = line.rstrip("\n").partition("\t")
    lang = where.split("/", 1)[0]
    if bad_count.search(text):
        found.add(f'{where}: "{text}" does not count in its plural')
    if lang == "en" and cyrillic.search(" ".join(w for w in text.split() if w not in kept_cyrillic)):
        found.add(f'{where}: "{text}" is not English')
    if lang == "ru" and not kept_names.match(text) and not (code_screens.search(where) and (diff_line.match(text) or param_line.match(text))):
        allowed = names | (code_names if code_screens.search(where) else set()) | (said if chat_screens.search(where) else set())
        words = [w for w in latin_word.findall(model_name.sub(" ", verbatim.sub(" ", text)))
                 if w not in kept and w not in allowed and not (code_screens.search(where) and identifier.match(w))]
        if words:
            found.add(f'{where}: "{text}" is not Russian ({" ".join(words)})')
print("\n".join(sorted(found)))
PY
)
if [ -n "$findings" ]; then
  echo "$findings" >&2
  e2e_fail "$(wc -l <<< "$findings") texts on screen are not in the studio's language"
fi
echo "Every screen spoke the studio's language in $languages: $(wc -l < "$seen") texts on $(cut -f1 "$seen" | sort -u | wc -l) screens."
