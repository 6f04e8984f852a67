/*
 * Gives the process one set of storage tables and resets a declared key in a fixed order: the
 * storages first, then the current value, then each bound variable.
 */
#include "render/components/storage/tovik_storage_bindings.h"

#include "render/components/storage/tovik_session_storage.h"

namespace tovik::render {

TovikStorageBindings& TovikStorageBindings::instance() {
  static TovikStorageBindings bindings;
  return bindings;
}

bool TovikStorageBindings::resetDeclaredKey(const std::string& key, TovikStorageInterface& storage) {
  auto declared = declaredDefaults.find(key);
  if (declared == declaredDefaults.end()) return false;
  const language::TovikValue value = declared->second;
  (void)storage.setValue(key, language::TovikValue());
  (void)TovikSessionStorage::instance()->setValue(key, language::TovikValue());
  currentValues[key] = value;
  // Copied, so the loop stays valid if a variable's setValue leads to code that changes the table.
  const std::vector<language::TovikSubscribeVariablePtr> bound = boundVariables[key];
  for (const auto& variable : bound) variable->setValue(value);
  return true;
}

}  // namespace tovik::render
