#include "preview_engine/client/preview_ambient_sources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tovik::preview_engine {
namespace preview_ambient_sources_test {

TEST(PreviewAmbientSources, DataFilesAreKeyedByTheirLastNamePartAndOnlyArbAndJsonCount) {
  const auto project = std::filesystem::temp_directory_path() / ("tovik-ambient-" + std::to_string(::getpid()));
  std::filesystem::create_directories(project / "data" / "strings");
  for (const char* name : {"app_en.arb", "app_ru.ARB", "notes.txt", ".json", "dark.json", "old_dark.json"})
    std::ofstream(project / "data" / "strings" / name) << "{}";
  const auto entries = scanDataDir(project.string(), "data/strings");
  const project::OrderedEntries<std::string> expected = {
      {"en", "data/strings/app_en.arb"}, {"ru", "data/strings/app_ru.ARB"}, {"dark", "data/strings/old_dark.json"}};
  EXPECT_EQ(entries, expected);
  EXPECT_TRUE(scanDataDir(project.string(), "data/theme").empty());
  EXPECT_FALSE(hasBrandKit(project.string()));
  std::ofstream(project / "project.json") << "[1]";
  EXPECT_FALSE(hasBrandKit(project.string()));
  std::filesystem::remove_all(project);
}

}  // namespace preview_ambient_sources_test
}  // namespace tovik::preview_engine
