/*
 * Prepares a widget that loads a JSON file, and keeps the memo through which loads of the same
 * file are shared. The memo holds futures rather than texts, so a second request for a path joins
 * the first even while that is still running. Entries are keyed by scope and path, and one that
 * turns out unusable removes itself when it ends. build only resolves path, loader and outputs,
 * and leaves the loading to the widget.
 */
#include "render/builders/widgets/data/tovik_json_data_builder.h"

#include <map>

#include "language/values/tovik_json.h"
#include "render/builders/widgets/data/tovik_json_data_widget.h"
#include "render/builders/widgets/data/tovik_when_done.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {
namespace {

using Memo = std::map<std::string, base::Future<std::optional<std::string>>>;

Memo& loadMemo() {
  static Memo memo;
  return memo;
}

}  // namespace

base::Future<std::optional<std::string>> TovikJsonDataBuilder::memoLoad(
    const std::shared_ptr<TovikDataLoaderInterface>& loader, const std::string& path,
    const std::optional<std::string>& scopeKey) {
  // The loader is not part of the key: while an entry exists, a call with another loader gets the
  // first one's result.
  const std::string key = tovikScopedKey(scopeKey, path);
  Memo& memo = loadMemo();
  auto found = memo.find(key);
  if (found != memo.end()) return found->second;
  // Without a loader the result is a finished, empty load, which the callback below forgets like
  // any other empty one.
  base::Future<std::optional<std::string>> load =
      loader ? loader->loadString(path) : base::makeReadyFuture(std::optional<std::string>());
  // Stored before the callbacks are attached, so forget can find the entry even if the load has
  // already ended.
  memo[key] = load;
  auto forget = [key, load] {
    Memo& now = loadMemo();
    auto entry = now.find(key);
    // Removes only its own load. If clearMemo ran meanwhile and a second load now sits under the
    // key, a late failure of the first must not throw that one out.
    if (entry != now.end() && base::detail::FutureAccess::state(entry->second) == base::detail::FutureAccess::state(load)) {
      now.erase(entry);
    }
  };
  tovikWhenDone(
      load,
      [forget](std::optional<std::string> text) {
        // Decoded only to test it; the memo keeps the text, and the decoded value is discarded.
        if (!text || !language::tovikJsonDecode(*text).ok) forget();
      },
      [forget](std::exception_ptr) { forget(); });
  return load;
}

// Running loads are not stopped; whoever holds their futures still gets the result.
void TovikJsonDataBuilder::clearMemo() { loadMemo().clear(); }

quillon::ViewRef TovikJsonDataBuilder::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  std::optional<std::string> path = params->get<std::optional<std::string>>("src");
  if (!path) path = params->get<std::optional<std::string>>("file");
  TovikLifecycleSlots slots = TovikLifecycleSlots::fromChildren(children);
  // With no path there is nothing to load, so the ready slot is shown directly and no output
  // variable is written.
  if (!path) return buildLifecycleSlot(slots, TovikAsyncState::ready);
  std::shared_ptr<TovikDataLoaderInterface> loader = loader_;
  // A loader set on the element's scope takes precedence over the one given to the builder.
  if (TovikRuntimeScopePtr scope = tovikScopeOf(params->scopeKey()); scope && scope->dataLoader) {
    loader = scope->dataLoader;
  }
  // Filled by position, so the order must follow the fields of the struct.
  TovikRecordsOutputs outputs{(*params)["data"], (*params)["count"], (*params)["loaded"], (*params)["error"]};
  return std::make_shared<TovikJsonDataWidget>(*path, std::move(outputs), std::move(loader), params->scopeKey(),
                                               std::move(slots), params->getWidgetKey());
}

const TovikParamTable* TovikJsonDataBuilder::paramTable() const {
  static const TovikParamTable table{
      "Loads a JSON file of the project into document variables and shows the loading, error or ready child.",
      {
          tovikParamSpec("src", "String?", std::nullopt, "Project path of the JSON file."),
          tovikParamSpec("file", "String?", std::nullopt, "The path when `src` is absent."),
          tovikParamSpec("data", "dynamic", std::nullopt, "Variable that receives the decoded value."),
          tovikParamSpec("count", "dynamic", std::nullopt, "Variable that receives the number of elements or entries."),
          tovikParamSpec("loaded", "dynamic", std::nullopt, "Variable that receives false while loading, then true."),
          tovikParamSpec("error", "dynamic", std::nullopt, "Variable that receives the error text, or null."),
          tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}, {"loading", false}, {"error", false}, {"ready", false}},
      false};
  return &table;
}

}  // namespace tovik::render
