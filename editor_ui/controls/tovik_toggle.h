#pragma once

#include <functional>

#include "quillon/views/stateless_view.h"

namespace tovik::editor_ui {

// A rounded switch that shows the value it is given; a tap asks `onChanged` for the other one.
class TovikToggle : public quillon::StatelessView {
 public:
  TovikToggle(bool value, std::function<void(bool)> onChanged, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), value(value), onChanged(std::move(onChanged)) {}
  bool value;
  std::function<void(bool)> onChanged;
  double width = 26;
  double height = 15;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

}  // namespace tovik::editor_ui
