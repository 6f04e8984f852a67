#include "render/runtime/actions/tovik_action_function.h"

#include <algorithm>

#include "render/runtime/actions/tovik_action_scope_keys.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::render {

std::optional<language::TovikFnSignature> TovikActionFunction::signature() const {
  language::TovikFnSignature signature;
  signature.minArgs = 1;
  signature.maxArgs = 1;
  signature.argNames = {"action"};
  signature.argTypes = {language::TovikArgType::string};
  return signature;
}

language::TovikValue TovikActionFunction::call(const language::TovikMap& args) const {
  const language::TovikValue action = args.get(language::TovikValue(0));
  if (!action.isText()) return {};
  dispatch(action.asText(), tovikScopeKeyOfRunningExpression());
  return {};
}

void TovikActionFunction::dispatch(const std::string& action, const std::optional<std::string>& scopeKey) {
  if (handlers().empty()) return;
  if (tovikInLayoutOrPaint()) return;
  // A copy: a handler may mount or dispose `TovikActions` views while it runs.
  std::vector<Entry> snapshot = handlers();
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (it->scopeKey != scopeKey) continue;
    if ((*it->handler)(action)) return;
  }
}

std::int64_t TovikActionFunction::addHandler(Handler handler, std::optional<std::string> scopeKey) {
  static std::int64_t nextId = 1;
  const std::int64_t id = nextId++;
  handlers().push_back(Entry{id, std::move(scopeKey), std::make_shared<Handler>(std::move(handler))});
  return id;
}

void TovikActionFunction::removeHandler(std::int64_t id) {
  auto& list = handlers();
  list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& entry) { return entry.id == id; }),
             list.end());
}

std::size_t TovikActionFunction::handlerCount() { return handlers().size(); }

std::vector<TovikActionFunction::Entry>& TovikActionFunction::handlers() {
  // Never destroyed: a view tree that a static of another file holds is unmounted at exit, after
  // a list destroyed in its turn would be gone, and its views take their handlers out of it.
  static auto* list = new std::vector<Entry>();
  return *list;
}

}  // namespace tovik::render
