/*
 * Connects the host's kit operations to the two kit screens. The input functions copy the host's
 * functions into each screen's inputs and wrap creation, saving and deletion so that a shared
 * revision notifies once they succeed. The builders then make the screens from their stored inputs
 * and ignore the parameters and child they are given.
 */
#include "product_ui/screens/brand_kit_screen_builders.h"

#include "product_ui/screens/brand_kit_edit_screen.h"
#include "quillon/foundation/change_notifier.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::product_ui {
namespace {

base::Future<void> kitThenRaise(base::Future<void> running, quillon::ChangeNotifier* revision) {
  // survives-wait(revision): the product window's kit revision, kept for the window's whole run
  co_await running;
  // Reached only when `running` finished without an exception; a failure passes to the caller and
  // the revision stays silent.
  if (revision) revision->notifyListeners();
}

base::Future<std::string> kitThenRaise(base::Future<std::string> running, quillon::ChangeNotifier* revision) {
  // survives-wait(revision): the product window's kit revision, kept for the window's whole run
  std::string answer = co_await running;
  // Listeners are told before the answer reaches the caller, so lists may already be loading again
  // when the new kit's uid arrives.
  if (revision) revision->notifyListeners();
  co_return answer;
}

// The kit lists load again only after the library really changed.
template <class Result, class Argument>
std::function<base::Future<Result>(const Argument&)> kitRaising(
    std::function<base::Future<Result>(const Argument&)> operation, quillon::ChangeNotifier* revision) {
  // An absent operation has to stay absent. The session tests functions such as saveBrandKit for
  // emptiness, and a wrapper around an empty one would pass that test and throw when called.
  if (!operation) return nullptr;
  return
      [operation, revision](const Argument& argument) { return kitThenRaise(operation(argument), revision); };
}

const render::TovikParamTable* kitScreenParams() {
  // Built on first use and kept for the rest of the run, so both builders can return the same
  // pointer.
  static const render::TovikParamTable table{"A screen of the product window.", {}, {}, true};
  return &table;
}

}  // namespace

quillon::ViewRef BrandKitsScreenBuilder::build(const render::TovikParamsPtr&, const quillon::ViewRef&) const {
  return quillon::makeView<AiBrandKitsScreen>(inputs_);
}

const render::TovikParamTable* BrandKitsScreenBuilder::paramTable() const { return kitScreenParams(); }

quillon::ViewRef BrandKitEditScreenBuilder::build(const render::TovikParamsPtr&,
                                                  const quillon::ViewRef&) const {
  return quillon::makeView<AiBrandKitEditScreen>(inputs_);
}

const render::TovikParamTable* BrandKitEditScreenBuilder::paramTable() const { return kitScreenParams(); }

BrandKitsScreenInputs brandKitsScreenInputs(
    const BrandKitHostOperations& host, std::function<base::Future<std::vector<BrandKitSummary>>()> catalog,
    quillon::ChangeNotifier* revision, MarkupLoader loadMarkup) {
  BrandKitsScreenInputs inputs;
  inputs.loadBrandKits = std::move(catalog);
  inputs.brandKitsRevision = revision;
  inputs.createBrandKit = kitRaising(host.create, revision);
  inputs.deleteBrandKit = kitRaising(host.remove, revision);
  inputs.loadMarkup = std::move(loadMarkup);
  return inputs;
}

BrandKitEditInputs brandKitEditInputs(const BrandKitHostOperations& host, quillon::ChangeNotifier* revision,
                                      MarkupLoader loadMarkup) {
  BrandKitEditInputs inputs;
  inputs.loadBrandKitView = host.loadView;
  inputs.projectDataRevision = host.projectDataRevision;
  inputs.chatPane = host.chatPane;
  inputs.publishBrandKitContext = host.publishContext;
  inputs.loadMarkup = std::move(loadMarkup);
  inputs.loadBrandKitUsage = host.usage;
  inputs.vendorFont = host.vendorFont;
  inputs.importLocalFont = host.importLocalFont;
  inputs.uploadLogo = host.uploadLogo;
  inputs.vendorIcon = host.vendorIcon;
  // Only saving and deleting raise the revision here. Vendored fonts, icons and logos pass through
  // unwrapped, so they do not make the kit lists load again.
  inputs.saveBrandKit = kitRaising(host.save, revision);
  inputs.deleteBrandKit = kitRaising(host.remove, revision);
  return inputs;
}

}  // namespace tovik::product_ui
