/*
 * Checks the PanelLayout document element that PanelsPlugin registers. The tests show short
 * documents and read back the PanelLayout view that was built, the texts in the tree and their
 * positions. Pane sizes, ids and visibility come from the parameters of the element's children,
 * and a changed variable reaches the panes with the next frame. The last test checks that the
 * plugin is known to the plugin manager and its builder to the register.
 */
#include "editor/panels_plugins/panels_plugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/plugins/plugin_manager.h"
#include "editor/panels_plugins/panel_layout.h"
#include "quillon/views/text_views.h"
#include "render/register/tovik_register.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::editor {
namespace panels_plugin_test {

class PanelLayoutElementTest : public render::testing::HeadlessDocumentTest {
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    // This must come before a document is shown, since PanelLayout is built by the builder
    // registered here.
    PanelsPlugin::instance()->registerTovikBuilders();
  }
  // Looks the view up anew on each call. A reference from before show() or set() should not be
  // used afterwards, because the view may have been replaced.
  const PanelLayout& layout() {
    auto found = views<PanelLayout>();
    EXPECT_EQ(found.size(), 1u);
    return *found.at(0);
  }
  std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (const quillon::Text* text : views<quillon::Text>()) shown.push_back(text->data);
    return shown;
  }
  // `name` is given without the @ and must be a variable declared on the document's outermost
  // element, since the lookup is not checked. The frame drawn at the end lets the caller see the
  // result at once.
  void set(const std::string& name, language::TovikValue value) {
    root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>()->setValue(value);
    host->pump();
  }
};

TEST_F(PanelLayoutElementTest, PanesComeFromTheChildrenSideBySideUnlessVertical) {
  show(
      "SizedBox width: 400 height: 200\n"
      "  PanelLayout\n"
      "    Container id: left pixel: 100 minPixel: 60 maxFraction: 0.5 autoHide: true\n"
      "      Text \"L\"\n"
      "    Container id: 7\n"
      "      Text \"R\"\n",
      {400, 200});
  const PanelLayout& view = layout();
  EXPECT_EQ(view.axis, quillon::Axis::horizontal);
  ASSERT_EQ(view.entries.size(), 2u);
  const quillon::PaneEntry left = view.entries[0].toPaneEntry();
  EXPECT_EQ(left.id, "left");
  EXPECT_EQ(left.size, quillon::PaneSize::pixels(100));
  EXPECT_EQ(left.minSize, quillon::PaneSize::pixels(60));
  EXPECT_EQ(left.maxSize, quillon::PaneSize::fraction(0.5));
  EXPECT_TRUE(left.autoHide);
  // An id written as a number is kept as text, and a pane without any size gets one share of the
  // remaining room.
  EXPECT_EQ(view.entries[1].id, "7");
  EXPECT_EQ(view.entries[1].toPaneEntry().size, quillon::PaneSize::fraction(1));
  EXPECT_TRUE(view.entries[1].visible);
  EXPECT_EQ(rectOf<quillon::Text>(0).left, 0);
  // The left pane takes 100 pixels, so "R" starts at 100 or later; the comparison leaves room for
  // a divider.
  EXPECT_GE(rectOf<quillon::Text>(1).left, 100);
  EXPECT_EQ(rectOf<quillon::Text>(1).top, 0);

  show(
      "SizedBox width: 400 height: 200\n"
      "  PanelLayout direction: vertical\n"
      "    Container id: top pixel: 50\n"
      "      Text \"T\"\n"
      "    Container id: bottom\n"
      "      Text \"B\"\n",
      {400, 200});
  EXPECT_EQ(layout().axis, quillon::Axis::vertical);
  // With the vertical direction the offset moves to the other side: both panes start at the left
  // edge, and "B" stands below the 50 pixels of the first pane.
  EXPECT_EQ(rectOf<quillon::Text>(1).left, 0);
  EXPECT_GE(rectOf<quillon::Text>(1).top, 50);
}

TEST_F(PanelLayoutElementTest, PanesWithoutIdsShareTheFirstsContentAndEmptyPanesShowNothing) {
  show(
      "SizedBox width: 400 height: 200\n"
      "  PanelLayout\n"
      "    Container\n"
      "      Text \"first\"\n"
      "    Container\n"
      "      Text \"second\"\n"
      "    Column id: empty\n"
      "    Text \"not a holder\" id: leaf\n",
      {400, 200});
  const PanelLayout& view = layout();
  ASSERT_EQ(view.entries.size(), 4u);
  // A missing id becomes the text "null", so both panes carry the same id. Content goes by id and
  // the first holder wins, which is why "first" appears twice and "second" not at all.
  EXPECT_EQ(view.entries[0].id, "null");
  EXPECT_EQ(view.entries[1].id, "null");
  // A Column without children and a Text, which is no holder, still give entries, so the count is
  // 4, but these have no content to show.
  EXPECT_FALSE(view.entries[2].content);
  EXPECT_FALSE(view.entries[3].content);
  EXPECT_EQ(texts(), (std::vector<std::string>{"first", "first"}));
}

TEST_F(PanelLayoutElementTest, ABoundVisibilityRebuildsThePanesWhenItChanges) {
  show(
      "SizedBox width: 400 height: 200 @showRight: true\n"
      "  PanelLayout\n"
      "    Container id: left pixel: 100\n"
      "      Text \"L\"\n"
      "    Container id: right visible: $showRight\n"
      "      Text \"R\"\n",
      {400, 200});
  EXPECT_TRUE(layout().entries[1].visible);
  EXPECT_EQ(texts(), (std::vector<std::string>{"L", "R"}));
  set("showRight", language::TovikValue(false));
  // A hidden pane keeps its place in `entries` with `visible` false; only its content leaves the
  // tree, so index 1 stays valid.
  EXPECT_FALSE(layout().entries[1].visible);
  EXPECT_EQ(texts(), (std::vector<std::string>{"L"}));
  set("showRight", language::TovikValue(true));
  EXPECT_EQ(texts(), (std::vector<std::string>{"L", "R"}));
}

TEST(PanelsPluginRegistration, ThePluginJoinsTheManagerAndAddsPanelLayout) {
  PanelsPlugin::registerWith();
  EXPECT_EQ(app::PluginManager::instance().getFirst<PanelsPlugin>(), PanelsPlugin::instance());
  PanelsPlugin::instance()->registerTovikBuilders();
  auto builder = render::TovikRegister::defaultRegister().builderFor("PanelLayout");
  // The cast gives null when no builder is found as well as when it is of another kind, so this
  // one check covers both.
  EXPECT_TRUE(std::dynamic_pointer_cast<const render::TovikMultiWidgetBuilder>(builder));
}

}  // namespace panels_plugin_test
}  // namespace tovik::editor
