// Inline value editors: which literals of a line can be edited in place, the gap before a
// swatch, the hit test, and the preview and apply of a new literal.
#include "analysis/affordances/value_affordance_provider.h"
#include "analysis/parser/analysis_result.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"

namespace tovik::editor {

namespace {

constexpr int kAffordanceBlockLines = 128;

// The callers hand out a reference, so the empty list has to outlive the call.
const std::vector<analysis::ValueAffordance>& codeEditorNoAffordances() {
  static const std::vector<analysis::ValueAffordance> none;
  return none;
}

}  // namespace

// Fills the cache on demand, one block at a time, as lines are asked for. The returned reference
// points into that cache, so it must not be kept past a call that sees a new analysis result and
// clears it.
const std::vector<analysis::ValueAffordance>& CodeEditorWidgetState::affordancesForLine(int line) {
  const std::shared_ptr<EditorDocument> doc = document();
  if (affordanceKinds_.isEmpty() || !doc) return codeEditorNoAffordances();
  const auto result = doc->analysisResult();
  if (!result) return codeEditorNoAffordances();
  // A new analysis can move every range, so the found values and the record of scanned blocks are
  // dropped together. Clearing only the values would leave scanned blocks looking empty.
  if (result != affordanceCacheResult_) {
    affordanceCache_.clear();
    affordanceBlocks_.clear();
    affordanceCacheResult_ = result;
  }
  // Negative lines are sorted out before the division, which rounds toward zero: -5 / 128 gives 0
  // and would pass for block 0.
  const int block = line < 0 ? -1 : line / kAffordanceBlockLines;
  // The block is recorded before detection, so one without any editable literal is not scanned
  // again on every paint.
  if (block >= 0 && affordanceBlocks_.insert(block).second) {
    const std::shared_ptr<const analysis::BuilderRegistry> registry = context_.registry ? context_.registry() : nullptr;
    const analysis::ValueAffordanceProvider provider(registry, {analysis::detectColorAffordances});
    const analysis::AffordanceLines lines{block * kAffordanceBlockLines, (block + 1) * kAffordanceBlockLines};
    // The shared text, read in place: a block painted after each analysis copies none of it.
    const std::shared_ptr<const std::string> text = doc->sharedText();
    for (analysis::ValueAffordance& found : provider.detect(*result, *text, lines)) {
      // A value spanning several lines is filed under its first line only.
      affordanceCache_[static_cast<int>(found.range.start.line)].push_back(std::move(found));
    }
  }
  const auto it = affordanceCache_.find(line);
  return it == affordanceCache_.end() ? codeEditorNoAffordances() : it->second;
}

std::vector<int> CodeEditorWidgetState::affordanceGapCols(int line) {
  std::vector<int> columns;
  for (const analysis::ValueAffordance& affordance : affordancesForLine(line)) {
    const InlineAffordance* kind = affordanceKinds_.find(affordance.kind);
    if (kind != nullptr && kind->hasIndicator) columns.push_back(static_cast<int>(affordance.range.start.column));
  }
  return columns;
}

std::optional<analysis::ValueAffordance> CodeEditorWidgetState::affordanceAt(int line, double x,
                                                                             const AffordanceGeometry& geometry) {
  // Turns the widget's x into a position in the scrolled text. With a gutter of 50 and a scroll of
  // 30, x = 200 becomes 180 less the text inset.
  const double pointer = x - geometry.gutterWidth - kTextInset + geometry.horizontalScroll;
  const std::vector<int> gaps = affordanceGapCols(line);
  for (const analysis::ValueAffordance& affordance : affordancesForLine(line)) {
    const InlineAffordance* kind = affordanceKinds_.find(affordance.kind);
    if (kind == nullptr || affordance.range.start.line != line) continue;
    double start = geometry.columnX(static_cast<int>(affordance.range.start.column), gaps);
    // The end column of a value that ends on a later line says nothing about this line, so the hit
    // area shrinks to the start, plus the gap if the kind has one.
    const double end = affordance.range.end.line == affordance.range.start.line
                           ? geometry.columnX(static_cast<int>(affordance.range.end.column), gaps)
                           : start;
    // The gap before the value belongs to the hit area, so a press on the swatch counts too.
    if (kind->hasIndicator) start -= InlineAffordanceRegistry::kIndicatorGap;
    if (start <= pointer && pointer <= end) return affordance;
  }
  return std::nullopt;
}

void CodeEditorWidgetState::openAffordanceEditor(const analysis::ValueAffordance& affordance) {
  dismissCompletion();
  dismissHover();
  if (context_.requestFocus) context_.requestFocus();
  openAffordance_ = affordance;
  rebuild();
}

// Leaves the document untouched: the whole text with the new literal is kept in previewOverride_
// and sent to listeners. While the override is set, passOn() sends it in place of the document's
// text.
void CodeEditorWidgetState::previewAffordance(const analysis::ValueAffordance& affordance, const std::string& text) {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc || affordance.range.start.line != affordance.range.end.line) return;
  const int line = static_cast<int>(affordance.range.start.line);
  if (line < 0 || line >= doc->lineCount()) return;
  std::vector<std::string> lines = doc->lines().toVector();
  const std::string& old = lines[static_cast<std::size_t>(line)];
  // Replacing columns 3 to 5 of "a: 10," with "25" gives "a: 25,".
  lines[static_cast<std::size_t>(line)] = lineSlice(old, 0, static_cast<int>(affordance.range.start.column)) + text +
                                          lineSliceFrom(old, static_cast<int>(affordance.range.end.column));
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined.push_back('\n');
    joined += lines[i];
  }
  previewOverride_ = std::move(joined);
  emitChanged(std::make_shared<const std::string>(*previewOverride_));
}

void CodeEditorWidgetState::applyAffordance(const analysis::ValueAffordance& affordance, const std::string& text) {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc) return;
  // The override goes before the edit, since a change passed on while it is set would carry the
  // preview and not the applied text.
  previewOverride_.reset();
  const auto& range = affordance.range;
  doc->setSelection({{static_cast<int>(range.start.line), static_cast<int>(range.start.column)},
                     {static_cast<int>(range.end.line), static_cast<int>(range.end.column)}});
  doc->replaceSelection(text);
  dismissAffordanceEditor();
}

void CodeEditorWidgetState::dismissAffordanceEditor() {
  // Done even when no value editor is open, so a preview cannot outlast its dismissal.
  clearPreviewOverride();
  if (!openAffordance_) return;
  openAffordance_.reset();
  rebuild();
}

}  // namespace tovik::editor
