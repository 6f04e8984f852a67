#pragma once

#include <memory>
#include <string>

#include "language/elements/tovik_ordered_map.h"
#include "language/values/tovik_value.h"

namespace tovik::language {
class TovikRootElement;
}

namespace tovik::render {

class TovikStringsController;
class TovikThemeController;

// The table behind the ambient names (theme, strings, records, storage, navigator, input, file)
// through which documents reach the controllers of one rendered world.
class TovikAmbientScope {
 public:
  TovikAmbientScope() = default;
  virtual ~TovikAmbientScope();
  TovikAmbientScope(const TovikAmbientScope&) = delete;
  TovikAmbientScope& operator=(const TovikAmbientScope&) = delete;

  // Replaces any earlier value of the name.
  virtual void registerApi(const std::string& name, language::TovikValue value);
  // Absent names are ignored.
  virtual void unregisterApi(const std::string& name);
  // A plain lookup: neither subscribes nor evaluates; none for an unregistered name.
  language::TovikValue resolve(const std::string& name) const;
  bool empty() const { return apis_.empty(); }
  std::size_t size() const { return apis_.size(); }

  // Let a host reach this scope's controllers directly. A controller fills its slot when it is
  // made and empties it when it is disposed; the slot does not keep it alive.
  std::weak_ptr<TovikThemeController> themeController;
  std::weak_ptr<TovikStringsController> stringsController;

 private:
  language::TovikOrderedMap<std::string, language::TovikValue> apis_;
};

// The render host's scope. Documents whose root has no resolver of its own fall back on it, so
// the process resolver is set exactly while it holds an entry.
class TovikDefaultAmbientScope final : public TovikAmbientScope {
 public:
  ~TovikDefaultAmbientScope() override;
  void registerApi(const std::string& name, language::TovikValue value) override;
  void unregisterApi(const std::string& name) override;

 private:
  void refreshProcessResolver();
};

class TovikAmbient {
 public:
  // The scope a register context put in place, else the default scope of the render host in scope.
  static TovikAmbientScope& scope();
  // What the default scope holds under "navigator", without subscribing; none before a
  // navigator controller registered.
  static language::TovikValue peek();
  // The runtime scope the application start-up installs is the host's (ambient.runtimeScope).
};

// Makes the document root look its ambient names up in `scope` instead of the default scope.
void bindTovikRootToScope(language::TovikRootElement& root, std::shared_ptr<TovikAmbientScope> scope);

}  // namespace tovik::render
