#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quillon/views/view.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/params/tovik_param_coercion.h"

namespace tovik::render {

class InspectorRegistry;
class TovikRegister;

// The switches and hooks a host sets around every build; they apply to every register.
struct TovikBuildHooks {
  // The register nested builds use while a multi-child builder builds; else null.
  TovikRegister* current = nullptr;
  // Elements without a builder pass their child through instead of showing an error view.
  bool lenient = false;
  // While false, what is built is not kept in the element cache: the rows of a lazily built
  // column come and go with the viewport (and the screen checks' walk), and must leave nothing behind.
  bool keepsBuiltViews = true;
  // When set, built views are tagged for the inspector.
  std::shared_ptr<InspectorRegistry> inspectorRegistry;
  std::function<quillon::ViewRef(const TovikErrorInfo&)> errorViewBuilder;
  std::function<void(const TovikErrorInfo&)> onError;
  std::function<void()> onErrorCleared;
  std::function<void(const TovikParamCoercion&)> onParamCoerced;
  // Called with the key and the locale in effect when a loaded strings table lacks the key.
  std::function<void(const std::string& key, const std::string& locale)> onStringsKeyMissing;
};

}  // namespace tovik::render
