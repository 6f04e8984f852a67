#pragma once

// Maps element names to builders. One process-wide default register holds the renderer's
// built-in vocabulary and what plug-ins add; the class also holds the process-wide slots through
// which a host hands the renderer its services and hooks. Hosts fill the slots before the
// default register is first used: which host-dependent builders it holds is decided then.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "quillon/views/view.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/pipeline/params/tovik_param_coercion.h"

namespace tovik::render {

class InspectorRegistry;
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
class TovikStorageController;
class TovikStorageInterface;
class TovikViewFactory;
struct TovikRuntimeScope;

class TovikRegister {
 public:
  TovikRegister() = default;
  TovikRegister(const TovikRegister&) = delete;
  TovikRegister& operator=(const TovikRegister&) = delete;

  // A new register with the expression functions registered and the built-in builders added:
  // the fixed names in their order, then the host-dependent ones the slots allow now.
  static std::unique_ptr<TovikRegister> registerDefault();
  // The process-wide register, made by registerDefault on first use.
  static TovikRegister& defaultRegister();
  static bool hasDefaultRegister();

  // Later builders of the same name win; a name already registered keeps its place in the order.
  void addAllBuilders(const std::vector<TovikElementBuilderPtr>& builders);
  // Exact, case-sensitive lookup; null when no builder has the name.
  TovikElementBuilderPtr builderFor(const std::string& elementName) const;
  // The registered names in register order.
  std::vector<std::string> names() const;
  std::size_t size() const { return order_.size(); }
  // Names of the builders that carry TovikVariantContainerMixin, in register order.
  std::vector<std::string> variantContainerNames() const;

  // Switches of this register alone, so that one canvas can build leniently and tagged for the
  // inspector while every other rendering in the process stays as it is. The process-wide
  // switches below still apply to every register.
  void setLenientBuilds(bool on) { lenientBuilds_ = on; }
  bool buildsLeniently() const { return lenientBuilds_ || lenient; }
  void setOwnInspectorRegistry(std::shared_ptr<InspectorRegistry> registry) { ownInspector_ = std::move(registry); }
  // This register's inspector registry, else the process-wide one, else null.
  const std::shared_ptr<InspectorRegistry>& inspectorRegistryInUse() const {
    return ownInspector_ ? ownInspector_ : inspectorRegistry;
  }

  // The register nested builds use while a multi-child builder builds; else null.
  static inline TovikRegister* current = nullptr;

  // Host services.
  static inline std::shared_ptr<TovikStorageInterface> defaultStorage;
  static inline std::shared_ptr<TovikHttpClientInterface> defaultHttpClient;
  static inline std::shared_ptr<TovikHttpHeadersInterface> defaultHttpHeaders;
  static inline std::shared_ptr<TovikViewFactory> defaultViewFactory;
  static inline std::shared_ptr<TovikDataLoaderInterface> defaultDataLoader;
  static inline std::shared_ptr<TovikCacheInterface> defaultCache;
  static inline std::shared_ptr<TovikRecordStoreInterface> defaultRecordStore;
  // Where sign-in tokens are kept; without one they live only as long as the process.
  static inline std::shared_ptr<TovikCredentialStoreInterface> defaultCredentialStore;
  // Read by the `AppUpdate` element when it builds, not when the register is made.
  static inline std::shared_ptr<TovikAppUpdateInterface> defaultAppUpdate;
  static inline std::shared_ptr<TovikGeolocationInterface> defaultGeolocation;
  // The bundle asset data loaders read from; the program's own bundle while null.
  static inline std::shared_ptr<TovikAssetBundle> contentBundle;

  // Hooks and switches.
  // Elements without a builder pass their child through instead of showing an error view.
  static inline bool lenient = false;
  // When set, built views are tagged for the inspector.
  static inline std::shared_ptr<InspectorRegistry> inspectorRegistry;
  static inline std::function<quillon::ViewRef(const TovikErrorInfo&)> errorViewBuilder;
  static inline std::function<void(const TovikErrorInfo&)> onError;
  static inline std::function<void()> onErrorCleared;
  static inline std::function<void(const TovikParamCoercion&)> onParamCoerced;
  // Called with the key and the locale in effect when a loaded strings table lacks the key.
  static inline std::function<void(const std::string& key, const std::string& locale)> onStringsKeyMissing;

  // The process-wide controllers over the record store and the storage, or null.
  static std::shared_ptr<TovikRecordsController> recordsController();
  // The scope key does not select another controller.
  static std::shared_ptr<TovikRecordsController> recordsControllerFor(const std::optional<std::string>& scopeKey);
  static std::shared_ptr<TovikStorageController> storageController();
  // Runtime scopes by key; hosts add and remove their scopes.
  static std::map<std::string, std::shared_ptr<TovikRuntimeScope>>& scopes();

 private:
  std::unordered_map<std::string, TovikElementBuilderPtr> builders_;
  std::vector<std::string> order_;
  bool lenientBuilds_ = false;
  std::shared_ptr<InspectorRegistry> ownInspector_;
};

}  // namespace tovik::render
