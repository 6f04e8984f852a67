// The vocabulary the analyzer reads is the one the landed builders declare.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "analysis/metadata/builtin_element_names.h"
#include "analysis/metadata/vocabulary_generator.h"
#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/register/tovik_register.h"
#include "tools/metadata_generator/register_vocabulary.h"

namespace tovik::metadata_generator {
namespace {

const std::string kAssets = std::string(TOVIK_SOURCE_DIR) + "/assets/metadata";

analysis::GeneratedVocabulary generate(const render::TovikRegister& tovikRegister) {
  const std::vector<std::string> names = vocabularyNamesOf(tovikRegister);
  return analysis::generateVocabulary(declaredVocabularyOf(tovikRegister),
                                      std::vector<std::string_view>(names.begin(), names.end()));
}

std::shared_ptr<const analysis::BuilderRegistry> installedRegistry() {
  base::EventLoop loop;
  auto registry = base::waitFor(analysis::BuilderRegistryLoader::tryLoadInstalled(kAssets));
  if (!registry) return nullptr;
  return std::make_shared<const analysis::BuilderRegistry>(std::move(*registry));
}

TEST(RegisterVocabulary, EveryTypeIsPrimitiveOrDeclaredAndTheAssetsAreCurrent) {
  const auto tovikRegister = render::TovikRegister::registerDefault();
  analysis::GeneratedVocabulary vocabulary;
  // Throws for a type that is neither primitive nor a declared value type, or a name declared twice.
  ASSERT_NO_THROW(vocabulary = generate(*tovikRegister));
  EXPECT_EQ(base::readTextFile(kAssets + "/manifest.json"), vocabulary.manifest);
  for (const analysis::GeneratedDocument& document : vocabulary.documents) {
    EXPECT_EQ(base::readTextFile(kAssets + "/" + document.name + ".tovik"), document.text)
        << document.name << ".tovik is stale: build the tovik_metadata_assets target";
  }
}

TEST(RegisterVocabulary, MetadataNamesAreExactlyTheLandedBuilders) {
  const auto tovikRegister = render::TovikRegister::registerDefault();
  std::set<std::string> landed;
  std::set<std::string> placeholders;
  for (const std::string& name : tovikRegister->names()) {
    const render::TovikElementBuilderPtr builder = tovikRegister->builderFor(name);
    if (render::isTovikPlaceholderBuilder(builder.get())) {
      placeholders.insert(name);
      EXPECT_EQ(builder->paramTable(), nullptr) << name;
    } else {
      EXPECT_NE(builder->paramTable(), nullptr) << name << " has landed but declares no parameter table";
      landed.insert(name);
    }
  }
  ASSERT_TRUE(landed.contains("Repeat"));

  const auto registry = installedRegistry();
  ASSERT_TRUE(registry) << "no complete metadata assets in " << kAssets;
  const std::vector<std::string> metadataNames = registry->builderNames();
  EXPECT_EQ(std::set<std::string>(metadataNames.begin(), metadataNames.end()), landed);
}

// Canvas components ("*Padding") are skipped: the analyzer never reports a "*" name it does not know.
std::set<std::string> placeholderElementNames(const render::TovikRegister& tovikRegister) {
  std::set<std::string> names;
  for (const std::string& name : tovikRegister.names()) {
    if (name.front() == '*') continue;
    if (render::isTovikPlaceholderBuilder(tovikRegister.builderFor(name).get())) names.insert(name);
  }
  return names;
}

TEST(RegisterVocabulary, TheAnalyzersNotBuiltNamesAreExactlyThePlaceholders) {
  const auto tovikRegister = render::TovikRegister::registerDefault();
  const auto& notBuilt = analysis::notBuiltElementNames();
  EXPECT_EQ(std::set<std::string>(notBuilt.begin(), notBuilt.end()), placeholderElementNames(*tovikRegister))
      << "a builder has landed or gone back to the placeholder: update notBuiltElementNames";
}

TEST(RegisterVocabulary, AnalyzerReportsOnlyAPlaceholderNameAsNotBuilt) {
  const auto tovikRegister = render::TovikRegister::registerDefault();
  const std::set<std::string> placeholders = placeholderElementNames(*tovikRegister);
  if (placeholders.empty()) GTEST_SKIP() << "every built-in element has landed";
  const std::string placeholder = *placeholders.begin();

  const auto codesOf = [](const std::shared_ptr<const analysis::BuilderRegistry>& registry, const std::string& text) {
    const auto result = analysis::TovikDocumentAnalyzer(analysis::AnalyzerCollaborators{registry, {}}).analyze(text);
    std::set<std::string> codes;
    for (const analysis::Diagnostic& diagnostic : result.diagnostics) codes.insert(diagnostic.code);
    return codes;
  };
  const auto installed = installedRegistry();
  ASSERT_TRUE(installed);
  std::set<std::string> codes = codesOf(installed, placeholder + "\n");
  EXPECT_TRUE(codes.contains("element_not_built")) << placeholder;
  EXPECT_FALSE(codes.contains("unknown_element")) << placeholder;

  // A landed built-in that a project's vocabulary lacks is an unknown element like any other name.
  const auto bare = std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik("Builder Row\n"));
  codes = codesOf(bare, "Column\n");
  EXPECT_TRUE(codes.contains("unknown_element"));
  EXPECT_FALSE(codes.contains("element_not_built"));
}

}  // namespace
}  // namespace tovik::metadata_generator
