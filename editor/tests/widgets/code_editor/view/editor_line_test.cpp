/*
 * Covers what goes into drawing one line of the editor: column bands, wavy underlines, bracket
 * marks, indent rails, carets, selections and colour swatches. Most tests compute these from a
 * document and compare the numbers, while the underline and swatch tests render to an image and
 * read pixels back. Plain text documents come from editorLineDoc(); onDisk() gives one with a
 * path, which the hub's issues need. Lines, columns and offsets count from zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/diagnostics/diagnostic_code.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/affordances/affordance_editors.h"
#include "editor/widgets/code_editor/affordances/color_swatch.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_measurer.h"
#include "editor/widgets/code_editor/inline_affordance_registry.h"
#include "editor/widgets/code_editor/view/editor_line.h"
#include "editor/widgets/code_editor/view/editor_line_painters.h"
#include "editor/widgets/code_editor/view/line_decorations.h"
#include "editor/widgets/code_editor/view/widest_width_box.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/painting/canvas.h"
#include "quillon/tests/buttons_test_support.h"

namespace tovik::editor {
namespace editor_line_test {

std::shared_ptr<EditorDocument> editorLineDoc(const std::string& text, DocPosition caret = {}) {
  auto document = EditorDocument::create();
  document->setText(text);
  document->setCursor(caret);
  return document;
}

// Documents run their schedulers on a loop.
struct EditorLineFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir dir{"editor-line"};
  LocalEditorFileSystem files;

  // Writes the text and loads it back, so the document has a path. Each call uses the same
  // main.tovik, so a second one in a test overwrites the first one's file.
  std::shared_ptr<EditorDocument> onDisk(const std::string& text) {
    const std::string path = dir.file("main.tovik");
    base::writeFileAtomically(path, text);
    auto document = EditorDocument::create({&files, {}, nullptr});
    base::Future<void> loaded = document->loadFile(path);
    loop.runUntilIdle();
    loaded.get();
    return document;
  }
};

analysis::SourceRange editorLineRange(int startLine, int startColumn, int startOffset, int endLine, int endColumn,
                                      int endOffset) {
  // A position is built offset first, while the parameters put the offset last; a swap would
  // compile, as all are ints.
  return {{startOffset, startLine, startColumn}, {endOffset, endLine, endColumn}};
}

TEST(EditorLineColumns, BandsAndUnderlinesStopAtTheLineEnds) {
  struct Case {
    int line;
    DocPosition first, last;
    int start, end;
  };
  // A selection from the end of line 2 (length 5) to the start of line 4.
  const Case cases[] = {
      {2, {2, 5}, {4, 0}, 5, 5},  // starts at the line end: nothing
      {3, {2, 5}, {4, 0}, 0, 7},  // a whole middle line
      {4, {2, 5}, {4, 0}, 0, 0},  // ends at its start: nothing
      {1, {1, 2}, {1, 4}, 2, 4},  // inside one line
  };
  for (const Case& c : cases) {
    const int length = c.line == 3 ? 7 : 5;
    const LineColumns columns = lineColumnsOf(c.line, length, c.first, c.last);
    EXPECT_EQ(columns.start, c.start) << c.line;
    EXPECT_EQ(columns.end, c.end) << c.line;
  }
}

// Which of the two colours a column of pixels shows under the text: 'e', 'w', '-' for none.
char editorLineUnderlineAt(const quillon::Image& image, int x) {
  // Scans down the column and decides by the first pixel that is opaque enough. Faint edge pixels
  // of the wave, with alpha below 64, are skipped.
  for (int y = 0; y < image.height(); ++y) {
    const quillon::Color pixel = image.pixelAt(x, y);
    if (pixel.alpha() < 64) continue;
    return pixel.red() > pixel.blue() ? 'e' : 'w';
  }
  return '-';
}

TEST(EditorLineColumns, ALinesUnderlinesAreDrawnInTheirOwnColoursAndNowhereElse) {
  EditorMeasurer measurer(codeEditorTextStyle());
  // Nineteen columns, with spaces at 4, 9 and 14. Only the underline painter draws on the image,
  // so the letters themselves never show in the pixels.
  auto runs = std::make_shared<const std::vector<StyledRun>>(std::vector<StyledRun>{{"aaaa bbbb cccc dddd", std::nullopt}});
  const auto diagnostic = [](int start, int end, analysis::DiagnosticSeverity severity) {
    analysis::Diagnostic found;
    found.range = editorLineRange(2, start, 40 + start, 2, end, 40 + end);
    found.severity = severity;
    return found;
  };
  quillon::ZigzagTiles tiles;
  // An error, a warning and an information (drawn as a warning).
  WavyUnderlinePainter painter(2,
                               {diagnostic(0, 4, analysis::DiagnosticSeverity::error),
                                diagnostic(10, 14, analysis::DiagnosticSeverity::warning),
                                diagnostic(15, 19, analysis::DiagnosticSeverity::info)},
                               19, measurer, runs, 0xFFFF0000, 0xFF0000FF, tiles);
  quillon::Image image = quillon::Image::create(400, int(measurer.lineHeight()) + 4);
  {
    quillon::Canvas canvas(image);
    painter.paint(canvas, image.size());
  }
  // Samples half a column in, away from the border with the next column, where two underlines
  // could meet.
  const auto middleOf = [&](int column) { return int(measurer.xFromColSpans(runs, column, 19) + measurer.columnWidth() / 2); };
  std::string shown;
  for (int column = 0; column < 19; ++column) shown += editorLineUnderlineAt(image, middleOf(column));
  // Columns 4 to 9 hold no finding, so "bbbb" and the spaces round it stay bare, and the gap at 14
  // separates the warning from the information.
  EXPECT_EQ(shown, "eeee------wwww-wwww");
  WavyUnderlinePainter same(2, {diagnostic(0, 4, analysis::DiagnosticSeverity::error)}, 19, measurer, runs, 0xFFFF0000,
                            0xFF0000FF, tiles);
  WavyUnderlinePainter moved(2, {diagnostic(1, 4, analysis::DiagnosticSeverity::error)}, 19, measurer, runs, 0xFFFF0000,
                             0xFF0000FF, tiles);
  // Equal findings need no repaint, while a start moved from 0 to 1 or a different set does. A
  // wrong "no" here would leave old underlines on screen.
  EXPECT_FALSE(same.shouldRepaint(same));
  EXPECT_TRUE(moved.shouldRepaint(same));
  EXPECT_TRUE(painter.shouldRepaint(same));
}

// A row narrowed by its pane keeps the layout of its widest width, so its kept picture holds;
// only a wider pane lays it out again.
TEST(EditorLineColumns, ARowKeepsItsWidestLayoutWhenNarrowed) {
  RenderWidestWidthBox row;
  row.setChild(std::make_unique<quillon::RenderProxyBox>());
  quillon::RenderBox& inner = *row.child();
  // The steps run on one row and depend on what came before: after 300, a width of 200 shrinks the
  // row but leaves its child at 300. Only 420 exceeds the widest so far, and at 100 the child then
  // keeps 420.
  const struct {
    double given, ownWidth, innerWidth;
  } steps[] = {{300, 300, 300}, {200, 200, 300}, {300, 300, 300}, {420, 420, 420}, {100, 100, 420}};
  for (const auto& step : steps) {
    row.layout(quillon::BoxConstraints::tight({step.given, 20}), quillon::ParentUsesSize::yes);
    EXPECT_EQ(row.size(), quillon::Size(step.ownWidth, 20)) << step.given;
    EXPECT_EQ(inner.size(), quillon::Size(step.innerWidth, 20)) << step.given;
  }
}

TEST_F(EditorLineFixture, BracketsTheBracketAtOrBeforeTheCaretAndItsMatchAreMarked) {
  // Caret right after ')': it and its '(' are marked.
  auto after = editorLineDoc("call(x)\nnext", {0, 7});
  // The bracket by the caret comes first and its partner second, hence 6 before 4 although 4 is
  // further left.
  EXPECT_EQ(matchedBracketsForLine(0, *after), (std::vector<int>{6, 4}));
  // Between ")(": the '(' at the caret and its match only.
  auto between = editorLineDoc("(a)(b)", {0, 3});
  // The ')' at 2 also touches the caret, but the bracket at the caret wins over the one before it,
  // so 3 pairs with 5.
  EXPECT_EQ(matchedBracketsForLine(0, *between), (std::vector<int>{3, 5}));
  // A match on another line marks each line with its own column.
  auto lines = editorLineDoc("f(\n  x\n)", {0, 2});
  EXPECT_EQ(matchedBracketsForLine(0, *lines), (std::vector<int>{1}));
  EXPECT_EQ(matchedBracketsForLine(2, *lines), (std::vector<int>{0}));
  EXPECT_TRUE(matchedBracketsForLine(1, *lines).empty());
  EXPECT_TRUE(matchedBracketsForLine(0, *editorLineDoc("plain", {0, 2})).empty());
}

TEST_F(EditorLineFixture, DiagnosticsHubIssuesAtAPointUnderlineTheLineAndAnalyzerIssuesAreNotRepeated) {
  auto document = editorLineDoc("Column\n    Text \"a\"\nRow");
  analysis::TovikIssue point;
  point.range = editorLineRange(1, 6, 13, 1, 6, 13);
  point.origin = analysis::IssueOrigin::runtime;
  point.severity = analysis::DiagnosticSeverity::warning;
  point.code = analysis::DiagnosticCode{};
  point.message = "at a point";
  analysis::TovikIssue fromAnalyzer = point;
  fromAnalyzer.origin = analysis::IssueOrigin::analyzer;
  fromAnalyzer.message = "analyzer";

  // Without a path the hub is not asked.
  EXPECT_TRUE(LineDecorations(*document, nullptr, {point}, {}).diagnosticsForLine(1).empty());
  auto saved = onDisk("Column\n    Text \"a\"\nRow");
  const std::vector<analysis::Diagnostic> shown =
      LineDecorations(*saved, nullptr, {fromAnalyzer, point}, {}).diagnosticsForLine(1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].message, "at a point");
  EXPECT_EQ(shown[0].severity, analysis::DiagnosticSeverity::warning);
  EXPECT_EQ(shown[0].range.start.column, 4);
  EXPECT_TRUE(LineDecorations(*saved, nullptr, {point}, {}).diagnosticsForLine(0).empty());

  // Widening goes from the first non-blank column to the end of the line, 4 to 12 here. The start
  // offset stays 13, that of the original point, and does not follow the column.
  const analysis::SourceRange wide = lineWideRange(point.range, 1, *document);
  EXPECT_EQ(wide.start.column, 4);
  EXPECT_EQ(wide.end.column, 12);
  EXPECT_EQ(wide.start.offset, 13);
  // A real range and a line past the end stay as they are.
  const analysis::SourceRange real = editorLineRange(1, 4, 11, 1, 8, 15);
  EXPECT_EQ(lineWideRange(real, 1, *document), real);
  EXPECT_EQ(lineWideRange(point.range, 9, *document).start.column, 6);
}

TEST_F(EditorLineFixture, HubIssuesGivenInAnyOrderReachTheirLinesInTheHubsOrder) {
  auto saved = onDisk("Column\n    Text \"a\"\nRow");
  const auto issueOn = [](int line, const char* message) {
    analysis::TovikIssue issue;
    issue.range = editorLineRange(line, 0, 0, line, 3, 3);
    issue.origin = analysis::IssueOrigin::runtime;
    issue.message = message;
    return issue;
  };
  LineDecorations decorations(*saved, nullptr, {issueOn(2, "b1"), issueOn(0, "a"), issueOn(2, "b2")}, {});
  // The hub's issues only: the document's own analysis may find something too.
  const auto messages = [&](int line) {
    std::vector<std::string> found;
    for (const analysis::Diagnostic& diagnostic : decorations.diagnosticsForLine(line))
      if (diagnostic.message == "a" || diagnostic.message.starts_with("b")) found.push_back(diagnostic.message.str());
    return found;
  };
  EXPECT_EQ(messages(2), (std::vector<std::string>{"b1", "b2"}));
  EXPECT_EQ(messages(0), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(messages(1).empty());
  EXPECT_TRUE(messages(3).empty());
}

TEST_F(EditorLineFixture, RailsRailsTakeTheirOwnersLeadingColourAndTheCaretsInnermostIsActive) {
  auto document = editorLineDoc("A\n  B\n    C\n      D\n      D\n    C\n  B", {3, 6});
  LineDecorations decorations(*document, nullptr, std::vector<analysis::TovikIssue>(), {});
  ASSERT_TRUE(decorations.activeGuide());
  EXPECT_EQ(*decorations.activeGuide(), (IndentRail{2, 1}));
  EXPECT_EQ(decorations.railsForLine(3), (std::vector<IndentGuideRail>{{2, kPlainEditorTextColor, true},
                                                                        {1, kPlainEditorTextColor, false}}));
  // The same guide is active on every line it runs along; the outer one never.
  EXPECT_EQ(decorations.railsForLine(4), (std::vector<IndentGuideRail>{{2, kPlainEditorTextColor, true},
                                                                        {1, kPlainEditorTextColor, false}}));
  EXPECT_EQ(decorations.railsForLine(5), (std::vector<IndentGuideRail>{{1, kPlainEditorTextColor, false}}));
  // An index outside the seven lines, on either side, falls back to the plain text colour.
  EXPECT_EQ(decorations.railOwnerColor(-1), kPlainEditorTextColor);
  EXPECT_EQ(decorations.railOwnerColor(99), kPlainEditorTextColor);
  EXPECT_FALSE(activeIndentGuide({}, 0));
}

TEST_F(EditorLineFixture, RowsCaretsSelectionsAndSwatchGapsOfALine) {
  auto document = editorLineDoc("aaaa\nbbbb\ncccc\ndddd");
  document->setCursors({{{0, 1}, {0, 1}}, {{0, 3}, {0, 3}}, {{3, 2}, {1, 1}}, {{2, 2}, {2, 2}}});
  EXPECT_EQ(EditorLine::cursorColumnsOnLine(*document, 0), (std::vector<int>{1, 3}));
  // The cursor from line 1 to line 3 selects line 2 though neither end is on it; a collapsed one
  // selects nothing.
  EXPECT_EQ(EditorLine::selectionsOnLine(*document, 2).size(), 1u);
  EXPECT_TRUE(EditorLine::selectionsOnLine(*document, 0).empty());

  const InlineAffordanceRegistry registry = InlineAffordanceRegistry::standard();
  analysis::ValueAffordance color{"color", editorLineRange(0, 6, 6, 0, 15, 15), "\"#FF0000\"", std::nullopt};
  analysis::ValueAffordance number{"int", editorLineRange(0, 20, 20, 0, 22, 22), "12", std::nullopt};
  analysis::ValueAffordance unknown{"vector", editorLineRange(0, 24, 24, 0, 26, 26), "v", std::nullopt};
  // Of the three only the colour gets an indicator, so only it opens a gap, at its start column 6;
  // the int and the vector add none. Without a registry there are no gaps.
  EXPECT_EQ(EditorLine::gapColumns({color, number, unknown}, &registry), (std::vector<int>{6}));
  EXPECT_TRUE(EditorLine::gapColumns({color}, nullptr).empty());
}

// The indicator before a colour literal is the affordance's swatch over the checkerboard, its
// colour read as the colour text is read: "0xFFF" and "#FFF" are the number FFF, opaque.
TEST_F(EditorLineFixture, AColourLiteralShowsItsSwatchOverTheCheckerboard) {
  struct Case {
    std::string literal;
    quillon::Color atCentre;
    quillon::Color inSecondCell;
  };
  // The two cell colours of the checkerboard. Pixels (2, 2) and (6, 2) fall in neighbouring cells,
  // so a transparent swatch shows both, while an opaque one shows its own colour twice.
  const quillon::Color white(0xFFFFFFFF), grey(0xFFCCCCCC);
  const std::vector<Case> cases = {
      {"0xFFF", quillon::Color(0xFF000FFF), quillon::Color(0xFF000FFF)},
      {"#FFF", quillon::Color(0xFF000FFF), quillon::Color(0xFF000FFF)},
      {"#FF00FF00", quillon::Color(0xFF00FF00), quillon::Color(0xFF00FF00)},
      // Transparent, and a literal that is no colour: the checkerboard shows through.
      {"#00000000", white, grey},
  };
  for (const Case& c : cases) {
    quillon::HeadlessHost host({11, 11});
    const quillon::Image shown =
        host.render(AffordanceEditors().buildIndicator("color", c.literal, InlineAffordanceRegistry::kIndicatorSize));
    EXPECT_EQ(shown.pixelAt(2, 2), c.atCentre) << c.literal;
    EXPECT_EQ(shown.pixelAt(6, 2), c.inSecondCell) << c.literal;
  }
  EXPECT_FALSE(AffordanceEditors().buildIndicator("int", "3", 11));

  // The line draws exactly that swatch in the gap before the literal.
  auto document = editorLineDoc("x: 0xFFF");
  EditorMeasurer measurer(codeEditorTextStyle());
  const InlineAffordanceRegistry registry = InlineAffordanceRegistry::standard();
  EditorLineInputs inputs;
  inputs.spans = {StyledRun{"x: 0xFFF", std::nullopt}};
  // The inputs take plain pointers to the document, the measurer and the registry, so these locals
  // must outlive the line and the host that shows it.
  inputs.document = document.get();
  inputs.measurer = &measurer;
  inputs.affordances = {{"color", editorLineRange(0, 3, 3, 0, 8, 8), "0xFFF", std::nullopt}};
  inputs.affordanceRegistry = &registry;
  inputs.lineCount = 1;
  quillon::HeadlessHost host({400, 30});
  host.render(std::make_shared<EditorLine>(inputs));
  // Looks in the built element tree instead of at pixels, which shows that the line uses the
  // swatch view itself and passes it the literal unchanged.
  const auto swatches = quillon::testing::elementsOf<ColorSwatch>(*host.binding().rootElement(host.viewId()));
  ASSERT_EQ(swatches.size(), 1u);
  EXPECT_EQ(static_cast<const ColorSwatch&>(swatches.front()->view()).literal, "0xFFF");
}

}  // namespace editor_line_test
}  // namespace tovik::editor
