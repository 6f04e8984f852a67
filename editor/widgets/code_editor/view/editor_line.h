#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "analysis/affordances/value_affordance.h"
#include "analysis/diagnostics/diagnostic.h"
#include "editor/widgets/code_editor/doc_position.h"
#include "editor/widgets/code_editor/search_match.h"
#include "editor/widgets/code_editor/styled_run.h"
#include "editor/widgets/code_editor/view/line_decorations.h"
#include "quillon/views/stateless_view.h"

namespace quillon {
class ZigzagTiles;
}

namespace tovik::editor {

class CaretBlinkTimer;
class EditorDocument;
class EditorMeasurer;
class InlineAffordanceRegistry;

// What one row of the code editor shows.
struct EditorLineInputs {
  int lineIndex = 0;
  std::vector<StyledRun> spans;
  const EditorDocument* document = nullptr;
  EditorMeasurer* measurer = nullptr;
  // The zigzags of the underlines; set whenever `diagnostics` are.
  quillon::ZigzagTiles* underlineTiles = nullptr;
  std::vector<SearchMatch> searchMatches;
  std::optional<SearchMatch> currentMatch;
  double horizontalOffset = 0;
  std::vector<analysis::Diagnostic> diagnostics;
  std::vector<int> matchedBrackets;
  bool foldable = false;
  bool folded = false;
  std::function<void()> onToggleFold;
  const CaretBlinkTimer* blink = nullptr;
  std::vector<IndentGuideRail> indentRails;
  std::vector<analysis::ValueAffordance> affordances;
  const InlineAffordanceRegistry* affordanceRegistry = nullptr;
  // The caret columns and the selections on the line, and the document's line count (the
  // gutter's width follows its digits).
  std::vector<int> carets;
  std::vector<DocSelection> selections;
  int lineCount = 0;
};

// Whether two rows show the same: every input but the fold callback, which a row of the same
// line and document makes alike.
bool editorLinesShowTheSame(const EditorLineInputs& a, const EditorLineInputs& b);

// One document line: gutter with fold toggle and number, then indent guides, search, selection
// and bracket highlights, underlines, the text, value indicators and carets, scrolled sideways
// and clipped to the text column (with room for underlines below the row).
class EditorLine : public quillon::StatelessView {
 public:
  static constexpr double kSeparatorWidth = 6;
  static constexpr double kFoldSlotWidth = 14;
  static constexpr double kCaretWidth = 2;

  explicit EditorLine(EditorLineInputs inputs, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), inputs(std::move(inputs)) {}
  EditorLineInputs inputs;

  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "EditorLine"; }

  // The caret columns on the line, in the document's cursor order.
  static std::vector<int> cursorColumnsOnLine(const EditorDocument& document, int line);
  // Every non-empty selection that covers the line, in cursor order.
  static std::vector<DocSelection> selectionsOnLine(const EditorDocument& document, int line);
  // The columns before which a swatch gap opens.
  static std::vector<int> gapColumns(const std::vector<analysis::ValueAffordance>& affordances,
                                     const InlineAffordanceRegistry* registry);
  // The drawn runs: leading spaces widened, then the swatch gaps reserved.
  static std::vector<StyledRun> drawnRuns(EditorMeasurer& measurer, const std::vector<StyledRun>& spans,
                                          const std::vector<int>& gapCols);
};

}  // namespace tovik::editor
