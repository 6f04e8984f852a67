#pragma once

#include <string>

#include "quillon/editing/text_editing_value.h"

namespace quillon {

enum class TextGranularity { character, word };
enum class CaretDirection { backward, forward };
enum class SelectionChange { move, extend };

// Edits a value the way the keyboard and the input method do. Each gives the new value; an
// edit that does not apply gives the value unchanged. Characters are whole code points, so a
// surrogate pair is never split.

// Replaces the selection (or, without one, the end of the text) with `text`; the caret ends after it.
TextEditingValue insertText(const TextEditingValue& value, const std::string& text);
// Replaces the UTF-16 range with `text`; the caret ends after it and composing ends.
TextEditingValue replaceRange(const TextEditingValue& value, TextRange range, const std::string& text);
// Deletes the selection, or the character or word before (backward) or after (forward) the caret.
TextEditingValue deleteText(const TextEditingValue& value, CaretDirection direction,
                            TextGranularity granularity);
// Moves the caret (or the extent, when extending) by a character or to a word's edge.
TextEditingValue moveCaret(const TextEditingValue& value, CaretDirection direction,
                           TextGranularity granularity, SelectionChange change);
// Moves the caret (or the extent) to `offset`.
TextEditingValue moveCaretTo(const TextEditingValue& value, int offset, SelectionChange change);
TextEditingValue selectAll(const TextEditingValue& value);

// The input method's text in composition replaces the composing range (or the selection when
// composing starts); empty text cancels the composition. `cursor` is a UTF-16 offset into `text`.
TextEditingValue updateComposing(const TextEditingValue& value, const std::string& text, int cursor);
// Committed text replaces the composing range, or the selection when nothing is composed.
TextEditingValue commitText(const TextEditingValue& value, const std::string& text);

// The offset of the character edge next to `offset` in the given direction.
int nextCharacterEdge(const std::u16string& text, int offset, CaretDirection direction);
// The start of the word before `offset` (backward) or the end of the word after it (forward).
int nextWordEdge(const std::u16string& text, int offset, CaretDirection direction);

}  // namespace quillon
