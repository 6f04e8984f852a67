/*
 * Flattens the render tree below a root into entries sorted in reading order, then answers
 * selection questions by entry index and UTF-16 offset. collect() walks the tree once and stores
 * each piece's window rectangle and length; pointer hits, line moves and text extraction all work
 * from that list. The rectangles are a snapshot and the boxes are borrowed pointers, so a list
 * serves only while the tree keeps those boxes where they were. Points are turned into offsets in
 * offsetAt(), which both pointer hits and line moves go through.
 */
#include "quillon/text/selectable_paragraphs.h"

#include <algorithm>
#include <cmath>

#include "base/text/utf8.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/text/selection_atom.h"
#include "quillon/text/selection_excluded.h"

namespace quillon {
namespace {

// Boxes whose tops or bottoms lie this close sit on one line.
constexpr double kSameLine = 4;

// Negative when `a` reads before `b`: the upper first, and on one line the left one first.
int compareVertically(const Rect& a, const Rect& b) {
  // Level means that one box spans the other vertically, give or take the tolerance. A box from 0
  // to 20 and a small one from 5 to 15 give 0, though their tops are 5 apart, so an icon beside
  // tall text stays on its line.
  const bool aAroundB = a.top - b.top < kSameLine && a.bottom - b.bottom > -kSameLine;
  const bool bAroundA = b.top - a.top < kSameLine && b.bottom - a.bottom > -kSameLine;
  if (aAroundB || bAroundA) return 0;
  if (std::abs(a.top - b.top) > kSameLine) return a.top > b.top ? 1 : -1;
  // Reached only when the tops are exactly 4 apart: any closer and one of the two tests above has
  // already called the boxes level.
  return a.bottom > b.bottom ? 1 : -1;
}

bool readsBefore(const Rect& a, const Rect& b) {
  const int vertical = compareVertically(a, b);
  if (vertical != 0) return vertical < 0;
  return a.left < b.left;
}

// The shown paragraphs and atoms: none of an offstage, transparent or excluded subtree, nor of the
// pages an indexed stack hides.
void gather(const RenderObject& object, std::vector<RenderBox*>& out) {
  // The entries need mutable boxes, since a selection is later painted on them, while the walk
  // itself takes a const tree.
  auto* mutableObject = const_cast<RenderObject*>(&object);
  if (auto* paragraph = dynamic_cast<RenderParagraph*>(mutableObject)) {
    out.push_back(paragraph);
    // Nothing below a paragraph is visited, so anything nested in it does not become an entry of
    // its own.
    return;
  }
  if (auto* atom = dynamic_cast<RenderSelectionAtom*>(mutableObject)) {
    out.push_back(atom);
    return;
  }
  if (dynamic_cast<const RenderSelectionExcluded*>(&object)) return;
  if (auto* offstage = dynamic_cast<const RenderOffstage*>(&object); offstage && offstage->offstage()) return;
  if (auto* opacity = dynamic_cast<const RenderOpacity*>(&object); opacity && opacity->opacity() <= 0) return;
  if (auto* stack = dynamic_cast<const RenderIndexedStack*>(&object)) {
    int index = 0;
    stack->visitChildren([&](RenderObject& child) {
      // The counter advances with each child visited, so only the child at the shown index is
      // entered. A stack without an index yields nothing.
      if (stack->index() && index++ == *stack->index()) gather(child, out);
    });
    return;
  }
  object.visitChildren([&out](RenderObject& child) { gather(child, out); });
}

// True when `offset` falls between the two halves of a surrogate pair, where a caret must not
// stop.
bool isTrailingSurrogate(const std::u16string& units, int offset) {
  return offset > 0 && offset < int(units.size()) && units[size_t(offset)] >= 0xDC00 &&
         units[size_t(offset)] <= 0xDFFF;
}

// The line of a paragraph that holds the caret before `offset`.
int lineOf(const Paragraph& paragraph, const std::vector<LineMetrics>& lines, int offset) {
  // The caret's middle is compared with each line's bottom, so a caret that touches the edge of a
  // neighbouring line still counts for its own. Below all lines the last one is taken; with no
  // lines the result is -1, so callers check for that first.
  const double middle = paragraph.getOffsetForCaret(offset).dy + paragraph.getCaretHeight(offset) / 2;
  for (size_t i = 0; i < lines.size(); ++i)
    if (middle < lines[i].baseline + lines[i].descent) return int(i);
  return int(lines.size()) - 1;
}

// Ascent and descent are distances from the baseline: baseline 20, ascent 16 and descent 4 span 4
// to 24, and 20 + (4 - 16) / 2 gives 14.
double lineMiddle(const LineMetrics& line) { return line.baseline + (line.descent - line.ascent) / 2; }

}  // namespace

SelectableParagraphs SelectableParagraphs::collect(const RenderObject& root) {
  std::vector<RenderBox*> found;
  gather(root, found);
  SelectableParagraphs result;
  for (RenderBox* box : found) {
    // Position and size mean something only after layout, so boxes still waiting for it are left
    // out.
    if (!box->hasSize() || box->needsLayout()) continue;
    auto* paragraph = dynamic_cast<RenderParagraph*>(box);
    auto* atom = paragraph ? nullptr : static_cast<RenderSelectionAtom*>(box);
    const int length = paragraph ? int(base::utf16Length(paragraph->paragraph().plainText()))
                                 : (atom->text().empty() ? 0 : 1);
    // Empty pieces are dropped, so each entry has a length of at least 1 and its start and end are
    // different points.
    if (length == 0) continue;
    const Offset origin = box->localToGlobal({0, 0});
    result.entries_.push_back({box, paragraph, atom, Rect::fromOffsetSize(origin, box->size()), length});
  }
  // Stable, so that boxes the order leaves level keep the order of the tree.
  std::stable_sort(result.entries_.begin(), result.entries_.end(),
                   [](const Entry& a, const Entry& b) { return readsBefore(a.rect, b.rect); });
  return result;
}

// Compares addresses; a piece that collect() left out, such as an empty paragraph, gives no index.
std::optional<std::size_t> SelectableParagraphs::indexOf(const RenderObject* piece) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].box == piece) return i;
  return std::nullopt;
}

void SelectableParagraphs::paintSelection(RenderObject& piece, std::optional<TextRange> range, Color color) {
  // A paragraph is handed the range as it is, including none, while an atom has no offsets to
  // paint and only turns its colour on or off.
  if (auto* paragraph = dynamic_cast<RenderParagraph*>(&piece)) return paragraph->setSelection(range, color);
  if (auto* atom = dynamic_cast<RenderSelectionAtom*>(&piece))
    atom->setSelected(range && range->start < range->end ? std::optional<Color>(color) : std::nullopt);
}

SelectionPoint SelectableParagraphs::end() const {
  // With no entries the end equals start(), index 0 and offset 0, which names no real entry.
  if (entries_.empty()) return {};
  return {entries_.size() - 1, entries_.back().length};
}

int SelectableParagraphs::offsetAt(std::size_t index, Offset global) const {
  const Entry& entry = entries_[index];
  // An atom is left before it in its left half, after it in its right half.
  if (!entry.paragraph) return global.dx < (entry.rect.left + entry.rect.right) / 2 ? 0 : 1;
  const RenderParagraph& p = *entry.paragraph;
  // The text layout works in the paragraph's own coordinates, so the window point is converted
  // first. The clamp keeps the result within the length stored by collect().
  const int offset = p.paragraph().getPositionForOffset(p.globalToLocal(global)).offset;
  return std::clamp(offset, 0, entries_[index].length);
}

std::optional<SelectionPoint> SelectableParagraphs::pointAt(Offset global) const {
  if (entries_.empty()) return std::nullopt;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].rect.contains(global)) return SelectionPoint{i, offsetAt(i, global)};
  std::optional<size_t> before;
  // The last entry in reading order that starts at or above the pointer wins. With paragraphs at 0
  // to 20 and 40 to 60, a pointer beside them at 50 picks a place in the second, and one at 30, in
  // the gap, picks the end of the first.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].rect.top <= global.dy) before = i;
  if (!before) return SelectionPoint{};
  if (global.dy < entries_[*before].rect.bottom) return SelectionPoint{*before, offsetAt(*before, global)};
  return SelectionPoint{*before, entries_[*before].length};
}

SelectionPoint SelectableParagraphs::moved(SelectionPoint from, SelectionStep step) const {
  // A point left over from a longer list comes back unchanged instead of indexing past the end.
  if (entries_.empty() || from.index >= entries_.size()) return from;
  if (step == SelectionStep::lineDown || step == SelectionStep::lineUp)
    return lineMove(from, step == SelectionStep::lineDown);
  const RenderParagraph* paragraph = entries_[from.index].paragraph;
  const std::u16string units = paragraph ? base::toUtf16(paragraph->paragraph().plainText()) : std::u16string();
  if (step == SelectionStep::characterForward) {
    if (from.offset < entries_[from.index].length) {
      int offset = from.offset + 1;
      // Steps over a whole surrogate pair: in "a" followed by a two-unit character, forward from 1
      // would land on 2, so it goes to 3. An atom has empty `units`, so its step stays at one.
      if (isTrailingSurrogate(units, offset)) ++offset;
      return {from.index, offset};
    }
    // Crossing to the next piece is a step of its own, from the end of one to offset 0 of the
    // next.
    return from.index + 1 < entries_.size() ? SelectionPoint{from.index + 1, 0} : from;
  }
  if (from.offset > 0) {
    int offset = from.offset - 1;
    if (isTrailingSurrogate(units, offset)) --offset;
    return {from.index, offset};
  }
  return from.index > 0 ? SelectionPoint{from.index - 1, entries_[from.index - 1].length} : from;
}

SelectionPoint SelectableParagraphs::lineMove(SelectionPoint from, bool down) const {
  const Entry& entry = entries_[from.index];
  // `x` is the caret's horizontal place in the window, carried over to the piece being entered.
  // For an atom it is the edge the caret stands at.
  double x = from.offset == 0 ? entry.rect.left : entry.rect.right;
  if (const RenderParagraph* paragraph = entry.paragraph) {
    const RenderParagraph& here = *paragraph;
    const Paragraph& text = here.paragraph();
    const std::vector<LineMetrics> lines = text.computeLineMetrics();
    const Offset caret = text.getOffsetForCaret(from.offset);
    x = here.localToGlobal(caret).dx;
    const int line = lines.empty() ? 0 : lineOf(text, lines, from.offset);
    const int next = line + (down ? 1 : -1);
    // While the paragraph has another line that way, the move stays inside it, aiming at that
    // line's middle so the hit cannot fall on a neighbour.
    if (next >= 0 && next < int(lines.size()))
      return {from.index,
              offsetAt(from.index, here.localToGlobal({caret.dx, lineMiddle(lines[size_t(next)])}))};
  }
  const std::optional<size_t> index = nextLine(from.index, down, x);
  // With no line further on, down goes to the end of this piece and up to its start.
  if (!index)
    return down ? SelectionPoint{from.index, entries_[from.index].length} : SelectionPoint{from.index, 0};
  if (!entries_[*index].paragraph) {
    const Rect& atom = entries_[*index].rect;
    return {*index, offsetAt(*index, {x, (atom.top + atom.bottom) / 2})};
  }
  const RenderParagraph& there = *entries_[*index].paragraph;
  const std::vector<LineMetrics> thereLines = there.paragraph().computeLineMetrics();
  if (thereLines.empty()) return {*index, down ? 0 : entries_[*index].length};
  // Moving down enters a paragraph at its first line, moving up at its last.
  const LineMetrics& target = down ? thereLines.front() : thereLines.back();
  const Offset local{there.globalToLocal({x, 0}).dx, lineMiddle(target)};
  return {*index, offsetAt(*index, there.localToGlobal(local))};
}

std::optional<size_t> SelectableParagraphs::nextLine(size_t index, bool down, double x) const {
  const Rect& here = entries_[index].rect;
  std::optional<size_t> found;
  // Skips entries level with this one. Testing `j > 0` before stepping back keeps the unsigned
  // index from wrapping.
  for (size_t j = index; !found && (down ? j + 1 < entries_.size() : j > 0);) {
    j = down ? j + 1 : j - 1;
    if (compareVertically(here, entries_[j].rect) != 0) found = j;
  }
  if (!found) return std::nullopt;
  // Of the paragraphs on that line, the one nearest to where the caret was.
  auto distance = [&](size_t j) {
    const Rect& r = entries_[j].rect;
    return x < r.left ? r.left - x : (x > r.right ? x - r.right : 0.0);
  };
  const Rect line = entries_[*found].rect;
  size_t best = *found;
  // For x = 120, a piece from 0 to 100 is 20 away and one from 200 to 300 is 80 away, so the first
  // is chosen. On a tie the entry found by the walk stays.
  for (size_t j = 0; j < entries_.size(); ++j)
    if (compareVertically(entries_[j].rect, line) == 0 && distance(j) < distance(best)) best = j;
  return best;
}

std::optional<TextRange> SelectableParagraphs::rangeIn(std::size_t index, SelectionPoint a,
                                                       SelectionPoint b) const {
  // The points may come in either order; they compare by index, then offset. From {0, 5} to {2,
  // 3}, entry 0 gives 5 to its end, entry 1 all of itself and entry 2 gives 0 to 3.
  if (b < a) std::swap(a, b);
  if (index < a.index || index > b.index) return std::nullopt;
  const int start = index == a.index ? a.offset : 0;
  const int end = index == b.index ? b.offset : entries_[index].length;
  if (start >= end) return std::nullopt;
  return TextRange{start, end};
}

std::string SelectableParagraphs::textBetween(SelectionPoint a, SelectionPoint b) const {
  if (b < a) std::swap(a, b);
  std::string out;
  std::optional<size_t> previous;
  for (size_t i = a.index; i <= b.index && i < entries_.size(); ++i) {
    const std::optional<TextRange> range = rangeIn(i, a, b);
    if (!range) continue;
    // The separator depends on the last piece that gave text, so a selection starting at the very
    // end of a paragraph gets no leading line break.
    if (previous) out += compareVertically(entries_[*previous].rect, entries_[i].rect) == 0 ? " " : "\n";
    out += textOf(entries_[i], *range);
    previous = i;
  }
  return out;
}

std::string SelectableParagraphs::textOf(const Entry& entry, TextRange range) const {
  // An atom is one unit long, so a range that is not empty covers all of it.
  if (!entry.paragraph) return entry.atom->text();
  return base::utf16Substring(entry.paragraph->paragraph().plainText(), size_t(range.start), size_t(range.end));
}

}  // namespace quillon
