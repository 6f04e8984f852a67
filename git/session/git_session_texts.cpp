#include "git/session/git_session_texts.h"

#include <cctype>

namespace tovik::editor {

const GitSessionTexts& gitSessionTexts(const std::string& locale) {
  static const GitSessionTexts english{"Published to the cloud: "};
  static const GitSessionTexts russian{"Опубликовано в облако: "};
  const bool ru = locale.size() >= 2 && std::tolower(static_cast<unsigned char>(locale[0])) == 'r' &&
                  std::tolower(static_cast<unsigned char>(locale[1])) == 'u';
  return ru ? russian : english;
}

}  // namespace tovik::editor
