#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/core/preview/preview_node_records.h"

namespace tovik::editor {

// One change of a document, addressed by where its element is written; applied to whatever
// text the document has now.
class EditCommand {
 public:
  EditCommand(InspectorNodeSource source, std::optional<std::string> artboardId)
      : source_(std::move(source)), artboardId_(std::move(artboardId)) {}
  virtual ~EditCommand() = default;

  // The new text; throws StructuralEditError (or another error) and leaves nothing changed.
  [[nodiscard]] virtual std::string apply(std::string_view text) const = 0;
  // Names the edit in log lines.
  [[nodiscard]] virtual std::string label() const = 0;

  [[nodiscard]] const InspectorNodeSource& source() const { return source_; }
  [[nodiscard]] const std::string& file() const { return source_.file; }
  // The design-canvas artboard that issued the command; none for the live preview.
  [[nodiscard]] const std::optional<std::string>& artboardId() const { return artboardId_; }

 protected:
  // The UTF-16 offset of a location in `text`.
  [[nodiscard]] static std::int64_t offsetIn(std::string_view text, const InspectorNodeSource& location);

 private:
  InspectorNodeSource source_;
  std::optional<std::string> artboardId_;
};

}  // namespace tovik::editor
