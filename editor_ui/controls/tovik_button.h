#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor_ui {

enum class TovikButtonVariant { primary, secondary, ghost };

// The studio's text button: filled, outlined or bare; without `onPressed` it is disabled and
// greyed whatever its variant.
class TovikButton : public quillon::StatelessView {
 public:
  TovikButton(std::string label, std::function<void()> onPressed,
              TovikButtonVariant variant = TovikButtonVariant::primary, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)),
        label(std::move(label)),
        onPressed(std::move(onPressed)),
        variant(variant) {}
  std::string label;
  std::function<void()> onPressed;
  TovikButtonVariant variant;
  // A glyph of the icon font.
  std::optional<std::string> leadingIcon;
  quillon::ViewRef trailing;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// A button's fill, text and icon colour and border (none: no border).
struct TovikButtonLook {
  std::uint32_t background = 0;
  std::uint32_t foreground = 0;
  std::optional<std::uint32_t> border;
  bool operator==(const TovikButtonLook&) const = default;
};
TovikButtonLook tovikButtonLook(TovikButtonVariant variant, bool enabled, const project::TovikColors& colors);

}  // namespace tovik::editor_ui
