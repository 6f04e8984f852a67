/*
 * Fills a register with builders, looks them up by element name, and gives access to state that
 * lives on the render host. registerDefault adds proxies and placeholders first, then the
 * host-dependent builders, and last the runtime's and the widget builders. The map finds a builder
 * and order_ keeps the sequence, so both must hold the same names. Controllers, scopes and the
 * default register are read from the host's caches on each call, which lets
 * exchangeTovikRegisterSlots switch them all to a context's values by swapping.
 */
#include "render/register/tovik_register.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "language/functions/builtin_functions.h"
#include "quillon/views/toolkit_host.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/components/navigator/tovik_file_controller.h"
#include "render/components/navigator/tovik_input_controller.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/register/tovik_builtin_elements.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/register/tovik_register_context.h"
#include "render/register/tovik_proxy_builder.h"

#include "render/builders/widgets/data/data_builders.h"
#include "render/builders/widgets/widget_builders.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/components/storage/tovik_storage_controller.h"
#include "render/runtime/runtime_builders.h"

namespace tovik::render {
namespace {

TovikElementBuilderPtr fixedBuilder(const TovikBuiltinElement& entry) {
  if (entry.name == "Macros" || entry.name == "Chain") return std::make_shared<TovikProxyBuilder>(std::string(entry.name));
  return makeTovikPlaceholderBuilder(entry);
}

// Whether the host's slots allow the host-dependent element now.
bool hostAllows(std::string_view name) {
  if (name == "Storage") return tovikRenderHost().services.defaultStorage != nullptr;
  if (name == "HttpHeaders") return tovikRenderHost().services.defaultHttpHeaders != nullptr;
  if (name == "JsonData") return tovikRenderHost().services.defaultDataLoader != nullptr;
  // Asking for the controller also creates it when a record store is set, so this check can leave
  // one in the host's caches.
  if (name == "Records") return TovikRegister::recordsController() != nullptr;
  if (name == "HttpData") return tovikRenderHost().services.defaultHttpClient != nullptr;
  if (name == "Session")
    return tovikRenderHost().services.defaultHttpClient && tovikRenderHost().services.defaultStorage;
  // Actions always; AppUpdate always, reading its slot when it builds.
  return true;
}

// The navigator, input and file APIs of the default scope, so that a document in a plain host
// reaches them. Made once and kept with the host's caches, which go before the default scope. A
// context in place gets its own, in its own scope.
struct TovikDefaultScopeControllers {
  TovikNavigatorController navigator;
  TovikInputController input;
  TovikFileController file;
};

void ensureDefaultScopeControllers() {
  TovikRegisterContext* context = TovikRegisterContextScope::activeContext();
  // Bound by reference, so the assignment below fills the slot of the context in place, or else
  // the host's cache, and a later call finds it filled.
  std::shared_ptr<void>& controllers =
      context ? context->scopeControllers : tovikRenderHost().caches.scopeControllers;
  if (!controllers) controllers = std::make_shared<TovikDefaultScopeControllers>();
}

// A build that throws outside a rebuilding wrapper reaches the toolkit, which shows its error
// view in the failing element's place: that view is this renderer's error view, and the failure
// goes to the renderer's error hook as well.
void routeToolkitErrorsToHooks() {
  std::function<quillon::ViewRef(std::exception_ptr)>& builder = quillon::toolkitHost().errorViewBuilder;
  // An error view builder already installed stays, so later calls from registerDefault change
  // nothing.
  if (builder) return;
  builder = [](std::exception_ptr error) -> quillon::ViewRef {
    TovikErrorInfo info;
    info.elementName = "element";
    // Rethrowing is how the message is recovered from an exception_ptr; info.error below still
    // carries the original exception to the hooks.
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
      info.message = thrown.what();
    } catch (...) {
      info.message = "unknown error";
    }
    info.error = error;
    // The hooks are looked up when the failure happens, not captured at installation, so a
    // context's own hooks apply while it is in place. Without an error view builder the result is
    // null.
    if (tovikRenderHost().build.onError) tovikRenderHost().build.onError(info);
    return tovikRenderHost().build.errorViewBuilder ? tovikRenderHost().build.errorViewBuilder(info)
                                                    : nullptr;
  };
}

}  // namespace

std::unique_ptr<TovikRegister> TovikRegister::registerDefault() {
  auto tovikRegister = std::make_unique<TovikRegister>();
  language::registerBuiltinExpressionFunctions();
  ensureDefaultScopeControllers();
  routeToolkitErrorsToHooks();

  std::vector<TovikElementBuilderPtr> builders;
  builders.reserve(kTovikFixedElementCount + tovikHostDependentElements().size());
  for (const TovikBuiltinElement& entry : tovikFixedElements()) builders.push_back(fixedBuilder(entry));
  for (const TovikBuiltinElement& entry : tovikHostDependentElements()) {
    // The slots are checked once, here: a service set afterwards adds no builder to this register.
    if (!hostAllows(entry.name)) continue;
    TovikElementBuilderPtr builder = makeTovikDataBuilder(entry.name);
    // When there is no data builder for the name, a placeholder keeps it registered.
    builders.push_back(builder ? builder : makeTovikPlaceholderBuilder(entry));
  }
  tovikRegister->addAllBuilders(builders);
  // The runtime's own builders (Repeat, Actions …) take their names' places.
  addRuntimeBuilders(*tovikRegister);
  addWidgetBuilders(*tovikRegister);
  return tovikRegister;
}

TovikRegister& TovikRegister::defaultRegister() {
  std::unique_ptr<TovikRegister>& slot = tovikRenderHost().caches.defaultRegister;
  // registerDefault finishes before the slot is filled, so hasDefaultRegister is still false while
  // the built-ins are being added.
  if (!slot) slot = registerDefault();
  return *slot;
}

bool TovikRegister::hasDefaultRegister() { return tovikRenderHost().caches.defaultRegister != nullptr; }

void TovikRegister::addAllBuilders(const std::vector<TovikElementBuilderPtr>& builders) {
  // Within one call the later builder of a name wins, at the place of the name's first appearance.
  std::vector<std::string> incomingOrder;
  std::unordered_map<std::string, TovikElementBuilderPtr> incoming;
  for (const TovikElementBuilderPtr& builder : builders) {
    if (!builder) continue;
    // For builders A1, B1, A2 the order is [A, B] and A maps to A2: the second insert replaces the
    // builder but reports inserted as false.
    auto [it, inserted] = incoming.insert_or_assign(builder->elementName(), builder);
    if (inserted) incomingOrder.push_back(builder->elementName());
  }
  for (const std::string& name : incomingOrder) {
    // The same rule against what is already registered: if B is there, it keeps its position with
    // the new builder, and A goes to the end. Each name is thus in order_ exactly once.
    auto [it, inserted] = builders_.insert_or_assign(name, incoming[name]);
    if (inserted) order_.push_back(name);
  }
}

void TovikRegister::removeBuilder(const std::string& elementName) {
  if (builders_.erase(elementName) == 0) return;
  // A name in the map is also in order_, so the search cannot miss. If the name is added again
  // later, it goes to the end.
  order_.erase(std::find(order_.begin(), order_.end(), elementName));
}

TovikElementBuilderPtr TovikRegister::builderFor(const std::string& elementName) const {
  auto it = builders_.find(elementName);
  return it == builders_.end() ? nullptr : it->second;
}

std::vector<std::string> TovikRegister::names() const { return order_; }

// Either switch is enough; a register cannot turn off what the host has turned on.
bool TovikRegister::buildsLeniently() const { return lenientBuilds_ || tovikRenderHost().build.lenient; }

const std::shared_ptr<InspectorRegistry>& TovikRegister::inspectorRegistryInUse() const {
  // The result refers to the member or to the host's slot, whose content changes when a context is
  // exchanged; copy the pointer to hold on to it.
  return ownInspector_ ? ownInspector_ : tovikRenderHost().build.inspectorRegistry;
}

std::vector<std::string> TovikRegister::variantContainerNames() const {
  std::vector<std::string> names;
  for (const std::string& name : order_) {
    if (tovikBuilderHas<TovikVariantContainerMixin>(builders_.at(name).get())) names.push_back(name);
  }
  return names;
}

std::shared_ptr<TovikRecordsController> TovikRegister::recordsController() {
  std::shared_ptr<TovikRecordsController>& slot = tovikRenderHost().caches.recordsController;
  const auto& recordStore = tovikRenderHost().services.defaultRecordStore;
  // Made on the first call that finds a store and then kept: replacing the store later does not
  // replace the controller. While there is neither, the result is null and the next call tries
  // again.
  if (!slot && recordStore) slot = TovikRecordsController::create(recordStore);
  return slot;
}

std::shared_ptr<TovikRecordsController> TovikRegister::recordsControllerFor(const std::optional<std::string>&) {
  return recordsController();
}

std::shared_ptr<TovikStorageController> TovikRegister::storageController() {
  std::shared_ptr<TovikStorageController>& slot = tovikRenderHost().caches.storageController;
  const auto& storage = tovikRenderHost().services.defaultStorage;
  // Follows the same rule as the records controller: made once, then kept whatever happens to the
  // storage slot.
  if (!slot && storage) slot = TovikStorageController::create(storage);
  return slot;
}

std::map<std::string, std::shared_ptr<TovikRuntimeScope>>& TovikRegister::scopes() {
  return tovikRenderHost().caches.scopes;
}

// Swapping is its own inverse, so the first call puts a context's values in place and the second
// takes them back out, with whatever changed in between. A slot missing from this list stays
// shared with the host. scopeControllers is not exchanged, since ensureDefaultScopeControllers
// picks the context's own directly.
void exchangeTovikRegisterSlots(TovikRegisterContext& context) {
  TovikRegisterServices& services = tovikRenderHost().services;
  TovikBuildHooks& build = tovikRenderHost().build;
  TovikRegisterCaches& caches = tovikRenderHost().caches;
  std::swap(context.storage, services.defaultStorage);
  std::swap(context.httpClient, services.defaultHttpClient);
  std::swap(context.httpHeaders, services.defaultHttpHeaders);
  std::swap(context.viewFactory, services.defaultViewFactory);
  std::swap(context.dataLoader, services.defaultDataLoader);
  std::swap(context.cache, services.defaultCache);
  std::swap(context.recordStore, services.defaultRecordStore);
  std::swap(context.credentialStore, services.defaultCredentialStore);
  std::swap(context.appUpdate, services.defaultAppUpdate);
  std::swap(context.geolocation, services.defaultGeolocation);
  std::swap(context.contentBundle, services.contentBundle);
  std::swap(context.lenient, build.lenient);
  std::swap(context.inspectorRegistry, build.inspectorRegistry);
  std::swap(context.errorViewBuilder, build.errorViewBuilder);
  std::swap(context.onError, build.onError);
  std::swap(context.onErrorCleared, build.onErrorCleared);
  std::swap(context.onParamCoerced, build.onParamCoerced);
  std::swap(context.onStringsKeyMissing, build.onStringsKeyMissing);
  std::swap(context.devViewLoader, tovikRenderHost().content.devViewLoader);
  std::swap(context.markupChanged, tovikRenderHost().content.markupChanged);
  std::swap(context.recordsController, caches.recordsController);
  std::swap(context.storageController, caches.storageController);
  std::swap(context.defaultRegister, caches.defaultRegister);
  std::swap(context.scopes, caches.scopes);
  std::swap(context.current, build.current);
}

}  // namespace tovik::render
