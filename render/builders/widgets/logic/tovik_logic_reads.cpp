#include "render/builders/widgets/logic/tovik_logic_reads.h"

#include <optional>

namespace tovik::render {

void tovikWriteVariable(language::TovikSubscribeVariable& variable, const language::TovikValue& value,
                        TovikNotify notify) {
  if (variable.value() == value) return;
  if (notify == TovikNotify::withListeners) variable.setValue(value);
  else variable.setValueWithoutNotify(value);
}

std::chrono::milliseconds tovikTimerPeriod(const TovikParams& params, const std::string& key,
                                           std::chrono::milliseconds fallback) {
  const auto read = params.get<std::optional<language::TovikDuration>>(key);
  if (!read || read->milliseconds < 1) return fallback;
  return std::chrono::milliseconds(read->milliseconds);
}

language::TovikSubscribeVariablePtr tovikRawVariable(const TovikParams& params, const std::string& key) {
  return params[key].objectAs<language::TovikSubscribeVariable>();
}

}  // namespace tovik::render
