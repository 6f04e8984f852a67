/*
 * Turns a callback variable from the params into a plain function that a view can store. The
 * general form sends one argument under a name given at call time; the text form builds on it and
 * fixes that name to "value".
 */
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"

#include "language/variables/tovik_callback_variable.h"

namespace tovik::render {

TovikNamedCall tovikNamedCallback(const TovikParams& params, const std::string& key) {
  return params.getCallback<TovikNamedCall>(
      key, [](const language::TovikCallbackVariablePtr& callback) -> TovikNamedCall {
        // A new map is made for every call, so one call's arguments never show up in another.
        return [callback](const std::string& name, const language::TovikValue& value) {
          auto arguments = std::make_shared<language::TovikMap>();
          arguments->set(language::TovikValue(name), value);
          callback->call(arguments);
        };
      });
}

std::function<void(const std::string&)> tovikTextCallback(const TovikParams& params, const std::string& key) {
  TovikNamedCall call = tovikNamedCallback(params, key);
  // Wrapping an empty call in the lambda below would yield a function that looks set, so emptiness
  // is passed on instead.
  if (!call) return {};
  return [call](const std::string& text) { call("value", language::TovikValue(text)); };
}

}  // namespace tovik::render
