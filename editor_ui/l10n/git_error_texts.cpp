/*
 * Turns git error codes such as "authFailed" into words for the person, in English or Russian,
 * either as a full sentence with advice or as a short reason. Each public function picks one of
 * four tables, looks the code up in it and falls back to that table's "unknown" entry. The full
 * sentences then get the caller's detail in place of their {0} marker. The tables do not change
 * once built, so the functions can be called in any order.
 */
#include <map>

#include "editor_ui/l10n/git_window_texts.h"

namespace tovik::editor_ui {
namespace {

// The same words as the git window's document speaks (its strings files), for the native window.
const std::map<std::string, std::string>& errorsEn() {
  // Built on the first call, so code that runs during static initialization can use it too. A
  // std::map keeps a single entry per key: a code listed twice still compiles, and one of its two
  // texts is silently lost.
  static const std::map<std::string, std::string> texts{
      {"unknown", "Git could not finish this. What it said: {0}"},
      {"noAuthor", "Commits need an author: enter your name and e-mail under Author, then commit again."},
      {"nothingToCommit", "There is nothing to commit: every file is as in the last commit."},
      {"authFailed", "The remote refused the sign-in: check the access token or the ssh key under Connection, then try again. What it said: {0}"},
      {"remoteNotFound", "The remote repository was not found: check its address under Connection. What it said: {0}"},
      {"network", "The remote could not be reached: check the network and the address, then try again. What it said: {0}"},
      {"hostUnknown", "The remote's host key was not accepted: check that the address names the right server, then connect again."},
      {"noUpstream", "This branch has no branch on the remote yet: push it first."},
      {"rejected", "The remote refused the update because it holds commits this copy lacks: pull first, then push again. What it said: {0}"},
      {"dirtyTree", "Uncommitted changes are in the way: commit or discard them first."},
      {"conflict", "Some files are in conflict: resolve each of them, then continue."},
      {"sshMissing", "No ssh program was found: install OpenSSH, or connect with an https address and a token."},
      {"sshKeyMissing", "No ssh key is set up: create the studio's key under Connection and add it to the server."},
      {"engineMissing", "The studio's git engine is missing or could not start: reinstall the studio."},
      {"engineCrashed", "The studio's git engine stopped: try again, and restart the studio if it keeps stopping."},
      {"locked", "The repository is busy with another git operation or a merge or rebase under way: finish that, then try again."},
      {"shallow", "This copy holds only part of the history (a shallow clone), so the studio cannot pull or push it: run git fetch --unshallow in a terminal first."},
      {"cliRebase", "This rebase was started outside the studio, which cannot go on with it: finish it in a terminal with git rebase --continue, or abort it here."},
      {"branchInOtherWorktree", "That branch is checked out in another working tree of this repository: switch there, or check out another branch in it first."},
      {"commitStopped", "The commit did not happen: the repository's hooks or its commit signing stopped it. What they said: {0}"},
      {"needsGit", "This repository needs the git command (for its hooks, filters, signing, index format or settings), and git is not installed: install git, then press Sync."},
      {"gitMissing", "The git command is not installed, and this repository needs it: install git, then press Sync."},
      {"binaryUndo", "The studio puts back only text files, and this one is not ({0}): put it back in a terminal with git restore."},
      {"protectedBranch", "The project's policy keeps commits off this branch: start a feature branch under Branches, then commit there."},
      {"needsPull", "The remote has commits this branch lacks: pull first, then push again."},
      {"remoteNoMain", "The remote has no branch with the project's default name but several others, and the studio will not guess which one to take. What it found: {0}"},
  };
  return texts;
}

// Holds the same codes as errorsEn, with {0} in the same ones. A code added to one language alone
// would read as the "unknown" text in the other. Section names in quotes, such as «Подключение»
// and «Ветки», repeat labels of the window's Russian table, so a label renamed there has to change
// here as well.
const std::map<std::string, std::string>& errorsRu() {
  static const std::map<std::string, std::string> texts{
      {"unknown", "Git не смог это выполнить. Его ответ: {0}"},
      {"noAuthor", "У коммита должен быть автор: укажите имя и почту в разделе «Автор» и повторите коммит."},
      {"nothingToCommit", "Коммитить нечего: все файлы такие же, как в последнем коммите."},
      {"authFailed", "Удалённый репозиторий не принял вход: проверьте токен доступа или ssh-ключ в разделе «Подключение» и повторите. Его ответ: {0}"},
      {"remoteNotFound", "Удалённый репозиторий не найден: проверьте его адрес в разделе «Подключение». Его ответ: {0}"},
      {"network", "Не удалось связаться с удалённым репозиторием: проверьте сеть и адрес и повторите. Его ответ: {0}"},
      {"hostUnknown", "Ключ сервера не принят: проверьте, что адрес указывает на нужный сервер, и подключитесь снова."},
      {"noUpstream", "У этой ветки ещё нет ветки на удалённом репозитории: сначала отправьте её."},
      {"rejected", "Удалённый репозиторий отклонил изменения: в нём есть коммиты, которых нет здесь. Сначала получите их, затем отправьте снова. Его ответ: {0}"},
      {"dirtyTree", "Мешают незакоммиченные изменения: сначала закоммитьте или отмените их."},
      {"conflict", "В некоторых файлах конфликты: разрешите каждый из них и продолжите."},
      {"sshMissing", "Программа ssh не найдена: установите OpenSSH или подключитесь по адресу https с токеном."},
      {"sshKeyMissing", "Ssh-ключ не настроен: создайте ключ студии в разделе «Подключение» и добавьте его на сервер."},
      {"engineMissing", "Git-движок студии отсутствует или не запустился: переустановите студию."},
      {"engineCrashed", "Git-движок студии остановился: повторите, а если это повторяется, перезапустите студию."},
      {"locked", "Репозиторий занят другой операцией git или незаконченным слиянием или перебазированием: завершите её и повторите."},
      {"shallow", "В этой копии только часть истории (неполный клон), поэтому студия не может получать и отправлять изменения: сначала выполните в терминале git fetch --unshallow."},
      {"cliRebase", "Это перебазирование начато вне студии, и продолжить его она не может: завершите его в терминале командой git rebase --continue или прервите здесь."},
      {"branchInOtherWorktree", "Эта ветка открыта в другой рабочей копии этого репозитория: перейдите туда или сначала переключите там ветку."},
      {"commitStopped", "Коммит не создан: его остановили хуки репозитория или подпись коммитов. Их ответ: {0}"},
      {"needsGit", "Этому репозиторию нужна команда git (для его хуков, фильтров, подписи, формата индекса или настроек), а git не установлен: установите git и нажмите «Синхронизировать»."},
      {"gitMissing", "Команда git не установлена, а этому репозиторию она нужна: установите git и нажмите «Синхронизировать»."},
      {"binaryUndo", "Студия возвращает только текстовые файлы, а этот не текстовый ({0}): верните его в терминале командой git restore."},
      {"protectedBranch", "Правила проекта не разрешают коммиты в эту ветку: создайте рабочую ветку в разделе «Ветки» и коммитьте в неё."},
      {"needsPull", "На удалённом репозитории есть коммиты, которых нет в этой ветке: сначала получите их, затем отправьте снова."},
      {"remoteNoMain", "На удалённом репозитории нет ветки с основным именем проекта, зато есть несколько других, и студия не угадывает, какую взять. Что найдено: {0}"},
  };
  return texts;
}

// These are fragments, not sentences: they start in lower case and have no full stop, because
// remoteRefused in the window's tables puts them after a colon. None of them holds {0}. The set of
// codes differs from errorsEn: "badUrl" is only in the reason tables, while "shallow" is only in
// the error tables and gives "something went wrong" here.
const std::map<std::string, std::string>& reasonsEn() {
  static const std::map<std::string, std::string> texts{
      {"badUrl", "the address is not a repository address"},
      {"authFailed", "the sign-in was refused"},
      {"remoteNotFound", "no repository at this address"},
      {"network", "it could not be reached"},
      {"hostUnknown", "its host key was not accepted"},
      {"noUpstream", "no branch there yet"},
      {"rejected", "the update was rejected"},
      {"dirtyTree", "uncommitted changes are in the way"},
      {"conflict", "files are in conflict"},
      {"noAuthor", "no author is set"},
      {"sshMissing", "no ssh program on this computer"},
      {"sshKeyMissing", "no ssh key is set up"},
      {"engineMissing", "the git engine is missing"},
      {"engineCrashed", "the git engine stopped"},
      {"locked", "the repository is busy"},
      {"nothingToCommit", "nothing to commit"},
      {"unknown", "something went wrong"},
  };
  return texts;
}

// Has the same codes as reasonsEn. The pronouns in «до него» and «его ключ» are masculine to agree
// with «Удалённый репозиторий», which opens the sentence that remoteRefused builds, so a new noun
// there may call for new endings here.
const std::map<std::string, std::string>& reasonsRu() {
  static const std::map<std::string, std::string> texts{
      {"badUrl", "адрес не похож на адрес репозитория"},
      {"authFailed", "вход не принят"},
      {"remoteNotFound", "по этому адресу репозитория нет"},
      {"network", "до него не удалось достучаться"},
      {"hostUnknown", "его ключ хоста не принят"},
      {"noUpstream", "там пока нет ветки"},
      {"rejected", "обновление отклонено"},
      {"dirtyTree", "мешают незакоммиченные изменения"},
      {"conflict", "файлы в конфликте"},
      {"noAuthor", "не указан автор"},
      {"sshMissing", "на этом компьютере нет программы ssh"},
      {"sshKeyMissing", "ключ ssh не создан"},
      {"engineMissing", "нет движка git"},
      {"engineCrashed", "движок git остановился"},
      {"locked", "репозиторий занят"},
      {"nothingToCommit", "коммитить нечего"},
      {"unknown", "что-то пошло не так"},
  };
  return texts;
}

// Takes the text by value, so it edits its own copy and the table entry keeps its marker for the
// next call. With "logo.png" as the detail, the "binaryUndo" text reads "this one is not
// (logo.png)".
std::string filled(std::string text, const std::string& detail) {
  const std::size_t at = text.find("{0}");
  // Replaces the first {0} only; 3 is the length of that marker. A text without one, such as
  // "noAuthor", comes back unchanged and the detail is dropped. A {0} inside the detail stays as
  // it is, since the result is not searched again.
  if (at != std::string::npos) text.replace(at, 3, detail);
  return text;
}

// Needs an "unknown" entry in each table passed in, because std::map::at throws std::out_of_range
// for a key that is absent.
std::string lookup(const std::map<std::string, std::string>& texts, const std::string& code) {
  const auto found = texts.find(code);
  // The match is exact and case-sensitive, so "Network" gets the "unknown" text although "network"
  // has its own. The caller receives a copy, which filled can then change.
  return found != texts.end() ? found->second : texts.at("unknown");
}

}  // namespace

// Takes no detail, as the reasons have no marker to fill: the text found is already the final one.
std::string gitRefusalReasonEn(const std::string& code) { return lookup(reasonsEn(), code); }
std::string gitRefusalReasonRu(const std::string& code) { return lookup(reasonsRu(), code); }

// A code without an entry does not show up in the result, only the detail does: "frozen" with
// "index busy" gives "Git could not finish this. What it said: index busy".
std::string gitErrorTextEn(const std::string& code, const std::string& detail) {
  return filled(lookup(errorsEn(), code), detail);
}

// Keeps the parameters of gitErrorTextEn, because each of the two is stored as the error member of
// its language's window table and both are called in the same way.
std::string gitErrorTextRu(const std::string& code, const std::string& detail) {
  return filled(lookup(errorsRu(), code), detail);
}

}  // namespace tovik::editor_ui
