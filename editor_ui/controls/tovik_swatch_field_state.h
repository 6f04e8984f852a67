#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor_ui/controls/tovik_swatch_field.h"
#include "quillon/foundation/geometry.h"

namespace quillon {
class LayerLink;
class OverlayEntry;
}  // namespace quillon

namespace tovik::editor_ui {

// Whether a picker opened under a swatch whose left edge is at `swatchLeft` of an overlay
// `overlayWidth` wide would run past the overlay's right margin, and so opens to the left.
bool swatchPickerOpensLeft(double swatchLeft, double overlayWidth);

class TovikSwatchFieldState : public quillon::StateOf<TovikSwatchField> {
 public:
  enum class Restore { no, yes };

  void initState() override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

  bool isOpen() const { return popup_ != nullptr; }
  const std::optional<std::string>& previewText() const { return preview_; }
  void toggle();
  void open();
  void close(Restore restore);

 private:
  bool opensLeft() const;
  std::shared_ptr<quillon::LayerLink> link_;
  std::shared_ptr<quillon::OverlayEntry> popup_;
  std::optional<std::string> preview_;
};

}  // namespace tovik::editor_ui
