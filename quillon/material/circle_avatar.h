#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/images/image_provider.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A circle showing a picture, initials or an icon: the background colour or image, the child
// centred over it, and a foreground image over both.
class CircleAvatar : public StatelessView {
 public:
  explicit CircleAvatar(ViewRef child = nullptr, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::optional<double> radius;
  std::optional<double> minRadius;
  std::optional<double> maxRadius;
  std::optional<Color> backgroundColor;
  std::optional<Color> foregroundColor;
  ImageProviderRef backgroundImage;
  ImageProviderRef foregroundImage;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kDefaultRadius = 20.0;
};

}  // namespace quillon
