/*
 * Builds one editor row from a struct of inputs, and compares two such structs to tell whether
 * their rows would look alike. The static helpers reduce cursors and affordances to what matters
 * for one line and produce the runs as drawn. The build sets a fixed gutter and separator beside a
 * stack of layers that moves with the horizontal offset. Highlights, carets and indicators take
 * their x positions from the same drawn runs as the text, which keeps them on the glyphs. Layers
 * are painted in the order they are pushed, from the indent guides at the back to the carets in
 * front.
 */
#include "editor/widgets/code_editor/view/editor_line.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "editor/widgets/code_editor/affordances/affordance_editors.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_measurer.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor/widgets/code_editor/inline_affordance_registry.h"
#include "editor/widgets/code_editor/view/editor_line_painters.h"
#include "editor/widgets/code_editor/view/widest_width_box.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

constexpr std::uint32_t kCurrentMatchFill = 0x80E8AB53;
constexpr std::uint32_t kCurrentMatchBorder = 0xFFE8AB53;
constexpr std::uint32_t kOtherMatchFill = 0x40E8AB53;
constexpr std::uint32_t kBracketFill = 0x30FFFFFF;
constexpr std::uint32_t kBracketBorder = 0xFF858585;
constexpr double kInactiveGuideOpacity = 0.28;

// Places a child at a fixed spot in the row's stack. A width or height of nullopt leaves that side
// to the child, as the text layer does.
quillon::ViewRef editorLineAt(double left, double top, std::optional<double> width, std::optional<double> height,
                              quillon::ViewRef child) {
  quillon::StackParentData position;
  position.left = left;
  position.top = top;
  position.width = width;
  position.height = height;
  return quillon::makeView<quillon::Positioned>(position, std::move(child));
}

// Counts the columns of the runs as drawn, not of the document's line, so that clamping against it
// fits what is measured.
int editorLineRunsLength(const std::vector<StyledRun>& runs) {
  int length = 0;
  for (const StyledRun& run : runs) length += lineLength(run.text);
  return length;
}

// A box over columns [start, end) of the drawn runs.
quillon::ViewRef editorLineHighlight(EditorMeasurer& measurer, const StyledRuns& runs, int start, int end,
                                     std::uint32_t fill, std::optional<std::uint32_t> border) {
  // Columns beyond the drawn text are pulled back to its end: with 10 columns, [8, 14) becomes [8,
  // 10) and [12, 14) shrinks to a width of 0.
  const int length = editorLineRunsLength(*runs);
  const double x0 = measurer.xFromColSpans(runs, std::clamp(start, 0, length), length);
  const double x1 = measurer.xFromColSpans(runs, std::clamp(end, 0, length), length);
  quillon::BoxDecoration decoration;
  decoration.color = quillon::Color(fill);
  if (border) decoration.border = quillon::Border::all({quillon::Color(*border), 1});
  // A range whose end lies before its start would give a negative width; it becomes 0.
  return editorLineAt(x0, 0, std::max(0.0, x1 - x0), measurer.lineHeight(),
                      quillon::makeView<quillon::DecoratedBox>(decoration));
}

// Parses "#RGB", "#RRGGBB", "#AARRGGBB" and "0xAARRGGBB" (quotes allowed) for the swatch.
bool editorLineSameDiagnostics(const std::vector<analysis::Diagnostic>& a,
                               const std::vector<analysis::Diagnostic>& b) {
  // Only severity and range count, because the underlines are drawn from nothing else. Lists of
  // different lengths are unequal, as both ends are given.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const analysis::Diagnostic& x, const analysis::Diagnostic& y) {
                      return x.severity == y.severity && x.range == y.range;
                    });
}

}  // namespace

// Pointers are compared by address, so a change inside the document or the measurer goes unnoticed
// here and has to reach the row through values such as the spans, the carets or the line count. An
// input added to the struct that affects the picture needs a comparison here too. The chain stops
// at the first difference, and the spans come last.
bool editorLinesShowTheSame(const EditorLineInputs& a, const EditorLineInputs& b) {
  return a.lineIndex == b.lineIndex && a.document == b.document && a.measurer == b.measurer && a.underlineTiles == b.underlineTiles &&
         a.blink == b.blink && a.affordanceRegistry == b.affordanceRegistry && a.lineCount == b.lineCount &&
         a.foldable == b.foldable && a.folded == b.folded && a.horizontalOffset == b.horizontalOffset &&
         a.carets == b.carets && a.selections == b.selections && a.matchedBrackets == b.matchedBrackets &&
         a.searchMatches == b.searchMatches && a.currentMatch == b.currentMatch &&
         a.indentRails == b.indentRails && a.affordances == b.affordances &&
         editorLineSameDiagnostics(a.diagnostics, b.diagnostics) && a.spans == b.spans;
}

std::vector<int> EditorLine::cursorColumnsOnLine(const EditorDocument& document, int line) {
  std::vector<int> columns;
  for (const CursorState& cursor : document.cursors())
    if (cursor.position.line == line) columns.push_back(cursor.position.column);
  // Given as `carets`, an empty list makes the build treat the row as one without a cursor.
  return columns;
}

std::vector<DocSelection> EditorLine::selectionsOnLine(const EditorDocument& document, int line) {
  std::vector<DocSelection> selections;
  for (const CursorState& cursor : document.cursors()) {
    if (cursor.isCollapsed()) continue;
    const int low = std::min(cursor.anchor.line, cursor.position.line);
    const int high = std::max(cursor.anchor.line, cursor.position.line);
    // The whole selection is passed on, not just its part on this line; the painter cuts it to the
    // line.
    if (line >= low && line <= high) selections.push_back(cursor.selection());
  }
  return selections;
}

std::vector<int> EditorLine::gapColumns(const std::vector<analysis::ValueAffordance>& affordances,
                                        const InlineAffordanceRegistry* registry) {
  std::vector<int> columns;
  // Without a registry the build draws no indicators either, so no gap is left empty.
  if (!registry) return columns;
  for (const analysis::ValueAffordance& affordance : affordances) {
    const InlineAffordance* kind = registry->find(affordance.kind);
    // Kinds that the registry doesn't know, or that have no indicator, open no gap. The test
    // matches the one made before an indicator is drawn and has to stay in step with it.
    if (kind && kind->hasIndicator) columns.push_back(int(affordance.range.start.column));
  }
  return columns;
}

std::vector<StyledRun> EditorLine::drawnRuns(EditorMeasurer& measurer, const std::vector<StyledRun>& spans,
                                             const std::vector<int>& gapCols) {
  // Anything placed over the text has to be measured on these runs: x positions taken from the raw
  // spans would miss the widened indent and the gaps.
  return measurer.reserveInlineGaps(measurer.widenLeadingIndent(spans), gapCols, EditorMeasurer::kInlineGapWidth);
}

// `document` and `measurer` have to be set, as both are dereferenced at once. The carets decide
// whether this is a cursor line, which changes the number's colour and puts a background behind
// the whole row.
quillon::ViewRef EditorLine::build(quillon::BuildContext& context) const {
  const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  const EditorDocument& document = *inputs.document;
  EditorMeasurer& measurer = *inputs.measurer;
  const std::vector<int>& carets = inputs.carets;
  const bool cursorLine = !carets.empty();
  const double gutter = measurer.gutterWidth(inputs.lineCount);
  const std::string text = document.lineAt(inputs.lineIndex);
  const int length = lineLength(text);
  const double height = measurer.lineHeight();
  // One shared list serves the highlights, the painters and the text, so they can't disagree about
  // where a column lies.
  const auto runs = std::make_shared<const std::vector<StyledRun>>(
      drawnRuns(measurer, inputs.spans, gapColumns(inputs.affordances, inputs.affordanceRegistry)));

  quillon::TextStyle numberStyle = measurer.baseStyle();
  numberStyle.color = quillon::Color(cursorLine ? colors.textSecondary : colors.textMuted);
  const std::string numberText = std::to_string(inputs.lineIndex + 1);
  auto numberLine = std::make_shared<quillon::Text>(numberText, numberStyle);
  numberLine->softWrap = false;
  numberLine->overflow = quillon::TextOverflow::clip;
  auto number = quillon::makeView<quillon::SizedBox>(measurer.lineNumberWidth(numberText), std::nullopt, numberLine);
  // An empty box of the same size stands in for the toggle on lines that don't fold, which leaves
  // the number the same room on each row.
  quillon::ViewRef foldSlot = quillon::makeView<quillon::SizedBox>(kFoldSlotWidth, height);
  if (inputs.foldable) {
    quillon::TextStyle iconStyle = measurer.baseStyle();
    iconStyle.fontSize = 14;
    iconStyle.color = quillon::Color(colors.textMuted);
    // One glyph never wraps: laid out unbounded, it is shaped once and shared by every row.
    auto icon = std::make_shared<quillon::Text>(inputs.folded ? "▸" : "▾", iconStyle);
    icon->softWrap = false;
    auto toggle = std::make_shared<quillon::GestureDetector>(
        quillon::makeView<quillon::SizedBox>(kFoldSlotWidth, height, quillon::makeView<quillon::Center>(icon)));
    toggle->behavior = quillon::HitTestBehavior::opaque;
    toggle->onTap = inputs.onToggleFold;
    foldSlot = toggle;
  }
  // The number gets what the fold slot and the padding leave: in a gutter of 50 that is 50 - 14 -
  // 8 = 28, with the digits aligned to the right.
  auto gutterView = quillon::makeView<quillon::SizedBox>(
      gutter, height,
      quillon::makeView<quillon::Row>(quillon::ViewList{
          foldSlot, quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Padding>(
                        quillon::EdgeInsets::fromLTRB(0, 0, 8, 0),
                        quillon::makeView<quillon::Align>(quillon::Alignment::centerRight(), number)))}));
  // The line is 1 wide in the middle of a separator of 6, so 2.5 stays free on either side.
  auto separator = quillon::makeView<quillon::SizedBox>(
      kSeparatorWidth, height,
      quillon::makeView<quillon::Center>(
          quillon::makeView<quillon::SizedBox>(1.0, height, quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.border)))));

  quillon::ViewList layers;
  for (const IndentGuideRail& rail : inputs.indentRails) {
    // Each level of depth counts as 2: a rail of depth 3 asks for the edge at 6 and stands 2 to
    // the left of it.
    const double x = measurer.indentEdgeX(rail.depth * 2) - 2;
    quillon::ViewRef guide = quillon::makeView<quillon::ColoredBox>(quillon::Color(rail.color));
    if (!rail.active) guide = quillon::makeView<quillon::Opacity>(kInactiveGuideOpacity, guide);
    layers.push_back(editorLineAt(x, 0, 1.0, height, guide));
  }
  for (const SearchMatch& match : inputs.searchMatches) {
    // The current match is recognised by value, so it has to equal an entry of `searchMatches` to
    // get the stronger fill and the border. If it is unset, no match is marked.
    const bool current = inputs.currentMatch && *inputs.currentMatch == match;
    layers.push_back(editorLineHighlight(measurer, runs, match.start, match.end,
                                         current ? kCurrentMatchFill : kOtherMatchFill,
                                         current ? std::optional<std::uint32_t>(kCurrentMatchBorder) : std::nullopt));
  }
  for (const DocSelection& selection : inputs.selections)
    layers.push_back(quillon::Positioned::fill(quillon::makeView<quillon::CustomPaint>(std::make_shared<SelectionPainter>(
        inputs.lineIndex, selection, length, measurer, runs, colors.backgroundActive))));
  // A bracket takes one column: column 5 is drawn as [5, 6).
  for (int column : inputs.matchedBrackets)
    layers.push_back(editorLineHighlight(measurer, runs, column, column + 1, kBracketFill, kBracketBorder));
  // `underlineTiles` is dereferenced only behind this test, which is why it may stay null on a row
  // without findings.
  if (!inputs.diagnostics.empty())
    layers.push_back(quillon::Positioned::fill(quillon::makeView<quillon::CustomPaint>(std::make_shared<WavyUnderlinePainter>(
        inputs.lineIndex, inputs.diagnostics, length, measurer, runs, colors.error, colors.warning, *inputs.underlineTiles))));

  quillon::TextSpan span;
  span.style = measurer.baseStyle();
  // A run without a style of its own gets an empty one and so takes the base style of the
  // enclosing span.
  for (const StyledRun& run : *runs) span.children.push_back({run.text, run.style.value_or(quillon::TextStyle{}), {}});
  quillon::TextLayoutConfig oneLine;
  oneLine.softWrap = false;
  oneLine.maxLines = 1;
  // With no width set and wrapping off, a long line runs on to the right; the clip around the
  // stack cuts it off.
  layers.push_back(editorLineAt(0, 0, std::nullopt, std::nullopt,
                                quillon::makeView<quillon::RichText>(span, oneLine, quillon::TextDirection::ltr)));

  if (inputs.affordanceRegistry) {
    const int drawnLength = editorLineRunsLength(*runs);
    for (const analysis::ValueAffordance& affordance : inputs.affordances) {
      const InlineAffordance* kind = inputs.affordanceRegistry->find(affordance.kind);
      if (!kind) continue;
      const double x0 = measurer.xFromColSpans(runs, std::clamp(int(affordance.range.start.column), 0, drawnLength), drawnLength);
      // An affordance that ends on another line gets x1 equal to x0 and therefore no hover zone,
      // though its indicator is still drawn at the start.
      const double x1 = affordance.range.end.line == inputs.lineIndex
                            ? measurer.xFromColSpans(runs, std::clamp(int(affordance.range.end.column), 0, drawnLength), drawnLength)
                            : x0;
      if (x0 < x1) {
        // The zone only changes the mouse cursor. It is translucent and not opaque, so the pointer
        // still reaches what lies beneath it.
        auto zone = std::make_shared<quillon::MouseRegion>();
        quillon::MouseRegion* region = zone.get();
        region->cursor = quillon::SystemMouseCursor::click;
        region->opaque = false;
        region->behavior = quillon::HitTestBehavior::translucent;
        layers.push_back(editorLineAt(x0, 0, x1 - x0, height, zone));
      }
      if (kind->hasIndicator) {
        const double size = InlineAffordanceRegistry::kIndicatorSize;
        // The indicator sits in the gap before the start column: with a size of 10 and x0 at 100
        // it runs from 88 to 98, 2 short of the text. A null indicator adds no layer, and
        // IgnorePointer leaves clicks to what is below.
        if (quillon::ViewRef indicator = AffordanceEditors().buildIndicator(affordance.kind, affordance.value, size))
          layers.push_back(editorLineAt(x0 - size - 2, (height - size) / 2 + 2, size, size,
                                        quillon::makeView<quillon::IgnorePointer>(std::move(indicator))));
      }
    }
  }
  // Each caret has its own repaint boundary, so a blink repaints a strip 2 wide and not the text
  // of the row.
  for (int column : carets) {
    const double x = measurer.xFromColSpans(runs, column, length);
    layers.push_back(editorLineAt(
        x, 0, kCaretWidth, height,
        quillon::makeView<quillon::RepaintBoundary>(quillon::makeView<quillon::CustomPaint>(
            std::make_shared<CaretPainter>(inputs.blink, colors.primary), nullptr, quillon::Size{kCaretWidth, height}))));
  }

  // The stack itself must not clip, or the underlines, which start below the row's height, would
  // be lost before the outer clip is reached.
  auto stack = quillon::makeView<quillon::Stack>(std::move(layers), quillon::AlignmentDirectional::topStart(),
                                                 quillon::StackFit::expand, quillon::Clip::none);
  // Only the text layers move with the offset; the gutter and the separator lie outside the
  // transform and stay in place.
  auto moved = quillon::makeView<quillon::Transform>(quillon::Matrix4::translation(-inputs.horizontalOffset, 0), stack,
                                                     std::nullopt);
  // The clip wraps the transform, so it stays still while the text moves inside it. The 4 extra
  // units keep the underlines: a row of height 20 is cut at 24, and the wave is placed at 21.
  auto clipped = quillon::makeView<quillon::ClipRect>(moved, quillon::Clip::hardEdge, [](quillon::Size size) {
    return quillon::Rect::fromLTWH(0, 0, size.width, size.height + 4);
  });
  auto row = quillon::makeView<quillon::Row>(
      quillon::ViewList{gutterView, separator, quillon::makeView<quillon::Expanded>(clipped)});
  quillon::ViewRef sized = quillon::makeView<quillon::SizedBox>(std::nullopt, height, row);
  if (cursorLine) sized = quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.backgroundHover), sized);
  // Each row keeps its picture, so that a keystroke, a scroll or a narrower pane paints only the
  // rows it changed.
  return quillon::makeView<WidestWidthBox>(quillon::makeView<quillon::RepaintBoundary>(sized));
}

}  // namespace tovik::editor
