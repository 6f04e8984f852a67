#include "render/builders/widgets/logic/tovik_logic_reads.h"

#include <optional>

#include "base/async/lifetime.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "quillon/views/binding.h"

namespace tovik::render {

void tovikWriteVariable(language::TovikSubscribeVariable& variable, const language::TovikValue& value,
                        TovikNotify notify) {
  if (variable.value() == value) return;
  if (notify == TovikNotify::withListeners) variable.setValue(value);
  else variable.setValueWithoutNotify(value);
}

void tovikWritePlainVariable(const language::TovikSubscribeVariablePtr& variable, const language::TovikValue& value) {
  if (!variable || dynamic_cast<language::TovikMemberSubscribeVariable*>(variable.get())) return;
  if (variable->value() != value) variable->setValue(value);
}

void tovikPublishMeasured(const language::TovikSubscribeVariablePtr& variable,
                          const language::TovikValue& value, base::LifetimeToken alive) {
  if (!variable || dynamic_cast<language::TovikMemberSubscribeVariable*>(variable.get())) return;
  if (variable->value() == value) return;
  quillon::Scheduler& scheduler = quillon::WidgetsQuillonBinding::instance()->scheduler();
  const quillon::SchedulerPhase phase = scheduler.schedulerPhase();
  if (phase != quillon::SchedulerPhase::persistentCallbacks && phase != quillon::SchedulerPhase::midFrameMicrotasks) {
    variable->setValue(value);
    return;
  }
  variable->setValueWithoutNotify(value);
  scheduler.addPostFrameCallback([variable, alive = std::move(alive)](quillon::FrameDuration) {
    if (alive.alive()) variable->notifyListeners();
  });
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
