#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor_ui {

// A floating card that edits a colour's red, green, blue and alpha channels with sliders or as
// hex text. Every change is reported to `onPreview` as "#RRGGBB" or "#AARRGGBB", so the owner can
// show it before OK hands the colour to `onApply`; Cancel calls `onCancel`. Without labels the
// buttons read the editor texts ("Cancel", "OK").
class TovikColorPicker : public quillon::StatefulView {
 public:
  using HexCallback = std::function<void(const std::string& hex)>;
  static constexpr double kWidth = 248;

  TovikColorPicker(std::uint32_t initialColor, HexCallback onPreview, HexCallback onApply,
                   std::function<void()> onCancel, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        initialColor(initialColor),
        onPreview(std::move(onPreview)),
        onApply(std::move(onApply)),
        onCancel(std::move(onCancel)) {}

  // 0xAARRGGBB.
  std::uint32_t initialColor;
  HexCallback onPreview;
  HexCallback onApply;
  std::function<void()> onCancel;
  std::optional<std::string> cancelLabel;
  std::optional<std::string> okLabel;

  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::editor_ui
