#pragma once

// Maps element names to builders. The render host's default register holds the renderer's
// built-in vocabulary and what plug-ins add. The services and hooks a host hands the renderer
// are the render host's (render/host); hosts fill them before the default register is first
// used: which host-dependent builders it holds is decided then.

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
class TovikRecordsController;
class TovikStorageController;
struct TovikRuntimeScope;

class TovikRegister {
 public:
  TovikRegister() = default;
  TovikRegister(const TovikRegister&) = delete;
  TovikRegister& operator=(const TovikRegister&) = delete;

  // A new register with the expression functions registered and the built-in builders added:
  // the fixed names in their order, then the host-dependent ones the slots allow now.
  static std::unique_ptr<TovikRegister> registerDefault();
  // The render host's register, made by registerDefault on first use.
  static TovikRegister& defaultRegister();
  static bool hasDefaultRegister();

  // Later builders of the same name win; a name already registered keeps its place in the order.
  void addAllBuilders(const std::vector<TovikElementBuilderPtr>& builders);
  // Takes the name and its builder out of the register; an unknown name is left alone.
  void removeBuilder(const std::string& elementName);
  // Exact, case-sensitive lookup; null when no builder has the name.
  TovikElementBuilderPtr builderFor(const std::string& elementName) const;
  // The registered names in register order.
  std::vector<std::string> names() const;
  std::size_t size() const { return order_.size(); }
  // Names of the builders that carry TovikVariantContainerMixin, in register order.
  std::vector<std::string> variantContainerNames() const;

  // Switches of this register alone, so that one canvas can build leniently and tagged for the
  // inspector while every other rendering in the process stays as it is. The host's build
  // switches still apply to every register.
  void setLenientBuilds(bool on) { lenientBuilds_ = on; }
  bool buildsLeniently() const;
  void setOwnInspectorRegistry(std::shared_ptr<InspectorRegistry> registry) { ownInspector_ = std::move(registry); }
  // This register's inspector registry, else the host's, else null.
  const std::shared_ptr<InspectorRegistry>& inspectorRegistryInUse() const;

  // The render host's controllers over the record store and the storage, or null.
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
