#include "render/runtime/actions/tovik_action_scope_keys.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "language/elements/tovik_root_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "render/pipeline/build/tovik_element_cache.h"

namespace tovik::render {
namespace {

struct ScopeKeyEntry {
  // Guards against a new context at the address of a dead one.
  std::weak_ptr<language::TovikObject> context;
  std::string scopeKey;
};

// UI thread only. Only documents that carry a scope key are recorded.
std::unordered_map<const language::TovikExpressionContext*, ScopeKeyEntry>& scopeKeyTable() {
  static std::unordered_map<const language::TovikExpressionContext*, ScopeKeyEntry> entries;
  return entries;
}

void dropDeadEntries() {
  auto& entries = scopeKeyTable();
  for (auto it = entries.begin(); it != entries.end();) {
    it = it->second.context.expired() ? entries.erase(it) : std::next(it);
  }
}

std::optional<std::string> lookup(const language::TovikExpressionContext* context) {
  auto it = scopeKeyTable().find(context);
  if (it == scopeKeyTable().end()) return std::nullopt;
  if (it->second.context.lock().get() != static_cast<const language::TovikObject*>(context)) return std::nullopt;
  return it->second.scopeKey;
}

void recordValue(const language::TovikValue& value, const std::string& scopeKey, int depth);

void recordElement(const language::TovikElement& element, const std::string& scopeKey, int depth) {
  // Object parameters nest only as deep as the document does; the bound keeps hostile input cheap.
  if (depth > 64) return;
  for (const auto& [name, value] : element.params) recordValue(value, scopeKey, depth);
  for (const language::TovikValue& value : element.positional) recordValue(value, scopeKey, depth);
}

void recordValue(const language::TovikValue& value, const std::string& scopeKey, int depth) {
  if (!value.isObject()) return;
  std::shared_ptr<language::TovikObject> context;
  if (auto expression = value.objectAs<language::TovikExpressionContext>()) {
    context = expression;
  } else if (auto callback = value.objectAs<language::TovikCallbackVariable>()) {
    context = std::dynamic_pointer_cast<language::TovikExpressionContext>(callback->expression());
  } else if (auto* object = value.objectPtr<language::TovikElement>()) {
    recordElement(*object, scopeKey, depth + 1);
    return;
  }
  if (!context) return;
  scopeKeyTable()[static_cast<const language::TovikExpressionContext*>(context.get())] =
      ScopeKeyEntry{std::weak_ptr<language::TovikObject>(context), scopeKey};
}

}  // namespace

void tovikRememberExpressionScope(const language::TovikElement& element) {
  const language::TovikRootElement* root =
      element.kind() == language::TovikElementKind::root ? static_cast<const language::TovikRootElement*>(&element)
                                                         : element.root;
  if (!root) return;
  std::optional<std::string> scopeKey = TovikElementCache::scopeKeyOf(*root);
  if (!scopeKey) return;
  // A sweep every time the scopeKeyTable doubles keeps dead contexts from piling up.
  static std::size_t sweepAt = 64;
  if (scopeKeyTable().size() >= sweepAt) {
    dropDeadEntries();
    sweepAt = std::max<std::size_t>(64, scopeKeyTable().size() * 2);
  }
  recordElement(element, *scopeKey, 0);
}

std::optional<std::string> tovikScopeKeyOfRunningExpression() {
  // Callback literals nested in an expression are found through the expression that holds them.
  language::TovikExpressionContextPtr holder;
  for (const language::TovikExpressionContext* context = language::TovikExpressionContext::current(); context;
       context = holder.get()) {
    if (std::optional<std::string> key = lookup(context)) return key;
    holder = context->parent();
  }
  return std::nullopt;
}

}  // namespace tovik::render
