#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor_ui {

// A colour swatch, with its hex text beside it, that opens a `TovikColorPicker` below itself.
// Colours the picker previews reach `onPreview` and show on the swatch; OK hands the colour to
// `onChanged`. Closing without OK (Cancel, a tap outside or on the swatch) sends the field's own
// value to `onPreview` once more, when a preview ran, so the owner drops it.
class TovikSwatchField : public quillon::StatefulView {
 public:
  using HexCallback = std::function<void(const std::string& hex)>;

  TovikSwatchField(std::string value, HexCallback onChanged, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), value(std::move(value)), onChanged(std::move(onChanged)) {}

  // Hex text; empty or anything that is not a colour shows the placeholder.
  std::string value;
  HexCallback onChanged;
  HexCallback onPreview;
  double size = 28;
  bool showHex = true;
  std::string placeholder = "\u2014";
  std::optional<std::string> cancelLabel;
  std::optional<std::string> okLabel;

  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::editor_ui
