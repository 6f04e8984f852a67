#pragma once

#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/text_style.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Text the user can select with the pointer and copy, but not change. It keeps its own
// selection; a new `data` starts over with no selection. Inside a selection area it is a
// paragraph of the area's selection instead.
class SelectableText : public StatefulView {
 public:
  explicit SelectableText(std::string data, TextStyle style = {}, KeyRef key = nullptr)
      : StatefulView(std::move(key)), data(std::move(data)), style(std::move(style)) {}
  std::string data;
  // Merged over the enclosing default text style.
  TextStyle style;
  std::optional<TextAlign> textAlign;
  // Absent: as many lines as the text needs.
  std::optional<int> maxLines;
  bool showCursor = false;
  double cursorWidth = 2;
  std::optional<Radius> cursorRadius;
  // Absent: the theme's primary colour.
  std::optional<Color> cursorColor;
  // Absent: the media data's text scale.
  std::optional<double> textScaleFactor;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
