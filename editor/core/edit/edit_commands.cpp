/*
 * Applies edits by turning an element's recorded line and column into an offset in the text at
 * hand and passing it to a TovikStructuralEdit call, which returns the new text. Offsets are
 * computed inside apply and not stored, so a command can be made early and applied to later text,
 * as long as the line and column still point at the element. Setting a parameter and changing the
 * padding read the document first, because their result depends on what is written there. The
 * other commands go straight to the structural edit.
 */
#include "editor/core/edit/edit_commands.h"

#include <algorithm>

#include "base/regex/js_regex.h"
#include "editor/core/edit/line_col.h"
#include "editor/core/edit/tovik_structural_edit.h"

namespace tovik::editor {

namespace {

// A space goes in only once something has been written, so the segments style and color give
// "style color" and an empty path gives an empty string.
std::string joinedEditPath(const std::vector<std::string>& path) {
  std::string out;
  for (const auto& segment : path) out += (out.empty() ? "" : " ") + segment;
  return out;
}

// The size test keeps a lone quote from counting as both the opening and the closing one.
bool isQuotedText(const std::string& text) { return text.size() >= 2 && text.front() == '"' && text.back() == '"'; }

}  // namespace

std::int64_t EditCommand::offsetIn(std::string_view text, const InspectorNodeSource& location) {
  return offsetFromLineCol(text, location.line, location.column);
}

// Quotes are dropped only when the current argument is bare and the new value is a quoted simple
// word. Over a bare red, "blue" becomes blue, while "dark blue" keeps its quotes because of the
// space. Over a quoted argument the value stays as it came.
std::string keepingArgumentForm(const std::string& current, const std::string& value) {
  if (isQuotedText(current)) return value;
  // Being static, the pattern is compiled on the first call and then reused.
  static const base::JsRegex simpleWord = base::JsRegex::compile("^[A-Za-z0-9_.\\-]+$");
  if (isQuotedText(value)) {
    std::string inside = value.substr(1, value.size() - 2);
    // An empty quoted value keeps its quotes, since nothing would be left to write without them.
    if (!inside.empty() && simpleWord.test(inside)) return inside;
  }
  return value;
}

// The arguments have the same names as the members: inside the parentheses path and value mean the
// arguments, which are moved into the members.
SetParamCommand::SetParamCommand(InspectorNodeSource source, std::vector<std::string> path, std::string value,
                                 std::optional<std::int64_t> position, std::optional<std::string> artboardId)
    : EditCommand(std::move(source), std::move(artboardId)),
      path(std::move(path)),
      value(std::move(value)),
      position(position) {}

std::string SetParamCommand::apply(std::string_view text) const {
  std::int64_t offset = offsetIn(text, source());
  // The named form has priority. The positional one is tried only for a one-segment path that
  // readParam does not find at the element. With position 1 and the arguments 8 and red, it is red
  // that gets replaced.
  if (position && path.size() == 1 && !TovikStructuralEdit::readParam(text, offset, path)) {
    auto arguments = TovikStructuralEdit::readArguments(text, offset);
    // An index with no written argument, such as 2 when there are two, falls through to setParam,
    // which works by name. The lower bound also protects the cast to an unsigned index.
    if (*position >= 0 && *position < static_cast<std::int64_t>(arguments.size())) {
      return TovikStructuralEdit::setArgument(
          text, *position, offset, keepingArgumentForm(arguments[static_cast<std::size_t>(*position)], value));
    }
  }
  return TovikStructuralEdit::setParam(text, offset, path, value);
}

std::string SetParamCommand::label() const { return "Set " + joinedEditPath(path); }

UnsetParamCommand::UnsetParamCommand(InspectorNodeSource source, std::vector<std::string> path,
                                     std::optional<std::string> artboardId)
    : EditCommand(std::move(source), std::move(artboardId)), path(std::move(path)) {}

std::string UnsetParamCommand::apply(std::string_view text) const {
  return TovikStructuralEdit::unsetParam(text, offsetIn(text, source()), path);
}

std::string UnsetParamCommand::label() const { return "Unset " + joinedEditPath(path); }

SetTextLiteralCommand::SetTextLiteralCommand(InspectorNodeSource source, std::string text,
                                             std::optional<std::string> artboardId)
    : EditCommand(std::move(source), std::move(artboardId)), text(std::move(text)) {}

// The parameter is called document because `text` is the member here, holding the new literal.
std::string SetTextLiteralCommand::apply(std::string_view document) const {
  return TovikStructuralEdit::setTextLiteral(document, offsetIn(document, source()), text);
}

SetPaddingCommand::SetPaddingCommand(InspectorNodeSource source, PaddingInsets delta,
                                     std::optional<std::string> artboardId)
    : EditCommand(std::move(source), std::move(artboardId)), delta(delta) {}

// The delta is added to the padding found when the command is applied, so applying it twice adds
// it twice. Each side is limited by itself: with a delta of -12 a left of 8 becomes 0, and with a
// delta of 4 a top of 8 becomes 12.
std::string SetPaddingCommand::apply(std::string_view text) const {
  std::int64_t offset = offsetIn(text, source());
  PaddingInsets current = parsePaddingDirective(TovikStructuralEdit::readPadding(text, offset));
  PaddingInsets next{std::max(0.0, current.left + delta.left), std::max(0.0, current.top + delta.top),
                     std::max(0.0, current.right + delta.right), std::max(0.0, current.bottom + delta.bottom)};
  return TovikStructuralEdit::setPadding(text, formatPaddingDirective(next), offset);
}

StackMoveCommand::StackMoveCommand(InspectorNodeSource source, double x, double y,
                                   std::optional<std::string> artboardId)
    : EditCommand(std::move(source), std::move(artboardId)), x(x), y(y) {}

std::string StackMoveCommand::apply(std::string_view text) const {
  // Each coordinate is limited separately, so -5 and 12 are written as 0 and 12.
  return TovikStructuralEdit::setStackPosition(text, offsetIn(text, source()), x < 0 ? 0 : x, y < 0 ? 0 : y);
}

DeleteCommand::DeleteCommand(InspectorNodeSource source, std::optional<std::string> artboardId)
    : EditCommand(std::move(source), std::move(artboardId)) {}

std::string DeleteCommand::apply(std::string_view text) const {
  return TovikStructuralEdit::deleteElement(text, offsetIn(text, source()));
}

DuplicateCommand::DuplicateCommand(InspectorNodeSource source, std::optional<std::string> artboardId)
    : EditCommand(std::move(source), std::move(artboardId)) {}

std::string DuplicateCommand::apply(std::string_view text) const {
  return TovikStructuralEdit::duplicate(text, offsetIn(text, source()));
}

DuplicateIntoCommand::DuplicateIntoCommand(InspectorNodeSource source, InspectorNodeSource target, std::int64_t index,
                                           std::optional<std::string> artboardId)
    : EditCommand(std::move(source), std::move(artboardId)), target(std::move(target)), index(index) {}

std::string DuplicateIntoCommand::apply(std::string_view text) const {
  // Both offsets are taken from the same unedited text, so the insertion cannot shift one of them.
  return TovikStructuralEdit::duplicateInto(text, index, offsetIn(text, source()), offsetIn(text, target));
}

ReparentCommand::ReparentCommand(InspectorNodeSource source, InspectorNodeSource newParent, std::int64_t index,
                                 std::optional<std::string> artboardId)
    : EditCommand(std::move(source), std::move(artboardId)), newParent(std::move(newParent)), index(index) {}

std::string ReparentCommand::apply(std::string_view text) const {
  // The parent's offset comes before the element's, while duplicateInto takes the element's first.
  // Index and offsets have the same integer type, so a swap would compile and edit the wrong
  // place.
  return TovikStructuralEdit::reparent(text, index, offsetIn(text, newParent), offsetIn(text, source()));
}

ReorderCommand::ReorderCommand(InspectorNodeSource source, std::int64_t from, std::int64_t to,
                               std::optional<std::string> artboardId)
    : EditCommand(std::move(source), std::move(artboardId)), from(from), to(to) {}

std::string ReorderCommand::apply(std::string_view text) const {
  // The parent's offset stands between the two child indices, and the compiler cannot catch a
  // mix-up here either.
  return TovikStructuralEdit::reorderChildren(text, from, offsetIn(text, source()), to);
}

}  // namespace tovik::editor
