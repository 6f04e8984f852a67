#pragma once

#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/text_style.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

enum class BannerLocation { topStart, topEnd, bottomStart, bottomEnd };

// A diagonal ribbon with a message across one corner of its child.
class Banner : public StatelessView {
 public:
  Banner(std::string message, ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), message(std::move(message)), child(std::move(child)) {}
  std::string message;
  ViewRef child;
  BannerLocation location = BannerLocation::topEnd;
  Color color = Color(0xA0B71C1C);
  TextStyle textStyle = defaultTextStyle();
  // Absent: the enclosing directionality, which decides where start and end are.
  std::optional<TextDirection> textDirection;
  ViewRef build(BuildContext& context) const override;

  static TextStyle defaultTextStyle();
  // How far the ribbon's centre line sits from the corner, along each edge, and its height.
  static constexpr double kOffset = 40.0;
  static constexpr double kHeight = 12.0;
};

}  // namespace quillon
