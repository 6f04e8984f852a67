/*
 * Mounts the panel in a headless host and checks when it renders, which text it prefers and what
 * it shows when it cannot read the file. The fake clock makes the delay exact: a test shows a file
 * with optional unsaved text, waits, then reads the mounted text views and counts rendered
 * documents.
 */
#include "editor/widgets/preview_panel/preview_panel_widget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/text_views.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::editor {
namespace preview_panel_widget_test {

using namespace std::chrono_literals;

class PreviewPanelWidgetTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir project{"editor-preview-panel"};
  std::unique_ptr<quillon::HeadlessHost> host =
      std::make_unique<quillon::HeadlessHost>(quillon::Size{400, 300});

  // Calling this again puts a new widget in the same place in the tree, which is how a test
  // imitates an edit.
  void show(std::optional<std::string> file, std::optional<std::string> content) {
    host->setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(),
        std::make_shared<PreviewPanelWidget>(std::move(file), std::move(content))));
    host->pump();
  }
  // Timers fall due with the clock, run in the loop, and become visible with the final pump.
  void wait(base::Duration delay) {
    clock.advance(delay);
    loop.runUntilIdle();
    host->pump();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (quillon::Element* e :
         quillon::testing::elementsOf<quillon::Text>(*host->binding().rootElement(host->viewId())))
      shown.push_back(static_cast<const quillon::Text&>(e->view()).data);
    return shown;
  }
  // Counts mounted document builders, which separates "nothing rendered yet" from a document
  // without text.
  std::size_t documents() {
    return quillon::testing::elementsOf<render::TovikBuilder>(*host->binding().rootElement(host->viewId()))
        .size();
  }
};

TEST_F(PreviewPanelWidgetTest, TheDocumentRendersOnceTheDebounceHasPassedAndFollowsTheUnsavedText) {
  const std::string file = project.file("main.tovik");
  base::writeFileAtomically(file, "Text \"from disk\"\n");
  show(file, std::nullopt);
  // Checks just short of the delay and, 2 ms later, at 121 ms, just past it.
  wait(119ms);
  EXPECT_EQ(documents(), 0u);
  wait(2ms);
  EXPECT_EQ(documents(), 1u);
  EXPECT_EQ(texts(), std::vector<std::string>{"from disk"});

  show(file, std::string("Text \"unsaved\"\n"));
  wait(60ms);
  // A second change within the debounce starts it again.
  show(file, std::string("Text \"typed\"\n"));
  // 160 ms have now passed since the first edit but 100 since the second, so the old text still
  // stands. Another 30 ms make 130 after the last edit, and "typed" appears without "unsaved"
  // having been shown.
  wait(100ms);
  EXPECT_EQ(texts(), std::vector<std::string>{"from disk"});
  wait(30ms);
  EXPECT_EQ(texts(), std::vector<std::string>{"typed"});
}

TEST_F(PreviewPanelWidgetTest, NothingRendersWithoutAFileAndAnUnreadableFileSaysWhy) {
  // Unsaved text alone is not enough: with no file path, nothing renders even well after the
  // delay.
  show(std::nullopt, std::string("Text \"x\"\n"));
  wait(200ms);
  EXPECT_EQ(documents(), 0u);
  show(project.file("missing.tovik"), std::nullopt);
  wait(200ms);
  // Must be fatal, since the next line indexes the list. The single text shown is the error, which
  // has to name the file.
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_NE(texts()[0].find("missing.tovik"), std::string::npos);
}

}  // namespace preview_panel_widget_test
}  // namespace tovik::editor
