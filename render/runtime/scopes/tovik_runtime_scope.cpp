/*
 * Finds a scope's services in the register's static map and builds keys that keep entries of
 * different scopes apart.
 */
#include "render/runtime/scopes/tovik_runtime_scope.h"

#include "render/register/tovik_register.h"

namespace tovik::render {

TovikRuntimeScopePtr tovikScopeOf(const std::optional<std::string>& scopeKey) {
  if (!scopeKey) return nullptr;
  const TovikRuntimeScopeMap& scopes = TovikRegister::scopes();
  auto it = scopes.find(*scopeKey);
  return it == scopes.end() ? nullptr : it->second;
}

std::string tovikScopedKey(const std::optional<std::string>& scopeKey, const std::string& key) {
  if (!scopeKey) return key;
  std::string joined;
  joined.reserve(scopeKey->size() + 1 + key.size());
  joined += *scopeKey;
  // Without the separator, scope "ab" with key "c" and scope "a" with key "bc" would both give
  // "abc".
  joined += '\0';
  joined += key;
  return joined;
}

}  // namespace tovik::render
