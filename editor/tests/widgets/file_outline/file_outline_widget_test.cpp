/*
 * Checks the outline at two levels: the node tree built from a parsed document, and the widget
 * that draws it. Source text goes through `analysed`, then either through `outlineNodesOf` and
 * `outlineRows` into plain strings, or through `OutlineScene::show`, which mounts the widget in a
 * headless host and reads back the drawn paragraphs. Line numbers are zero-based in the nodes and
 * in the tap callback but one-based on screen, so the same row is expected with two different
 * numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/parser/analyzing_parser.h"
#include "analysis/parser/element_spans.h"
#include "base/loop/event_loop.h"
#include "editor/widgets/file_outline/file_outline_widget.h"
#include "editor/widgets/file_outline/outline_node.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace file_outline_widget_test {

constexpr const char* kOutlineDocument =
    "// a card and a page\n"
    "@Card title:\"Hi\"\n"
    "  Text \"Hello\"\n"
    "Column\n"
    "  #decoration color:red\n"
    "  Text \"World\"\n"
    "    Spacer\n";

std::shared_ptr<const analysis::AnalysisResult> analysed(const std::string& text) {
  return std::make_shared<const analysis::AnalysisResult>(analysis::AnalyzingParser::parse(text));
}

std::vector<std::string> outlineRows(const std::vector<OutlineNode>& nodes) {
  std::vector<std::string> rows;
  for (const OutlineItem& item : outlineItemsOf(nodes)) {
    const OutlineNode& node = *item.node;
    rows.push_back(std::string(static_cast<std::size_t>(item.depth) * 2, ' ') + node.name +
                   (node.detail ? " " + *node.detail : "") + (node.line ? " @" + std::to_string(*node.line) : ""));
  }
  return rows;
}

TEST(FileOutline, NestsNamedElementsWithTheirTextsLinesAndKinds) {
  const auto result = analysed(kOutlineDocument);
  const std::vector<OutlineNode> nodes = outlineNodesOf(*result);
  // Object parameters hang on their element as values, not as child elements.
  EXPECT_EQ(outlineRows(nodes), (std::vector<std::string>{"@Card @1", "  Text \"Hello\" @2", "Column @3",
                                                          "  Text \"World\" @5", "    Spacer @6"}));
  // Stops the test here on a wrong count, because the next two checks index both roots directly.
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].kind, OutlineKind::macroDefinition);
  EXPECT_EQ(nodes[1].kind, OutlineKind::element);
  // `outlineKindOf` is given bare names here, so the kind has to come from the leading character:
  // `#`, `@` or neither.
  EXPECT_EQ(outlineKindOf("#style"), OutlineKind::objectParameter);
  EXPECT_EQ(outlineKindOf("@Card"), OutlineKind::macroDefinition);
  EXPECT_EQ(outlineKindOf("Text"), OutlineKind::element);
  EXPECT_EQ(outlineKindLook(OutlineKind::macroDefinition).color, 0xFFC586C0u);
  EXPECT_EQ(outlineKindLook(OutlineKind::objectParameter).color, 0xFF9CDCFEu);
  EXPECT_EQ(outlineKindLook(OutlineKind::element).color, 0xFF569CD6u);
}

// Adds a paragraph before descending into its children, so the strings come out in the order the
// render tree is visited. The tests depend on that order when they take the first text as the
// header or compare the whole list.
void collectOutlineTexts(quillon::RenderObject& node, std::vector<std::string>& into) {
  if (auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&node)) into.push_back(paragraph->text().toPlainText());
  node.visitChildren([&](quillon::RenderObject& child) { collectOutlineTexts(child, into); });
}

// Holds the host and the taps it receives. The widget's tap callback captures `this`, so a scene
// has to stay in place while its view is mounted. `tapped` is not cleared between calls to `show`.
struct OutlineScene {
  base::EventLoop loop;
  quillon::HeadlessHost host{{400, 400}};
  std::vector<int> tapped;

  // Replaces the root view, so one scene can show several results in turn. The pump has to come
  // before the texts are collected, since the render tree is read as it stands at that moment.
  std::vector<std::string> show(std::shared_ptr<const analysis::AnalysisResult> result, const std::string& locale) {
    auto outline = std::make_shared<FileOutlineWidget>(std::move(result));
    outline->onLineTap = [this](int line) { tapped.push_back(line); };
    host.setRootView(quillon::makeView<editor_ui::EditorLocalizationsScope>(
        editor_ui::lookupEditorLocalizationsByName(locale), outline));
    host.pump();
    std::vector<std::string> texts;
    collectOutlineTexts(*host.binding().renderView(host.viewId()), texts);
    return texts;
  }

  // Finds the first paragraph whose whole text equals `text` and gives its middle in global
  // coordinates, the form passed to `host.tap`. Later matches are ignored because `found` is
  // already set; no match gives an empty optional.
  std::optional<quillon::Offset> centreOf(const std::string& text) {
    std::optional<quillon::Offset> found;
    // A `std::function` rather than `auto`, because the lambda has to name itself to recurse.
    std::function<void(quillon::RenderObject&)> walk = [&](quillon::RenderObject& node) {
      auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&node);
      if (!found && paragraph && paragraph->text().toPlainText() == text) {
        found = paragraph->localToGlobal({paragraph->size().width / 2, paragraph->size().height / 2});
      }
      node.visitChildren(walk);
    };
    walk(*host.binding().renderView(host.viewId()));
    return found;
  }
};

TEST(FileOutlineWidget, ShowsNoDataOrAnEmptyFileInEitherLanguage) {
  OutlineScene scene;
  // A null result and a result without elements are different states with different messages. In
  // both, the message is the only text drawn, so the header must be absent too.
  EXPECT_EQ(scene.show(nullptr, "en"), std::vector<std::string>{"No data"});
  EXPECT_EQ(scene.show(nullptr, "ru"), std::vector<std::string>{"Нет данных"});
  EXPECT_EQ(scene.show(analysed(""), "en"), std::vector<std::string>{"Empty file"});
  // A file holding only a comment counts as empty, since it has no elements to list.
  EXPECT_EQ(scene.show(analysed("// nothing\n"), "ru"), std::vector<std::string>{"Пустой файл"});
}

TEST(FileOutlineWidget, RowsShowOneBasedLinesAndATapPassesTheZeroBasedLine) {
  OutlineScene scene;
  const std::vector<std::string> texts = scene.show(analysed(kOutlineDocument), "en");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "STRUCTURE");
  for (const char* expected : {"Text \"World\"", "6", "Spacer", "7"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
  const std::optional<quillon::Offset> world = scene.centreOf("Text \"World\"");
  ASSERT_TRUE(world);
  scene.host.tap(*world);
  scene.host.pump();
  // The row drawn with the number 6 reports 5, the node's own line, so a handler must not subtract
  // one again.
  EXPECT_EQ(scene.tapped, std::vector<int>{5});
}

TEST(FileOutlineWidget, AnElementWithoutASpanHasNoLineAndNoTap) {
  // A real parse supplies the tree and source map; only the spans are swapped for an empty set.
  // Names, details and nesting must survive that, and only the lines may go.
  const auto parsed = analysed("Column\n  Text \"a\"\n");
  // The same tree with no spans recorded, as a result whose source map lost them.
  const analysis::AnalysisResult withoutSpans(std::make_shared<analysis::ElementSpans>(), parsed->tree(),
                                             parsed->sourceMap(), {});
  const std::vector<OutlineNode> nodes = outlineNodesOf(withoutSpans);
  EXPECT_EQ(outlineRows(nodes), (std::vector<std::string>{"Column", "  Text \"a\""}));
  OutlineScene scene;
  const std::vector<std::string> texts =
      scene.show(std::make_shared<const analysis::AnalysisResult>(withoutSpans), "ru");
  // The full list is compared so that a stray number would show up: after the header, a row is
  // just its marker and its label.
  EXPECT_EQ(texts, (std::vector<std::string>{"СТРУКТУРА", "\u25C7", "Column", "\u25C7", "Text \"a\""}));
  scene.host.tap(*scene.centreOf("Column"));
  scene.host.pump();
  EXPECT_TRUE(scene.tapped.empty());
}

}  // namespace file_outline_widget_test
}  // namespace tovik::editor
