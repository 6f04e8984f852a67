#pragma once

#include <functional>
#include <string>
#include <utility>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// The slider popup of a whole or real number literal. It starts at the literal snapped to the
// step, and its range is fixed when it opens: moving the slider never widens it.
class NumberSliderPopup : public quillon::StatefulView {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  static constexpr double kWidth = 220;
  static constexpr double kReadoutHeight = 30;

  NumberSliderPopup(std::string literal, bool integer, double step, TextCallback preview, TextCallback apply,
                    std::function<void()> cancel, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        literal(std::move(literal)),
        integer(integer),
        step(step),
        preview(std::move(preview)),
        apply(std::move(apply)),
        cancel(std::move(cancel)) {}

  std::string literal;
  bool integer;
  double step;
  TextCallback preview;
  TextCallback apply;
  std::function<void()> cancel;

  // The trimmed literal as a number (0 when it is none), snapped to the step.
  [[nodiscard]] static double startValue(const std::string& literal, double step);
  // From 0 to max(2v, 10 or 1) for v of 0 or more; from 2v to 0 for a negative v.
  [[nodiscard]] static std::pair<double, double> boundsFor(double value, bool integer);

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "NumberSliderPopup"; }
};

}  // namespace tovik::editor
