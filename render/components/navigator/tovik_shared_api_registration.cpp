/*
 * Counts registrations per scope and name, so several controllers can publish one API name in the
 * same scope and it is withdrawn only when the last of them goes. Each register call needs one
 * matching unregister, which the controllers make in their constructors and destructors.
 */
#include "render/components/navigator/tovik_shared_api_registration.h"

#include <map>
#include <utility>

#include "render/runtime/ambient/tovik_ambient_scope.h"

namespace tovik::render {
namespace {

// How many live controllers registered each name in each scope.
std::map<std::pair<const TovikAmbientScope*, std::string>, int>& registrations() {
  static std::map<std::pair<const TovikAmbientScope*, std::string>, int> counts;
  return counts;
}

}  // namespace

void tovikRegisterSharedApi(TovikAmbientScope& scope, const std::string& name, language::TovikValue api) {
  ++registrations()[{&scope, name}];
  // Runs on each registration, not just the first, so the scope is handed the newest api value.
  scope.registerApi(name, std::move(api));
}

void tovikUnregisterSharedApi(TovikAmbientScope& scope, const std::string& name) {
  auto& counts = registrations();
  auto entry = counts.find({&scope, name});
  // With two controllers the first call lowers 2 to 1 and returns; the second reaches 0, erases
  // the entry and withdraws the name.
  if (entry != counts.end() && --entry->second > 0) return;
  if (entry != counts.end()) counts.erase(entry);
  scope.unregisterApi(name);
}

}  // namespace tovik::render
