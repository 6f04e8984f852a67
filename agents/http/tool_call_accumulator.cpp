#include "agents/http/tool_call_accumulator.h"

#include <cmath>

#include "base/json/json.h"

namespace tovik::agents {

void ToolCallAccumulator::add(const base::Json& fragments) {
  if (!fragments.is_array()) return;
  for (const base::Json& fragment : fragments) {
    if (!fragment.is_object()) continue;
    auto index = fragment.find("index");
    if (index == fragment.end() || !index->is_number()) continue;
    Partial& partial = partials_[static_cast<long long>(std::trunc(index->get<double>()))];
    if (auto id = fragment.find("id"); id != fragment.end() && id->is_string())
      partial.id = id->get<std::string>();
    auto function = fragment.find("function");
    if (function == fragment.end() || !function->is_object()) continue;
    if (auto name = function->find("name"); name != function->end() && name->is_string()) {
      partial.name = partial.name.value_or("") + name->get_ref<const std::string&>();
    }
    if (auto arguments = function->find("arguments");
        arguments != function->end() && arguments->is_string()) {
      partial.arguments += arguments->get_ref<const std::string&>();
    }
  }
}

std::vector<ToolCall> ToolCallAccumulator::build() const {
  std::vector<ToolCall> calls;
  calls.reserve(partials_.size());
  for (const auto& [index, partial] : partials_) {
    calls.push_back(
        {partial.id.value_or("call_" + std::to_string(index)), partial.name.value_or(""), partial.arguments});
  }
  return calls;
}

}  // namespace tovik::agents
