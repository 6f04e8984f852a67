#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/theme/visual_density.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A material-style radio button. Whether it is the group's choice is decided by its owner; a
// tap reports true (choose this one), or false when a toggleable, chosen radio is tapped again.
class Radio : public StatelessView {
 public:
  explicit Radio(bool selected, KeyRef key = nullptr) : StatelessView(std::move(key)), selected(selected) {}
  bool selected = false;
  bool toggleable = false;
  std::function<void(bool choose)> onChanged;
  std::optional<Color> activeColor, focusColor, hoverColor;
  std::optional<VisualDensity> visualDensity;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
