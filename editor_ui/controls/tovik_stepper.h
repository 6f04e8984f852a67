#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor_ui {

// A number box between minus and plus buttons. The number can be typed, or scrubbed by dragging
// across the box while it does not have focus (one step every 4 pixels). Live changes go to
// `onChanged`; presses, drag ends, Enter and focus loss commit through `onCommit`.
class TovikStepper : public quillon::StatefulView {
 public:
  TovikStepper(double value, std::function<void(double)> onChanged, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), value(value), onChanged(std::move(onChanged)) {}
  double value;
  std::function<void(double)> onChanged;
  std::function<void(double)> onCommit;
  std::optional<double> min;
  std::optional<double> max;
  double step = 1;
  int decimals = 0;
  std::string suffix;
  std::optional<double> width;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::editor_ui
