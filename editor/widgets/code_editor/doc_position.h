#pragma once

#include <string>

namespace tovik::editor {

// A place in a document: zero-based line, and column in UTF-16 code units.
struct DocPosition {
  int line = 0;
  int column = 0;

  bool operator==(const DocPosition&) const = default;
  std::string toString() const;
};

// Negative, zero or positive, by line and then column.
int comparePositions(const DocPosition& a, const DocPosition& b);

// A selection between a fixed anchor and the caret end (`extent`), in either direction.
struct DocSelection {
  DocPosition anchor;
  DocPosition extent;

  bool operator==(const DocSelection&) const = default;
  // The earlier end; the anchor when both are equal.
  const DocPosition& first() const { return comparePositions(extent, anchor) < 0 ? extent : anchor; }
  // The later end; the extent when both are equal.
  const DocPosition& last() const { return comparePositions(extent, anchor) < 0 ? anchor : extent; }
  bool isCollapsed() const { return anchor == extent; }
};

// One caret with the fixed end of its selection.
struct CursorState {
  DocPosition position;
  DocPosition anchor;

  static CursorState collapsed(DocPosition at) { return {at, at}; }
  static CursorState fromSelection(const DocSelection& selection) {
    return {selection.extent, selection.anchor};
  }

  bool operator==(const CursorState&) const = default;
  bool isCollapsed() const { return position == anchor; }
  DocSelection selection() const { return {anchor, position}; }
};

}  // namespace tovik::editor
