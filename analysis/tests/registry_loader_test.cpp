/*
 * Checks how builder vocabularies are assembled from metadata documents held in memory, read from
 * folders, or installed with a manifest. The merge rules are the common thread: a later builder or
 * resolver list replaces an earlier one, the first value type is kept, and the parsers document is
 * moved to the end. Further tests cover which source is chosen when several exist, and the last
 * one checks the metadata in the source tree itself. Tests that wait on a load declare an event
 * loop first, as waitFor is given none explicitly.
 */
#include "analysis/metadata/builder_registry_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "analysis/metadata/builtin_element_names.h"
#include "analysis/metadata/metadata_document_writer.h"
#include "analysis/metadata/vocabulary_generator.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace tovik::analysis {
namespace {

// The input order differs from the merge order on purpose: `parsers` is listed first and must
// still be merged after the others. `broken` has an invalid type, and its `Row` is left out
// without failing the whole load.
TEST(BuilderRegistryLoader, MergesDocumentsInOrderWithTheParsersLast) {
  base::EventLoop loop;
  std::vector<MetadataDocument> documents{
      {"parsers", "@TovikValueParser.Color\n  Param late\nBuilder Text dynamicParams: true\n"},
      {"layout", "@TovikValueParser.Color\n  Param first\nBuilder Text\nResolverKeys \"edge\" \"top\"\n"},
      {"broken", "Builder Row type: nonsense\n"},
      {"more", "Builder Column\nResolverKeys \"edge\" \"left\" \"right\"\n"},
      {"extra/parsers", "Builder Stack\n"},
  };
  const BuilderRegistry registry = base::waitFor(BuilderRegistryLoader::loadDocuments(documents));
  // `Text` keeps the place it got from `layout` although its content is replaced later, and
  // `Stack` comes last because `extra/parsers` also counts as a parsers document.
  EXPECT_EQ(registry.builderNames(), (std::vector<std::string>{"Text", "Column", "Stack"}));
  // The parsers document comes last, so its Text replaces the earlier one.
  EXPECT_TRUE(registry.getBuilder("Text")->dynamicParams);
  // A value type is kept from the first document that declares it.
  EXPECT_EQ(registry.getValueType("Color")->param.name, "first");
  // The list for `edge` is replaced as a whole: `top` from the earlier document is gone, not
  // merged with `left` and `right`.
  EXPECT_EQ(registry.resolverKeysFor("edge"), (std::vector<std::string>{"left", "right"}));
  EXPECT_EQ(registry.getBuilder("Row"), nullptr);
}

// One import gives a path with folders and an extension, the other the bare document name. Both
// have to lead to the document called `shared`, or the importing document's builder would be at
// risk.
TEST(BuilderRegistryLoader, InstalledImportsResolveByNameOrFileName) {
  base::EventLoop loop;
  std::vector<MetadataDocument> documents{
      {"shared", "@TovikValueParser.Gap\n  Param gap\n"},
      {"box", "import \"elsewhere/shared.tovik\"\nBuilder Box\n"},
      {"card", "import \"shared\"\nBuilder Card\n"},
  };
  const BuilderRegistry registry = base::waitFor(BuilderRegistryLoader::loadDocuments(documents));
  EXPECT_NE(registry.getBuilder("Box"), nullptr);
  EXPECT_NE(registry.getBuilder("Card"), nullptr);
  EXPECT_NE(registry.getValueType("Gap"), nullptr);
}

// The name may contain folders such as `sub/deeper`, so the parent of the joined path is created
// before the file is written.
void writeDocument(const std::string& folder, const std::string& name, const std::string& text) {
  base::makeDirectories(base::parentPath(base::joinPath(folder, name)));
  base::writeFileAtomically(base::joinPath(folder, name), text);
}

// Two folders are loaded in the order given, with a third that does not exist. Within them the
// files differ in whether they are merged normally, held back to the end, or reachable just
// through an import.
TEST(BuilderRegistryLoader, FolderDocumentsMergeInListingOrderWithOnlyTheExactParsersFileLast) {
  base::EventLoop loop;
  const base::TempDir dir;
  const std::string one = base::joinPath(dir.path(), "one");
  const std::string two = base::joinPath(dir.path(), "two");
  writeDocument(one, "a.tovik", "@TovikValueParser.Color\n  Param first\nBuilder Text\nResolverKeys \"edge\" \"top\"\n");
  writeDocument(one, "b.tovik", "@TovikValueParser.Color\n  Param second\nBuilder Text dynamicParams: true\n");
  writeDocument(one, "myparsers.tovik", "Builder Stack\n");
  writeDocument(two, "parsers.tovik", "Builder Column\nResolverKeys \"edge\" \"left\"\n");
  // Files ending in parsers.tovik are not read for themselves, so their value types arrive only
  // through an import that found them.
  writeDocument(two, "sub/box.tovik", "import \"lib/common/gapparsers\"\nBuilder Box\n");
  writeDocument(two, "sub/card.tovik", "import \"padparsers.tovik\"\nBuilder Card\n");
  writeDocument(two, "sub/deeper/gapparsers.tovik", "@TovikValueParser.Gap\n  Param gap\n");
  writeDocument(two, "sub/deeper/padparsers.tovik", "@TovikValueParser.Pad\n  Param pad\n");
  // The missing folder `none` adds nothing and does not fail the load.
  const BuilderRegistry registry = base::waitFor(BuilderRegistryLoader::loadFromDirectories({one, two, dir.path() + "/none"}));
  // `Text` comes from the first folder, `Box` and `Card` from the nested one. `Column` is last
  // because its file is named exactly `parsers.tovik`, although that file sits higher in the tree.
  EXPECT_EQ(registry.builderNames(), (std::vector<std::string>{"Text", "Box", "Card", "Column"}));
  EXPECT_TRUE(registry.getBuilder("Text")->dynamicParams) << "the later document's builder wins";
  EXPECT_EQ(registry.getValueType("Color")->param.name, "first") << "the first value type wins";
  EXPECT_EQ(registry.resolverKeysFor("edge"), (std::vector<std::string>{"left"})) << "parsers last, lists replaced";
  EXPECT_EQ(registry.getBuilder("Stack"), nullptr) << "a longer name ending in parsers.tovik is not read";
  EXPECT_NE(registry.getValueType("Gap"), nullptr) << "an import whose folders differ resolves by file name";
  EXPECT_NE(registry.getValueType("Pad"), nullptr) << "an import with the extension resolves by file name";
  EXPECT_TRUE(base::waitFor(BuilderRegistryLoader::loadFromDirectory(dir.path() + "/none")).builderNames().empty());
}

// The same folder is read in two ways. Through the manifest the result holds just the listed
// document, while reading the folder also picks up `extra.tovik`, and puts it first in listing
// order.
TEST(BuilderRegistryLoader, InstalledAssetsAndFolders) {
  base::EventLoop loop;
  const base::TempDir dir;
  BuilderMetadata text;
  text.name = "Text";
  // Written with the metadata writer instead of by hand, so writer and loader are checked against
  // each other.
  base::writeFileAtomically(base::joinPath(dir.path(), "text.tovik"), writeMetadataDocument({{text}, {}, {}}));
  base::writeFileAtomically(base::joinPath(dir.path(), "extra.tovik"), "Builder Extra\n");
  base::writeFileAtomically(base::joinPath(dir.path(), std::string(BuilderRegistryLoader::kManifestFileName)),
                            writeMetadataManifest({"text.tovik"}));
  EXPECT_EQ(base::waitFor(BuilderRegistryLoader::loadInstalled(dir.path())).builderNames(),
            (std::vector<std::string>{"Text"}));
  EXPECT_EQ(base::waitFor(BuilderRegistryLoader::loadFromDirectory(dir.path())).builderNames(),
            (std::vector<std::string>{"Extra", "Text"}));
  // A folder without a manifest gives an empty registry here, not an exception.
  EXPECT_TRUE(base::waitFor(BuilderRegistryLoader::loadInstalled(base::joinPath(dir.path(), "none")))
                  .builderNames()
                  .empty());
}


// The steps build on one another: each adds or rewrites files in the same temporary tree and
// detects again, so their order matters. The vocabulary goes from empty to the checkout's, stays
// there while the installed assets are incomplete, and then switches to the installed ones.
TEST(BuilderRegistryLoader, DetectTriesTheInstalledAssetsThenTheCheckoutFolders) {
  base::EventLoop loop;
  const base::TempDir dir;
  const std::string installed = base::joinPath(dir.path(), "program/assets/metadata");
  const std::string work = base::joinPath(dir.path(), "checkout/build");
  base::makeDirectories(work);
  // The middle entry is relative and is looked for from the working directory `checkout/build`
  // upwards, which is how `checkout/assets/metadata` is found.
  const VocabularySources sources{installed, {"assets/metadata"}, work};
  // Runs the detection anew on each call, so it sees the files as they are at that moment.
  const auto names = [&] { return base::waitFor(BuilderRegistryLoader::detect(sources)).builderNames(); };

  // Neither source: an empty vocabulary.
  EXPECT_TRUE(names().empty());
  // A checkout folder one level above the working directory is used.
  writeDocument(base::joinPath(dir.path(), "checkout/assets/metadata"), "row.tovik", "Builder Row\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"Row"}));
  // Installed assets whose manifest lists a missing document give way to the checkout.
  writeDocument(installed, "manifest.json", writeMetadataManifest({"text", "gone"}));
  writeDocument(installed, "text.tovik", "Builder Text\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"Row"}));
  // Complete installed assets win; the manifest names documents without their extension.
  writeDocument(installed, "manifest.json", writeMetadataManifest({"text"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"Text"}));
  // A malformed manifest is an error, not a fallback.
  writeDocument(installed, "manifest.json", "{\"files\": 3}");
  // The text is valid JSON, but `files` is a number where the manifest needs a list. The valid
  // checkout folder is still there and must not hide the error.
  EXPECT_THROW(names(), std::exception);
}

TEST(BuilderRegistryLoader, AutoDetectReadsOnceForTheProcess) {
  base::EventLoop loop;
  const std::shared_ptr<const BuilderRegistry> first = base::waitFor(BuilderRegistryLoader::loadAutoDetect());
  const std::shared_ptr<const BuilderRegistry> second = base::waitFor(BuilderRegistryLoader::loadAutoDetect());
  // Checked before the comparison, since two null pointers would also compare equal.
  ASSERT_NE(first, nullptr);
  // Compares the pointers, not the contents: both calls must hand out the same registry object.
  EXPECT_EQ(first, second);
}

// Every type a parameter names, its variants' and fields' included.
void collectTypes(const std::vector<ParamDescriptor>& params, std::set<std::string>& types) {
  // Nested parameters and variants are followed recursively, while the set removes repeats. An
  // empty type name is skipped, as there is nothing to look up.
  for (const ParamDescriptor& param : params) {
    if (!param.orvoType.empty()) types.insert(param.orvoType);
    if (param.listItemType) types.insert(*param.listItemType);
    if (param.params) collectTypes(*param.params, types);
    if (param.variants) {
      for (const VariantDescriptor& variant : *param.variants) collectTypes(variant.params, types);
    }
  }
}

// Every type of the installed vocabulary is known. (That its names are the register's landed
// builders is checked where the register is linked, beside the generator.)
TEST(InstalledVocabulary, NamesOnlyKnownTypes) {
  base::EventLoop loop;
  const std::string folder = std::string(TOVIK_SOURCE_DIR) + "/" + std::string(BuilderRegistryLoader::kMetadataFolder);
  // The optional result tells incomplete assets apart from an empty vocabulary, so a missing
  // document fails with the folder's name in the message.
  const std::optional<BuilderRegistry> registry = base::waitFor(BuilderRegistryLoader::tryLoadInstalled(folder));
  ASSERT_TRUE(registry) << "no complete metadata assets in " << folder;
  EXPECT_FALSE(registry->builderNames().empty());

  std::set<std::string> types;
  for (const BuilderMetadata* builder : registry->allBuilders()) collectTypes(builder->params, types);
  // Value types can have fields of their own, whose types must be known just like those of builder
  // parameters.
  for (const ValueTypeMetadata* type : registry->allValueTypes()) {
    if (type->param.params) collectTypes(*type->param.params, types);
  }
  // Taken by value because the loop shortens the name: `Color?` is looked up as `Color`, while the
  // set's own entries cannot be changed.
  for (std::string type : types) {
    if (type.ends_with('?')) type.pop_back();
    // A name is known when it is a primitive, the special `TovikParams`, or a value type declared
    // in the same registry.
    EXPECT_TRUE(isPrimitiveValueType(type) || type == "TovikParams" || registry->getValueType(type) != nullptr)
        << "unknown type " << type;
  }
}

}  // namespace
}  // namespace tovik::analysis
