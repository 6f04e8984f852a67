// The fix engine over documents analysed by the real analyzer with a fixture vocabulary: the
// exact text and records, and the sweep of re-analysis and fixing settling.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "analysis/actions/autofix_engine.h"
#include "analysis/actions/code_action_provider.h"
#include "analysis/actions/macro_index.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

namespace autofix_engine_test {

// The file is read on the first call and kept for the whole run. The static pointer also keeps the
// registry alive, so passing `*vocabulary()` as a reference is sound although the returned pointer
// is a temporary.
std::shared_ptr<const BuilderRegistry> vocabulary() {
  static const auto registry = [] {
    std::ifstream in(std::string(TOVIK_TEST_DATA_DIR) + "/services_vocabulary.tovik");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(buffer.str()));
  }();
  return registry;
}

AnalysisResult analyze(const std::string& text) {
  return TovikDocumentAnalyzer(AnalyzerCollaborators{vocabulary(), {}}).analyze(text);
}

// `Card` is defined in two files and `Badge` in one, so a missing import for `Card` has to be
// chosen between candidates while the one for `Badge` does not.
const MacroIndex& projectMacros() {
  static const MacroIndex index = MacroIndex::fromFiles({
      {"tovik/components/widgets.tovik", "@Card\n  Text \"card\"\n@Badge\n  Text \"badge\"\n"},
      {"tovik/screens/other.tovik", "@Card\n  Text \"other\"\n"},
  });
  return index;
}

// Analyses the text anew on each call, so findings and text match. The default path matters to the
// import tests: seen from `tovik/screens`, the widgets file is `../components/widgets` and the
// other one is plain `other`.
AutofixResult fix(const std::string& text, const std::string& path = "tovik/screens/home.tovik") {
  return AutofixEngine().fixFile(text, path, projectMacros(), *vocabulary(), analyze(text));
}

std::string recordsJson(const AutofixResult& result) {
  base::Json fixes = base::Json::array();
  for (const FixRecord& record : result.fixes) fixes.push_back(record.toJson());
  base::Json unresolved = base::Json::array();
  for (const UnresolvedRecord& record : result.unresolved) unresolved.push_back(record.toJson());
  return base::Json{{"fixes", fixes}, {"unresolved", unresolved}}.dump(2);
}

// Parsing and dumping with the same indent as `recordsJson` makes the layout of the expected
// literals irrelevant, so they can be wrapped freely.
base::Json parsed(const char* json) { return base::Json::parse(json).dump(2); }

}  // namespace autofix_engine_test

using autofix_engine_test::fix;
using autofix_engine_test::parsed;
using autofix_engine_test::recordsJson;

TEST(AutofixEngineTest, UntouchedDocumentComesBackAsItIs) {
  const AutofixResult result = fix("Column\n  Text \"a\"\n");
  EXPECT_EQ(result.text, "Column\n  Text \"a\"\n");
  EXPECT_TRUE(result.fixes.empty());
  EXPECT_TRUE(result.unresolved.empty());
}

TEST(AutofixEngineTest, RenamesCommentsOutAndDropsRenamesOnCommentedLines) {
  const std::string text =
      "Column\n"
      "  Texs \"a\"\n"
      "  Text \"b\" colr: red\n"
      "  Zzzzz \"c\"\n"
      "    Text \"inner\" colr: blue\n"
      "\n"
      "  Text \"after\"\n";
  const AutofixResult result = fix(text);
  // The comment mark goes in front of the indentation, which stays as it was. The subtree ends
  // before the blank line, so `Text "after"` remains active, and `colr` on the commented line
  // keeps its spelling.
  EXPECT_EQ(result.text,
            "Column\n"
            "  Text \"a\"\n"
            "  Text \"b\" color: red\n"
            "//   Zzzzz \"c\"\n"
            "//     Text \"inner\" colr: blue\n"
            "\n"
            "  Text \"after\"\n");
  EXPECT_EQ(recordsJson(result), parsed(R"({
    "fixes": [
      {"line": 2, "code": "unknown_element", "description": "Renamed unknown element 'Texs' to 'Text'.",
       "from": "Texs", "to": "Text", "ambiguous": {"chosen": "Text", "alternatives": ["Texts"]}},
      {"line": 3, "code": "unknown_param", "description": "Renamed unknown parameter 'colr' to 'color' on 'Text'.",
       "from": "colr", "to": "color", "ambiguous": {"chosen": "color", "alternatives": ["bold"]}}
    ],
    "unresolved": [
      {"line": 4, "code": "unknown_element",
       "message": "Unknown element 'Zzzzz' — no close match; Fix comments out its subtree.",
       "reason": "No close match for element 'Zzzzz' — commented out its subtree."},
      {"line": 5, "code": "unknown_param",
       "message": "Unknown parameter 'colr' on element 'Text' — did you mean 'color'? Fix renames it.",
       "reason": "Its line was commented out by another fix, so this change was not applied."}
    ]
  })"));
}

// A vocabulary that lacks a name the renderer builds must not cost the document that element.
TEST(AutofixEngineTest, AnElementTheRendererBuildsIsNeverRenamedOrCommentedOut) {
  const std::string text =
      "Column\n"
      "  Stack\n"
      "    Text \"inside\"\n"
      "  Span \"run\"\n"
      "  Zzzzz \"gone\"\n";
  const auto analysis = autofix_engine_test::analyze(text);
  // The predicate names what the renderer builds. `Zzzzz` is not among them, so it shows that the
  // usual commenting out still works next to the two kept names.
  const AutofixEngine engine([](std::string_view name) { return name == "Span" || name == "Stack"; });
  const AutofixResult result = engine.fixFile(text, "tovik/home.tovik", autofix_engine_test::projectMacros(),
                                              *autofix_engine_test::vocabulary(), analysis);
  EXPECT_EQ(result.text,
            "Column\n"
            "  Stack\n"
            "    Text \"inside\"\n"
            "  Span \"run\"\n"
            "//   Zzzzz \"gone\"\n");
  EXPECT_TRUE(result.fixes.empty());
  // Kept elements are still reported, so the three entries are `Stack`, `Span` and the
  // commented-out `Zzzzz`.
  ASSERT_EQ(result.unresolved.size(), 3u);
  EXPECT_NE(result.unresolved[0].reason.find("'Stack' is an element the renderer builds"), std::string::npos);
  EXPECT_NE(result.unresolved[1].reason.find("'Span' is an element the renderer builds"), std::string::npos);

  // By default the renderer's fixed built-in names are kept.
  const AutofixResult byDefault = fix("Column\n  Stack\n    Text \"inside\"\n");
  EXPECT_EQ(byDefault.text, "Column\n  Stack\n    Text \"inside\"\n");
  ASSERT_EQ(byDefault.unresolved.size(), 1u);
}

TEST(AutofixEngineTest, OverlappingEditsKeepTheFirstAndSayWhyTheOtherWasDropped) {
  const std::string text = "Text \"a\" bold: True\n";
  const AnalysisResult real = autofix_engine_test::analyze(text);
  ASSERT_EQ(real.diagnostics.size(), 1u);
  std::vector<Diagnostic> findings = real.diagnostics;
  // The copy keeps the range of the real finding, so both want to replace the same `True`, one
  // with `true` and the other with a value from its own list.
  Diagnostic other = findings.front();
  other.code = "invalid_param_value";
  other.message = "Invalid value 'True' for 'bold'. Allowed: TRUE, FALSE";
  other.allowedValues = {"TRUE", "FALSE"};
  // Position decides the winner: the copy is appended last, so the real finding is applied and the
  // copy is refused.
  findings.push_back(other);
  const AutofixResult result = AutofixEngine().fixFile(text, "home.tovik", autofix_engine_test::projectMacros(),
                                                       *autofix_engine_test::vocabulary(), real.withDiagnostics(findings));
  // Had both edits been applied, the second would have worked on text the first had already
  // replaced.
  EXPECT_EQ(result.text, "Text \"a\" bold: true\n");
  EXPECT_EQ(recordsJson(result), parsed(R"({
    "fixes": [
      {"line": 1, "code": "type_mismatch", "description": "Coerced 'True' to 'true'.", "from": "True", "to": "true"}
    ],
    "unresolved": [
      {"line": 1, "code": "invalid_param_value", "message": "Invalid value 'True' for 'bold'. Allowed: TRUE, FALSE",
       "reason": "It overlaps another fix at the same place, which was applied first — run the fixes again."}
    ]
  })"));
}

// The fix follows what the finding carries: a message reworded or translated changes nothing.
TEST(AutofixEngineTest, TheFixReadsTheFindingsSuggestionAndAllowedValuesNotItsText) {
  // The first case is a value outside its allowed list, the second a misspelt object name.
  const struct {
    std::string text;
    std::string fixed;
  } cases[] = {
      {"Text \"a\" align: centre\n", "Text \"a\" align: center\n"},
      {"Container\n  #decoraiton color: \"#123456\"\n", "Container\n  #decoration color: \"#123456\"\n"},
  };
  for (const auto& c : cases) {
    const AnalysisResult real = autofix_engine_test::analyze(c.text);
    std::vector<Diagnostic> findings = real.diagnostics;
    ASSERT_EQ(findings.size(), 1u) << c.text;
    // Only the first quoted item, the wrong name itself, survives in the new message. The
    // replacement is no longer spelled out there, so a fix that read the text would have nothing
    // to work with.
    const std::string quoted = "'" + quotedItems(findings[0].message).front() + "'";
    findings[0].message = "Not known here: " + quoted + ".";
    const AutofixResult result =
        AutofixEngine().fixFile(c.text, "home.tovik", autofix_engine_test::projectMacros(),
                                *autofix_engine_test::vocabulary(), real.withDiagnostics(findings));
    EXPECT_EQ(result.text, c.fixed);
  }
  // A message that names values the finding does not carry is not read for them.
  const std::string text = "Text \"a\" align: centre\n";
  const AnalysisResult real = autofix_engine_test::analyze(text);
  std::vector<Diagnostic> findings = real.diagnostics;
  ASSERT_EQ(findings.size(), 1u);
  // The reverse of the cases above: the message stays as the analyzer wrote it, while the allowed
  // values are taken away, and the text must come back unchanged.
  findings[0].allowedValues = {};
  const AutofixResult untouched =
      AutofixEngine().fixFile(text, "home.tovik", autofix_engine_test::projectMacros(),
                              *autofix_engine_test::vocabulary(), real.withDiagnostics(findings));
  EXPECT_EQ(untouched.text, text);
}

TEST(AutofixEngineTest, UnknownParameterOnAnElementLineIsNeverCommentedOut) {
  const std::string text = "Column\n  Text \"a\" zzzzzzz: 1\n    Text \"child\"\n";
  const AutofixResult result = fix(text);
  EXPECT_EQ(result.text, text);
  ASSERT_EQ(result.unresolved.size(), 1u);
  EXPECT_EQ(result.unresolved[0].code, "unknown_param");
  EXPECT_EQ(result.unresolved[0].line, 2);
}

TEST(AutofixEngineTest, TheUnknownParameterMessagePromisesWhatTheFixDoes) {
  struct Case {
    std::string text;
    std::string promise;
    std::string fixed;
  };
  // Serves as both input and expected output, because a parameter without a close match leaves the
  // document as it is.
  const std::string unknown = "Column\n  Text \"a\" zzzzzzz: 1\n    Text \"child\"\n";
  for (const Case& c : std::vector<Case>{
           {unknown, "no close match; remove or rename it by hand", unknown},
           {"Column\n  Text \"a\" colr: red\n", "did you mean 'color'? Fix renames it.",
            "Column\n  Text \"a\" color: red\n"},
       }) {
    const AnalysisResult analysed = autofix_engine_test::analyze(c.text);
    const auto finding = std::find_if(analysed.diagnostics.begin(), analysed.diagnostics.end(),
                                      [](const Diagnostic& d) { return d.code == "unknown_param"; });
    // Stops the test before the missing finding is dereferenced below.
    ASSERT_NE(finding, analysed.diagnostics.end()) << c.text;
    EXPECT_NE(finding->message.find(c.promise), std::string::npos) << finding->message;
    // The same text goes through the engine, so the wording and the behaviour are checked side by
    // side: a promised rename must happen, and advice to act by hand must go with an untouched
    // text.
    EXPECT_EQ(fix(c.text).text, c.fixed);
  }
}

TEST(AutofixEngineTest, TwoMacrosOfOneFileAddOneImportAsANewFirstLine) {
  // `$Card` and `$Badge` both lead to the widgets file, while `$Ghost` is in no file of the index
  // and has a child that must go with it.
  const AutofixResult result = fix("Column\n  $Card\n  $Badge\n  $Ghost\n    Text \"x\"\n");
  EXPECT_EQ(result.text, "import ../components/widgets\nColumn\n  $Card\n  $Badge\n//   $Ghost\n//     Text \"x\"\n");
  EXPECT_EQ(recordsJson(result), parsed(R"({
    "fixes": [
      {"line": 2, "code": "unresolved_macro", "description": "Added 'import ../components/widgets' for macro '$Card'.",
       "to": "import ../components/widgets",
       "ambiguous": {"chosen": "../components/widgets", "alternatives": ["other"]}}
    ],
    "unresolved": [
      {"line": 4, "code": "unresolved_macro", "message": "Macro '$Ghost' is not defined.",
       "reason": "Macro 'Ghost' is defined nowhere in the project — usage commented out."}
    ]
  })"));
}

TEST(AutofixEngineTest, ImportsAreAppendedToTheFirstImportLine) {
  // The existing import sits indented inside `Column`, and still the new path is added to that
  // line after a space instead of opening a line at the top.
  const AutofixResult result = fix("Column\n  import shared\n  $Badge\n");
  EXPECT_EQ(result.text, "Column\n  import shared ../components/widgets\n  $Badge\n");
  // The import is written with its `.tovik` extension here, yet it counts as the same file, so no
  // second import is added.
  const AutofixResult known = fix("import ../components/widgets.tovik\nColumn\n  $Card\n");
  EXPECT_TRUE(known.fixes.empty());
}

TEST(AutofixEngineTest, FixOneLeavesMacroUsagesToTheSweep) {
  const std::string text = "Column\n  $Card\n  Texs \"a\"\n";
  const AnalysisResult result = autofix_engine_test::analyze(text);
  Diagnostic macro;
  // Made by hand with just a code and a message, the two things that identify a macro finding
  // here.
  macro.code = "unresolved_macro";
  macro.message = "Macro '$Card' is not defined.";
  const AutofixResult one = AutofixEngine().fixOne(text, macro, "tovik/screens/home.tovik",
                                                   autofix_engine_test::projectMacros(),
                                                   *autofix_engine_test::vocabulary(), result);
  // `Texs` also stays, though it has a close match: `fixOne` deals with the finding it was handed,
  // not with others in the same text.
  EXPECT_EQ(one.text, text);
  EXPECT_TRUE(one.fixes.empty());
  // Nothing is recorded as unresolved either, so a caller cannot tell from the result that the
  // macro was passed over.
  EXPECT_TRUE(one.unresolved.empty());
}

TEST(AutofixEngineTest, SweepOfReanalysisAndFixSettlesWithinFivePasses) {
  // Mixes fixes of different kinds: two renames on one line, a value and a boolean on the next, an
  // untagged slot, and a macro whose import shifts every line down.
  std::string text =
      "Scaffold\n"
      "  AppBar\n"
      "  Column\n"
      "    Texs \"a\" colr: #FF0000\n"
      "    Text \"b\" align: strt bold: False\n"
      "    $Card\n";
  int passes = 0;
  while (passes < 5) {
    ++passes;
    const AutofixResult result = fix(text);
    // A pass that changes nothing ends the loop and is counted too.
    if (result.text == text) break;
    text = result.text;
  }
  // So at most four passes may run, the last being the quiet one, which leaves three for actual
  // changes. Settling on the fifth would fail as well.
  EXPECT_LT(passes, 5);
  EXPECT_EQ(text,
            "import ../components/widgets\n"
            "Scaffold\n"
            "  AppBar id:appBar\n"
            "  Column\n"
            "    Text \"a\" color: #FF0000\n"
            "    Text \"b\" align: start bold: false\n"
            "    $Card\n");
  // The settled text is analysed once more, because a fix could leave the text stable and its
  // finding in place. Findings with other codes are allowed to remain.
  for (const Diagnostic& finding : autofix_engine_test::analyze(text).diagnostics) {
    EXPECT_TRUE(finding.code != "unknown_element" && finding.code != "unknown_param" &&
                finding.code != "invalid_param_value" && finding.code != "type_mismatch" &&
                finding.code != "scaffold_slot_untagged")
        << finding.toString();
  }
}

}  // namespace
}  // namespace tovik::analysis
