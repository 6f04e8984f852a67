/*
 * Runs each JSON fixture through the decoder, the outline writer and the checker, and compares
 * both texts byte for byte with files stored under the test data directory. A fixture home.json is
 * paired with home.outline.md and home.report.md. In update mode the same loop writes the pair
 * first and then compares against what it has just written.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "agent_tools/vision/findings_report.h"
#include "agent_tools/vision/screen_model.h"
#include "agent_tools/vision/screen_outline.h"
#include "base/json/json.h"

namespace tovik::agent_tools {
namespace screen_goldens_test {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers that care check for existence
// first.
std::string goldenText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every fixture the guest's facts writer is tested on has its outline and report beside it
// here; TOVIK_UPDATE_GOLDENS=1 writes them afresh.
TEST(ScreenGoldensTest, EveryFactsFixtureHasItsOutlineAndReport) {
  const fs::path facts = fs::path(TOVIK_SOURCE_DIR) / "render/tests/data/screen_facts";
  const fs::path goldens = fs::path(TOVIK_TEST_DATA_DIR) / "screen_goldens";
  // Only the variable's presence counts: setting it to 0 also turns updating on.
  const bool update = std::getenv("TOVIK_UPDATE_GOLDENS") != nullptr;
  int fixtures = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(facts)) {
    if (entry.path().extension() != ".json") continue;
    ++fixtures;
    const std::string stem = entry.path().stem().string();
    SCOPED_TRACE(stem);
    const ScreenModel model = ScreenModel::fromWire(base::parseJson(goldenText(entry.path())));
    // The added newline is part of the stored file, so a golden edited by hand must keep it.
    const std::string outline = describeScreen(model) + "\n";
    const std::string report = checkScreen(model, std::nullopt) + "\n";
    const fs::path outlinePath = goldens / (stem + ".outline.md"), reportPath = goldens / (stem + ".report.md");
    if (update) {
      // The unnamed stream is flushed and closed at the end of the statement, so the comparison
      // below reads the finished file.
      std::ofstream(outlinePath, std::ios::binary) << outline;
      std::ofstream(reportPath, std::ios::binary) << report;
    }
    // A missing golden ends the whole test here, so fixtures later in the directory order are not
    // compared in that run.
    ASSERT_TRUE(fs::exists(outlinePath) && fs::exists(reportPath)) << "no golden beside the fixture";
    EXPECT_EQ(outline, goldenText(outlinePath));
    EXPECT_EQ(report, goldenText(reportPath));
  }
  // Without this, an empty fixture directory would pass with nothing compared.
  EXPECT_GT(fixtures, 0);
}

}  // namespace screen_goldens_test
}  // namespace tovik::agent_tools
