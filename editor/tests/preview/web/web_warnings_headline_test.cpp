/*
 * Checks the one-line summary of a web build's warnings against complete sentences in Russian and
 * English. A row gives two counts, a helper turns them into a warning list, and the headline made
 * from that list must match the row's text exactly.
 */
#include "editor/preview/web/web_warnings_headline.h"

#include <gtest/gtest.h>

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {
namespace web_warnings_headline_test {

// Puts the skipped elements first and tells the two groups apart by code: warningsOf(1, 1) yields
// one web_unsupported_element followed by one web_render_failed.
std::vector<web::CompileWarning> warningsOf(int skipped, int others) {
  std::vector<web::CompileWarning> out;
  for (int i = 0; i < skipped; ++i) out.push_back({"web_unsupported_element", "Unsupported element " + std::to_string(i)});
  for (int i = 0; i < others; ++i) out.push_back({"web_render_failed", "Note " + std::to_string(i)});
  return out;
}

TEST(WebWarningsHeadlineTest, CountsSkippedElementsAndOtherNotesInTheStudiosLanguage) {
  struct Case {
    const char* language;
    int skipped;
    int others;
    std::string expected;
  };
  // The Russian rows cover the plural forms: 1 and 21 take one ending, 3 another, 5 and 11 a
  // third, so the last digit alone cannot pick the form. Zero of both gives an empty headline.
  const std::vector<Case> cases = {
      {"ru", 0, 0, ""},
      {"ru", 2, 1, "Web-рендерер пропустил 2 элемента — страница может быть пустой; ещё 1 замечание"},
      {"ru", 0, 5, "Web-рендерер: 5 замечаний — страница собрана целиком"},
      {"ru", 0, 1, "Web-рендерер: 1 замечание — страница собрана целиком"},
      {"ru", 0, 3, "Web-рендерер: 3 замечания — страница собрана целиком"},
      {"ru", 0, 11, "Web-рендерер: 11 замечаний — страница собрана целиком"},
      {"ru", 0, 21, "Web-рендерер: 21 замечание — страница собрана целиком"},
      {"ru", 5, 0, "Web-рендерер пропустил 5 элементов — страница может быть пустой"},
      {"en", 0, 2, "Web renderer: 2 notes — the page was built in full"},
      {"en", 1, 1, "Web renderer skipped 1 element — the page may be empty; 1 more note"},
      {"en", 0, 0, ""},
  };
  for (const Case& c : cases) {
    // The lookup result is dereferenced unchecked, so a new row needs a language name that the
    // lookup knows.
    const auto texts = editor_ui::lookupEditorLocalizationsByName(c.language);
    EXPECT_EQ(webWarningsHeadline(warningsOf(c.skipped, c.others), *texts), c.expected)
        << c.language << " " << c.skipped << "+" << c.others;
  }
}

}  // namespace web_warnings_headline_test
}  // namespace tovik::editor
