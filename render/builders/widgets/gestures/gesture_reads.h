#pragma once

// Reads shared by the gesture and pointer builders.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "language/values/tovik_value.h"
#include "language/variables/tovik_callback_variable.h"
#include "quillon/interaction/dismissible.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

// The named real arguments of a detail callback, in order.
language::TovikMapPtr tovikGestureArgs(std::initializer_list<std::pair<const char*, double>> entries);

// A detail callback: only a callback variable counts; it is called with the event's arguments.
template <class Event>
std::function<void(const Event&)> tovikDetailCallback(const TovikParams& params, const std::string& key,
                                                      std::function<language::TovikMapPtr(const Event&)> args) {
  using F = std::function<void(const Event&)>;
  return params.getCallback<F>(key, [args = std::move(args)](const language::TovikCallbackVariablePtr& variable) {
    return F([variable, args](const Event& event) { (void)variable->call(args(event)); });
  });
}

// A plain callback bound to a build position; empty when the attribute gives none.
std::function<void()> tovikBindVoidCallback(const TovikVoidCallback& callback, quillon::BuildContext& context);

// The dismiss-direction words; any other text is downward.
quillon::DismissDirection tovikParseDismissDirection(const std::string& word);
const std::vector<std::string>& tovikDismissDirectionWords();
const std::vector<std::string>& tovikHitTestBehaviorWords();
const std::vector<std::string>& tovikMouseCursorWords();

}  // namespace tovik::render
