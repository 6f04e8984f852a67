#include "git/session/screen_pictures.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tovik::editor {
namespace {

bool isScreenWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

bool ScreenPictures::isAppShellSource(const std::string& source) {
  constexpr std::string_view kWord = "AppMainBuilder";
  std::size_t start = 0;
  while (start <= source.size()) {
    const std::size_t end = std::min(source.find('\n', start), source.size());
    const std::string_view line(source.data() + start, end - start);
    if (line.starts_with(kWord) &&
        (line.size() == kWord.size() || !isScreenWordCharacter(line[kWord.size()])))
      return true;
    start = end + 1;
  }
  return false;
}

}  // namespace tovik::editor
