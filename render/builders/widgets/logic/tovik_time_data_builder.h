#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/logic/tovik_data_element_builder.h"

namespace tovik::render {

// `TimeData`: publishes the parts of the local date and time into variables at a fixed interval.
TOVIK_DATA_ELEMENT_BUILDER(TovikTimeDataBuilder, "TimeData");

class TovikTimeDataWidget : public quillon::StatefulView {
 public:
  using Variables = std::vector<std::pair<std::string, language::TovikSubscribeVariablePtr>>;
  TovikTimeDataWidget(Variables variables, std::chrono::milliseconds tick, quillon::ViewRef child, quillon::KeyRef key)
      : StatefulView(std::move(key)), variables(std::move(variables)), tick(tick), child(std::move(child)) {}

  Variables variables;
  std::chrono::milliseconds tick;
  quillon::ViewRef child;

  std::unique_ptr<quillon::State> createState() const override;
};

// The value of one TimeData part ("hour" … "timestamp") at the given moment, in local time.
language::TovikValue tovikTimePart(const std::string& name, std::chrono::system_clock::time_point now);

}  // namespace tovik::render
