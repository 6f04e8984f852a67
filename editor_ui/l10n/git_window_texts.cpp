/*
 * Holds the wording of the git window as two constant tables, English and Russian, and hands out
 * the one that fits the editor's language. Fixed labels are plain strings, while texts that depend
 * on a branch, a count or an error code are functions stored in the table, so the window uses both
 * languages in the same way. Helpers ahead of the tables choose words for operations, counts and
 * plain-message results, and texts for git error codes come from the functions that look those
 * codes up.
 */
#include "editor_ui/l10n/git_window_texts.h"

#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/plural_forms.h"

namespace tovik::editor_ui {
namespace {

// Gives plain digits without grouping: 1200 becomes "1200".
std::string n(std::size_t value) { return std::to_string(value); }

// A count the session reports as text, with its word; any other label as it is.
std::string countedEn(const std::string& label, const std::string& one, const std::string& other) {
  // The empty test is needed because find_first_not_of finds nothing in an empty string either,
  // and std::stoll would then throw. A label with any other character is not parsed and takes the
  // plural word: "3+" gives "3+ files".
  if (label.empty() || label.find_first_not_of("0123456789") != std::string::npos) return label + " " + other;
  // Only digits reach this line, so the number has no sign. It has to fit in long long, as
  // std::stoll throws std::out_of_range beyond that. The label itself is printed, not the parsed
  // number, so "007" would keep its zeros.
  return label + " " + selectPlural(std::stoll(label), "en", {.one = one, .other = other});
}

// The codes double as English words, so "merge" stays "merge" and a code added later shows up as
// it is. Only "finish" is given another word.
std::string operationEn(const std::string& code) {
  if (code == "finish") return "landing";
  return code.empty() ? std::string("operation") : code;
}

// The words stand in the accusative, because abortQuestion puts them right after «Прервать»: hence
// «отмену коммита» and «операцию». The table's operation member returns the same forms. A code
// with no line here is not shown, unlike in operationEn, but replaced by the general «операцию».
std::string operationRu(const std::string& code) {
  if (code == "merge") return "слияние";
  if (code == "rebase") return "перебазирование";
  if (code == "pull") return "получение";
  if (code == "finish") return "вливание ветки";
  if (code == "cherry-pick") return "перенос коммита";
  if (code == "revert") return "отмену коммита";
  return "операцию";
}

// The meaning of detail depends on kind: the reason for "failed", the number of seconds for
// "timedOut", and unused for the rest. So "timedOut" with backend "helper" and detail "30" gives
// "Plain message: helper took longer than 30 s".
std::string plainMessageEn(const std::string& kind, const std::string& backend, const std::string& detail) {
  if (kind == "nothingChanged") return "Plain message: nothing changed";
  if (kind == "noBackend") return "Plain message: no agent is set up to write it";
  if (kind == "failed") return "Plain message: " + backend + " failed (" + detail + ")";
  if (kind == "noModel") return "Plain message: no model on \"" + backend + "\"";
  if (kind == "notInstalled") return "Plain message: " + backend + " is not installed";
  if (kind == "timedOut") return "Plain message: " + backend + " took longer than " + detail + " s";
  // A kind that matches no test above ends here, so a new kind without its own line would be
  // reported as an empty reply.
  return "Plain message: " + backend + " replied with nothing";
}

// Tests the same kinds as plainMessageEn and has the same fallback. A kind added to one of them
// needs a line in the other too, or the two languages would report different things.
std::string plainMessageRu(const std::string& kind, const std::string& backend, const std::string& detail) {
  if (kind == "nothingChanged") return "Простое сообщение: ничего не изменилось";
  if (kind == "noBackend") return "Простое сообщение: нет агента, который бы его написал";
  if (kind == "failed") return "Простое сообщение: " + backend + " не справился (" + detail + ")";
  if (kind == "noModel") return "Простое сообщение: у «" + backend + "» нет модели";
  if (kind == "notInstalled") return "Простое сообщение: " + backend + " не установлен";
  if (kind == "timedOut") return "Простое сообщение: " + backend + " думал дольше " + detail + " с";
  return "Простое сообщение: " + backend + " ничего не ответил";
}

// Designated initializers must follow the order in which GitWindowTexts declares its members, so a
// new member goes to the same place in both tables. One that is left out can still compile and
// gets its default value, so a text can go missing in one language without an error.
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
    .plainMessage = plainMessageEn,
    .drawingScreens = "Drawing the screen before and after\u2026",
    .noPicture = "No picture of this screen",
    .before = "before",
    .after = "after",
    .diff = "diff",
    .percentChanged = [](long percent) { return std::to_string(percent) + "% changed"; },
    .committed = [](const std::string& label) { return "Committed " + countedEn(label, "file", "files"); },
    .committedAndPushed =
        [](const std::string& label) { return "Committed " + countedEn(label, "file", "files") + " and pushed"; },
    .switched = [](const std::string& label) { return "Now on " + label; },
    .connected = [](const std::string& label) { return "Connected to " + label; },
    .disconnected = "Disconnected",
    .pushed = [](const std::string& label) { return "Pushed " + countedEn(label, "commit", "commits"); },
    .pulled = [](const std::string& label) { return "Pulled " + countedEn(label, "changed file", "changed files"); },
    .fetched = [](const std::string& label) { return "Fetched " + countedEn(label, "ref", "refs"); },
    .leftOut =
        [](const std::string& names, std::size_t count) {
          // The count only chooses the ending; names is printed as the caller joined it. The
          // brackets are needed because + binds tighter than ?: and would otherwise pull the text
          // into the condition.
          return "left out " + names + (count == 1 ? ": a repository of its own" : ": repositories of their own");
        },
    .error = gitErrorTextEn,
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
          // Goes through operationEn so that the code reads as a word in the sentence: "finish"
          // gives "Abort the landing?".
          return "Abort the " + operationEn(operation) + "? The files go back to how they were before it.";
        },
    .operation = operationEn,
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
    .remoteRefused = [](const std::string& error) { return "The remote refused: " + gitRefusalReasonEn(error); },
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
          // The plural words carry their own leading space and trailing comma, so they fit
          // straight between the two numbers. The last part appears only when both is not zero: 1,
          // 2 and 0 give "1 key mine, 2 theirs", while 3, 0 and 2 give "3 keys mine, 0 theirs, 2
          // on both sides".
          return n(mine) + selectPlural(std::int64_t(mine), "en", {.one = " key mine, ", .other = " keys mine, "}) +
                 n(theirs) + " theirs" + (both ? ", " + n(both) + " on both sides" : "");
        },
};

// Fills the same members as kEnglish, in the same order. Counts come after a colon, as in
// «Закоммичено файлов: 1», because the noun then keeps one form for every number. That is why this
// table needs no selectPlural, and why a label that is not a number also fits.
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
          // This list is separate from operationRu because the operation is the subject here and
          // stands in the nominative: «отмена коммита», not «отмену коммита».
          if (operation == "merge") return std::string(" (идёт слияние)");
          if (operation == "rebase") return std::string(" (идёт перебазирование)");
          if (operation == "cherry-pick") return std::string(" (идёт перенос коммита)");
          if (operation == "revert") return std::string(" (идёт отмена коммита)");
          // "pull" and "finish" have no line of their own above, so they read as «идёт операция»
          // too. The English entry inserts the code itself and gives " (pull in progress)".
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
          // The std::string around each literal is needed: the last return gives a std::string,
          // and a lambda without a stated return type must deduce the same type from every return.
          if (name == "rebase") return std::string("перебазирование");
          if (name == "merge") return std::string("слияние");
          if (name == "squash") return std::string("сжатие");
          // A name not listed above is shown untranslated, the way the English entry shows every
          // name.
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
    .plainMessage = plainMessageRu,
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
    .leftOut =
        [](const std::string& names, std::size_t count) {
          // The verb, the noun and the pronoun all change with the number, so the whole sentence
          // is chosen here and not just its ending. A count of 1 with "docs" gives «не вошла папка
          // docs: это отдельный репозиторий»; every other count, zero included, takes the plural.
          return count == 1 ? "не вошла папка " + names + ": это отдельный репозиторий"
                            : "не вошли папки " + names + ": это отдельные репозитории";
        },
    .error = gitErrorTextRu,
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
          return "Прервать " + operationRu(operation) + "? Файлы вернутся к тому, какими были до этого.";
        },
    .operation = operationRu,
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
    .remoteRefused =
        [](const std::string& error) { return "Удалённый репозиторий отказал: " + gitRefusalReasonRu(error); },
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
          // Labels come before the numbers, so no word has to agree with a count. As in English, a
          // zero in both drops the last part: 1, 2 and 0 give «ключей моих: 1, их: 2».
          return "ключей моих: " + n(mine) + ", их: " + n(theirs) +
                 (both ? ", с обеих сторон: " + n(both) : "");
        },
};

}  // namespace

// A null pointer is allowed and gives English, since && stops before isRussian is called. The
// reference points to a table that lives as long as the program, so the caller may keep it, but it
// stays with that language: after a switch, ask again with the texts then in use.
const GitWindowTexts& gitWindowTexts(const EditorLocalizations* texts) {
  return texts && texts->isRussian() ? kRussian : kEnglish;
}

}  // namespace tovik::editor_ui
