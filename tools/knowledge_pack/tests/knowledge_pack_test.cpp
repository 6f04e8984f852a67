#include "tools/knowledge_pack/knowledge_pack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "agents/knowledge/doc_corpus.h"
#include "agents/knowledge/markdown_outline.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "analysis/metadata/declared_vocabulary.h"
#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "render/register/tovik_register.h"
#include "tools/metadata_generator/register_vocabulary.h"

namespace tovik::knowledge_pack {
namespace {

using ::testing::HasSubstr;

analysis::DeclaredVocabulary studioVocabulary() {
  const std::unique_ptr<render::TovikRegister> tovikRegister = metadata_generator::previewedProjectRegister();
  return metadata_generator::declaredVocabularyOf(*tovikRegister);
}

// The pack reads back as the studio reads it, and every element's every declared parameter is in
// its page's Parameters section.
TEST(KnowledgePack, EveryDeclaredParameterIsInItsElementsPage) {
  const analysis::DeclaredVocabulary vocabulary = studioVocabulary();
  const KnowledgePages pages = knowledgePages(vocabulary, {{"guide/a.md", "# A\n\nÜber «кавычки».\n"}});
  const auto corpus = agents::InMemoryDocCorpus::fromPacked(packedKnowledge(pages));
  ASSERT_NE(corpus, nullptr);
  EXPECT_EQ(corpus->read("guide/a.md"), "# A\n\nÜber «кавычки».\n");
  ASSERT_FALSE(vocabulary.builders.empty());
  for (const analysis::DeclaredBuilder& builder : vocabulary.builders) {
    const std::optional<std::string> page = corpus->read("elements/" + builder.name + ".md");
    ASSERT_TRUE(page) << builder.name;
    const std::vector<agents::DocSection> found =
        agents::findSections(agents::parseSections(*page), "Parameters");
    ASSERT_EQ(found.size(), 1u) << builder.name;
    for (const analysis::DeclaredParam& param : builder.params)
      if (!param.name.empty()) {
        EXPECT_THAT(found[0].text, HasSubstr("`" + param.name + "`")) << builder.name;
      }
  }
}

TEST(KnowledgePack, FunctionsNamespacesAndDiagnosticsHaveTheirSections) {
  const KnowledgePages pages = knowledgePages({}, {});
  const auto sections = [&](const std::string& path) { return agents::parseSections(pages.at(path)); };
  EXPECT_EQ(agents::findSections(sections("expressions/functions.md"), "length").size(), 1u);
  EXPECT_THAT(pages.at("namespaces/strings.md"), HasSubstr("## strings.t\n\n`strings.t(key"));
  EXPECT_THAT(pages.at("namespaces/theme.md"), HasSubstr("## theme.toggle"));
  const std::vector<agents::DocSection> unknown =
      agents::findSections(sections("diagnostics.md"), "unknown_function");
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_THAT(unknown[0].text, HasSubstr("Fix: mechanical"));
  EXPECT_THAT(agents::findSections(sections("diagnostics.md"), "variable_out_of_scope")[0].text,
              HasSubstr("Fix: by hand"));
}

// The markup blocks of the guides as an agent copies them: the installed vocabulary finds nothing
// in them to warn about.
TEST(KnowledgePack, EveryGuideSnippetAnalysesClean) {
  base::EventLoop loop;
  auto loaded = base::waitFor(
      analysis::BuilderRegistryLoader::tryLoadInstalled(std::string(TOVIK_SOURCE_DIR) + "/assets/metadata"));
  ASSERT_TRUE(loaded);
  const auto registry = std::make_shared<const analysis::BuilderRegistry>(std::move(*loaded));
  int snippets = 0;
  for (const auto& [path, text] : readGuides(std::string(TOVIK_SOURCE_DIR) + "/tools/knowledge_pack/guide")) {
    for (std::size_t open = text.find("```tovik\n"); open != std::string::npos;
         open = text.find("```tovik\n", open)) {
      const std::size_t start = open + 9;
      const std::size_t end = text.find("```", start);
      ASSERT_NE(end, std::string::npos) << path;
      const std::string snippet = text.substr(start, end - start);
      ++snippets;
      const auto result =
          analysis::TovikDocumentAnalyzer(analysis::AnalyzerCollaborators{registry, {}}).analyze(snippet);
      for (const analysis::Diagnostic& diagnostic : result.diagnostics)
        EXPECT_TRUE(diagnostic.severity == analysis::DiagnosticSeverity::info ||
                    diagnostic.severity == analysis::DiagnosticSeverity::hint)
            << path << ":\n"
            << snippet << diagnostic.toString();
      open = end + 3;
    }
  }
  EXPECT_GT(snippets, 0);
}

}  // namespace
}  // namespace tovik::knowledge_pack
