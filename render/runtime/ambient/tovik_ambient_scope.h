#pragma once

#include <memory>
#include <string>

#include "language/elements/tovik_ordered_map.h"
#include "language/values/tovik_value.h"

namespace tovik::render {

class TovikStringsController;
class TovikThemeController;

enum class TovikAmbientResolverRole { privateScope, processDefault };

// The ambient interfaces (theme, strings, records, storage, navigator, input, file) that
// controllers publish to the documents of one world, by name.
class TovikAmbientScope {
 public:
  explicit TovikAmbientScope(TovikAmbientResolverRole role = TovikAmbientResolverRole::privateScope) : role_(role) {}
  ~TovikAmbientScope();
  TovikAmbientScope(const TovikAmbientScope&) = delete;
  TovikAmbientScope& operator=(const TovikAmbientScope&) = delete;

  void registerApi(const std::string& name, language::TovikValue value);
  void unregisterApi(const std::string& name);
  // The object registered under the name, or none; never fails.
  language::TovikValue resolve(const std::string& name) const;
  bool empty() const { return apis_.empty(); }

  std::shared_ptr<TovikThemeController> themeController;
  std::shared_ptr<TovikStringsController> stringsController;

 private:
  // The process default scope is also the last resort of every document's variable lookup.
  void updateProcessResolver();

  TovikAmbientResolverRole role_;
  language::TovikOrderedMap<std::string, language::TovikValue> apis_;
};

// The process-wide ambient scopes.
class TovikAmbient {
 public:
  // The default scope, made on first use and kept for the process.
  static TovikAmbientScope& scope();
  // The runtime scope the application start-up installs, or null.
  static std::shared_ptr<TovikAmbientScope> runtimeScope;
};

}  // namespace tovik::render
