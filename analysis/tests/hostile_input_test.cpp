// Every rule of the analyzer survives text built to break scanners: unclosed literals,
// braces, brackets and placeholders, very long lines and deep nesting.

#include <gtest/gtest.h>

#include "analysis/catalog/tovik_asset_catalog.h"
#include "analysis/catalog/tovik_font_catalog.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analyzing_parser.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"

namespace tovik::analysis {
namespace {

namespace hostile_test {

// Fills in the registry, font and asset sources together, so rules that look things up have data
// to read while they walk the broken text.
AnalyzerCollaborators everything() {
  AnalyzerCollaborators collaborators;
  collaborators.registry = std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(
      base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/structure_vocabulary.tovik")));
  auto fonts = std::make_shared<TovikFontCatalog>();
  fonts->families = {"Inter"};
  fonts->coverage["Inter"] = {"latin"};
  // "Inter" covers latin only while the writing scripts also name cyrillic, so the catalogue holds
  // one script its only family lacks.
  fonts->writingScripts = {"latin", "cyrillic"};
  // The lambda captures the shared pointer by value, which keeps the catalogue alive after this
  // function returns. The asset source below does the same.
  collaborators.fontCatalog = [fonts] { return fonts; };
  auto files = std::make_shared<const TovikAssetCatalog>(TovikAssetCatalog{{"data/a.png"}});
  collaborators.assetCatalog = [files] { return files; };
  return collaborators;
}

// The product is the final length, so one allocation serves even 100000 pieces.
std::string repeated(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// The first seven texts are small and break one construct each. The later ones repeat an opener
// thousands of times, where one call frame per level could exhaust the stack and a rescan from
// each opener would take quadratic time. The last holds bytes that are not valid UTF-8.
std::vector<std::string> documents() {
  return {
      "Text \"unclosed",
      "Text 'unclosed {x} $\"${",
      "Text {a + {b",
      "Text $\"${ {{{ \"",
      "Text $row[\"a\"",
      "Text $\"${$\"${$\"${",
      "Text {f(g(h(",
      "Text " + repeated("{", 5000),
      "Text " + repeated("{", 5000) + repeated("}", 5000),
      "Text " + repeated("$\"${", 3000),
      "Text " + repeated("(", 5000),
      "Text {" + repeated("f(", 20000) + "}",
      "Text " + repeated("[", 5000),
      "Text " + repeated("a", 100000),
      "Text {" + repeated("x + ", 25000) + "}",
      "Text \"" + repeated("{x", 50000),
      repeated("@Card x:1 ", 10000),
      "JsonData src:\"d.json\" data:@d\n  Text {" + repeated("d[", 20000),
      "Text fontFamily:" + repeated("\"", 50001),
      "Image \"" + repeated("../", 30000) + "\"",
      repeated("  ", 3000) + "Text {x}\n" + repeated("  #decoration\n", 2000),
      "\xff\xfe\x80 Text {\xc3(\"\xe2\x82\"}",
  };
}

}  // namespace hostile_test

TEST(HostileInput, EveryRuleSurvivesBothPaths) {
  const TovikDocumentAnalyzer analyzer(hostile_test::everything());
  base::EventLoop loop;
  // Each request gets the same one-row JSON in a future that is already complete, whatever path is
  // asked for, so no data file has to exist.
  const auto loader = [](const std::string&) {
    return base::makeReadyFuture(std::optional<std::string>("[{\"a\": 1}]"));
  };
  for (const std::string& text : hostile_test::documents()) {
    // Failure messages carry at most 40 bytes of the text, since some documents are over 100000
    // bytes long.
    const std::string shown = text.substr(0, 40);
    // A range may be empty or end exactly at the text's length, but must not run backwards or past
    // the end.
    const auto inText = [&](const AnalysisResult& result) {
      for (const Diagnostic& d : result.diagnostics) {
        EXPECT_LE(d.range.start.offset, d.range.end.offset) << shown << " " << d.code;
        EXPECT_LE(d.range.end.offset, static_cast<std::int64_t>(text.size())) << shown << " " << d.code;
      }
    };
    bool parses = true;
    try {
      (void)AnalyzingParser::parse(text);
    } catch (const std::exception&) {
      // The typing analysis fails with its parse; the sweep reports it as one finding.
      parses = false;
    }
    // This call stands outside the try block, so a document that parses and then makes a rule
    // throw fails the test.
    if (parses) inText(analyzer.analyze(text));
    // The asynchronous path also runs for documents that do not parse, and must return a result
    // for them instead of throwing.
    inText(base::waitFor(analyzer.analyzeAsync(text, "doc.tovik", loader)));
  }
}

}  // namespace
}  // namespace tovik::analysis
