/*
 * Composes the Russian messages the agent receives after a card is refused or its approved action
 * fails. The consent gate passes in the act and path, plus the error text for a failure, and
 * delivers the result as a turn of its own. Both functions depend on their arguments alone.
 */
#include "editor/services/project_consent_prompts.h"

#include "editor/services/project_consent_gate.h"

namespace tovik::editor {
namespace {

// Infinitives, since the failure message opens with them: open, "/w/demo" and "no access" give
// "Открыть `/w/demo` не удалось: no access", followed by the advice to the agent.
const char* actVerb(ProjectConsentAct act) {
  switch (act) {
    case ProjectConsentAct::create:
      return "Создать";
    case ProjectConsentAct::open:
      return "Открыть";
    case ProjectConsentAct::download:
      return "Скачать";
    case ProjectConsentAct::push:
      return "Отправить";
    case ProjectConsentAct::pull:
      return "Забрать";
    case ProjectConsentAct::clone:
      return "Клонировать";
    case ProjectConsentAct::shell:
      return "Выполнить";
  }
  return "";
}

}  // namespace

// Most texts name the tool the agent must not call again unprompted, so renaming such a tool means
// changing its text here too.
std::string projectConsentDeclinedPrompt(ProjectConsentAct act, const std::string& path) {
  switch (act) {
    case ProjectConsentAct::create:
      return "Человек отказался создавать проект в `" + path +
             "`. Спроси, что делать вместо этого, и не вызывай tovik_create_project снова без его слов.";
    case ProjectConsentAct::open:
      return "Человек отказался открывать `" + path +
             "`. Спроси, что делать вместо этого, и не вызывай tovik_open_project снова без его слов.";
    case ProjectConsentAct::download:
      return "Человек отказался скачивать проект в `" + path +
             "`. Спроси, что делать вместо этого, и не вызывай tovik_download_project снова без его слов.";
    // Push and pull speak of the repository and leave the path out.
    case ProjectConsentAct::push:
      return "Человек отказался отправлять изменения в репозиторий. Спроси, что делать вместо этого, и не "
             "вызывай "
             "tovik_git_push снова без его слов.";
    case ProjectConsentAct::pull:
      return "Человек отказался забирать изменения из репозитория. Спроси, что делать вместо этого, и не "
             "вызывай "
             "tovik_git_pull снова без его слов.";
    case ProjectConsentAct::clone:
      return "Человек отказался клонировать репозиторий в `" + path +
             "`. Спроси, что делать вместо этого, и не вызывай tovik_git_clone снова без его слов.";
    // Names no tool and asks for no follow-up. Cards from askToRunShell do not come this way:
    // their refusal travels through the promise.
    case ProjectConsentAct::shell:
      return "Человек отказался выполнять команду в `" + path + "`.";
  }
  return "";
}

// The failure text is inserted as it stands, in whatever language the exception used.
std::string projectConsentFailedPrompt(ProjectConsentAct act, const std::string& path,
                                       const std::string& failure) {
  return std::string(actVerb(act)) + " `" + path + "` не удалось: " + failure +
         ". Скажи это человеку одной строкой и предложи другой путь.";
}

}  // namespace tovik::editor
