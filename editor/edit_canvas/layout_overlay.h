#pragma once

// A transparent layer over one rendered screen that turns clicks, drags and keys into
// selection and edit operations. It never changes a document itself: every edit goes out
// through the operations it was given.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/core/edit/padding_directive.h"
#include "editor/edit_canvas/edit_target.h"
#include "editor/edit_canvas/layout_overlay_records.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class EditSelectionController;

// What the overlay asks of its owner. Operations with `commit` show an uncommitted preview when
// it is false and write the document when it is true. The overlay never waits for them.
struct LayoutOverlayOperations {
  using Source = InspectorNodeSource;
  std::function<void(const Source& parent, int from, int to, bool commit)> onReorder;
  std::function<void(const Source& element, const Source& newParent, int index, bool commit)> onReparent;
  // Empty where copies are not offered (the live preview).
  std::function<void(const Source& element, const Source& newParent, int index, bool commit)> onDuplicateInto;
  std::function<void()> onCancelPreview;
  std::function<void(const Source& element)> onDuplicate;
  std::function<void(const Source& element)> onDelete;
  std::function<void(const Source& element, const PaddingInsets& change, bool commit)> onSetPadding;
  std::function<void(const Source& element, quillon::Offset position, bool commit)> onStackMove;
  std::function<void(const Source& element, const std::string& text)> onCommitText;
  std::function<base::Future<std::optional<EditTarget>>(const Source& element)> onBeginEdit;
  std::function<void()> onUndo;
  std::function<void()> onRedo;
  // Empty when sources cannot be opened.
  std::function<void(const std::string& file, std::int64_t line)> onOpenSource;
};

class LayoutOverlay : public quillon::StatefulView {
 public:
  // `scopeId`: the artboard's id, or "live". `selection` is borrowed and may be null.
  LayoutOverlay(std::string scopeId, LayoutOverlayOperations operations, EditSelectionController* selection,
                quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        scopeId(std::move(scopeId)),
        operations(std::move(operations)),
        selection(selection) {}

  std::string scopeId;
  LayoutOverlayOperations operations;
  EditSelectionController* selection;
  // The screen's elements in pre-order; a new list object stands for a new tree.
  OverlayNodeList nodes = std::make_shared<const OverlayNodes>();
  std::optional<quillon::Size> contentSize;
  quillon::Size viewSize;
  // Outlined on behalf of another view.
  std::optional<std::string> highlightId;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "LayoutOverlay"; }
};

}  // namespace tovik::editor
