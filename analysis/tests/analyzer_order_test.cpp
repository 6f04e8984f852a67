// One document that trips every rule, and the exact order of its findings in both paths.

#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/catalog/tovik_asset_catalog.h"
#include "analysis/catalog/tovik_font_catalog.h"
#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/diagnostics/text_rules.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"

namespace tovik::analysis {
namespace {

namespace order_test {

const std::string kDocument =
    "@Card title:\"Hi\"\n"                                // 0
    "  Text {title}\n"                                    // 1
    "import \"missing.tovik\"\n"                          // 2
    "  # note\n"                                          // 3
    "Column\n"                                            // 4
    "  Text {summ(1)} $row[0]\n"                          // 5
    "  Text {name} key:#a\n"                              // 6
    "  Text key:#a\n"                                     // 7
    "  Container\n"                                       // 8
    "    #decoration color:red\n"                         // 9
    "      #gradient\n"                                   // 10
    "      #border top\n"                                 // 11
    "        #top style:dotted\n"                         // 12
    "  Padding\n"                                         // 13
    "    #padding 4 child\n"                              // 14
    "    #padding 8\n"                                    // 15
    "    Text \"a\"\n"                                    // 16
    "    Text \"b\"\n"                                    // 17
    "  Text {x == \"null\"} \"{y}\"\n"                    // 18
    "  $Card titel:\"x\"\n"                               // 19
    "  Text fontFamily:Inter\n"                           // 20
    "  Text color:$theme.colors.nope\n"                   // 21
    "  JsonData src:\"data/people.json\" data:@people\n"  // 22
    "    Text {people[0][\"email\"]}\n"                   // 23
    "  Scaffold\n"                                        // 24
    "    AppBar\n"                                        // 25
    "  SliverToBoxAdapter\n"                              // 26
    "  IntrinsicHeight\n"                                 // 27
    "    ListView\n"                                      // 28
    "      ListView\n"                                    // 29
    "  Row\n"                                             // 30
    "    Visibility\n"                                    // 31
    "    Text \"b\"\n"                                    // 32
    "   Text \"odd\"\n"                                   // 33
    "  SizedBox\n"                                        // 34
    "    #image \"data/none.png\"\n";                     // 35

// Each catalog holds just enough for the document to miss it: a `colors` group without `nope`, a
// single font family that is not Inter, and one asset that is not `data/none.png`. The vocabulary
// comes from the test data directory.
AnalyzerCollaborators collaborators() {
  AnalyzerCollaborators all;
  all.registry = std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(
      base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/structure_vocabulary.tovik")));
  auto theme = std::make_shared<TovikThemeCatalog>();
  theme->addToken("colors.primary", ThemeToken{"0xFF0000FF", "project"});
  theme->addGroup("colors");
  // The lambda holds the shared pointer by value, so the catalog outlives this function and each
  // call hands out the same object. The font and asset catalogs work alike.
  all.themeCatalog = [theme] { return theme; };
  auto fonts = std::make_shared<TovikFontCatalog>();
  fonts->families = {"Noto Sans"};
  all.fontCatalog = [fonts] { return fonts; };
  auto files = std::make_shared<const TovikAssetCatalog>(TovikAssetCatalog{{"data/people.json"}});
  all.assetCatalog = [files] { return files; };
  return all;
}

// Keeps the code and the start line, so these lists pin the order of the findings but not their
// columns or wording.
std::vector<std::string> summary(const std::vector<Diagnostic>& list) {
  std::vector<std::string> out;
  for (const Diagnostic& d : list) out.push_back(d.code + "@" + std::to_string(d.range.start.line));
  return out;
}

}  // namespace order_test

TEST(AnalyzerOrder, TypingPathRunsTheRulesInItsOrder) {
  const TovikDocumentAnalyzer analyzer(order_test::collaborators());
  EXPECT_EQ(order_test::summary(analyzer.analyze(order_test::kDocument).diagnostics),
            (std::vector<std::string>{"unknown_function@5",
                                      "dollar_subscript@5",
                                      "redundant_braces@1",
                                      "redundant_braces@6",
                                      "import_child@3",
                                      "duplicate_object@15",
                                      "child_on_object@14",
                                      "null_as_string@18",
                                      "flat_interpolation@18",
                                      "macro_unknown_arg@19",
                                      "duplicate_anchor@7",
                                      "unknown_font_family@20",
                                      "unknown_theme_token@21",
                                      "lifecycle_slots_suggested@22",
                                      "scaffold_slot_untagged@25",
                                      "indent_odd@33",
                                      "unknown_object_param@9",
                                      "unknown_object_param@14",
                                      "unknown_object_param@15",
                                      "unknown_object_param@35",
                                      "dropped_child@17",
                                      "sliver_outside_scroll_view@26",
                                      "viewport_under_intrinsic@28",
                                      "viewport_under_intrinsic@29",
                                      "decoration_color_and_gradient@8",
                                      "unknown_border_style@8",
                                      "visibility_instead_of_if@31",
                                      "nested_scroller@29"}));
}

// A document long enough has its text rules read on a thread of their own: its findings, and a
// directive's silencing of a text rule's finding, come out as those of the same document read on
// one thread.
TEST(AnalyzerOrder, ALargeDocumentReadOnTwoThreadsFindsWhatOneThreadFinds) {
  const TovikDocumentAnalyzer analyzer(order_test::collaborators());
  // Unlike `summary`, this keeps both ends of the range and the message, so a finding that moved
  // by one column or changed its wording between the two readings would show.
  const auto findings = [&](const std::string& text) {
    std::vector<std::string> out;
    for (const Diagnostic& d : analyzer.analyze(text).diagnostics)
      out.push_back(d.code + "@" + std::to_string(d.range.start.line) + "." +
                    std::to_string(d.range.start.column) + "-" + std::to_string(d.range.end.line) + "." +
                    std::to_string(d.range.end.column) + " " + d.message.str());
    return out;
  };
  // One comment line whose `x` run alone is `kThreadBytes` long. It goes after the document, so it
  // shifts no line or column of the findings being compared.
  const std::string padding = "// " + std::string(TextRulesBeside::kThreadBytes, 'x') + "\n";
  // Without this, two empty lists would satisfy the comparison that follows.
  ASSERT_FALSE(findings(order_test::kDocument).empty());
  EXPECT_EQ(findings(order_test::kDocument + padding), findings(order_test::kDocument));
  // Over line 1, `Text {title}`.
  const std::size_t second = order_test::kDocument.find('\n') + 1;
  const std::string silenced = order_test::kDocument.substr(0, second) + "  // tovik:ignore redundant_braces\n" +
                               order_test::kDocument.substr(second);
  const std::vector<std::string> quiet = findings(silenced + padding);
  // The padded and the short text must also agree on what the directive hides, since a text rule's
  // finding may come from the other thread.
  EXPECT_EQ(quiet, findings(silenced));
  EXPECT_EQ(std::count_if(quiet.begin(), quiet.end(), [](const std::string& f) { return f.starts_with("redundant_braces"); }),
            1);
}

TEST(AnalyzerOrder, SweepPathRunsTheRulesInItsOrder) {
  const TovikDocumentAnalyzer analyzer(order_test::collaborators());
  base::EventLoop loop;
  // Stands in for the project's files. Only the data file has content, and any other path gives an
  // empty optional, which goes with `import_not_found@2` for `missing.tovik`. The rows carry
  // `name` but no `email`, hence `unknown_field@23`. The future is ready at once, so nothing here
  // waits for a disk.
  const auto loader = [](const std::string& path) {
    std::optional<std::string> text;
    if (path == "data/people.json") text = "[{\"name\": \"Ann\"}]";
    return base::makeReadyFuture(std::move(text));
  };
  const AnalysisResult result =
      base::waitFor(analyzer.analyzeAsync(order_test::kDocument, "doc.tovik", loader));
  // The same rules in another order, plus three findings the typing path does not give:
  // `asset_not_found`, `import_not_found` and `unknown_field`. The structural group from
  // `unknown_object_param` to `nested_scroller` comes first here and last there, and the theme
  // token goes before the font family instead of after it. A rule added to one path needs its
  // place in both lists.
  EXPECT_EQ(
      order_test::summary(result.diagnostics),
      (std::vector<std::string>{
          "unknown_object_param@9", "unknown_object_param@14", "unknown_object_param@15",
          "unknown_object_param@35", "dropped_child@17", "sliver_outside_scroll_view@26",
          "viewport_under_intrinsic@28", "viewport_under_intrinsic@29", "decoration_color_and_gradient@8",
          "unknown_border_style@8", "visibility_instead_of_if@31", "nested_scroller@29", "unknown_function@5",
          "dollar_subscript@5", "redundant_braces@1", "redundant_braces@6", "import_child@3",
          "duplicate_object@15", "child_on_object@14", "null_as_string@18", "flat_interpolation@18",
          "macro_unknown_arg@19", "duplicate_anchor@7", "unknown_theme_token@21", "unknown_font_family@20",
          // A data file under `src` is checked as a picture as well.
          "asset_not_found@35", "import_not_found@2", "indent_odd@33", "unknown_field@23",
          "lifecycle_slots_suggested@22", "scaffold_slot_untagged@25"}));
}

}  // namespace
}  // namespace tovik::analysis
