// Documents made to hurt the analyzer and the language services: very long lines and lines with
// very many parameters. Each is generated here and run in a child process under generous memory
// and CPU ceilings; it must end with its findings, not hang or crash.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/completion/completion_provider.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/hover/hover_resolver.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/tests/support/bounded_run.h"

namespace tovik::analysis {
namespace hostile_documents_test {

std::shared_ptr<const BuilderRegistry> vocabulary() {
  // The static is initialised on the first call and reused afterwards, so the vocabulary file is
  // parsed once per process.
  static const auto registry = std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(
      base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/validators_vocabulary.tovik")));
  return registry;
}

ThemeCatalogSource catalog() {
  // The lambda fills a mutable catalog and is called on the spot, so that the shared object can be
  // const from the start. It knows one token, one group and one string; other paths count as
  // unknown.
  auto shared = std::make_shared<const TovikThemeCatalog>([] {
    TovikThemeCatalog c;
    c.addToken("colors.primary", {"0xFF0000FF", "kit"});
    c.addGroup("colors");
    c.strings = {"cta"};
    return c;
  }());
  // The closure holds the shared pointer, which keeps the catalog alive for as long as the source
  // is in use.
  return [shared] { return shared; };
}

AnalysisResult analyze(const std::string& text) {
  AnalyzerCollaborators collaborators{vocabulary(), {}};
  collaborators.themeCatalog = catalog();
  return TovikDocumentAnalyzer(collaborators).analyze(text);
}

std::size_t countCode(const AnalysisResult& result, const std::string& code) {
  std::size_t count = 0;
  for (const Diagnostic& d : result.diagnostics) count += d.code == code ? 1 : 0;
  return count;
}

// Throws instead of using a gtest macro, because a failure recorded inside the child process would
// not reach the parent's test.
void expect(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

void manyParamsOnOneLine() {
  std::string text = "Container\n  #decoration";
  // The names k0 to k99999 are all different, so no finding is about a repeated name. The line
  // grows to nearly a million characters, which makes any rescan from its start costly.
  for (int i = 0; i < 100000; ++i) text += " k" + std::to_string(i) + ": 1";
  const AnalysisResult result = analyze(text + "\n");
  expect(countCode(result, "unknown_nested_param") == 100000, "every unknown parameter should be found");
}

void manyParamsOnAnElementLine() {
  std::string text = "Text \"a\"";
  for (int i = 0; i < 100000; ++i) text += " k" + std::to_string(i) + ": 1";
  const AnalysisResult result = analyze(text + "\n");
  expect(countCode(result, "unknown_param") == 100000, "every unknown parameter should be found");
}

void longLineHover() {
  const std::string text = "Text \"a\" " + std::string(30000, 'a') + " maxLines: 2\n";
  const AnalysisResult result = analyze(text);
  // The word starts at 30010, after 9 leading characters, 30,000 letters and a space, so the
  // cursor is at 30012, inside the name. The text is ASCII, so byte and code point offsets agree.
  const auto cursor = static_cast<std::int64_t>(text.find("maxLines") + 2);
  const std::optional<HoverInfo> info = HoverResolver(vocabulary(), catalog()).resolve(result, text, cursor);
  expect(info.has_value(), "the parameter after the long word should still be found");
}

void longLineCompletion() {
  // Ends right after the colon and space, with the cursor at the end of the text, so completion is
  // asked for a value. The suggestions are discarded; returning at all is the check.
  const std::string text = "Text \"a\" " + std::string(30000, 'b') + ": ";
  const AnalysisResult result = analyze(text);
  (void)CompletionProvider(vocabulary(), {}, catalog()).complete(result, text, std::int64_t(text.size()));
}

void longDuration() {
  // The digits exceed any built-in integer, and the closing x makes the value fail only after all
  // of them were read.
  const AnalysisResult result = analyze("Text \"a\" duration: \"" + std::string(30000, '5') + "x\"\n");
  expect(countCode(result, "type_mismatch") == 1, "the long duration should be a mismatch");
}

void longThemePath() {
  // Starts with a known group, then adds 15,000 segments, 30,006 characters in total. The whole
  // path must give one finding, not one per segment.
  std::string path = "colors";
  for (int i = 0; i < 15000; ++i) path += ".a";
  const AnalysisResult result = analyze("Text \"a\" color: $theme." + path + "\n");
  expect(countCode(result, "unknown_theme_token") == 1, "the long path should be one unknown token");
}

TEST(HostileDocuments, EachCaseEndsWithinItsBounds) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"100,000 parameters on one line", manyParamsOnOneLine},
      {"100,000 parameters on an element's line", manyParamsOnAnElementLine},
      {"hover on a 30,000-character line", longLineHover},
      {"completion on a 30,000-character line", longLineCompletion},
      {"a 30,000-digit duration", longDuration},
      {"a 30,000-character theme path", longThemePath},
  };
  for (const auto& [name, run] : cases) {
    // Each case gets its own run and its own limits, so a case that hangs or crashes is reported
    // by name and the next ones still run.
    EXPECT_EQ(bounded::runBounded(run, {.memoryMiB = 2048, .cpuSeconds = 120}), "ok") << name;
  }
}

// The scanners that replaced pattern matching keep what the patterns found.
TEST(HostileDocuments, ScannedReferencesKeepTheirMeaning) {
  // The numbers are expected findings. A trailing dot is not part of the path, and quoted text and
  // comments are not scanned. Two bad references on one line count as 2, a longer name such as
  // $themes or a bare $theme does not match, and a missing string is reported under the same code
  // as a missing token.
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"Text \"a\" color: $theme.colors.primary.\n", 0},
      {"Text \"a\" color: \"$theme.nope\"\n", 0},
      {"Text \"a\" // $theme.nope\nText \"b\" color: $theme.none\n", 1},
      {"Text \"a\" color: $theme.colors.nope $theme.none.x\n", 2},
      {"Text \"a\" color: $themes.x $theme\n", 0},
      {"Text \"a\" label: $strings.cta $strings.missing\n", 1},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(countCode(analyze(text), "unknown_theme_token"), expected) << text;
  }
}

}  // namespace hostile_documents_test
}  // namespace tovik::analysis
