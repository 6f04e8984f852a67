#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

#include "editor/widgets/code_editor/styled_run.h"
#include "quillon/painting/text_style.h"

namespace quillon {
class Paragraph;
}

namespace tovik::editor {

// The code editor's text geometry. Leading indentation is drawn a column wider per space and
// inline swatches get room inside a line; measuring goes through the same two changes as
// painting, so carets, hit tests and pixels agree. Layouts are kept by their runs' value (the
// most recently used few hundred), so rows rebuilt unchanged after an edit cost no layout; a
// question about the line laid out last does not even compare runs.
class EditorMeasurer {
 public:
  static constexpr double kInlineGapWidth = 15;

  explicit EditorMeasurer(quillon::TextStyle baseStyle);
  ~EditorMeasurer();

  // The width a line number takes laid out as wrapping text. The gutter sets its numbers on one
  // line in a box this wide, so that they land on the same pixels at one shaping instead of
  // several. Numbers of as many digits share it when the font's digits are of one width.
  double lineNumberWidth(const std::string& number);
  EditorMeasurer(const EditorMeasurer&) = delete;
  EditorMeasurer& operator=(const EditorMeasurer&) = delete;

  double lineHeight() const { return lineHeight_; }
  double columnWidth() const { return columnWidth_; }
  double approxCharWidth() const { return approxCharWidth_; }
  const quillon::TextStyle& baseStyle() const { return baseStyle_; }

  double gutterWidth(int lineCount) const;
  double xFromCol(const std::string& text, int column, const std::vector<int>& gapCols = {},
                  double gapWidth = 0);
  int colFromX(const std::string& text, const std::vector<int>& gapCols, double x);
  double xFromColSpans(const StyledRuns& runs, int column, int largestColumn);
  double indentEdgeX(int spaces);

  std::vector<StyledRun> widenLeadingIndent(const std::vector<StyledRun>& runs) const;
  std::vector<StyledRun> reserveInlineGaps(const std::vector<StyledRun>& runs,
                                           const std::vector<int>& gapCols, double gapWidth) const;
  // How many layouts were made (tests check that the cache holds).
  int layoutCount() const { return layoutCount_; }

 private:
  struct TextLayoutKey {
    std::string text;
    std::vector<int> gapCols;
    double gapWidth = 0;
  };

  struct CachedLayout {
    std::vector<StyledRun> runs;
    std::shared_ptr<const quillon::Paragraph> paragraph;
  };
  using LayoutList = std::list<CachedLayout>;

  void layoutText(const std::string& text, const std::vector<int>& gapCols, double gapWidth);
  void layoutSpans(const StyledRuns& runs);
  void layoutRuns(const std::vector<StyledRun>& runs);
  std::vector<StyledRun> plainSpans(const std::string& text) const;
  quillon::TextStyle spacedStyle(const std::optional<quillon::TextStyle>& style, double extra) const;
  double caretX(int column) const;

  quillon::TextStyle baseStyle_;
  static constexpr std::size_t kCachedLayouts = 512;
  LayoutList layouts_;  // most recently used first
  std::unordered_multimap<std::size_t, LayoutList::iterator> layoutIndex_;
  const quillon::Paragraph* painter_ = nullptr;
  double lineHeight_ = 0;
  double approxCharWidth_ = 0;
  double columnWidth_ = 0;
  double indentExtraLetterSpacing_ = 0;
  std::optional<TextLayoutKey> textLayout_;
  StyledRuns spanLayout_;
  std::map<int, double> indentEdges_;
  std::optional<bool> digitsShareAWidth_;
  std::map<std::size_t, double> lineNumberWidths_;
  int layoutCount_ = 0;
};

}  // namespace tovik::editor
