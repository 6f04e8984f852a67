/*
 * Turns one editing value into the next for typing, deleting, caret travel, selection and
 * composition, and keeps no state between calls. The text is stored as UTF-8 while offsets count
 * UTF-16 units, so code that inspects or cuts the text converts it first, and replaceRange
 * converts the result back. Changes to the text end in replaceRange, which clamps the range, puts
 * the caret after the new text and drops composing; updateComposing then sets composing and the
 * caret again. Caret moves end in moveCaretTo, which leaves the composing range as it was.
 */
#include "quillon/editing/text_editing_operations.h"

#include <algorithm>

#include "base/text/utf8.h"

namespace quillon {
namespace {

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Letters, digits and the underscore of any script make words; spaces and punctuation part them.
bool isWordUnit(char16_t u) {
  if (u < 0x80) return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
  // Surrogates pass this test and count as word units, so a word step never stops between the
  // halves of a pair.
  if (u == 0x00A0 || (u >= 0x2000 && u <= 0x206F) || u == 0x3000 || (u >= 0x3001 && u <= 0x3003))
    return false;
  return true;
}

int clampOffset(int offset, int length) { return std::clamp(offset, 0, length); }

// The range an edit replaces: the selection, or the end of the text when there is none.
TextRange editRange(const TextEditingValue& value) {
  const int length = value.length();
  if (!value.selection.isValid()) return {length, length};
  return {clampOffset(value.selection.start(), length), clampOffset(value.selection.end(), length)};
}

}  // namespace

int nextCharacterEdge(const std::u16string& text, int offset, CaretDirection direction) {
  const int length = int(text.size());
  offset = clampOffset(offset, length);
  if (direction == CaretDirection::backward) {
    if (offset == 0) return 0;
    --offset;
    // In "a" followed by one surrogate pair (3 units), going back from 3 first lands on 2, the low
    // half, and so ends at 1. A lone surrogate is stepped over as a single unit.
    if (offset > 0 && isLowSurrogate(text[size_t(offset)]) && isHighSurrogate(text[size_t(offset - 1)]))
      --offset;
    return offset;
  }
  if (offset == length) return length;
  ++offset;
  // The unit just passed is now at offset - 1: in that same text, going forward from 1 gives 2,
  // finds the pair and ends at 3. The length test must come first, as it keeps the read inside the
  // text.
  if (offset < length && isLowSurrogate(text[size_t(offset)]) && isHighSurrogate(text[size_t(offset - 1)]))
    ++offset;
  return offset;
}

// Skips separators first and then one run of word units. In "one, two" going back from 5 gives 0,
// and going forward from 3 gives 8. If only separators remain, the result is the end of the text
// on that side.
int nextWordEdge(const std::u16string& text, int offset, CaretDirection direction) {
  const int length = int(text.size());
  offset = clampOffset(offset, length);
  if (direction == CaretDirection::backward) {
    while (offset > 0 && !isWordUnit(text[size_t(offset - 1)])) --offset;
    while (offset > 0 && isWordUnit(text[size_t(offset - 1)])) --offset;
    return offset;
  }
  while (offset < length && !isWordUnit(text[size_t(offset)])) ++offset;
  while (offset < length && isWordUnit(text[size_t(offset)])) ++offset;
  return offset;
}

// The range may be reversed or reach outside the text: {3, 1} with "X" on "abcd" gives "aXd" and
// the caret at 2. A range of (-1, -1) clamps to 0 and so inserts at the start; callers that want
// the end of the text go through editRange.
TextEditingValue replaceRange(const TextEditingValue& value, TextRange range, const std::string& text) {
  const std::u16string units = base::toUtf16(value.text);
  const int length = int(units.size());
  const int start = clampOffset(std::min(range.start, range.end), length);
  const int end = clampOffset(std::max(range.start, range.end), length);
  const std::u16string inserted = base::toUtf16(text);
  std::u16string out = units.substr(0, size_t(start));
  out += inserted;
  out += units.substr(size_t(end));
  TextEditingValue next;
  next.text = base::fromUtf16(out);
  next.selection = TextSelection::collapsed(start + int(inserted.size()));
  next.composing = kNoTextRange;
  return next;
}

TextEditingValue insertText(const TextEditingValue& value, const std::string& text) {
  return replaceRange(value, editRange(value), text);
}

TextEditingValue deleteText(const TextEditingValue& value, CaretDirection direction,
                            TextGranularity granularity) {
  // Must come before editRange, which turns a missing selection into the end of the text; a
  // backward delete would then remove the last character.
  if (!value.selection.isValid()) return value;
  const TextRange range = editRange(value);
  if (range.start != range.end) return replaceRange(value, range, {});
  const std::u16string units = base::toUtf16(value.text);
  const int caret = range.start;
  const int other = granularity == TextGranularity::word ? nextWordEdge(units, caret, direction)
                                                         : nextCharacterEdge(units, caret, direction);
  // At the edge of the text the value comes back whole, composing range included; replaceRange
  // would have dropped that range.
  if (other == caret) return value;
  return replaceRange(value, {std::min(caret, other), std::max(caret, other)}, {});
}

TextEditingValue moveCaretTo(const TextEditingValue& value, int offset, SelectionChange change) {
  TextEditingValue next = value;
  offset = clampOffset(offset, value.length());
  // Without a valid selection there is no base to extend from, so the caret is simply placed.
  if (change == SelectionChange::extend && value.selection.isValid())
    next.selection = value.selection.extendTo(offset);
  else
    next.selection = TextSelection::collapsed(offset);
  return next;
}

TextEditingValue moveCaret(const TextEditingValue& value, CaretDirection direction,
                           TextGranularity granularity, SelectionChange change) {
  const std::u16string units = base::toUtf16(value.text);
  const int length = int(units.size());
  const TextSelection& s = value.selection;
  if (!s.isValid())
    return moveCaretTo(value, direction == CaretDirection::backward ? 0 : length, SelectionChange::move);
  const bool forward = direction == CaretDirection::forward;
  if (change == SelectionChange::move && !s.isCollapsed()) {
    // A range collapses to the edge in the direction of travel; a character step goes no further.
    const int edge = forward ? s.end() : s.start();
    if (granularity == TextGranularity::character) return moveCaretTo(value, edge, SelectionChange::move);
    // With "two" selected in "one two three" (4 to 7), a forward character step gives 7, while a
    // forward word step goes on from 7 to 13.
    return moveCaretTo(value, nextWordEdge(units, edge, direction), SelectionChange::move);
  }
  // Extending goes on from the extent, which may lie before the base, so start() or end() would
  // move the wrong side.
  const int from = clampOffset(s.extentOffset, length);
  const int to = granularity == TextGranularity::word ? nextWordEdge(units, from, direction)
                                                      : nextCharacterEdge(units, from, direction);
  return moveCaretTo(value, to, change);
}

TextEditingValue selectAll(const TextEditingValue& value) {
  TextEditingValue next = value;
  next.selection = {0, value.length(), TextAffinity::downstream, false};
  return next;
}

TextEditingValue updateComposing(const TextEditingValue& value, const std::string& text, int cursor) {
  if (text.empty() && !value.isComposingRangeValid()) {
    // Nothing is composed: an empty update must not touch the selection.
    TextEditingValue next = value;
    next.composing = kNoTextRange;
    return next;
  }
  // Each update replaces the text the previous one left in the composing range; only the first
  // takes the selection.
  const TextRange range = value.isComposingRangeValid() ? value.composing : editRange(value);
  TextEditingValue next = replaceRange(value, range, text);
  const int start = std::min(range.start, range.end);
  const int length = int(base::utf16Length(text));
  // The composed text is already removed and composing cleared, with the caret where the
  // composition began.
  if (length == 0) return next;
  next.composing = {start, start + length};
  // The cursor is relative to the composed text: with start 4 and 3 units, a cursor of 5 is held
  // to 3 and the caret lands at 7.
  next.selection = TextSelection::collapsed(start + std::clamp(cursor, 0, length));
  return next;
}

TextEditingValue commitText(const TextEditingValue& value, const std::string& text) {
  const TextRange range = value.isComposingRangeValid() ? value.composing : editRange(value);
  return replaceRange(value, range, text);
}

}  // namespace quillon
