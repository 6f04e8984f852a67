/*
 * Runs resolveImport against real files in a temporary folder that is rebuilt for every test. The
 * resolve helper fixes P/tovik as the document's folder and P as the project folder, so a test
 * varies only the import name and the map of unsaved texts, which is keyed by full file path.
 */
#include "preview_engine/client/preview_import_resolver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tovik::preview_engine {
namespace preview_import_resolver_test {

// P/tovik/main.tovik imports; P/tovik/card.tovik, P/header.tovik and a file outside P exist.
class PreviewImports : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(project / "tovik");
    std::ofstream(project / "tovik" / "card.tovik") << "Card";
    std::ofstream(project / "header.tovik") << "Header";
    std::ofstream(outside / "secret.tovik") << "Secret";
  }
  void TearDown() override { std::filesystem::remove_all(outside); }
  std::optional<std::string> resolve(const std::string& name, const std::map<std::string, std::string>& unsaved = {}) {
    return resolveImport((project / "tovik").string(), name, unsaved, project.string());
  }
  // The process id keeps test programs that run at the same time apart. It is declared before
  // project, which is built from it.
  std::filesystem::path outside = std::filesystem::temp_directory_path() / ("tovik-imports-" + std::to_string(::getpid()));
  std::filesystem::path project = outside / "P";
};

TEST_F(PreviewImports, FoundBesideTheDocumentThenInItsParentWithUnsavedTextsFirst) {
  EXPECT_EQ(resolve("card"), "Card");
  EXPECT_EQ(resolve("card.tovik"), "Card");
  EXPECT_EQ(resolve("header"), "Header");
  EXPECT_EQ(resolve("card", {{(project / "tovik" / "card.tovik").string(), "Unsaved"}}), "Unsaved");
  EXPECT_EQ(resolve("missing"), std::nullopt);
}

TEST_F(PreviewImports, NothingOutsideTheProjectIsRead) {
  // Two steps up from P/tovik is the folder where secret.tovik really exists, so nullopt here
  // means refused and not missing.
  EXPECT_EQ(resolve("../../secret"), std::nullopt);
  EXPECT_EQ(resolve((outside / "secret").string()), std::nullopt);
  // An unsaved text for the outside path does not open it either.
  EXPECT_EQ(resolve("../../secret", {{(outside / "secret.tovik").string(), "Unsaved secret"}}), std::nullopt);
}

}  // namespace preview_import_resolver_test
}  // namespace tovik::preview_engine
