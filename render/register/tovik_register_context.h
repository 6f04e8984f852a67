#pragma once

// A second program inside this process (the in-process guest preview) needs its own renderer
// services, hooks and default register while the host's stay as they are. A context holds one
// such set; while a TovikRegisterContextScope is alive its values sit in the render host's
// slots, and when the scope ends the slots get the host's values back and the context keeps
// whatever its program installed meanwhile. Every other caller keeps using the slots as before.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "language/elements/tovik_element.h"
#include "quillon/views/view.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/params/tovik_param_coercion.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::render {

class InspectorRegistry;
class TovikAmbientScope;
class TovikAppUpdateInterface;
class TovikAssetBundle;
class TovikCacheInterface;
class TovikCredentialStoreInterface;
class TovikDataLoaderInterface;
class TovikGeolocationInterface;
class TovikHttpClientInterface;
class TovikHttpHeadersInterface;
class TovikRecordStoreInterface;
class TovikRecordsController;
class TovikRegister;
class TovikStorageController;
class TovikStorageInterface;
class TovikViewFactory;
struct TovikRuntimeScope;

struct TovikRegisterContext {
  TovikRegisterContext();
  ~TovikRegisterContext();
  TovikRegisterContext(const TovikRegisterContext&) = delete;
  TovikRegisterContext& operator=(const TovikRegisterContext&) = delete;

  std::shared_ptr<TovikStorageInterface> storage;
  std::shared_ptr<TovikHttpClientInterface> httpClient;
  std::shared_ptr<TovikHttpHeadersInterface> httpHeaders;
  std::shared_ptr<TovikViewFactory> viewFactory;
  std::shared_ptr<TovikDataLoaderInterface> dataLoader;
  std::shared_ptr<TovikCacheInterface> cache;
  std::shared_ptr<TovikRecordStoreInterface> recordStore;
  std::shared_ptr<TovikCredentialStoreInterface> credentialStore;
  std::shared_ptr<TovikAppUpdateInterface> appUpdate;
  std::shared_ptr<TovikGeolocationInterface> geolocation;
  std::shared_ptr<TovikAssetBundle> contentBundle;

  bool lenient = false;
  std::shared_ptr<InspectorRegistry> inspectorRegistry;
  std::function<quillon::ViewRef(const TovikErrorInfo&)> errorViewBuilder;
  std::function<void(const TovikErrorInfo&)> onError;
  std::function<void()> onErrorCleared;
  std::function<void(const TovikParamCoercion&)> onParamCoerced;
  std::function<void(const std::string& key, const std::string& locale)> onStringsKeyMissing;
  // A previewed project's interface documents load and reload through its own hooks.
  TovikViewLoader devViewLoader;
  std::optional<base::Stream<TovikContentSignal>> markupChanged;

  // Made from the values above on first use inside a scope, as the process's ones are.
  std::shared_ptr<TovikRecordsController> recordsController;
  std::shared_ptr<TovikStorageController> storageController;
  std::unique_ptr<TovikRegister> defaultRegister;
  std::map<std::string, std::shared_ptr<TovikRuntimeScope>> scopes;
  TovikRegister* current = nullptr;
  // The ambient names (theme, strings, storage …) its documents fall back on, and the resolver
  // that reaches them.
  std::unique_ptr<TovikAmbientScope> ambientScope;
  std::shared_ptr<TovikAmbientScope> runtimeScope;
  language::TovikResolver ambientResolver;
  // The navigator, input and file APIs in that scope; they leave it as they go.
  std::shared_ptr<void> scopeControllers;

  bool active() const { return depth_ > 0; }

 private:
  friend class TovikRegisterContextScope;
  int depth_ = 0;
};

// Puts a context's values into the render host's slots for as long as it lives. Scopes of the
// same context nest; a scope of another context inside one is refused with std::logic_error,
// since its end would hand back the wrong values.
class TovikRegisterContextScope {
 public:
  explicit TovikRegisterContextScope(TovikRegisterContext& context);
  ~TovikRegisterContextScope();
  TovikRegisterContextScope(const TovikRegisterContextScope&) = delete;
  TovikRegisterContextScope& operator=(const TovikRegisterContextScope&) = delete;

  // The context whose values are in the slots now, or null for the host's own.
  static TovikRegisterContext* activeContext();

 private:
  TovikRegisterContext& context_;
};

// Swaps the render host's slots, the default register, controllers and scopes with
// the context's values; the scope's two halves.
void exchangeTovikRegisterSlots(TovikRegisterContext& context);
// Puts `scope` in the default ambient scope's place (null: the host's own) and gives back
// what was in place.
TovikAmbientScope* exchangeTovikAmbientScope(TovikAmbientScope* scope);

}  // namespace tovik::render
