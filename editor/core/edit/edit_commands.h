/*
 * Declares the concrete commands that build on EditCommand, which holds the element's address and
 * the artboard. Whatever else an edit needs is a public const member set by the constructor, so
 * callers can inspect a command but not alter it. The document passes through apply as an argument
 * and is not stored in the command. Where const members exist, they also rule out assigning one
 * command to another.
 */
#pragma once

// The edits the design canvas, the layout overlay and the inspector make, one structural
// edit each.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/edit/edit_command.h"
#include "editor/core/edit/padding_directive.h"

namespace tovik::editor {

// Sets the parameter at `path`, by name or in place of a positional argument. The value may be a
// quoted string, and only the positional route can take the quotes off, through
// keepingArgumentForm.
class SetParamCommand final : public EditCommand {
 public:
  // `position`: the positional index under which the parameter may also be written.
  SetParamCommand(InspectorNodeSource source, std::vector<std::string> path, std::string value,
                  std::optional<std::int64_t> position = std::nullopt,
                  std::optional<std::string> artboardId = std::nullopt);
  [[nodiscard]] std::string apply(std::string_view text) const override;
  [[nodiscard]] std::string label() const override;

  const std::vector<std::string> path;
  const std::string value;
  // Counts from zero. It is ignored when `path` has several segments, when the parameter is
  // already written by name, or when the element has no argument at that index.
  const std::optional<std::int64_t> position;
};

// Works by name only: there is no position here, so a value written as a positional argument is
// not looked up.
class UnsetParamCommand final : public EditCommand {
 public:
  UnsetParamCommand(InspectorNodeSource source, std::vector<std::string> path,
                    std::optional<std::string> artboardId = std::nullopt);
  [[nodiscard]] std::string apply(std::string_view text) const override;
  [[nodiscard]] std::string label() const override;

  const std::vector<std::string> path;
};

class SetTextLiteralCommand final : public EditCommand {
 public:
  SetTextLiteralCommand(InspectorNodeSource source, std::string text,
                        std::optional<std::string> artboardId = std::nullopt);
  [[nodiscard]] std::string apply(std::string_view document) const override;
  [[nodiscard]] std::string label() const override { return "Edit text"; }

  // Handed to the structural edit as it is, with no quoting or escaping in this class.
  const std::string text;
};

class SetPaddingCommand final : public EditCommand {
 public:
  SetPaddingCommand(InspectorNodeSource source, PaddingInsets delta,
                    std::optional<std::string> artboardId = std::nullopt);
  [[nodiscard]] std::string apply(std::string_view text) const override;
  [[nodiscard]] std::string label() const override { return "Set padding"; }

  // A change for each side, not the new padding. Negative values shrink a side, but not below 0.
  const PaddingInsets delta;
};

class StackMoveCommand final : public EditCommand {
 public:
  StackMoveCommand(InspectorNodeSource source, double x, double y,
                   std::optional<std::string> artboardId = std::nullopt);
  [[nodiscard]] std::string apply(std::string_view text) const override;
  [[nodiscard]] std::string label() const override { return "Move in stack"; }

  // A position, unlike the padding delta. Negative values are kept here and become 0 only in
  // apply.
  const double x;
  const double y;
};

class DeleteCommand final : public EditCommand {
 public:
  // Explicit, because the default for artboardId would otherwise let a bare source convert
  // silently into a delete command.
  explicit DeleteCommand(InspectorNodeSource source, std::optional<std::string> artboardId = std::nullopt);
  [[nodiscard]] std::string apply(std::string_view text) const override;
  [[nodiscard]] std::string label() const override { return "Delete"; }
};

class DuplicateCommand final : public EditCommand {
 public:
  explicit DuplicateCommand(InspectorNodeSource source, std::optional<std::string> artboardId = std::nullopt);
  [[nodiscard]] std::string apply(std::string_view text) const override;
  [[nodiscard]] std::string label() const override { return "Duplicate"; }
};

class DuplicateIntoCommand final : public EditCommand {
 public:
  DuplicateIntoCommand(InspectorNodeSource source, InspectorNodeSource target, std::int64_t index,
                       std::optional<std::string> artboardId = std::nullopt);
  [[nodiscard]] std::string apply(std::string_view text) const override;
  [[nodiscard]] std::string label() const override { return "Duplicate into"; }

  // Must lie in the same document as `source`: apply resolves both against the one text it
  // receives and uses only the line and column, not the target's file.
  const InspectorNodeSource target;
  // Passed on without a range check in this class.
  const std::int64_t index;
};

class ReparentCommand final : public EditCommand {
 public:
  ReparentCommand(InspectorNodeSource source, InspectorNodeSource newParent, std::int64_t index,
                  std::optional<std::string> artboardId = std::nullopt);
  [[nodiscard]] std::string apply(std::string_view text) const override;
  [[nodiscard]] std::string label() const override { return "Reparent"; }

  // Like `source`, it describes the text before the move, with the element still in its old place.
  // Its file is not consulted either.
  const InspectorNodeSource newParent;
  const std::int64_t index;
};

// `source` is the parent whose children are reordered.
class ReorderCommand final : public EditCommand {
 public:
  ReorderCommand(InspectorNodeSource source, std::int64_t from, std::int64_t to,
                 std::optional<std::string> artboardId = std::nullopt);
  [[nodiscard]] std::string apply(std::string_view text) const override;
  [[nodiscard]] std::string label() const override { return "Reorder"; }

  // Both child indices reach the structural edit unchanged, with no check or adjustment for the
  // removed child in this class.
  const std::int64_t from;
  const std::int64_t to;
};

// `_keepingForm`: a bare positional argument stays bare when the new value is a quoted simple
// word.
[[nodiscard]] std::string keepingArgumentForm(const std::string& current, const std::string& value);

}  // namespace tovik::editor
