// Runs every document of the fixture corpus through the analyzer and compares its findings
// (code, severity, range, English and Russian text) with the document's expectation file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

#include "analysis/catalog/tovik_asset_catalog.h"
#include "analysis/catalog/tovik_font_catalog.h"
#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::analysis {
namespace {

// TOVIK_TEST_DATA_DIR has to reach this code as a string from the build; entry names from the
// directory listing are joined straight onto this path.
const std::string kCorpus = std::string(TOVIK_TEST_DATA_DIR) + "/corpus";

base::Json findingsJson(const std::vector<Diagnostic>& findings) {
  base::Json list = base::Json::array();
  for (const Diagnostic& d : findings) {
    // An absent Russian text is written as null instead of being left out, so the expectation
    // needs the "messageRu" key for each finding.
    list.push_back(base::Json{
        {"code", d.code},
        {"severity", std::string(severityName(d.severity))},
        // Each end as [UTF-16 offset, line, column].
        {"range",
         {{d.range.start.offset, d.range.start.line, d.range.start.column},
          {d.range.end.offset, d.range.end.line, d.range.end.column}}},
        {"message", d.message},
        {"messageRu", d.messageRu ? base::Json(*d.messageRu) : base::Json(nullptr)}});
  }
  return list;
}

// An expectation may give the project's kinds ("kinds"), its theme catalogue ("theme": tokens
// as path -> [value, origin], groups, strings), its fonts ("fonts": families, coverage,
// writingScripts) and its files ("assets": paths).
AnalyzerCollaborators collaboratorsFor(const base::Json& expected,
                                       const std::shared_ptr<const BuilderRegistry>& registry) {
  // Only the registry is set for every document. A collaborator whose key is absent stays unset,
  // which differs from an empty one: "kinds": [] still installs a callback, and it returns an
  // empty set.
  AnalyzerCollaborators collaborators{registry, {}};
  if (expected.contains("kinds")) {
    const auto kinds = expected["kinds"].get<std::set<std::string>>();
    collaborators.projectKinds = [kinds] { return kinds; };
  }
  if (expected.contains("theme")) {
    const base::Json& theme = expected["theme"];
    TovikThemeCatalog catalog;
    if (theme.contains("tokens")) {
      for (const auto& [path, token] : theme["tokens"].items()) {
        catalog.addToken(path, {token.at(0).get<std::string>(), token.at(1).get<std::string>()});
      }
    }
    if (theme.contains("groups")) {
      for (const base::Json& group : theme["groups"]) catalog.addGroup(group.get<std::string>());
    }
    if (theme.contains("strings")) catalog.strings = theme["strings"].get<std::vector<std::string>>();
    // The catalogue is filled first and then frozen behind a shared const pointer; the callback
    // owns a share, as it is called after this function has returned.
    auto shared = std::make_shared<const TovikThemeCatalog>(std::move(catalog));
    collaborators.themeCatalog = [shared] { return shared; };
  }
  if (expected.contains("fonts")) {
    const base::Json& fonts = expected["fonts"];
    auto catalog = std::make_shared<TovikFontCatalog>();
    // Missing parts fall back to empty containers, so "fonts": {} installs an empty catalogue.
    catalog->families = fonts.value("families", std::set<std::string>{});
    catalog->coverage = fonts.value("coverage", std::map<std::string, std::vector<std::string>>{});
    catalog->writingScripts = fonts.value("writingScripts", std::vector<std::string>{});
    collaborators.fontCatalog = [catalog] { return catalog; };
  }
  if (expected.contains("assets")) {
    auto catalog = std::make_shared<const TovikAssetCatalog>(
        TovikAssetCatalog{expected["assets"].get<std::set<std::string>>()});
    collaborators.assetCatalog = [catalog] { return catalog; };
  }
  return collaborators;
}

// In the sweep, "data" of the expectation serves data files by path; every import is missing, as
// the corpus documents stand alone.
std::vector<Diagnostic> analyse(const std::string& text, const base::Json& expected,
                                const AnalyzerCollaborators& collaborators) {
  const TovikDocumentAnalyzer analyzer(collaborators);
  // A missing "mode" means the synchronous path, where "data" is not read; any value other than
  // "sync" takes the loader path below.
  if (expected.value("mode", "sync") == "sync") return analyzer.analyze(text).diagnostics;
  base::EventLoop loop;
  const auto files = expected.value("data", std::map<std::string, std::string>{});
  // The loader owns its copy of the files. A path without an entry resolves at once to no text
  // instead of failing.
  auto loader = [files](const std::string& path) {
    const auto found = files.find(path);
    return base::makeReadyFuture(found == files.end() ? std::optional<std::string>() : found->second);
  };
  return base::waitFor(analyzer.analyzeAsync(text, "tovik/doc.tovik", loader)).diagnostics;
}

TEST(AnalyzerCorpus, EveryDocumentGivesItsExpectedFindings) {
  // The vocabulary is parsed once and shared, while each document gets its own analyzer and
  // collaborators.
  const auto registry = std::make_shared<const BuilderRegistry>(
      BuilderRegistry::fromTovik(base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/corpus_vocabulary.tovik")));
  int documents = 0;
  for (const base::DirectoryEntry& entry : base::listDirectory(kCorpus)) {
    if (!entry.path.ends_with(".tovik")) continue;
    ++documents;
    // Six is the length of ".tovik": "card.tovik" gives the stem "card" and so the expectation
    // "card.json".
    const std::string stem = entry.path.substr(0, entry.path.size() - 6);
    const std::string text = base::readTextFile(base::joinPath(kCorpus, entry.path));
    const base::Json expected = base::parseJson(base::readTextFile(base::joinPath(kCorpus, stem + ".json")));
    const base::Json actual = findingsJson(analyse(text, expected, collaboratorsFor(expected, registry)));
    // The variable only has to exist, whatever its value. Each document then prints one line,
    // whether or not it matches its expectation.
    if (std::getenv("TOVIK_CORPUS_DUMP") != nullptr) {
      std::cout << "@@" << stem << "@@" << base::writeCompactJson(actual) << "\n";
    }
    // A mismatch does not stop the loop, so one run reports every document that differs.
    EXPECT_EQ(actual, expected["findings"]) << entry.path << "\nactual:\n" << base::writePrettyJson(actual);
  }
  // Without this check an empty or wrongly located corpus would pass, as the loop would compare
  // nothing.
  EXPECT_GT(documents, 0);
}

}  // namespace
}  // namespace tovik::analysis
