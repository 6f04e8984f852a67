#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/text_style.h"
#include "quillon/theme/button_shape.h"
#include "quillon/theme/widget_state.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// A material-style search bar: a raised, rounded field that keeps its own text. Its look may
// differ by interaction state (hovered, focused, pressed); what is left unset takes the bar's
// own state-dependent defaults.
class SearchBar : public StatefulView {
 public:
  explicit SearchBar(KeyRef key = nullptr) : StatefulView(std::move(key)) {}

  std::optional<std::string> hintText;
  std::function<void(const std::string&)> onChanged;
  std::function<void(const std::string&)> onSubmitted;
  WidgetStateProperty<double> elevation;
  WidgetStateProperty<EdgeInsets> padding;
  WidgetStateProperty<Color> backgroundColor;
  WidgetStateProperty<Color> shadowColor;
  WidgetStateProperty<ButtonShape> shape;
  WidgetStateProperty<TextStyle> textStyle;

  std::unique_ptr<State> createState() const override;
};

// What a search bar draws in a set of states.
struct SearchBarLook {
  double elevation;
  EdgeInsets padding;
  Color backgroundColor;
  Color shadowColor;
  ButtonShape shape;
  TextStyle textStyle;
};

struct ThemeData;
SearchBarLook searchBarLookFor(const SearchBar& bar, const ThemeData& theme, const WidgetStates& states);

}  // namespace quillon
