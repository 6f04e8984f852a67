// Every document in the screen facts folder is shown headless and its screen facts must equal,
// byte for byte, the reviewed JSON beside it. The JSON files are the contract that the preview,
// the inspector and the agent tools read. With TOVIK_UPDATE_SCREEN_FACTS set, the JSON files are
// rewritten instead, for review.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/json/json.h"
#include "language/elements/tovik_root_element.h"
#include "quillon/rendering/render_view.h"
#include "quillon/views/flex_views.h"
#include "render/host/tovik_render_host.h"
#include "render/screen_facts/element_tag_registry.h"
#include "render/screen_facts/screen_facts_collector.h"
#include "render/screen_facts/screen_facts_encoder.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace screen_facts_golden_test {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(TOVIK_TEST_DATA_DIR) / "screen_facts";
constexpr quillon::Size kScreen{240, 160};

class NothingHighlighted : public InspectorRegistry {
 public:
  void registerTag(RenderInspectorTag&) override {}
  void unregisterTag(RenderInspectorTag&) override {}
  bool shouldHighlight(const language::TovikElement&) override { return false; }
  std::uint32_t highlightColorFor(const language::TovikElement&) override { return 0; }
};

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> documents() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(kFolder)) {
    if (entry.path().extension() == ".tovik") found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

class ScreenFactsGolden : public testing::HeadlessDocumentTest {
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    tovikRenderHost().build.inspectorRegistry = std::make_shared<NothingHighlighted>();
  }
  void TearDown() override {
    host.reset();
    tovikRenderHost().build.inspectorRegistry = nullptr;
    HeadlessDocumentTest::TearDown();
  }

  // Every top-level element of the document, one under the other, each its own top-level node.
  std::string factsOf(const fs::path& path) {
    root = language::TovikElementParser::fromString(readWhole(path), nullptr, nullptr, path.filename().string());
    quillon::ViewList shown;
    for (const language::TovikElementPtr& child : root->children) {
      if (quillon::ViewRef view = buildWidgetFromTovikElement(child)) shown.push_back(view);
    }
    quillon::FlexConfig column;
    column.mainAxisSize = quillon::MainAxisSize::min;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(kScreen);
    host->render(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(),
        quillon::makeView<quillon::Align>(
            quillon::Alignment::topLeft(),
            quillon::makeView<TovikAmbientTheme>(quillon::makeView<quillon::Column>(shown, column)))));
    quillon::RenderObject& screen = *host->binding().renderView(host->viewId());
    const std::string text = screenFactsJson(screen);
    // The object form that in-process readers take prints to the same bytes.
    EXPECT_EQ(base::writeCompactJson(encodeScreenFacts(collectScreenFacts(screen), screen)), text);
    return text + "\n";
  }
};

TEST_F(ScreenFactsGolden, EveryDocumentMatchesItsReviewedFacts) {
  const std::vector<fs::path> all = documents();
  ASSERT_FALSE(all.empty()) << "no documents in " << kFolder;
  const bool update = std::getenv("TOVIK_UPDATE_SCREEN_FACTS") != nullptr;
  for (const fs::path& document : all) {
    SCOPED_TRACE(document.filename().string());
    const std::string actual = factsOf(document);
    fs::path golden = document;
    golden.replace_extension(".json");
    if (update) {
      std::ofstream(golden, std::ios::binary) << actual;
      continue;
    }
    ASSERT_TRUE(fs::exists(golden)) << "missing reviewed facts " << golden;
    EXPECT_EQ(actual, readWhole(golden));
  }
}

}  // namespace screen_facts_golden_test
}  // namespace tovik::render
