/*
 * Words the element pass's findings about website no-ops and ad hoc state, in English and Russian,
 * by inserting the caller's names and reasons into fixed sentences.
 */
#include "analysis/diagnostics/element_pass_messages.h"

namespace tovik::analysis {

FindingMessages webNoOpElementMessages(const std::string& name, std::string_view reason) {
  return {"`" + name + "` does nothing on a website: " + std::string(reason) + ".",
          "`" + name + "` на сайте ничего не делает: " + std::string(reason) + "."};
}

// `subject` is the already joined form, such as `ListView.keyboardDismissBehavior`, because this
// function does not add the element name itself.
FindingMessages webNoOpParamMessages(const std::string& subject, std::string_view reason) {
  return {"`" + subject + "` does nothing on a website: " + std::string(reason) + ".",
          "`" + subject + "` на сайте ничего не делает: " + std::string(reason) + "."};
}

// `key` comes without its '@', which the texts add: key "open" is shown as `@open` and in the
// advice `State @open:…`.
FindingMessages adhocStateMessages(const std::string& key, const std::string& name) {
  return {"`@" + key + "` declares a reactive variable here, not a parameter of '" + name +
              "'. Declare it on a `State` element instead — `State @" + key +
              ":…` — and the subtree reads it the same way.",
          "`@" + key + "` объявляет здесь реактивную переменную, а не параметр “" + name +
              "”. Объявите её на элементе `State` — `State @" + key +
              ":…` — поддерево читает её точно так же."};
}

}  // namespace tovik::analysis
