/*
 * Words two git situations in the studio's language: commands held back until the person trusts
 * the project, and a commit during which the engine stopped. Each call asks the given
 * localizations whether they are Russian and builds a new string.
 */
#include "editor_ui/l10n/git_trust_texts.h"

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor_ui {

std::string gitUntrustedRefusal(const EditorLocalizations& texts, const std::string& commands) {
  if (texts.isRussian())
    return "Ничего не запущено: репозиторий этого проекта просит git выполнять свои команды, а они выполняются "
           "только после того, как человек доверит проекту («Доверять проекту» в окне git). Команды:\n" +
           commands;
  // The commands follow the line break unchanged, so their own line breaks shape the list.
  return "Nothing ran: this project's repository asks git to run commands of its own, which run only once the "
         "person trusts the project (Trust this project, in the git window). The commands:\n" +
         commands;
}

std::string gitCommitAfterCrash(const EditorLocalizations& texts, bool recorded, const std::string& sha) {
  if (texts.isRussian())
    return recorded ? "Движок git остановился во время коммита, но коммит записан: " + sha
                    : "Движок git остановился во время коммита; репозиторий прочитан заново — коммит не записан.";
  // The + binds tighter than ?:, so sha joins the recorded answer only and is ignored in the
  // other.
  return recorded ? "The git engine stopped during the commit, but the commit was recorded: " + sha
                  : "The git engine stopped during the commit; the repository was read again and the commit was "
                    "not recorded.";
}

}  // namespace tovik::editor_ui
