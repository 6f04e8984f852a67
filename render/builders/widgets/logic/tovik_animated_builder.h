#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/logic/tovik_data_element_builder.h"

namespace tovik::render {

// `Animated`: publishes a value that moves along a curve — looping, following `of`, or driven by
// `controller` commands.
TOVIK_DATA_ELEMENT_BUILDER(TovikAnimatedBuilder, "Animated");

class TovikAnimatedWidget : public quillon::StatefulView {
 public:
  explicit TovikAnimatedWidget(quillon::KeyRef key) : StatefulView(std::move(key)) {}

  language::TovikSubscribeVariablePtr valueVariable;
  bool ofGiven = false;
  language::TovikValue ofValue;
  language::TovikSubscribeVariablePtr controllerVariable;
  language::TovikValue controllerValue;
  double from = 0.0;
  double to = 1.0;
  std::int64_t durationMs = 600;
  std::optional<std::string> curveName;
  bool loop = false;
  std::int64_t delayMs = 0;
  bool paused = false;
  quillon::ViewRef child;

  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::render
