// The vocabulary the analyzer reads is the one the landed builders declare.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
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

TEST(RegisterVocabulary, AnalyzerReportsAPlaceholderNameAsNotBuilt) {
  const auto tovikRegister = render::TovikRegister::registerDefault();
  std::string placeholder;
  for (const std::string& name : tovikRegister->names()) {
    // A canvas component ("*Padding") can share its bare name with an element that has landed.
    if (name.front() == '*') continue;
    if (render::isTovikPlaceholderBuilder(tovikRegister->builderFor(name).get())) {
      placeholder = name;
      break;
    }
  }
  if (placeholder.empty()) GTEST_SKIP() << "every built-in element has landed";

  analysis::AnalyzerCollaborators collaborators{installedRegistry(), {}};
  ASSERT_TRUE(collaborators.registry);
  const auto result = analysis::TovikDocumentAnalyzer(collaborators).analyze(placeholder + "\n");
  std::set<std::string> codes;
  for (const analysis::Diagnostic& diagnostic : result.diagnostics) codes.insert(diagnostic.code);
  EXPECT_TRUE(codes.contains("element_not_built")) << placeholder;
  EXPECT_FALSE(codes.contains("unknown_element")) << placeholder;
}

}  // namespace
}  // namespace tovik::metadata_generator
