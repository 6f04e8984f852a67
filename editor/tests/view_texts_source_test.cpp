// The panels' texts live in the editor's localisations: a view source that spells a Russian
// text of its own beside the English one shows it whatever language the studio speaks, or
// drifts from the catalogue the other views read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/files/file_system.h"

namespace tovik::editor {
namespace view_texts_source_test {

// A Cyrillic letter in UTF-8 starts with the byte 0xD0 or 0xD1.
bool holdsCyrillic(const std::string& line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) == 0xD0 || static_cast<unsigned char>(c) == 0xD1) return true;
  return false;
}

TEST(ViewTextsSource, ThePanelsSpellNoTranslationsOfTheirOwn) {
  const std::filesystem::path root(TOVIK_SOURCE_DIR);
  const std::vector<std::filesystem::path> sources = {
      "editor/widgets/file_tree",
      "editor/widgets/file_outline",
      "editor/widgets/search_results",
      "editor/widgets/tabs",
      "editor/widgets/diagnostics_panel",
      "editor/widgets/element_details",
      "editor_ui/design_system",
      "editor/preview/panel/device_size_selector.cpp",
      "editor/plugin/open_link_confirmation.cpp",
  };
  std::vector<std::string> found;
  const auto scan = [&](const std::filesystem::path& file) {
    const std::string text = base::readFile(file.string());
    std::size_t number = 1;
    for (std::size_t start = 0; start < text.size(); ++number) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      if (holdsCyrillic(text.substr(start, end - start)))
        found.push_back(std::filesystem::relative(file, root).string() + ":" + std::to_string(number));
      start = end + 1;
    }
  };
  for (const std::filesystem::path& source : sources) {
    const std::filesystem::path path = root / source;
    ASSERT_TRUE(std::filesystem::exists(path)) << source;
    if (std::filesystem::is_regular_file(path)) {
      scan(path);
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
      if (entry.is_regular_file()) scan(entry.path());
  }
  EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace view_texts_source_test
}  // namespace tovik::editor
