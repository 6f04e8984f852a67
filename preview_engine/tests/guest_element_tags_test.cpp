#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "preview_engine/client/guest_element_queries.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_view.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/tovik_element_tag.h"

namespace tovik::preview_engine {
namespace {

constexpr int kRows = 4000;
constexpr double kRowHeight = 10;

language::TovikRootElementPtr documentOf(const std::string& prefix) {
  std::string source;
  for (int i = 0; i < kRows; ++i) source += prefix + std::to_string(i) + "\n";
  return language::TovikElementParser::fromString(source);
}

// A scrolled column with one tagged row for each of the document's elements.
quillon::ViewRef taggedColumn(const language::TovikRootElementPtr& document,
                              const std::shared_ptr<GuestInspector>& tags) {
  std::vector<quillon::ViewRef> rows;
  for (const auto& element : document->children)
    rows.push_back(quillon::makeView<render::TovikInspectorTag>(
        element, tags, render::TovikVisualKind::visual,
        quillon::makeView<quillon::SizedBox>(std::nullopt, kRowHeight)));
  return std::make_shared<quillon::SingleChildScrollView>(std::make_shared<quillon::Column>(std::move(rows)));
}

// A render replacing a large tree of tagged elements by another leaves tags and bounds for the
// new elements only, also when the old document is gone before its tags leave.
TEST(GuestElementTags, ARenderReplacingALargeTreeAnswersForTheNewElementsOnly) {
  auto tags = std::make_shared<GuestInspector>();
  quillon::HeadlessHost host({200, 200});
  const quillon::RenderObject& root = *host.binding().renderView(0);
  auto first = documentOf("First");
  host.render(taggedColumn(first, tags));
  ASSERT_EQ(first->children.size(), size_t(kRows));
  for (int i : {0, 1, kRows / 2, kRows - 1}) {
    const auto bounds = tags->boundsOf(*first->children[size_t(i)], root);
    ASSERT_TRUE(bounds) << i;
    EXPECT_EQ(bounds->top, i * kRowHeight);
  }

  const auto kept = first->children[7];
  auto second = documentOf("Second");
  host.render(taggedColumn(second, tags));
  for (const auto& element : first->children) EXPECT_EQ(tags->firstTag(*element), nullptr);
  for (int i = 0; i < kRows; ++i) {
    render::RenderInspectorTag* tag = tags->firstTag(*second->children[size_t(i)]);
    ASSERT_NE(tag, nullptr) << i;
    EXPECT_EQ(tag->element(), second->children[size_t(i)]);
  }
  EXPECT_EQ(tags->boundsOf(*second->children[kRows - 1], root)->top, (kRows - 1) * kRowHeight);

  // The document shown goes before the render that replaces its tree.
  auto third = documentOf("Third");
  second.reset();
  host.render(taggedColumn(third, tags));
  for (int i = 0; i < kRows; ++i) ASSERT_NE(tags->firstTag(*third->children[size_t(i)]), nullptr) << i;
  EXPECT_EQ(tags->firstTag(*kept), nullptr);
  EXPECT_EQ(tags->boundsOf(*third->children[3], root)->top, 3 * kRowHeight);

  // Every tag leaves with the tree.
  host.render(quillon::makeView<quillon::SizedBox>(10, 10));
  for (const auto& element : third->children) EXPECT_EQ(tags->firstTag(*element), nullptr);
}

}  // namespace
}  // namespace tovik::preview_engine
