// The project's macro index and the import path rules of the fix engine.

#include <gtest/gtest.h>

#include "analysis/actions/import_paths.h"
#include "analysis/actions/macro_index.h"

namespace tovik::analysis {
namespace {

using MacroPaths = std::vector<std::string>;

// The files are passed with the screens copy first, so the expected order cannot come from the
// input order.
TEST(MacroIndexTest, PrefersComponentsThenTextOrder) {
  const MacroIndex index = MacroIndex::fromFiles({
      {"tovik/screens/card.tovik", "@Card\n  Text \"a\"\n"},
      {"tovik/components/card.tovik", "@Card\n  Text \"b\"\n@Card\n  Text \"c\"\n"},
      {"tovik/a.tovik", "@count: 0\n  @Nested\n@Card\n"},
  });
  // The components path comes first although "tovik/a" sorts before it, and the rest follow in
  // text order. Its file defines @Card twice but is listed once.
  EXPECT_EQ(index.pathsFor("Card"), (MacroPaths{"tovik/components/card", "tovik/a", "tovik/screens/card"}));
  // A value definition such as "@count: 0" is indexed like a macro with a body, while the indented
  // @Nested is not.
  EXPECT_EQ(index.pathsFor("count"), (MacroPaths{"tovik/a"}));
  EXPECT_EQ(index.pathsFor("Nested"), MacroPaths{});
  // The name is given with its extension, but the answers are import paths without it.
  EXPECT_EQ(index.allPathsWithBasename("card.tovik"), (MacroPaths{"tovik/components/card", "tovik/screens/card"}));
  EXPECT_EQ(index.allPathsWithBasename("missing"), MacroPaths{});
}

TEST(ImportPathsTest, ResolvesAgainstTheImportingFolder) {
  EXPECT_EQ(resolveImport("../components/card.tovik", "tovik/screens"), "tovik/components/card");
  EXPECT_EQ(resolveImport("card", "tovik/screens"), "tovik/screens/card");
  EXPECT_EQ(resolveImport("/tovik/card", "tovik/screens"), "tovik/card");
  // Three steps up from a folder two levels deep stop at the root instead of failing.
  EXPECT_EQ(resolveImport("../../../x", "tovik/screens"), "x");
  EXPECT_EQ(resolveImport("./card", ""), "card");
}

TEST(ImportPathsTest, MakesPathsRelative) {
  // The shared "tovik" is dropped and "screens" costs one "..".
  EXPECT_EQ(relativeImport("tovik/components/card", "tovik/screens"), "../components/card");
  EXPECT_EQ(relativeImport("tovik/components/card", "tovik"), "components/card");
  EXPECT_EQ(relativeImport("tovik/components/card", ""), "tovik/components/card");
  EXPECT_EQ(importFolderOf("a/b/c.tovik"), "a/b");
  EXPECT_EQ(stripTovikExtension("a.tovik"), "a");
}

TEST(ImportPathsTest, ReadsCurrentImports) {
  // Indentation and runs of spaces are accepted, one line may import several paths, and "importer"
  // is not taken for the keyword.
  EXPECT_EQ(currentImports("  import a.tovik    b\nimporter x\nimport b c\n"), (MacroPaths{"a.tovik", "b", "c"}));
}

}  // namespace
}  // namespace tovik::analysis
