#include "editor_ui/l10n/git_window_texts.h"

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor_ui {
namespace {

std::string n(std::size_t value) { return std::to_string(value); }

const GitWindowTexts kEnglish{
    .title = "Project versions",
    .close = "Close",
    .noEngine = "Versions are off: this build has no git engine.",
    .notUnderVersionControl = "This project is not under version control yet.",
    .createRepository = "Create repository",
    .takeHistory = "Take the history of a remote\u2026",
    .detached = "(detached)",
    .inProgress = [](const std::string& operation) { return " (" + operation + " in progress)"; },
    .stateLine = [](const std::string& state, const std::string& branch) {
      return "Git: " + state + " · branch " + branch;
    },
    .branches = "Branches",
    .newBranch = "New branch",
    .createBranch = "Create branch",
    .policy = "Policy",
    .on = "on",
    .off = "off",
    .pushOnCommit = "Push on commit",
    .pullBeforePush = "Pull before push",
    .deleteFinishedBranches = "Delete finished branches",
    .protectBranch = [](const std::string& branch) { return "Protect " + branch; },
    .integration = [](const std::string& name) { return name; },
    .noChanges = "No changes",
    .commitMessage = "Commit message",
    .commit = "Commit",
    .proposeMessage = "Propose message",
    .writing = "Writing\u2026",
    .history = "History",
    .noCommitsYet = "No commits yet",
    .whyNoMessage = "Write a commit message in the box above, then commit.",
    .whyNoAuthor = "Commits need an author: set your name and e-mail in git (git config user.name and user.email), then commit.",
    .changesCount = [](std::size_t count) { return "Changes (" + n(count) + ")"; },
    .plainMessage = [](const std::string& note) { return "Plain message: " + note; },
    .drawingScreens = "Drawing the screen before and after\u2026",
    .noPicture = "No picture of this screen",
    .before = "before",
    .after = "after",
    .diff = "diff",
    .percentChanged = [](long percent) { return std::to_string(percent) + "% changed"; },
    .committed = [](const std::string& label) { return "Committed " + label + " files"; },
    .committedAndPushed = [](const std::string& label) { return "Committed " + label + " files and pushed"; },
    .switched = [](const std::string& label) { return "Now on " + label; },
    .connected = [](const std::string& label) { return "Connected to " + label; },
    .disconnected = "Disconnected",
    .pushed = [](const std::string& label) { return "Pushed " + label + " commits"; },
    .pulled = [](const std::string& label) { return "Pulled " + label + " changed files"; },
    .fetched = [](const std::string& label) { return "Fetched " + label + " refs"; },
    .remote = "Remote",
    .none = "none",
    .connectEllipsis = "Connect\u2026",
    .pull = "Pull",
    .push = "Push",
    .fetch = "Fetch",
    .connection = "Connection\u2026",
    .disconnect = "Disconnect",
    .abort = "Abort",
    .cancel = "Cancel",
    .disconnectQuestion =
        [](const std::string& remote) {
          return "Disconnect from " + remote + "? Its stored token is removed; the commits stay.";
        },
    .abortQuestion =
        [](const std::string& operation) {
          return "Abort the " + operation + "? The files go back to how they were before it.";
        },
    .connectTitle = "Connect a remote",
    .connectLead =
        "An https address with a token, or an ssh address (ssh://\u2026 or user@host:path) with the "
        "studio's key.",
    .remoteAddress = "Remote address",
    .noKeyYet = "No key yet.",
    .addPublicKey = "Add this public key to the server:",
    .noOpenSsh = "No OpenSSH on this computer.",
    .createKey = "Create key",
    .accessToken = "Access token",
    .testing = "Trying the remote\u2026",
    .remoteAnswered = "The remote answered.",
    .back = "Back",
    .test = "Test",
    .connect = "Connect",
    .remoteRefused = [](const std::string& error) { return "The remote refused: " + error; },
    .deletedHere = "deleted here, changed there",
    .deletedThere = "changed here, deleted there",
    .changedBoth = "changed on both sides",
    .resolved = "resolved",
    .keepMine = "Keep mine",
    .takeTheirs = "Take theirs",
    .mergeKeys = "Merge keys",
    .readingConflicts = "Reading the conflicts\u2026",
    .pullStopped = "The pull stopped on conflicts",
    .integrationStopped = "The integration stopped on conflicts",
    .continueLabel = "Continue",
    .mine = [](const std::string& text) { return "Mine: " + text; },
    .theirs = [](const std::string& text) { return "Theirs: " + text; },
    .keysSummary =
        [](std::size_t mine, std::size_t theirs, std::size_t both) {
          return n(mine) + " keys mine, " + n(theirs) + " theirs" +
                 (both ? ", " + n(both) + " on both sides" : "");
        },
};

const GitWindowTexts kRussian{
    .title = "Версии проекта",
    .close = "Закрыть",
    .noEngine = "Версии выключены: в этой сборке нет движка git.",
    .notUnderVersionControl = "Этот проект ещё не под контролем версий.",
    .createRepository = "Создать репозиторий",
    .takeHistory = "Взять историю удалённого репозитория\u2026",
    .detached = "(вне ветки)",
    .inProgress =
        [](const std::string& operation) {
          if (operation == "merge") return std::string(" (идёт слияние)");
          if (operation == "rebase") return std::string(" (идёт перебазирование)");
          if (operation == "cherry-pick") return std::string(" (идёт перенос коммита)");
          if (operation == "revert") return std::string(" (идёт отмена коммита)");
          return std::string(" (идёт операция)");
        },
    .stateLine = [](const std::string& state, const std::string& branch) {
      return "Git: " + state + " · ветка " + branch;
    },
    .branches = "Ветки",
    .newBranch = "Новая ветка",
    .createBranch = "Создать ветку",
    .policy = "Правила",
    .on = "вкл.",
    .off = "выкл.",
    .pushOnCommit = "Отправлять при коммите",
    .pullBeforePush = "Получать перед отправкой",
    .deleteFinishedBranches = "Удалять завершённые ветки",
    .protectBranch = [](const std::string& branch) { return "Защитить " + branch; },
    .integration =
        [](const std::string& name) {
          if (name == "rebase") return std::string("перебазирование");
          if (name == "merge") return std::string("слияние");
          if (name == "squash") return std::string("сжатие");
          return name;
        },
    .noChanges = "Изменений нет",
    .commitMessage = "Сообщение коммита",
    .commit = "Закоммитить",
    .proposeMessage = "Предложить сообщение",
    .writing = "Пишем\u2026",
    .history = "История",
    .noCommitsYet = "Коммитов пока нет",
    .whyNoMessage = "Напишите сообщение коммита в поле выше и закоммитьте.",
    .whyNoAuthor = "У коммита должен быть автор: укажите имя и почту в git (git config user.name и user.email) и закоммитьте.",
    .changesCount = [](std::size_t count) { return "Изменения (" + n(count) + ")"; },
    .plainMessage = [](const std::string& note) { return "Простое сообщение: " + note; },
    .drawingScreens = "Рисуем экран до и после\u2026",
    .noPicture = "Картинки этого экрана нет",
    .before = "до",
    .after = "после",
    .diff = "разница",
    .percentChanged = [](long percent) { return std::to_string(percent) + "% изменено"; },
    .committed = [](const std::string& label) { return "Закоммичено файлов: " + label; },
    .committedAndPushed =
        [](const std::string& label) { return "Закоммичено файлов: " + label + ", отправлено"; },
    .switched = [](const std::string& label) { return "Теперь на " + label; },
    .connected = [](const std::string& label) { return "Подключено к " + label; },
    .disconnected = "Отключено",
    .pushed = [](const std::string& label) { return "Отправлено коммитов: " + label; },
    .pulled = [](const std::string& label) { return "Получено изменённых файлов: " + label; },
    .fetched = [](const std::string& label) { return "Получено ссылок: " + label; },
    .remote = "Удалённый",
    .none = "нет",
    .connectEllipsis = "Подключить\u2026",
    .pull = "Получить",
    .push = "Отправить",
    .fetch = "Обновить",
    .connection = "Подключение\u2026",
    .disconnect = "Отключить",
    .abort = "Прервать",
    .cancel = "Отмена",
    .disconnectQuestion =
        [](const std::string& remote) {
          return "Отключиться от " + remote + "? Сохранённый токен удалится, коммиты останутся.";
        },
    .abortQuestion =
        [](const std::string& operation) {
          return "Прервать " + operation + "? Файлы вернутся к тому, какими были до него.";
        },
    .connectTitle = "Подключить удалённый репозиторий",
    .connectLead = "Адрес https с токеном или адрес ssh (ssh://\u2026 или user@host:path) с ключом студии.",
    .remoteAddress = "Адрес удалённого репозитория",
    .noKeyYet = "Ключа пока нет.",
    .addPublicKey = "Добавьте этот открытый ключ на сервер:",
    .noOpenSsh = "На этом компьютере нет OpenSSH.",
    .createKey = "Создать ключ",
    .accessToken = "Токен доступа",
    .testing = "Проверяем удалённый репозиторий\u2026",
    .remoteAnswered = "Удалённый репозиторий ответил.",
    .back = "Назад",
    .test = "Проверить",
    .connect = "Подключить",
    .remoteRefused = [](const std::string& error) { return "Удалённый репозиторий отказал: " + error; },
    .deletedHere = "удалён здесь, изменён там",
    .deletedThere = "изменён здесь, удалён там",
    .changedBoth = "изменён с обеих сторон",
    .resolved = "решён",
    .keepMine = "Оставить моё",
    .takeTheirs = "Взять их",
    .mergeKeys = "Слить ключи",
    .readingConflicts = "Читаем конфликты\u2026",
    .pullStopped = "Получение остановилось на конфликтах",
    .integrationStopped = "Слияние остановилось на конфликтах",
    .continueLabel = "Продолжить",
    .mine = [](const std::string& text) { return "Моё: " + text; },
    .theirs = [](const std::string& text) { return "Их: " + text; },
    .keysSummary =
        [](std::size_t mine, std::size_t theirs, std::size_t both) {
          return "ключей моих: " + n(mine) + ", их: " + n(theirs) +
                 (both ? ", с обеих сторон: " + n(both) : "");
        },
};

}  // namespace

const GitWindowTexts& gitWindowTexts(const EditorLocalizations* texts) {
  return texts && texts->isRussian() ? kRussian : kEnglish;
}

}  // namespace tovik::editor_ui
