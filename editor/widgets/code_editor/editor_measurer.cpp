/*
 * Turns columns into pixels and back for single unwrapped lines of editor text. Plain text passes
 * through plainSpans and reserveInlineGaps on its way to layoutRuns, while ready-made runs go
 * there as they are. layoutRuns points painter_ at a paragraph from a cache ordered by last use,
 * and caretX reads that paragraph, so a layout has to come first. textLayout_ and spanLayout_
 * record which input painter_ currently shows, and setting one clears the other. Indent edges and
 * line number widths are measured apart from this and kept in maps of their own.
 */
#include "editor/widgets/code_editor/editor_measurer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "quillon/painting/paragraph.h"
#include "quillon/painting/unwrapped_paragraphs.h"

namespace tovik::editor {

namespace {

// Shared with the rows that show the same runs, which build the same span.
std::shared_ptr<const quillon::Paragraph> measurerParagraph(const quillon::TextStyle& base,
                                                            const std::vector<StyledRun>& runs) {
  quillon::TextSpan root;
  root.style = base;
  for (const StyledRun& run : runs)
    root.children.push_back(quillon::TextSpan{run.text, run.style.value_or(quillon::TextStyle{}), {}});
  quillon::ParagraphStyle style;
  style.softWrap = false;
  style.maxLines = 1;
  style.textDirection = quillon::TextDirection::ltr;
  return quillon::unwrappedParagraph(root, style);
}

// Only the text and whether a style is set go into the hash, not the style's contents. Runs that
// differ in style alone can therefore collide, so layoutIndex_ is a multimap and layoutRuns still
// compares the runs in full.
std::size_t measurerRunsHash(const std::vector<StyledRun>& runs) {
  std::size_t hash = runs.size();
  for (const StyledRun& run : runs) {
    hash = hash * 1099511628211u ^ std::hash<std::string>{}(run.text);
    hash = hash * 1099511628211u ^ (run.style ? 1u : 0u);
  }
  return hash;
}

// Zero and negative counts take one digit. 1234 is divided down to 123, 12 and 1, which gives
// four.
int measurerDigits(int count) {
  int digits = 1;
  for (int n = std::max(count, 0); n >= 10; n /= 10) ++digits;
  return digits;
}

}  // namespace

EditorMeasurer::EditorMeasurer(quillon::TextStyle baseStyle) : baseStyle_(std::move(baseStyle)) {
  const auto letter = measurerParagraph(baseStyle_, {StyledRun{"X", std::nullopt}});
  lineHeight_ = letter->height();
  approxCharWidth_ = letter->longestLine();
  // The advance of one space is averaged over ten. Adding the same amount again as letter spacing
  // makes a leading space two columns wide: with 8 pixel columns, 8 + 8 = 16.
  const auto spaces = measurerParagraph(baseStyle_, {StyledRun{std::string(10, ' '), std::nullopt}});
  columnWidth_ = spaces->getOffsetForCaret(10).dx / 10;
  indentExtraLetterSpacing_ = columnWidth_;
}

EditorMeasurer::~EditorMeasurer() = default;

// With 1234 lines and characters 8 pixels wide this is 4 * 8 + 24 = 56.
double EditorMeasurer::gutterWidth(int lineCount) const {
  return measurerDigits(lineCount) * approxCharWidth_ + 14 + 8 + 2;
}

double EditorMeasurer::lineNumberWidth(const std::string& number) {
  // Numbers of as many digits share their width only where every digit is as wide as the others.
  if (!digitsShareAWidth_) {
    // Worked out on the first call only: 1 to 9 are each compared with 0, and a single difference
    // turns sharing off. Without sharing no width is kept, and each call lays its number out anew.
    const double zero = measurerParagraph(baseStyle_, {StyledRun{"0", std::nullopt}})->longestLine();
    digitsShareAWidth_ = true;
    for (char digit = '1'; digit <= '9'; ++digit) {
      if (measurerParagraph(baseStyle_, {StyledRun{std::string(1, digit), std::nullopt}})->longestLine() != zero)
        digitsShareAWidth_ = false;
    }
  }
  const bool shared = *digitsShareAWidth_;
  if (shared) {
    // The key is the number's length, so "17" and "84" share one entry.
    const auto known = lineNumberWidths_.find(number.size());
    if (known != lineNumberWidths_.end()) return known->second;
  }
  quillon::TextSpan span;
  span.text = number;
  span.style = baseStyle_;
  // As a paragraph sizes wrapping text: its unwrapped width, to the next whole pixel.
  const double width = std::ceil(quillon::Paragraph(span, quillon::ParagraphStyle{}).maxIntrinsicWidth());
  if (shared) lineNumberWidths_.emplace(number.size(), width);
  return width;
}

// The extra is added to any spacing the style already has, so an indentation space that also
// stands before a gap gets both amounts. A run without a style starts from the whole base style.
quillon::TextStyle EditorMeasurer::spacedStyle(const std::optional<quillon::TextStyle>& style,
                                               double extra) const {
  quillon::TextStyle spaced = style.value_or(baseStyle_);
  spaced.letterSpacing = spaced.letterSpacing.value_or(0) + extra;
  return spaced;
}

std::vector<StyledRun> EditorMeasurer::widenLeadingIndent(const std::vector<StyledRun>& runs) const {
  if (runs.empty() || runs.front().text.empty() || runs.front().text[0] != ' ') return runs;
  const StyledRun& head = runs.front();
  // Only spaces at the front of the first run count as indentation; a tab ends them. "  ab"
  // becomes "  " with the wider spacing and "ab" in its old style. The joined text stays the same,
  // so columns remain valid.
  const std::size_t spaces = head.text.find_first_not_of(' ');
  const std::size_t count = spaces == std::string::npos ? head.text.size() : spaces;
  std::vector<StyledRun> out;
  out.push_back({std::string(count, ' '), spacedStyle(head.style, indentExtraLetterSpacing_)});
  if (head.text.size() > count) out.push_back({head.text.substr(count), head.style});
  out.insert(out.end(), runs.begin() + 1, runs.end());
  return out;
}

// Room in front of a column is made by widening the character before it, so no text is added and
// no column shifts. For "abcdef" with a gap at column 3 the runs are "ab", "c" with the extra
// spacing, and "def". Column 0 has no character before it and gets no gap. The set sorts the
// columns, which the splitting below relies on, and drops duplicates.
std::vector<StyledRun> EditorMeasurer::reserveInlineGaps(const std::vector<StyledRun>& runs,
                                                         const std::vector<int>& gapCols,
                                                         double gapWidth) const {
  if (gapCols.empty() || gapWidth <= 0) return runs;
  std::set<int> gapChars;
  for (const int column : gapCols) {
    if (column > 0) gapChars.insert(column - 1);
  }
  if (gapChars.empty()) return runs;
  std::vector<StyledRun> out;
  int start = 0;
  for (const StyledRun& run : runs) {
    if (run.text.empty()) {
      out.push_back(run);
      continue;
    }
    // Lengths and gap positions are both in UTF-16 units. start is the line column at which this
    // run begins, and subtracting it makes the positions relative to the run.
    const int length = lineLength(run.text);
    std::vector<int> inside;
    for (auto it = gapChars.lower_bound(start); it != gapChars.end() && *it < start + length; ++it)
      inside.push_back(*it - start);
    if (inside.empty()) {
      out.push_back(run);
    } else {
      int at = 0;
      for (const int gap : inside) {
        // Gaps on neighbouring characters leave nothing between them, and the test keeps an empty
        // run from being added.
        if (gap > at) out.push_back({lineSlice(run.text, at, gap), run.style});
        const int end = gap + 1;
        out.push_back({lineSlice(run.text, gap, end), spacedStyle(run.style, gapWidth)});
        at = end;
      }
      if (at < length) out.push_back({lineSliceFrom(run.text, at), run.style});
    }
    start += length;
  }
  return out;
}

std::vector<StyledRun> EditorMeasurer::plainSpans(const std::string& text) const {
  return widenLeadingIndent({StyledRun{text, baseStyle_}});
}

void EditorMeasurer::layoutRuns(const std::vector<StyledRun>& runs) {
  const std::size_t hash = measurerRunsHash(runs);
  const auto [first, last] = layoutIndex_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (it->second->runs != runs) continue;
    // Splicing moves the entry to the front without invalidating the iterators held in
    // layoutIndex_.
    layouts_.splice(layouts_.begin(), layouts_, it->second);
    painter_ = layouts_.front().paragraph.get();
    return;
  }
  if (layouts_.size() >= kCachedLayouts) {
    // The index entry has to go before the list entry, or it would hold an iterator to a destroyed
    // element. Other layouts may share the hash, so the right one is found by comparing iterators.
    const std::size_t oldest = measurerRunsHash(layouts_.back().runs);
    const auto [from, to] = layoutIndex_.equal_range(oldest);
    for (auto it = from; it != to; ++it) {
      if (it->second == std::prev(layouts_.end())) {
        layoutIndex_.erase(it);
        break;
      }
    }
    layouts_.pop_back();
  }
  layouts_.push_front(CachedLayout{runs, measurerParagraph(baseStyle_, runs)});
  layoutIndex_.emplace(hash, layouts_.begin());
  painter_ = layouts_.front().paragraph.get();
  ++layoutCount_;
}

void EditorMeasurer::layoutText(const std::string& text, const std::vector<int>& gapCols, double gapWidth) {
  if (textLayout_ && textLayout_->text == text && textLayout_->gapWidth == gapWidth &&
      textLayout_->gapCols == gapCols) {
    return;
  }
  layoutRuns(reserveInlineGaps(plainSpans(text), gapCols, gapWidth));
  textLayout_ = TextLayoutKey{text, gapCols, gapWidth};
  // painter_ no longer shows the spans. If their key stayed, layoutSpans could return early and
  // carets would be read from this text instead.
  spanLayout_.reset();
}

// The runs are measured as given, with no widening or gaps added here. Null runs are laid out as
// an empty list.
void EditorMeasurer::layoutSpans(const StyledRuns& runs) {
  if (spanLayout_ && spanLayout_ == runs) return;
  layoutRuns(runs ? *runs : std::vector<StyledRun>{});
  spanLayout_ = runs;
  textLayout_.reset();
}

double EditorMeasurer::caretX(int column) const { return painter_->getOffsetForCaret(column).dx; }

double EditorMeasurer::xFromCol(const std::string& text, int column, const std::vector<int>& gapCols,
                                double gapWidth) {
  layoutText(text, gapCols, gapWidth);
  return caretX(std::clamp(column, 0, lineLength(text)));
}

int EditorMeasurer::colFromX(const std::string& text, const std::vector<int>& gapCols, double x) {
  layoutText(text, gapCols, kInlineGapWidth);
  // Half the line height puts the point inside the single line, so only x decides the column.
  const int position = painter_->getPositionForOffset({x, lineHeight_ / 2}).offset;
  return std::clamp(position, 0, lineLength(text));
}

double EditorMeasurer::xFromColSpans(const StyledRuns& runs, int column, int largestColumn) {
  layoutSpans(runs);
  // std::clamp is undefined when its upper bound is below its lower one, so a negative
  // largestColumn is raised to 0 first.
  return caretX(std::clamp(column, 0, std::max(largestColumn, 0)));
}

double EditorMeasurer::indentEdgeX(int spaces) {
  if (const auto it = indentEdges_.find(spaces); it != indentEdges_.end()) return it->second;
  // Uses a paragraph of its own, so painter_ and the two layout keys stay as they were. The caret
  // is read between the last space and the "x", with the same widening as plain text.
  const auto paragraph = measurerParagraph(
      baseStyle_, plainSpans(std::string(static_cast<std::size_t>(std::max(spaces, 0)), ' ') + "x"));
  const double x = paragraph->getOffsetForCaret(std::max(spaces, 0)).dx;
  indentEdges_[spaces] = x;
  return x;
}

}  // namespace tovik::editor
