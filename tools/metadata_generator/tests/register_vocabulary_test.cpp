// The vocabulary the analyzer reads is the one the landed builders declare.

#include "tools/metadata_generator/register_vocabulary.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "analysis/actions/autofix_engine.h"
#include "analysis/actions/macro_index.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "analysis/metadata/builtin_element_names.h"
#include "analysis/metadata/descriptor_docs.h"
#include "analysis/metadata/vocabulary_generator.h"
#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/register/tovik_builtin_elements.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/register/tovik_register.h"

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
  const auto tovikRegister = previewedProjectRegister();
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
  const auto tovikRegister = previewedProjectRegister();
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
  // A paragraph's runs, which the paragraph's builder reads.
  landed.insert("Span");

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
  const auto tovikRegister = previewedProjectRegister();
  const auto& notBuilt = analysis::notBuiltElementNames();
  EXPECT_EQ(std::set<std::string>(notBuilt.begin(), notBuilt.end()), placeholderElementNames(*tovikRegister))
      << "a builder has landed or gone back to the placeholder: update notBuiltElementNames";
}

// A placeholder's name (none, once every built-in has landed) is reported as not built, not as unknown;
// a landed built-in that a project's vocabulary lacks is an unknown element like any other name.
TEST(RegisterVocabulary, AnalyzerReportsOnlyAPlaceholderNameAsNotBuilt) {
  const auto codesOf = [](const std::shared_ptr<const analysis::BuilderRegistry>& registry, const std::string& text) {
    const auto result = analysis::TovikDocumentAnalyzer(analysis::AnalyzerCollaborators{registry, {}}).analyze(text);
    std::set<std::string> codes;
    for (const analysis::Diagnostic& diagnostic : result.diagnostics) codes.insert(diagnostic.code);
    return codes;
  };
  const auto installed = installedRegistry();
  ASSERT_TRUE(installed);
  for (const std::string& placeholder : placeholderElementNames(*previewedProjectRegister())) {
    const std::set<std::string> codes = codesOf(installed, placeholder + "\n");
    EXPECT_TRUE(codes.contains("element_not_built")) << placeholder;
    EXPECT_FALSE(codes.contains("unknown_element")) << placeholder;
  }

  const auto bare = std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik("Builder Row\n"));
  const std::set<std::string> codes = codesOf(bare, "Column\n");
  EXPECT_TRUE(codes.contains("unknown_element"));
  EXPECT_FALSE(codes.contains("element_not_built"));
}

// What the register builds is what the installed vocabulary declares: each element, each of its
// parameters, its view key, and the flags the layout checks read.
TEST(RegisterVocabulary, EveryBuiltElementIsDeclaredWithItsParametersKeyAndFlags) {
  const auto tovikRegister = previewedProjectRegister();
  const auto registry = installedRegistry();
  ASSERT_TRUE(registry);
  std::map<std::string, std::uint8_t> markers;
  for (const auto& list : {render::tovikFixedElements(), render::tovikHostDependentElements()}) {
    for (const render::TovikBuiltinElement& entry : list) markers[std::string(entry.name)] = entry.markers;
  }
  int checked = 0;
  for (const std::string& name : tovikRegister->names()) {
    const render::TovikElementBuilderPtr builder = tovikRegister->builderFor(name);
    const render::TovikParamTable* table = builder ? builder->paramTable() : nullptr;
    if (!table) continue;
    ++checked;
    const analysis::BuilderMetadata* declared = registry->getBuilder(name);
    ASSERT_NE(declared, nullptr) << name;
    std::set<std::string> params;
    for (const analysis::ParamDescriptor& param : declared->params) params.insert(param.name);
    for (const render::TovikParamSpec& spec : table->params) {
      if (!spec.name.empty()) {
        EXPECT_TRUE(params.contains(spec.name)) << name << "." << spec.name;
      }
    }
    if (!declared->dynamicParams && name.front() != '*') {
      EXPECT_TRUE(params.contains("key")) << name;
    }
    const std::uint8_t marks = markers.contains(name) ? markers[name] : std::uint8_t(render::kTovikNoMarker);
    EXPECT_EQ(declared->variantContainer, (marks & render::kTovikVariantContainerMarker) != 0) << name;
    EXPECT_EQ(declared->sliver, (marks & render::kTovikSliverMarker) != 0) << name;
    EXPECT_EQ(declared->viewport, (marks & render::kTovikViewportMarker) != 0) << name;
    EXPECT_EQ(declared->navigationSource, (marks & render::kTovikNavigationSourceMarker) != 0) << name;
  }
  EXPECT_GT(checked, 100);
  // The host's data elements and the app shell's, which a plain register lacks.
  for (const char* name : {"JsonData", "HttpData", "Records", "Storage", "Session", "HttpHeaders",
                           "AppMainBuilder", "AppRoute", "Span"}) {
    EXPECT_NE(registry->getBuilder(name), nullptr) << name;
  }
  // The layout checks have something to fire on.
  const analysis::BuilderMetadata* list = registry->getBuilder("ListView");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->viewport);
}

// An application document is checked like any other: its app and data elements are known.
TEST(RegisterVocabulary, AnApplicationDocumentIsCheckedAgainstTheAppAndDataElements) {
  const auto registry = installedRegistry();
  ASSERT_TRUE(registry);
  const auto codesOf = [&registry](const std::string& text) {
    std::multiset<std::string> codes;
    const auto result =
        analysis::TovikDocumentAnalyzer(analysis::AnalyzerCollaborators{registry, {}}).analyze(text);
    for (const analysis::Diagnostic& diagnostic : result.diagnostics) {
      if (diagnostic.severity != analysis::DiagnosticSeverity::info &&
          diagnostic.severity != analysis::DiagnosticSeverity::hint)
        codes.insert(diagnostic.code);
    }
    return codes;
  };
  const std::string app =
      "AppMainBuilder title: \"Shop\" cupertino: false\n"
      "  AppRoute \"/home\"\n"
      "  AppRoute \"/item/:id\" fullscreen: true\n";
  EXPECT_TRUE(codesOf(app).empty()) << testing::PrintToString(codesOf(app));
  EXPECT_TRUE(codesOf("HttpHeaders\n  Storage\n    Text \"x\"\n").empty());
  // A mistyped parameter is a hint, which the warnings above leave out.
  const auto result = analysis::TovikDocumentAnalyzer(analysis::AnalyzerCollaborators{registry, {}})
                          .analyze("AppMainBuilder\n  AppRoute \"/home\" fulscreen: true\n");
  std::vector<std::string> unknown;
  for (const analysis::Diagnostic& diagnostic : result.diagnostics)
    if (diagnostic.code == "unknown_param") unknown.push_back(diagnostic.message);
  ASSERT_EQ(unknown.size(), 1u) << testing::PrintToString(unknown);
  EXPECT_NE(unknown[0].find("'fulscreen' on element 'AppRoute'"), std::string::npos) << unknown[0];
  EXPECT_NE(unknown[0].find("fullscreen"), std::string::npos) << "the fix names the right parameter: " << unknown[0];
}

// Every documentation paragraph the shipped vocabulary holds, with where it stands.
void collectDocs(const std::vector<analysis::ContentBlock>& content, const std::string& where,
                 std::map<std::string, std::string>& found) {
  for (const analysis::ContentBlock& block : content)
    if (const auto* doc = std::get_if<analysis::DocBlock>(&block)) found.emplace(doc->text, where);
}

void collectParamDocs(const analysis::ParamDescriptor& param, const std::string& where,
                      std::map<std::string, std::string>& found) {
  collectDocs(param.content, where, found);
  if (param.params)
    for (const analysis::ParamDescriptor& inner : *param.params) collectParamDocs(inner, where + "." + inner.name, found);
  if (param.variants)
    for (const analysis::VariantDescriptor& variant : *param.variants)
      for (const analysis::ParamDescriptor& inner : variant.params) collectParamDocs(inner, where + "." + inner.name, found);
}

// The hover card and the inspector speak Russian in the Russian studio: the translations asset
// has a Russian text for every paragraph, and the studio's build carries the same file.
TEST(RegisterVocabulary, EveryDocumentationParagraphHasItsRussian) {
  const auto registry = installedRegistry();
  ASSERT_TRUE(registry);
  std::map<std::string, std::string> paragraphs;
  for (const analysis::BuilderMetadata* builder : registry->allBuilders()) {
    collectDocs(builder->content, builder->name, paragraphs);
    for (const analysis::ParamDescriptor& param : builder->params)
      collectParamDocs(param, builder->name + "." + param.name, paragraphs);
  }
  for (const analysis::ValueTypeMetadata* type : registry->allValueTypes())
    collectParamDocs(type->param, type->name, paragraphs);
  ASSERT_GT(paragraphs.size(), 1000u);
  const std::string asset = std::string(TOVIK_SOURCE_DIR) + "/" + std::string(analysis::DescriptorDocs::kTranslationsFile);
  analysis::DescriptorDocs::resetForTesting();
  base::EventLoop loop;
  base::waitFor(analysis::DescriptorDocs::ensureLoaded({asset, "", ""}));
  std::size_t untranslated = 0;
  for (const auto& [text, where] : paragraphs) {
    const std::string russian = analysis::DescriptorDocs::translate(text, analysis::DescriptorDocs::kRussian);
    if (russian != text && !russian.empty()) continue;
    ++untranslated;
    ADD_FAILURE() << where << ": \"" << text << "\" has no Russian: run scripts/doc_l10n_extract.py and translate";
  }
  EXPECT_EQ(untranslated, 0u) << "of " << paragraphs.size();
  analysis::DescriptorDocs::resetForTesting();
  EXPECT_EQ(base::readTextFile(asset), base::readTextFile(std::string(TOVIK_STUDIO_DIR) + "/" +
                                                          std::string(analysis::DescriptorDocs::kTranslationsFile)))
      << "the studio's build carries another translations file: build the tovik_metadata_assets target";
}

// The shipped examples are what a new user opens first: the installed vocabulary finds nothing
// to warn about in them, and fixing all of it changes nothing.
TEST(RegisterVocabulary, EveryExampleDocumentAnalysesCleanAndFixAllLeavesItAlone) {
  const auto registry = installedRegistry();
  ASSERT_TRUE(registry);
  const std::string examples = std::string(TOVIK_SOURCE_DIR) + "/examples";
  int documents = 0;
  for (const base::DirectoryEntry& entry : base::listDirectory(examples, base::Recursion::recursive)) {
    if (!entry.path.ends_with(".tovik")) continue;
    ++documents;
    const std::string text = base::readTextFile(examples + "/" + entry.path);
    const auto result =
        analysis::TovikDocumentAnalyzer(analysis::AnalyzerCollaborators{registry, {}}).analyze(text);
    for (const analysis::Diagnostic& diagnostic : result.diagnostics) {
      EXPECT_TRUE(diagnostic.severity == analysis::DiagnosticSeverity::info ||
                  diagnostic.severity == analysis::DiagnosticSeverity::hint)
          << entry.path << ": " << diagnostic.toString();
    }
    const analysis::AutofixResult fixed = analysis::AutofixEngine().fixFile(
        text, entry.path, analysis::MacroIndex::fromFiles({}), *registry, result);
    EXPECT_EQ(fixed.text, text) << entry.path;
    EXPECT_TRUE(fixed.fixes.empty()) << entry.path;
  }
  EXPECT_GT(documents, 0);
}

}  // namespace
}  // namespace tovik::metadata_generator
