#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/paragraph.h"

namespace quillon {

class RenderBox;
class RenderObject;
class RenderParagraph;
class RenderSelectionAtom;

// A place in the text of a selection area: before the code unit `offset` of paragraph `index`. An
// atom (a selection atom's box) is one unit long: 0 before it, 1 after.
struct SelectionPoint {
  std::size_t index = 0;
  int offset = 0;
  auto operator<=>(const SelectionPoint&) const = default;
};

enum class SelectionStep { characterForward, characterBackward, lineDown, lineUp };

// The laid-out paragraphs and atoms below a render object in reading order (top to bottom, and left
// to right within a line), with where they are in the window: what a selection area selects across.
class SelectableParagraphs {
 public:
  static SelectableParagraphs collect(const RenderObject& root);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The paragraph or atom at `index`.
  RenderBox& piece(std::size_t index) const { return *entries_[index].box; }
  std::optional<std::size_t> indexOf(const RenderObject* piece) const;
  // Paints `range` of a piece as selected (an atom: selected when the range is not empty).
  static void paintSelection(RenderObject& piece, std::optional<TextRange> range, Color color);
  // Code units of a paragraph's text.
  int length(std::size_t index) const { return entries_[index].length; }

  // Where a pointer at `global` selects to: in the paragraph under it or beside its lines, else the
  // end of the paragraph before it, else the very start.
  std::optional<SelectionPoint> pointAt(Offset global) const;
  SelectionPoint moved(SelectionPoint from, SelectionStep step) const;
  SelectionPoint start() const { return {}; }
  SelectionPoint end() const;

  // The part of paragraph `index` between two points, if any.
  std::optional<TextRange> rangeIn(std::size_t index, SelectionPoint a, SelectionPoint b) const;
  // The text between two points; paragraphs on one line are joined by a space, others by a line break.
  std::string textBetween(SelectionPoint a, SelectionPoint b) const;

 private:
  struct Entry {
    RenderBox* box = nullptr;
    RenderParagraph* paragraph = nullptr;  // else an atom
    RenderSelectionAtom* atom = nullptr;
    Rect rect;  // in the window
    int length = 0;
  };
  // The text of an entry between two of its offsets.
  std::string textOf(const Entry& entry, TextRange range) const;
  int offsetAt(std::size_t index, Offset global) const;
  SelectionPoint lineMove(SelectionPoint from, bool down) const;
  // The paragraph on the line below (or above) paragraph `index` nearest to `x`.
  std::optional<std::size_t> nextLine(std::size_t index, bool down, double x) const;
  std::vector<Entry> entries_;
};

}  // namespace quillon
