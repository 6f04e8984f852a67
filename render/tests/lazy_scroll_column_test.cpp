#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_flex.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/scrolling/render_sliver_multi_box_adaptor.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/tests/scrolling_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/global_key.h"
#include "render/builders/widgets/scrolling/tovik_lazy_column_readers.h"
#include "render/builders/widgets/scrolling/tovik_lazy_scroll_column.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/screen_facts/screen_facts_collector.h"
#include "render/screen_facts/screen_facts_encoder.h"
#include "render/tests/pipeline_test_support.h"

namespace tovik::render {
namespace lazy_scroll_column_test {

constexpr quillon::Size kWindow{300, 400};

// Rows of different heights and widths, each a coloured box with a text, under one scrolled
// column. A key on the column has it built whole, which is what the lazy rows are compared with.
std::string rowsDocument(int rows, const std::string& columnAttributes, bool whole) {
  std::string text = "SingleChildScrollView\n  #padding all 6\n  Column spacing: 8 " + columnAttributes +
                     (whole ? " key: \"whole\"" : "") + "\n";
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    text += "    Container height: " + std::to_string(20 + (i * 37) % 50) +
            " width: " + std::to_string(120 + (i * 13) % 150) + " color: \"#FF" +
            std::to_string(10 + i % 80) + "20" + std::to_string(10 + (i * 7) % 80) + "\"\n";
    text += "      Text \"Row " + n + "\"\n";
  }
  return text;
}

// The same rows with an anchor on one of them.
std::string anchoredDocument(int anchoredRow, bool whole) {
  std::string text = rowsDocument(400, "crossAxisAlignment: stretch", whole);
  const std::string row = "\"Row " + std::to_string(anchoredRow) + "\"\n";
  text.insert(text.find(row) + row.size(), "        key: \"#far\"\n");
  return text;
}

// One document shown in a window of its own, filling it.
struct Shown {
  explicit Shown(const std::string& text) : root(language::TovikElementParser::fromString(text)) {
    host.render(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(),
                                                  quillon::makeView<TovikBuilder>(root)));
  }
  quillon::ScrollPosition& position() {
    auto states =
        quillon::testing::elementsOf<quillon::Scrollable>(*host.binding().rootElement(host.viewId()));
    return *dynamic_cast<quillon::ScrollableState*>(states.at(0)->stateOrNull())->position();
  }
  void scrollTo(double pixels) {
    position().jumpTo(pixels);
    host.pump();
  }
  // The offset of the end: the lazy list learns it once it has laid its last rows out.
  double scrollToEnd() {
    for (int i = 0; i < 10; ++i) scrollTo(position().maxScrollExtent());
    return position().maxScrollExtent();
  }
  quillon::RenderObject& renderView() { return *host.binding().renderView(host.viewId()); }
  void pumpFor(base::FakeClock& clock, int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      host.pump();
    }
  }

  language::TovikRootElementPtr root;
  quillon::HeadlessHost host{kWindow};
};

int differingPixels(const quillon::Image& a, const quillon::Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height() + 1;
  int differing = 0;
  for (int i = 0; i < a.width() * a.height(); ++i) differing += a.pixels()[i] != b.pixels()[i];
  return differing;
}

class LazyScrollColumnTest : public ::testing::Test {
 protected:
  void TearDown() override { TovikRegister::defaultRegister().setOwnInspectorRegistry(nullptr); }
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
};

// What a column showed: its frames at the offsets, then at its end, and its extents.
struct Scrolled {
  std::vector<quillon::Image> frames;
  std::vector<double> offsets;
  double firstExtent = 0;
  double endExtent = 0;
  bool lazy = false;
  int rowsBuiltAtEnd = 0;
};

// Down by jumps and back up, then to the end.
Scrolled scrollThrough(const std::string& document) {
  Scrolled seen;
  Shown shown(document);
  seen.firstExtent = shown.position().maxScrollExtent();
  for (const double offset : {0.0, 333.5, 4100.0, 9000.0, 2500.25, 120.0}) {
    shown.scrollTo(offset);
    seen.offsets.push_back(shown.position().pixels());
    seen.frames.push_back(shown.host.frame().clone());
  }
  seen.endExtent = shown.scrollToEnd();
  seen.frames.push_back(shown.host.frame().clone());
  const auto* list = quillon::scrolling_test::findRender<quillon::RenderSliverLazyList>(shown.renderView());
  seen.lazy = list != nullptr;
  seen.rowsBuiltAtEnd = list ? list->childCount() : 0;
  return seen;
}

TEST_F(LazyScrollColumnTest, RowsBuiltAsTheyComeIntoViewShowWhatTheWholeColumnShows) {
  for (const std::string cross : {"crossAxisAlignment: stretch", "crossAxisAlignment: center"}) {
    SCOPED_TRACE(cross);
    const Scrolled lazy = scrollThrough(rowsDocument(400, cross, false));
    const Scrolled whole = scrollThrough(rowsDocument(400, cross, true));
    ASSERT_TRUE(lazy.lazy);
    ASSERT_FALSE(whole.lazy);
    // Rows not built yet are estimated from those built: near the whole extent before the end
    // is seen, the same once it is.
    EXPECT_NEAR(lazy.firstExtent, whole.firstExtent, 0.2 * whole.firstExtent);
    EXPECT_EQ(lazy.endExtent, whole.endExtent);
    EXPECT_EQ(lazy.offsets, whole.offsets);
    for (std::size_t i = 0; i < lazy.frames.size(); ++i)
      EXPECT_EQ(differingPixels(lazy.frames[i], whole.frames[i]), 0) << "frame " << i;
    EXPECT_GT(differingPixels(lazy.frames[0], lazy.frames[2]), 1000) << "the frames show different rows";
    // Only the rows near the viewport exist.
    EXPECT_LT(lazy.rowsBuiltAtEnd, 40);
  }
}

TEST_F(LazyScrollColumnTest, AnEditedDocumentKeepsItsPlaceAndShowsTheEditedRows) {
  auto edited = [](bool whole) {
    std::string text = rowsDocument(400, "crossAxisAlignment: stretch", whole);
    for (std::size_t at = text.find("\"Row "); at != std::string::npos; at = text.find("\"Row ", at))
      text.replace(at, 5, "\"Line ");
    return text;
  };
  quillon::Image frames[2];
  double offsets[2] = {-1, -1};
  for (const bool whole : {false, true}) {
    Shown shown(rowsDocument(400, "crossAxisAlignment: stretch", whole));
    shown.scrollTo(4100);
    shown.root = language::TovikElementParser::fromString(edited(whole));
    shown.host.render(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(),
                                                        quillon::makeView<TovikBuilder>(shown.root)));
    shown.host.pump();
    offsets[whole] = shown.position().pixels();
    frames[whole] = shown.host.frame().clone();
  }
  EXPECT_EQ(offsets[0], 4100);
  EXPECT_EQ(offsets[0], offsets[1]);
  EXPECT_EQ(differingPixels(frames[0], frames[1]), 0);
}

TEST_F(LazyScrollColumnTest, AColumnThatMustBeSeenWholeIsBuiltWhole) {
  struct Case {
    const char* what;
    std::string document;
  };
  const std::vector<Case> cases = {
      {"few rows", rowsDocument(kTovikLazyColumnMinChildren - 1, "", false)},
      {"rows at the start", rowsDocument(400, "crossAxisAlignment: start", false)},
      {"spacing of the parent's height",
       [] {
         std::string text = rowsDocument(400, "", false);
         text.replace(text.find("spacing: 8"), 10, "spacing: 2%");
         return text;
       }()},
      {"a row sharing the free space",
       [] {
         std::string text = rowsDocument(400, "", false);
         return text + "    Expanded\n      Text \"last\"\n";
       }()},
      {"a reversed scroll view",
       [] {
         std::string text = rowsDocument(400, "", false);
         text.replace(0, std::string("SingleChildScrollView").size(), "SingleChildScrollView reverse: true");
         return text;
       }()},
  };
  for (const Case& c : cases) {
    Shown shown(c.document);
    EXPECT_EQ(quillon::scrolling_test::findRender<quillon::RenderSliverLazyList>(shown.renderView()), nullptr)
        << c.what;
    EXPECT_NE(quillon::scrolling_test::findRender<quillon::RenderFlex>(shown.renderView()), nullptr)
        << c.what;
  }
}

TEST_F(LazyScrollColumnTest, UnderLooseConstraintsTheColumnIsBuiltWhole) {
  Shown shown("Center\n" + [] {
    std::string text;
    for (const std::string& line : [] {
           std::vector<std::string> lines;
           std::string all = rowsDocument(300, "", false);
           for (std::size_t at = 0; at < all.size();) {
             const std::size_t end = all.find('\n', at);
             lines.push_back(all.substr(at, end - at));
             at = end + 1;
           }
           return lines;
         }())
      text += "  " + line + "\n";
    return text;
  }());
  EXPECT_EQ(quillon::scrolling_test::findRender<quillon::RenderSliverLazyList>(shown.renderView()), nullptr);
  EXPECT_NE(quillon::scrolling_test::findRender<quillon::RenderFlex>(shown.renderView()), nullptr);
}

TEST_F(LazyScrollColumnTest, TheInspectorSeesTheColumnAndTheRowsBuilt) {
  auto inspector = std::make_shared<testing::RecordingInspectorRegistry>();
  TovikRegister::defaultRegister().setOwnInspectorRegistry(inspector);
  Shown shown(rowsDocument(400, "crossAxisAlignment: stretch", false));
  const language::TovikElement& column = *shown.root->childElements().at(0)->childElements().at(0);
  auto rowIndex = [&](const language::TovikElement& element) {
    const auto rows = column.childElements();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].get() == &element) return int(i);
    return -1;
  };
  // The tagged elements by name, and the indices of the rows tagged.
  auto tagged = [&](const std::string& name) {
    int count = 0;
    for (const RenderInspectorTag* tag : inspector->tags)
      count += tag->element() && tag->element()->name == name;
    return count;
  };
  auto rowsTagged = [&] {
    std::vector<int> rows;
    for (const RenderInspectorTag* tag : inspector->tags)
      if (const auto element = tag->element(); element && element->name == "Container")
        rows.push_back(rowIndex(*element));
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  EXPECT_EQ(tagged("SingleChildScrollView"), 1);
  EXPECT_EQ(tagged("Column"), 1);
  std::vector<int> rows = rowsTagged();
  ASSERT_GT(rows.size(), 5u);
  EXPECT_LT(rows.size(), 40u);
  EXPECT_EQ(rows.front(), 0);
  // Rows far below come in as they are scrolled to, and those left behind go.
  shown.scrollTo(9000);
  rows = rowsTagged();
  ASSERT_FALSE(rows.empty());
  EXPECT_GT(rows.front(), 100);
  EXPECT_LT(rows.size(), 40u);
  EXPECT_EQ(tagged("Text"), int(rows.size()));
}

// The rows of the shown column that the lazy list does not hold, whose elements still keep a
// view built for them in the element cache (and with it the memory of a row gone).
int rowsKeepingViews(Shown& shown) {
  const auto* list = quillon::scrolling_test::findRender<quillon::RenderSliverLazyList>(shown.renderView());
  const auto rows = shown.root->childElements().at(0)->childElements().at(0)->childElements();
  std::function<bool(const language::TovikElement&)> keeps = [&](const language::TovikElement& element) {
    if (TovikElementCache::cachedBuiltWidget(element)) return true;
    for (const auto& child : element.childElements())
      if (keeps(*child)) return true;
    return false;
  };
  int keeping = 0;
  for (std::size_t row = 0; row < rows.size(); ++row)
    keeping += (!list || !list->childAtIndex(int(row))) && keeps(*rows[row]);
  return keeping;
}

TEST_F(LazyScrollColumnTest, AReaderOfTheWholeTreeSeesEveryRowWhereTheWholeColumnPlacesIt) {
  auto inspector = std::make_shared<testing::RecordingInspectorRegistry>();
  TovikRegister::defaultRegister().setOwnInspectorRegistry(inspector);
  // The rows' names and boxes in the walk, the column's own left out (it is the viewport's box
  // when lazy, the content's when whole).
  using Seen = std::vector<std::pair<std::string, std::optional<quillon::Rect>>>;
  Seen seen[2];
  for (const bool whole : {false, true}) {
    Shown shown(rowsDocument(400, "crossAxisAlignment: center", whole));
    shown.scrollTo(3000);
    quillon::Element& root = *shown.host.binding().rootElement(shown.host.viewId());
    tovikLayOutEveryLazyRow(root, true);
    shown.host.binding().pipelineOwner(shown.host.viewId())->flushLayout();
    for (const ScreenNode& node : collectScreenFacts(shown.renderView(), ScreenWalkDetail::withoutKinds)) {
      const auto element = node.tag->element();
      if (element->name != "Column") seen[whole].emplace_back(*element->name, node.bounds);
    }
    tovikLayOutEveryLazyRow(root, false);
    shown.host.binding().pipelineOwner(shown.host.viewId())->flushLayout();
    if (!whole) {
      EXPECT_LT(inspector->tags.size(), 100u) << "the rows out of view went again";
    }
  }
  EXPECT_EQ(seen[0].size(), 1u + 2u * 400u);
  EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(LazyScrollColumnTest, WhatAWalkOfEveryRowBuiltGoesWithTheRowsOutOfView) {
  TovikRegister::defaultRegister().setOwnInspectorRegistry(
      std::make_shared<testing::RecordingInspectorRegistry>());
  std::string text = "SingleChildScrollView\n  Column crossAxisAlignment: stretch\n";
  for (int i = 0; i < 400; ++i)
    text += "    Row spacing: 4\n      Text \"Row " + std::to_string(i) +
            "\"\n      Container width: 20 height: 20 color: \"#FF334455\"\n";
  Shown shown(text);
  shown.scrollTo(3000);
  quillon::Element& root = *shown.host.binding().rootElement(shown.host.viewId());
  tovikLayOutEveryLazyRow(root, true);
  shown.host.binding().pipelineOwner(shown.host.viewId())->flushLayout();
  EXPECT_EQ(collectScreenFacts(shown.renderView(), ScreenWalkDetail::withoutKinds).size(), 2u + 3u * 400u);
  tovikLayOutEveryLazyRow(root, false);
  shown.host.binding().pipelineOwner(shown.host.viewId())->flushLayout();
  EXPECT_EQ(rowsKeepingViews(shown), 0);
  // Scrolling on builds the rows it reaches as before.
  shown.scrollTo(6000);
  const auto* list = quillon::scrolling_test::findRender<quillon::RenderSliverLazyList>(shown.renderView());
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->children().begin()->first, 100);
  EXPECT_EQ(rowsKeepingViews(shown), 0);
}

TEST_F(LazyScrollColumnTest, AnAnchorInARowNotBuiltIsScrolledToAsInTheWholeColumn) {
  for (const int row : {350, 120, 399}) {
    SCOPED_TRACE(row);
    double reached[2] = {-1, -1};
    for (const bool whole : {false, true}) {
      Shown shown(anchoredDocument(row, whole));
      if (!whole) shown.scrollTo(2000);
      TovikNavigatorController::showRoute("#far");
      shown.pumpFor(clock, 60);
      const quillon::KeyRef key = std::make_shared<quillon::GlobalValueKey<quillon::State>>("far");
      quillon::Element* anchor = shown.host.binding().buildOwner().elementForGlobalKey(key);
      ASSERT_NE(anchor, nullptr) << (whole ? "whole" : "lazy");
      const quillon::Rect rect = quillon::testing::globalRect(*anchor);
      EXPECT_GE(rect.top, 0);
      EXPECT_LT(rect.top, kWindow.height);
      reached[whole] = shown.position().pixels();
    }
    EXPECT_EQ(reached[0], reached[1]);
  }
}

TEST_F(LazyScrollColumnTest, TheScreenFactsWalkedAPartAtATimeAreThoseOfOneWalkOfEveryRow) {
  TovikRegister::defaultRegister().setOwnInspectorRegistry(
      std::make_shared<testing::RecordingInspectorRegistry>());
  // A header and a footer around the scrolled column, whose rows the walk takes in five parts.
  std::string text = "Column crossAxisAlignment: stretch\n  Text \"Header\"\n  Expanded\n";
  const std::string rows = rowsDocument(1000, "crossAxisAlignment: stretch", false);
  for (std::size_t at = 0; at < rows.size();) {
    const std::size_t end = rows.find('\n', at);
    text += "    " + rows.substr(at, end - at) + "\n";
    at = end + 1;
  }
  text += "  Text \"Footer\"\n";
  Shown shown(text);
  shown.scrollTo(3000);
  const quillon::Image before = shown.host.frame().clone();
  quillon::Element& root = *shown.host.binding().rootElement(shown.host.viewId());
  quillon::PipelineOwner& pipeline = *shown.host.binding().pipelineOwner(shown.host.viewId());
  tovikLayOutEveryLazyRow(root, true);
  pipeline.flushLayout();
  const std::string atOnce = screenFactsJson(shown.renderView());
  tovikLayOutEveryLazyRow(root, false);
  pipeline.flushLayout();
  shown.host.pump();

  const std::string inParts = tovikEveryRowScreenFactsJson(root, shown.renderView(), pipeline);
  EXPECT_EQ(inParts, atOnce);
  for (const std::string seen : {"\"Header\"", "\"Row 0\"", "\"Row 500\"", "\"Row 999\"", "\"Footer\""})
    EXPECT_NE(inParts.find(seen), std::string::npos) << seen;
  // The rows on screen stayed where they were, and only rows near the view are held again.
  shown.host.pump();
  EXPECT_EQ(differingPixels(before, shown.host.frame()), 0);
  const auto* list = quillon::scrolling_test::findRender<quillon::RenderSliverLazyList>(shown.renderView());
  ASSERT_NE(list, nullptr);
  EXPECT_LT(list->childCount(), 40);
}

// Rows as real documents hold them: each a State with a counter that a tap on the row raises,
// and a text that shows it.
std::string stateRowsDocument(int rows) {
  std::string text = "SingleChildScrollView\n  Column crossAxisAlignment: stretch spacing: 8\n";
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    text += "    State @count: 0\n";
    text += "      GestureDetector onTap: (){ count = count + 1 }\n";
    text += "        Container height: 40 color: \"#FF336699\"\n";
    text += "          Text {\"Row " + n + " pressed \" + count}\n";
  }
  return text;
}

// The texts the render tree holds, in its order.
std::vector<std::string> textsIn(quillon::RenderObject& root) {
  std::vector<std::string> texts;
  std::function<void(quillon::RenderObject&)> walk = [&](quillon::RenderObject& object) {
    if (const auto* paragraph = dynamic_cast<const quillon::RenderParagraph*>(&object))
      texts.push_back(paragraph->text().toPlainText());
    object.visitChildren(walk);
  };
  walk(root);
  return texts;
}

bool holdsText(Shown& shown, const std::string& text) {
  const std::vector<std::string> texts = textsIn(shown.renderView());
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(LazyScrollColumnTest, RowsWithStateOutOfViewAreNotBuilt) {
  auto inspector = std::make_shared<testing::RecordingInspectorRegistry>();
  TovikRegister::defaultRegister().setOwnInspectorRegistry(inspector);
  Shown shown(stateRowsDocument(400));
  const auto* list = quillon::scrolling_test::findRender<quillon::RenderSliverLazyList>(shown.renderView());
  ASSERT_NE(list, nullptr);
  EXPECT_LT(list->childCount(), 40);
  EXPECT_LT(inspector->tags.size(), 200u);
  const auto rows = shown.root->childElements().at(0)->childElements().at(0)->childElements();
  ASSERT_EQ(rows.size(), 400u);
  EXPECT_TRUE(rows[0]->mounted);
  int mounted = 0;
  for (const auto& row : rows) mounted += row->mounted;
  EXPECT_LT(mounted, 40) << "only the rows near the viewport were built";
  EXPECT_TRUE(holdsText(shown, "Row 0 pressed 0"));
  EXPECT_FALSE(holdsText(shown, "Row 399 pressed 0"));
}

TEST_F(LazyScrollColumnTest, ARowsStateIsKeptWhenItLeavesTheViewAndComesBack) {
  Shown shown(stateRowsDocument(400));
  for (int tap = 0; tap < 2; ++tap) {
    shown.host.tap({150, 20});
    shown.host.pump();
  }
  shown.host.tap({150, 70});
  shown.host.pump();
  ASSERT_TRUE(holdsText(shown, "Row 0 pressed 2"));
  ASSERT_TRUE(holdsText(shown, "Row 1 pressed 1"));
  shown.scrollTo(9000);
  const auto* list = quillon::scrolling_test::findRender<quillon::RenderSliverLazyList>(shown.renderView());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childAtIndex(0), nullptr) << "the first rows' views went";
  EXPECT_FALSE(holdsText(shown, "Row 0 pressed 2"));
  shown.scrollTo(0);
  EXPECT_TRUE(holdsText(shown, "Row 0 pressed 2"));
  EXPECT_TRUE(holdsText(shown, "Row 1 pressed 1"));
  EXPECT_TRUE(holdsText(shown, "Row 2 pressed 0"));
  // The row counts on from what it kept.
  shown.host.tap({150, 20});
  shown.host.pump();
  EXPECT_TRUE(holdsText(shown, "Row 0 pressed 3"));
}

TEST_F(LazyScrollColumnTest, TheVariablesOfRowsNotBuiltAreMadeForTheStudioAndShownWhenBuilt) {
  Shown shown(stateRowsDocument(400));
  const auto rows = shown.root->childElements().at(0)->childElements().at(0)->childElements();
  ASSERT_FALSE(rows[399]->mounted);
  tovikMountLazyRowVariables(*shown.host.binding().rootElement(shown.host.viewId()));
  const auto count = rows[399]->params.find("count");
  ASSERT_NE(count, nullptr);
  const auto variable = count->objectAs<language::TovikSubscribeVariable>();
  ASSERT_NE(variable, nullptr);
  // Only the variables were made: the row is built when it comes into view, with the value set.
  const auto* list = quillon::scrolling_test::findRender<quillon::RenderSliverLazyList>(shown.renderView());
  ASSERT_NE(list, nullptr);
  EXPECT_LT(list->childCount(), 40);
  EXPECT_FALSE(rows[399]->childElements().at(0)->mounted);
  variable->setValue(language::TovikValue(int64_t(7)));
  shown.scrollToEnd();
  EXPECT_TRUE(holdsText(shown, "Row 399 pressed 7"));
  EXPECT_TRUE(holdsText(shown, "Row 398 pressed 0"));
}

}  // namespace lazy_scroll_column_test
}  // namespace tovik::render
