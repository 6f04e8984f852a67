#include "render/builders/widgets/data/tovik_storage_widget.h"

#include "base/async/lifetime.h"
#include "language/values/tovik_json.h"
#include "quillon/views/layout_views.h"
#include "render/builders/widgets/data/tovik_data_variables.h"
#include "render/builders/widgets/data/tovik_when_done.h"
#include "render/components/storage/tovik_storage_bindings.h"
#include "render/components/storage/tovik_storage_controller.h"
#include "render/runtime/hosts/tovik_storage_interface.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {
namespace {

using language::TovikValue;

TovikSubscriptions subscriptionsOf(const TovikStorageBound& bound) {
  TovikSubscriptions map;
  for (const auto& [name, variable] : bound) map[name] = variable;
  return map;
}

class TovikStorageWidgetState : public TovikSubscriptionsWidgetState {
 public:
  void initState() override {
    TovikSubscriptionsWidgetState::initState();
    const auto& now = static_cast<const TovikStorageWidget&>(viewBase());
    declare(now);
    read(now);
    bind(now.bound, now.scopeKey);
  }

  void didUpdateView(const quillon::View& oldView) override {
    TovikSubscriptionsWidgetState::didUpdateView(oldView);
    const auto& old = static_cast<const TovikStorageWidget&>(oldView);
    const auto& now = static_cast<const TovikStorageWidget&>(viewBase());
    if (old.bound == now.bound && old.scopeKey == now.scopeKey) return;
    unbind(old.bound, old.scopeKey);
    bind(now.bound, now.scopeKey);
    declare(now);
    read(now);
  }

  void dispose() override {
    const auto& now = static_cast<const TovikStorageWidget&>(viewBase());
    unbind(now.bound, now.scopeKey);
    alive_.end();
    TovikSubscriptionsWidgetState::dispose();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const auto& now = static_cast<const TovikStorageWidget&>(viewBase());
    return now.child ? now.child : quillon::makeView<quillon::SizedBox>(std::nullopt, std::nullopt, nullptr, nullptr);
  }

 protected:
  void onSubscriptionsChanged() override { write(static_cast<const TovikStorageWidget&>(viewBase())); }

 private:
  static std::string scoped(const std::optional<std::string>& scopeKey, const std::string& name) {
    return tovikScopedKey(scopeKey, name);
  }

  void declare(const TovikStorageWidget& now) {
    auto& tables = TovikStorageBindings::instance();
    for (const auto& [name, variable] : now.bound) {
      tables.declaredDefaults[scoped(now.scopeKey, name)] = variable->value();
      if (now.controller) (void)now.controller->remember(name);
    }
  }

  void read(const TovikStorageWidget& now) {
    auto& tables = TovikStorageBindings::instance();
    for (const auto& [name, variable] : now.bound) {
      const std::string key = scoped(now.scopeKey, name);
      auto current = tables.currentValues.find(key);
      if (current != tables.currentValues.end()) {
        if (!current->second.isNone()) variable->setValueWithoutNotify(current->second);
        continue;
      }
      base::Future<TovikValue> stored = now.storage->getValue(name);
      if (stored.isReady()) {
        if (!stored.hasError()) apply(key, variable, stored.get(), TovikNotify::silently);
        continue;
      }
      const base::LifetimeToken alive = alive_.token();
      tovikWhenDone(
          stored,
          [alive, key, target = variable](TovikValue value) {
            // Another element may have read or written the key meanwhile.
            if (TovikStorageBindings::instance().currentValues.count(key)) return;
            // A value that arrives after the first build must reach the readers.
            apply(key, target, std::move(value),
                  alive.ended() ? TovikNotify::silently : TovikNotify::listeners);
          },
          [](std::exception_ptr) {});
    }
  }

  static void apply(const std::string& key, const language::TovikSubscribeVariablePtr& target, TovikValue value,
                    TovikNotify notify) {
    if (value.isText() && (target->value().isList() || target->value().isMap())) {
      language::TovikJsonResult decoded = language::tovikJsonDecode(value.asText());
      if (decoded.ok) value = decoded.value;
    }
    TovikStorageBindings::instance().currentValues[key] = value;
    if (value.isNone()) return;
    if (notify == TovikNotify::listeners) target->setValue(value);
    else target->setValueWithoutNotify(value);
  }

  void bind(const TovikStorageBound& bound, const std::optional<std::string>& scopeKey) {
    auto& tables = TovikStorageBindings::instance();
    for (const auto& [name, variable] : bound) {
      auto& list = tables.boundVariables[scoped(scopeKey, name)];
      if (std::find(list.begin(), list.end(), variable) == list.end()) list.push_back(variable);
    }
  }

  void unbind(const TovikStorageBound& bound, const std::optional<std::string>& scopeKey) {
    auto& tables = TovikStorageBindings::instance();
    for (const auto& [name, variable] : bound) {
      auto& list = tables.boundVariables[scoped(scopeKey, name)];
      auto it = std::find(list.begin(), list.end(), variable);
      if (it != list.end()) list.erase(it);
    }
  }

  void write(const TovikStorageWidget& now) {
    auto& tables = TovikStorageBindings::instance();
    for (const auto& [name, variable] : now.bound) {
      const std::string key = scoped(now.scopeKey, name);
      const TovikValue value = variable->value();
      auto current = tables.currentValues.find(key);
      if (current != tables.currentValues.end() && current->second == value) continue;
      tables.currentValues[key] = value;
      TovikValue stored = value;
      if (value.isList() || value.isMap()) {
        language::TovikJsonResult encoded = language::tovikJsonEncode(value);
        if (encoded.ok) stored = encoded.value;
      }
      (void)now.storage->setValue(name, stored);
      const std::vector<language::TovikSubscribeVariablePtr> bound = tables.boundVariables[key];
      for (const auto& other : bound) other->setValue(tables.currentValues[key]);
    }
  }

  base::Lifetime alive_;
};

}  // namespace

TovikStorageWidget::TovikStorageWidget(quillon::ViewRef child, std::shared_ptr<TovikStorageInterface> storage,
                                       std::shared_ptr<TovikStorageController> controller,
                                       std::optional<std::string> scopeKey, TovikStorageBound bound,
                                       quillon::KeyRef key)
    : TovikSubscriptionsWidget(subscriptionsOf(bound), std::move(key)),
      child(std::move(child)),
      storage(std::move(storage)),
      controller(std::move(controller)),
      scopeKey(std::move(scopeKey)),
      bound(std::move(bound)) {}

std::unique_ptr<quillon::State> TovikStorageWidget::createState() const {
  return std::make_unique<TovikStorageWidgetState>();
}

}  // namespace tovik::render
