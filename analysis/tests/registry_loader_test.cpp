#include "analysis/metadata/builder_registry_loader.h"

#include <gtest/gtest.h>

#include "analysis/metadata/metadata_document_writer.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace tovik::analysis {
namespace {

TEST(BuilderRegistryLoader, MergesDocumentsInOrderWithTheParsersLast) {
  base::EventLoop loop;
  std::vector<MetadataDocument> documents{
      {"parsers.tovik", "@TovikValueParser.Color\n  Param late\nBuilder Text dynamicParams: true\n"},
      {"layout.tovik", "@TovikValueParser.Color\n  Param first\nBuilder Text\nResolverKeys \"edge\" \"top\"\n"},
      {"broken.tovik", "Builder Row type: nonsense\n"},
      {"more.tovik", "Builder Column\nResolverKeys \"edge\" \"left\" \"right\"\n"},
  };
  const BuilderRegistry registry = base::waitFor(BuilderRegistryLoader::loadDocuments(documents));
  EXPECT_EQ(registry.builderNames(), (std::vector<std::string>{"Text", "Column"}));
  // The parsers document comes last, so its Text replaces the earlier one.
  EXPECT_TRUE(registry.getBuilder("Text")->dynamicParams);
  // A value type is kept from the first document that declares it.
  EXPECT_EQ(registry.getValueType("Color")->param.name, "first");
  EXPECT_EQ(registry.resolverKeysFor("edge"), (std::vector<std::string>{"left", "right"}));
  EXPECT_EQ(registry.getBuilder("Row"), nullptr);
}

TEST(BuilderRegistryLoader, ImportsResolveAmongTheLoadedDocuments) {
  base::EventLoop loop;
  std::vector<MetadataDocument> documents{
      {"common/shared.tovik", "@TovikValueParser.Gap\n  Param gap\n"},
      {"box.tovik", "import \"shared\"\nBuilder Box\n"},
  };
  const BuilderRegistry registry = base::waitFor(BuilderRegistryLoader::loadDocuments(documents));
  EXPECT_NE(registry.getBuilder("Box"), nullptr);
  EXPECT_NE(registry.getValueType("Gap"), nullptr);
}

TEST(BuilderRegistryLoader, InstalledAssetsAndFolders) {
  base::EventLoop loop;
  const base::TempDir dir;
  BuilderMetadata text;
  text.name = "Text";
  base::writeFileAtomically(base::joinPath(dir.path(), "text.tovik"), writeMetadataDocument({{text}, {}, {}}));
  base::writeFileAtomically(base::joinPath(dir.path(), "extra.tovik"), "Builder Extra\n");
  base::writeFileAtomically(base::joinPath(dir.path(), std::string(BuilderRegistryLoader::kManifestFileName)),
                            writeMetadataManifest({"text.tovik"}));
  EXPECT_EQ(base::waitFor(BuilderRegistryLoader::loadInstalled(dir.path())).builderNames(),
            (std::vector<std::string>{"Text"}));
  EXPECT_EQ(base::waitFor(BuilderRegistryLoader::loadFromDirectory(dir.path())).builderNames(),
            (std::vector<std::string>{"Extra", "Text"}));
  EXPECT_TRUE(base::waitFor(BuilderRegistryLoader::loadInstalled(base::joinPath(dir.path(), "none")))
                  .builderNames()
                  .empty());
}

}  // namespace
}  // namespace tovik::analysis
