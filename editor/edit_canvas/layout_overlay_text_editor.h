#pragma once

// The overlay's inline text editor: an optional tag above a field that commits on submit (Return
// for a one-line text).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/core/preview/preview_node_records.h"
#include "project/design/tovik_colors.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/geometry.h"
#include "quillon/views/view.h"

namespace tovik::editor {

struct OverlayTextEdit {
  OverlayTextEdit(InspectorNodeSource source, quillon::Rect rect, std::string text, std::optional<std::string> label)
      : source(std::move(source)),
        rect(rect),
        multiline(text.find('\n') != std::string::npos),
        controller(std::make_shared<quillon::TextEditingController>(std::move(text))),
        label(std::move(label)) {}

  InspectorNodeSource source;
  quillon::Rect rect;
  // A text that already holds a line break keeps Return for new lines; any other text is one
  // line, and Return commits it.
  bool multiline = false;
  std::shared_ptr<quillon::TextEditingController> controller;
  std::optional<std::string> label;
  // Asked for once the field is shown, since the overlay itself holds the focus then.
  std::shared_ptr<quillon::FocusNode> focus = std::make_shared<quillon::FocusNode>("edit-overlay-text");
};

[[nodiscard]] quillon::ViewRef overlayTextEditorView(const project::TovikColors& colors, const OverlayTextEdit& edit,
                                                     std::function<void()> onSubmit);

// The context toolbar of a selected Text: one button that opens the inline editor.
[[nodiscard]] quillon::ViewRef overlayContextToolbar(const project::TovikColors& colors, std::function<void()> onEdit);

}  // namespace tovik::editor
