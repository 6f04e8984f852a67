// Hover answers as their JSON form, one golden text per case (cursor marked "|").

#include <gtest/gtest.h>

#include "base/text/utf8.h"

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/hover/hover_resolver.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

// The vocabulary file is read and parsed on the first call only. Later cases share the same
// immutable registry.
std::shared_ptr<const BuilderRegistry> hoverVocabulary() {
  static const auto registry = std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(
      base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/completion_vocabulary.tovik")));
  return registry;
}

// Holds one entry of each kind a reference can hit: a token with its value and source, a group,
// and a string key. The hover shows them as "0xFF0000FF  ·  source: kit", "(section)" and "string
// key".
std::shared_ptr<const TovikThemeCatalog> hoverThemeCatalog() {
  static const auto catalog = [] {
    TovikThemeCatalog c;
    c.addToken("colors.primary", {"0xFF0000FF", "kit"});
    c.addGroup("colors");
    c.strings = {"cta"};
    // The catalogue is filled while it is a local value and then moved behind a pointer to const,
    // so cases sharing it cannot change it.
    return std::make_shared<const TovikThemeCatalog>(std::move(c));
  }();
  return catalog;
}

// Turns a marked document into the hover's JSON text. The document is taken by value because the
// marker is cut out of it, while the caller keeps the marked form for its failure message. The
// text needs a marker: without one, find gives npos and erase throws std::out_of_range. Only the
// first "|" is removed.
std::string hoverAt(std::string document, ThemeCatalogSource catalog = hoverThemeCatalog) {
  // This is a byte offset. In "Row\n  $Шап|ка\n" it is 13, because each Cyrillic letter takes two
  // bytes, while the resolver is given 10 units.
  const std::size_t cursor = document.find('|');
  document.erase(cursor, 1);
  // The analysis must come after the marker is erased, so that its ranges and the cursor refer to
  // the same text.
  const AnalysisResult result = TovikDocumentAnalyzer({hoverVocabulary(), {}}).analyze(document);
  // The cursor counts UTF-16 units, as the editor's do.
  const auto unit = static_cast<std::int64_t>(base::utf16Length(std::string_view(document).substr(0, cursor)));
  const std::optional<HoverInfo> info = HoverResolver(hoverVocabulary(), std::move(catalog)).resolve(result, document, unit);
  // "none" stands for an empty answer and cannot be confused with a JSON object.
  return info ? base::writeCompactJson(info->toJson()) : "none";
}

// The answer is compared as text, so key order and the presence of optional keys such as
// "hoveredParam" count as well as the values.
struct HoverCase {
  std::string document;
  std::string expected;
};

// Hovering an element or one of its parameters gives the range of the whole element: "Row align:
// end" spans columns 0 to 14 in both of the first two cases. A "$" usage gives its own range
// instead, so "$spacing" spans 2 to 10. Columns count characters, not bytes: "$Шапка" starts at 2
// and ends at 8.
TEST(HoverResolver, GoldenAnswers) {
  // Some literals use the delimiter j because their JSON contains a closing parenthesis followed
  // by a quote, as in "(not found in scope)", which would end a plain R"( literal early.
  const std::vector<HoverCase> cases = {
      {"Ro|w align: end\n",
       R"({"element":"Row","content":[{"type":"doc","text":"Lays its children out in a row."}],"params":[)"
       R"({"name":"spacing","orvoType":"double","isPositional":false},)"
       R"({"name":"align","orvoType":"String","isPositional":false,"allowedValues":["start","end","center"]}],)"
       R"("range":{"start":{"line":0,"column":0},"end":{"line":0,"column":14}}})"},
      // The key of "name:value" gives the hovered parameter; the value part gives none.
      {"Row al|ign: end\n",
       R"({"element":"Row","content":[{"type":"doc","text":"Lays its children out in a row."}],"params":[)"
       R"({"name":"spacing","orvoType":"double","isPositional":false},)"
       R"({"name":"align","orvoType":"String","isPositional":false,"allowedValues":["start","end","center"]}],)"
       R"("range":{"start":{"line":0,"column":0},"end":{"line":0,"column":14}},)"
       R"("hoveredParam":{"name":"align","orvoType":"String","isPositional":false,)"
       R"("allowedValues":["start","end","center"]}})"},
      {"Tex|t \"a\"\n", R"({"element":"Text","params":[],"range":{"start":{"line":0,"column":0},)"
                         R"("end":{"line":0,"column":8}}})"},
      {"Aside\n  #bor|der solid width: 1\n",
       R"({"element":"#border","content":[{"type":"doc","text":"Nested parameter: border ()\nVariants: solid, dashed"}],)"
       R"("params":[],"range":{"start":{"line":1,"column":2},"end":{"line":1,"column":24}},)"
       R"("hoveredParam":{"name":"border","orvoType":"","isPositional":false,"variants":[)"
       R"({"tag":"solid","params":[{"name":"width","orvoType":"double","isPositional":false}]},)"
       R"({"tag":"dashed","params":[{"name":"gap","orvoType":"double","isPositional":false}]}]}})"},
      {"import \"a.tovik\"|\n", "none"},
      // A variable of the parent is found; none there is reported as out of scope.
      {"Row spacing: 4\n  $spa|cing\n",
       R"({"element":"$spacing","params":[],"range":{"start":{"line":1,"column":2},"end":{"line":1,"column":10}},)"
       R"("variableInfo":"Variable: spacing = 4"})"},
      {"Row\n  $spa|cing\n",
       R"({"element":"$spacing","params":[],"range":{"start":{"line":1,"column":2},"end":{"line":1,"column":10}},)"
       R"j("variableInfo":"Variable: spacing (not found in scope)"})j"},
      // An upper-case first letter makes a macro usage.
      {"Row\n  $Hea|der\n",
       R"({"element":"$Header","params":[],"range":{"start":{"line":1,"column":2},"end":{"line":1,"column":9}},)"
       R"j("macroInfo":"Macro usage: $Header (definition not found)"})j"},
      // In any script.
      {"Row\n  $Шап|ка\n",
       R"({"element":"$Шапка","params":[],"range":{"start":{"line":1,"column":2},"end":{"line":1,"column":8}},)"
       R"j("macroInfo":"Macro usage: $Шапка (definition not found)"})j"},
  };
  // The message prints the document with its "|" still in place, which shows the cursor that
  // failed.
  for (const HoverCase& c : cases) EXPECT_EQ(hoverAt(c.document), c.expected) << c.document;
}

TEST(HoverResolver, ThemeAndStringReferences) {
  // Three cursor positions share this answer. Inside the raw literal "\n" is a backslash and a
  // letter, which is how the compact JSON writes the line break. Answers for theme and string
  // references carry no "range" key.
  const std::string primary =
      R"j({"element":"$theme.colors.primary","params":[],"variableInfo":"0xFF0000FF  ·  source: kit\n)j"
      R"j(Override in data/theme/<mode>.json (wins), or change the Brand Kit."})j";
  // A cursor right behind the last character still belongs to the reference, but one right before
  // the "$" does not. Names that are missing from a filled catalogue still get an answer saying
  // so, while an unknown root such as "$other" falls back to the element.
  const std::vector<HoverCase> cases = {
      // Anywhere after the "$" answers the whole path: the root, a dot, the last segment.
      {"Text \"a\" color: $t|heme.colors.primary\n", primary},
      {"Text \"a\" color: $theme|.colors.primary\n", primary},
      {"Text \"a\" color: $theme.colors.primary|\n", primary},
      {"Text \"a\" color: $theme.col|ors\n", R"j({"element":"$theme.colors","params":[],"variableInfo":"(section)"})j"},
      {"Text \"a\" color: $theme.no|pe\n",
       R"j({"element":"$theme.nope","params":[],"variableInfo":"not in the theme catalog"})j"},
      {"Text $strings.c|ta\n", R"j({"element":"$strings.cta","params":[],"variableInfo":"string key"})j"},
      {"Text $strings.ho|me.title\n",
       R"j({"element":"$strings.home.title","params":[],"variableInfo":"not in the strings catalog"})j"},
      // The "$" itself, and another root, are the element's hover.
      {"Row spacing: |$theme.colors.primary\n",
       R"j({"element":"Row","content":[{"type":"doc","text":"Lays its children out in a row."}],"params":[)j"
       R"j({"name":"spacing","orvoType":"double","isPositional":false},)j"
       R"j({"name":"align","orvoType":"String","isPositional":false,"allowedValues":["start","end","center"]}],)j"
       R"j("range":{"start":{"line":0,"column":0},"end":{"line":0,"column":34}}})j"},
      {"Tex|t $other.cta\n", R"j({"element":"Text","params":[],"range":{"start":{"line":0,"column":0},)j"
                               R"j("end":{"line":0,"column":15}}})j"},
  };
  for (const HoverCase& c : cases) EXPECT_EQ(hoverAt(c.document), c.expected) << c.document;
  // An empty catalogue answers no reference: the element under the cursor is hovered instead.
  const auto empty = std::make_shared<const TovikThemeCatalog>();
  // The same cursor gives "string key" with the default catalogue. Here the answer is the Text
  // element with its full range, columns 0 to 17, and not a "not in the strings catalog" message.
  EXPECT_EQ(hoverAt("Text $strings.c|ta\n", [empty] { return empty; }),
            R"j({"element":"Text","params":[],"range":{"start":{"line":0,"column":0},"end":{"line":0,"column":17}}})j");
}

}  // namespace
}  // namespace tovik::analysis
