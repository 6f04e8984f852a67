#!/usr/bin/env bash
# The native git window and the preview toolbar on a Russian system, in the real studio under
# Xvfb: a project whose merge stopped on a conflict shows the conflicts view in Russian, the
# remote row and the connect view read in Russian, and the toolbar's restart button tells what
# it does in Russian; none of their English texts is left. On an English system that tooltip is
# English.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-window-russian
e2e_start_xvfb 1280x800
e2e_native_git_window
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=ru_RU.UTF-8 TOVIK_MCP_PORT=0 TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
# Both branches change the same line of the screen, and the merge stops on it.
(cd "$e2e_project" && git init -q -b main && git config user.name "Studio Tester" &&
  git config user.email tester@example.com && printf '.tovik/\n' > .gitignore &&
  git add -A && git commit -qm "Initial project" &&
  git checkout -qb side && printf '// side\n' >> tovik/main.tovik && git commit -qam "Side" &&
  git checkout -q main && printf '// main\n' >> tovik/main.tovik && git commit -qam "Main" &&
  ! git merge -q side > /dev/null 2>&1)

shows() { e2e_found "text=$1" > /dev/null; }
no_english() {
  local word
  for word in "$@"; do shows "$word" && e2e_fail "the Russian studio still shows \"$word\""; done
  return 0
}
tap() {
  e2e_wait_until 30 "$1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}

# restart_tooltip_shows TEXT: the toolbar's restart button tells TEXT on hover, or, where a narrow
# preview folds the buttons into the toolbar's menu, its row there does (choosing it restarts
# the preview and closes the menu).
restart_tooltip_shows() {
  toolbar_shown() { e2e_found "key=previewAction-restart" > /dev/null || e2e_found "key=previewToolbarMore" > /dev/null; }
  e2e_wait_until 30 "the toolbar's restart button or its menu" toolbar_shown
  if e2e_found "key=previewAction-restart" > /dev/null; then
    at=$(e2e_found "key=previewAction-restart")
    xdotool mousemove --window "$e2e_window" ${at% *} ${at#* }
    e2e_wait_until 15 "the restart tooltip \"$1\"" shows "$1"
    xdotool mousemove --window "$e2e_window" 5 5
  else
    tap "key=previewToolbarMore"
    e2e_wait_until 15 "the restart row \"$1\"" shows "⟳ $1"
    tap "text=⟳ $1"
    menu_row="⟳ $1"
    menu_closed() { ! shows "$menu_row"; }
    e2e_wait_until 15 "the toolbar's menu to close" menu_closed
  fi
}

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true

echo "-- the preview toolbar's restart tooltip"
restart_tooltip_shows "Перезапустить превью (пересоздать движок)"
no_english "Hot-restart the preview (recreate the engine)" "⟳ Hot-restart the preview (recreate the engine)" "Hot-restart превью (пересоздать движок)"

echo "-- the conflicts of the stopped merge"
tap "key=topbar-git"
e2e_wait_until 30 "the conflicts view" e2e_found "key=git-conflicts"
e2e_wait_until 30 "the conflicts view's title in Russian" shows "Слияние остановилось на конфликтах"
shows "Оставить моё" && shows "Взять их" && shows "изменён с обеих сторон" && shows "Прервать" ||
  e2e_fail "the conflict card is not in Russian"
no_english "The integration stopped on conflicts" "Keep mine" "Take theirs" "changed on both sides" "Abort"

echo "-- the remote row and the connect view, once the merge is aborted"
(cd "$e2e_project" && git merge --abort)
e2e_wait_until 30 "the remote row in Russian" shows "Удалённый"
shows "нет" || e2e_fail "the remote row does not say there is none in Russian"
no_english "Remote" "none" "Connect…"
tap "key=git-connect"
e2e_wait_until 15 "the connect view in Russian" shows "Подключить удалённый репозиторий"
shows "Токен доступа" && shows "Проверить" && shows "Назад" || e2e_fail "the connect view is not in Russian"
no_english "Connect a remote" "Access token" "Test" "Back"
e2e_stop_studio INT

echo "-- and the same tooltip in English on an English system"
export LANG=en_US.UTF-8
e2e_start_studio
restart_tooltip_shows "Hot-restart the preview (recreate the engine)"
shows "⟳ Перезапустить превью (пересоздать движок)" && e2e_fail "the English studio shows the Russian tooltip"
e2e_stop_studio INT
echo "git window russian e2e: passed"
