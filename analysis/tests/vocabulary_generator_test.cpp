// The metadata generator: declared parameter tables in, metadata documents out, read back by the
// registry into the same vocabulary.

#include "analysis/metadata/vocabulary_generator.h"

#include <gtest/gtest.h>

#include <map>

#include "analysis/actions/project_auditor.h"

#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace tovik::analysis {
namespace {

// This order is what the registry must give back. sample() declares Card before Row and has no
// table for Text, so both the reordering and the omission show.
const std::vector<std::string_view> kNames = {"Row", "Card", "Text"};

DeclaredParam param(std::string name, std::string type) {
  DeclaredParam out;
  out.name = std::move(name);
  out.type = std::move(type);
  return out;
}

// An empty name is what makes a parameter positional; its name is later made from its number, as
// in `arg0`.
DeclaredParam argument(std::string type) { return param("", std::move(type)); }

// One string serves two purposes: `solid` and `none` read back as a variant's tag, `TovikParams`
// as its type kind.
DeclaredVariant variant(std::string tagOrType, std::vector<std::string> values = {},
                        std::vector<DeclaredParam> params = {}) {
  DeclaredVariant out;
  out.tagOrType = std::move(tagOrType);
  out.allowedValues = std::move(values);
  out.params = std::move(params);
  return out;
}

// The shared starting point of most tests here. They reach its contents by position: Card is
// `builders[0]`, and Card's parameters are checked by index 0 to 7, so an entry inserted in the
// middle shifts those checks.
DeclaredVocabulary sample() {
  DeclaredVocabulary vocabulary;
  DeclaredValueType fit;
  fit.name = "Fit";
  fit.summary = "How a picture fills its box.";
  fit.allowedValues = {"cover", "contain"};
  vocabulary.valueTypes.push_back(fit);

  DeclaredBuilder card;
  card.name = "Card";
  card.summary = "A raised panel.";
  DeclaredParam title = argument("String");
  title.summary = "The title.";
  DeclaredParam count = argument("int?");
  // Second by place, which would give `arg1`; the explicit index makes it `arg3`.
  count.index = 3;
  count.defaultValue = "1";
  DeclaredParam shape = param("shape", "String");
  // A string default keeps its own quotation marks, unlike the allowed values below, which are
  // bare words.
  shape.defaultValue = "\"box\"";
  shape.allowedValues = {"box", "circle"};
  shape.summary = "The outline.";
  // The type stays empty because the variants describe what may be written; `decoration` does the
  // same with its nested fields.
  DeclaredParam border = param("border", "");
  border.variants = {variant("solid", {}, {param("width", "double")}), variant("none")};
  DeclaredParam fill = param("fill", "");
  fill.variants = {variant("TovikParams"), variant("String", {"red", "blue"})};
  DeclaredParam decoration = param("decoration", "");
  decoration.params = {param("color", "String")};
  // Three of these are unnamed: title, count and the bool. `Fit?` resolves to the value type
  // declared above; a type that is neither primitive nor declared would be refused.
  card.params = {title, count, argument("bool"), shape, param("fit", "Fit?"), border, fill, decoration};
  // One named slot and one without a name; `std::nullopt` has to survive the round trip as a
  // missing name, with each flag kept beside its slot.
  card.childSlots = {{"header", true}, {std::nullopt, false}};
  vocabulary.builders.push_back(card);

  DeclaredBuilder row;
  row.name = "Row";
  row.type = BuilderType::multiWidget;
  vocabulary.builders.push_back(row);
  return vocabulary;
}

// Passes the generated texts to the loader in memory, without touching the disk. Loading is
// asynchronous, so a test that calls this creates its `base::EventLoop` first.
BuilderRegistry readBack(const GeneratedVocabulary& generated) {
  std::vector<MetadataDocument> documents;
  for (const GeneratedDocument& document : generated.documents) documents.push_back({document.name, document.text});
  return base::waitFor(BuilderRegistryLoader::loadDocuments(documents));
}

TEST(VocabularyGenerator, TablesReadBackIntoTheSameVocabulary) {
  base::EventLoop loop;
  const BuilderRegistry registry = readBack(generateVocabulary(sample(), kNames));
  // Register order, and a name whose builder declares no table is left out.
  EXPECT_EQ(registry.builderNames(), (std::vector<std::string>{"Row", "Card"}));
  EXPECT_EQ(registry.getBuilder("Row")->type, BuilderType::multiWidget);

  // The reference points at the registry's own entry, so `registry` has to stay alive while `card`
  // is used.
  const BuilderMetadata& card = *registry.getBuilder("Card");
  EXPECT_EQ(card.summary(), "A raised panel.");
  // An ASSERT, since the indexed reads below would run past the end of a shorter list.
  ASSERT_EQ(card.params.size(), 8u);
  // Arguments are numbered by place; an explicit index keeps its number and the count goes on.
  EXPECT_EQ(card.params[0].name, "arg0");
  EXPECT_EQ(card.params[0].summary(), "The title.");
  EXPECT_EQ(card.params[1].name, "arg3");
  EXPECT_EQ(card.params[1].defaultValue, "1");
  EXPECT_EQ(card.params[2].name, "arg2");
  EXPECT_TRUE(card.params[2].isPositional);
  EXPECT_EQ(card.params[3].allowedValues, (std::vector<std::string>{"box", "circle"}));
  EXPECT_EQ(card.params[3].defaultValue, "\"box\"");
  EXPECT_EQ(card.params[4].orvoType, "Fit?");
  ASSERT_TRUE(card.params[5].variants);
  EXPECT_EQ((*card.params[5].variants)[0].tag, "solid");
  EXPECT_EQ((*card.params[5].variants)[0].params.at(0).name, "width");
  EXPECT_EQ((*card.params[6].variants)[0].typeKind, "TovikParams");
  EXPECT_EQ((*card.params[6].variants)[1].allowedValues, (std::vector<std::string>{"red", "blue"}));
  ASSERT_TRUE(card.params[7].params);
  EXPECT_EQ(card.params[7].params->at(0).name, "color");
  EXPECT_EQ(card.childMacros,
            (std::vector<ChildMacroDescriptor>{{"header", true}, {std::nullopt, false}}));
  ASSERT_NE(registry.getValueType("Fit"), nullptr);
  EXPECT_EQ(registry.getValueType("Fit")->param.allowedValues, (std::vector<std::string>{"cover", "contain"}));
}

// What the layout and runtime checks read survives the documents: the navigation flag and the
// versions of elements, parameters, their fields and arguments.
TEST(VocabularyGenerator, NavigationFlagAndVersionsReachTheChecks) {
  base::EventLoop loop;
  DeclaredVocabulary vocabulary = sample();
  // Card, as sample() adds it first. Adding to `builders` while this reference is held could leave
  // it dangling.
  DeclaredBuilder& card = vocabulary.builders[0];
  card.navigationSource = true;
  card.since = 12;
  card.params[0].since = 7;
  card.params[3].since = 40;
  card.params[7].since = 30;
  // A version on a nested field, different from its parent's 30, so the two cannot be mistaken for
  // each other in the result.
  card.params[7].params[0].since = 41;
  const BuilderRegistry registry = readBack(generateVocabulary(vocabulary, kNames));
  EXPECT_TRUE(registry.getBuilder("Card")->navigationSource);
  EXPECT_FALSE(registry.getBuilder("Row")->navigationSource);
  // Row has no version set and must be absent from the map, not present with a zero.
  EXPECT_EQ(registry.elementSince(), (std::map<std::string, std::int64_t>{{"Card", 12}}));
  // Keys join the builder's name and the parameter's path with dots. The unnamed title appears
  // under its generated name `arg0`, and a nested field adds one more part, as in
  // `Card.decoration.color`.
  EXPECT_EQ(registry.parameterSince(),
            (std::map<std::string, std::int64_t>{
                {"Card.arg0", 7}, {"Card.shape", 40}, {"Card.decoration", 30}, {"Card.decoration.color", 41}}));

  // The sweeper's names come from these flags: a project that uses the element has no route
  // reported unreachable, one that does not still has.
  ProjectAuditInput input;
  for (const BuilderMetadata* builder : registry.allBuilders()) {
    if (builder->navigationSource) input.navigationSourceNames.insert(builder->name);
  }
  // Counts the unreachable-route advisories for a given home page. `/home` is the initial route,
  // and none of the three documents links to `/team`. Each call replaces all the documents but
  // keeps the navigation names gathered above.
  const auto unreachable = [&](const std::string& home) {
    input.documents = {{"tovik/main.tovik", "AppMainBuilder initialRoute: /home\n  AppRoute /home\n  AppRoute /team\n"},
                       {"tovik/home.tovik", home},
                       {"tovik/team.tovik", "Text \"team\"\n"}};
    int count = 0;
    for (const AdvisoryRecord& record : ProjectAuditor().audit(input))
      count += record.code == AdvisoryCode::unreachableRoute ? 1 : 0;
    return count;
  };
  // Card carries the navigation flag, so `/team` may be reached through it; Row carries none,
  // which leaves `/team` reported once.
  EXPECT_EQ(unreachable("Column\n  Card \"menu\"\n"), 0);
  EXPECT_EQ(unreachable("Column\n  Row\n"), 1);
}

// An empty vocabulary differs from one with some tables: there, a name without a table is dropped,
// as Text is with sample(); here all three names stay and accept any parameter.
TEST(VocabularyGenerator, WithoutAnyTableEveryRegisterNameTakesAnyParameter) {
  base::EventLoop loop;
  const BuilderRegistry registry = readBack(generateVocabulary({}, kNames));
  EXPECT_EQ(registry.builderNames(), (std::vector<std::string>{"Row", "Card", "Text"}));
  for (const BuilderMetadata* builder : registry.allBuilders()) {
    EXPECT_TRUE(builder->dynamicParams) << builder->name;
    EXPECT_TRUE(builder->params.empty()) << builder->name;
  }
}

TEST(VocabularyGenerator, InconsistentTablesAreRefusedWithEveryProblem) {
  DeclaredVocabulary vocabulary = sample();
  DeclaredBuilder misspelt;
  misspelt.name = "Tabel";
  vocabulary.builders.push_back(misspelt);
  // The fourth unnamed parameter of Card. Named ones are not counted, so it gets number 3 and the
  // error calls it `Card.arg3`.
  DeclaredParam choice = argument("String");
  choice.allowedValues = {"a"};
  vocabulary.builders[0].params.push_back(param("gap", "Gap"));
  vocabulary.builders[0].params.push_back(choice);
  // sample() already gives Card a `shape`, so this one is the duplicate.
  vocabulary.builders[0].params.push_back(param("shape", "String"));
  try {
    (void)generateVocabulary(vocabulary, kNames);
    // Reached only when nothing was thrown; without it the test would pass on a generator that
    // accepts the bad tables.
    FAIL() << "expected a VocabularyError";
  } catch (const VocabularyError& error) {
    // The whole text is compared, which fixes the order as well as the wording: the unknown
    // builder first, then Card's parameters in turn, then its duplicate. Each problem ends with a
    // line break, the last one included.
    EXPECT_STREQ(error.what(),
                 "builder 'Tabel' is not a name of the register\n"
                 "Card.gap: type 'Gap' is neither primitive nor a declared value type\n"
                 "Card.arg3: a positional argument cannot have allowed values, variants or fields\n"
                 "Card: parameter 'shape' is declared twice\n");
  }
}

TEST(VocabularyGenerator, WritesChangedFilesAndDropsStaleDocuments) {
  base::EventLoop loop;
  const base::TempDir dir;
  // A document the generator does not produce, standing for one left by an earlier vocabulary.
  base::writeFileAtomically(base::joinPath(dir.path(), "old.tovik"), "Builder Old\n");
  const GeneratedVocabulary generated = generateVocabulary(sample(), kNames);
  writeGeneratedVocabulary(generated, dir.path());
  // The second run meets its own output and must leave the directory just as usable.
  writeGeneratedVocabulary(generated, dir.path());
  EXPECT_FALSE(base::pathExists(base::joinPath(dir.path(), "old.tovik")));
  // `documents[1]` has to be the builders document, so the order in which the generator lists its
  // documents matters here.
  EXPECT_EQ(base::readFile(base::joinPath(dir.path(), "builders.tovik")), generated.documents[1].text);
  const BuilderRegistry installed = base::waitFor(BuilderRegistryLoader::loadInstalled(dir.path()));
  EXPECT_EQ(installed.builderNames(), (std::vector<std::string>{"Row", "Card"}));
  EXPECT_NE(installed.getValueType("Fit"), nullptr);
}

}  // namespace
}  // namespace tovik::analysis
