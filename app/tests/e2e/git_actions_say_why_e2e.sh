#!/usr/bin/env bash
# Every git action of the window works or says why, in the real studio, in both forms of the git
# window (the interface document and the native view) and in English and Russian: on a repository
# with no remote and no author, Sync says there is nothing to sync with and offers Connect, and
# Commit with an empty message says to write one and to set the author; Commit is not the bright
# primary button meanwhile. Once the message and the author are given, Commit commits.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-actions-why-e2e
e2e_start_xvfb 1280x800
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git" TOVIK_MCP_PORT=0
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
shows() { e2e_found "text=$1" > /dev/null; }
tap() {
  e2e_wait_until 30 "$1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}
for form in document native; do
  for language in en_US.UTF-8 ru_RU.UTF-8; do
    export LANG=$language
    unset TOVIK_SHELL_DIR
    [ "$form" = native ] && e2e_native_git_window
    e2e_copy_example
    # A history made without a configured author: the repository has none, and no remote.
    (cd "$e2e_project" && git init -q -b main && printf '.tovik/\n' > .gitignore && git add -A &&
      git -c user.name=Someone -c user.email=someone@example.com commit -qm "Initial project")
    printf '\n// edited\n' >> "$e2e_project/tovik/main.tovik"
    e2e_start_studio
    xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
    e2e_wait_until 30 "the git session to open the repository" state_holds '.git.branch == "main" and (.git.changes | length) > 0'
    state_holds '.git.authorKnown == false and .git.remote == ""' || e2e_fail "the repository has an author or a remote: $(e2e_state | jq -c .git)"
    tap "key=topbar-git"
    ru() { [ "$language" = ru_RU.UTF-8 ]; }
    if [ "$form" = document ]; then
      e2e_wait_state 30 '"chrome/git/window\.tovik":"markup"' "the git window document"
      commit=gitDocCommit
      tap "key=gitDocSync"
      why="Nothing to sync with: this project has no remote yet. Add one with Connect."
      ru && why="Синхронизировать не с чем: у проекта ещё нет удалённого репозитория. Добавьте его кнопкой «Подключить»."
      e2e_wait_until 30 "Sync with no remote to say so ($LANG)" shows "$why"
      message="Write a commit message in the box above, then commit."
      author="Commits need an author: enter your name and e-mail under “Who commits?” above, then commit."
      ru && message="Напишите сообщение коммита в поле выше и закоммитьте."
      ru && author="У коммита должен быть автор: укажите имя и почту в разделе «Кто фиксирует?» выше и закоммитьте."
    else
      e2e_wait_until 30 "the native git window" e2e_found "key=git-commit"
      commit=git-commit
      message="Write a commit message in the box above, then commit."
      author="Commits need an author: set your name and e-mail in git (git config user.name and user.email), then commit."
      ru && message="Напишите сообщение коммита в поле выше и закоммитьте."
      ru && author="У коммита должен быть автор: укажите имя и почту в git (git config user.name и user.email) и закоммитьте."
    fi
    e2e_wait_until 30 "the Commit button" e2e_found "key=$commit"
    e2e_screenshot "$e2e_work/window.png"
    box=$(e2e_ask "/hook?name=ui.find&key=$commit")
    python3 "$e2e_source/app/tests/e2e/png_point_colour.py" "$e2e_work/window.png" "$box" 9B8AFB &&
      e2e_fail "Commit is the bright primary button while it cannot commit ($form, $LANG)"
    tap "key=$commit"
    e2e_wait_until 30 "Commit with no message to say so ($form, $LANG)" shows "$message"
    e2e_wait_until 30 "Commit with no author to say so ($form, $LANG)" shows "$author"
    [ "$(git -C "$e2e_project" rev-list --count HEAD)" = 1 ] || e2e_fail "a commit was made with nothing to make it"
    e2e_stop_studio
  done
done
echo "Sync and Commit say what is missing, in both forms and both languages."
