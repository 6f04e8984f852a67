#include "render/runtime/ambient/tovik_ambient_scope.h"

#include "language/elements/tovik_element.h"

namespace tovik::render {

std::shared_ptr<TovikAmbientScope> TovikAmbient::runtimeScope;

TovikAmbientScope::~TovikAmbientScope() = default;

void TovikAmbientScope::registerApi(const std::string& name, language::TovikValue value) {
  apis_.set(name, std::move(value));
  updateProcessResolver();
}

void TovikAmbientScope::unregisterApi(const std::string& name) {
  apis_.erase(name);
  updateProcessResolver();
}

language::TovikValue TovikAmbientScope::resolve(const std::string& name) const {
  const language::TovikValue* value = apis_.find(name);
  return value ? *value : language::TovikValue();
}

void TovikAmbientScope::updateProcessResolver() {
  if (role_ != TovikAmbientResolverRole::processDefault) return;
  if (apis_.empty()) {
    language::ambientResolver = nullptr;
  } else {
    language::ambientResolver = [this](const std::string& name) { return resolve(name); };
  }
}

TovikAmbientScope& TovikAmbient::scope() {
  static TovikAmbientScope defaultScope(TovikAmbientResolverRole::processDefault);
  return defaultScope;
}

}  // namespace tovik::render
