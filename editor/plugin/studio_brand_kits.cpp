/*
 * Serves the kit menu by matching kit uids against the library and handing the kit found to a
 * short-lived BrandKitService, which works on the open project's files. The project root and
 * applied uid are asked for anew through the wiring on each call, so no copy of them is kept here.
 * Calls that change the project's files wait for that change and then for a reload.
 */
#include "editor/plugin/studio_brand_kits.h"

#include <stdexcept>

#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/design_system/brand_kit_repository.h"
#include "editor/services/design_system/brand_kit_service.h"
#include "project/templates/scaffold_plan.h"

namespace tovik::editor {

// The repository is built from the member wiring_, because the parameter has already been moved
// from by the time the body runs.
StudioBrandKits::StudioBrandKits(Wiring wiring) : wiring_(std::move(wiring)) {
  repository_ =
      std::make_unique<BrandKitRepository>(wiring_.files, wiring_.createKitProject, wiring_.defaultProjectsFolder);
}

// Defined here, where BrandKitRepository is a complete type, as the unique_ptr needs to delete it;
// the header just declares that class.
StudioBrandKits::~StudioBrandKits() = default;

base::Future<std::vector<editor_ui::BrandKitOption>> StudioBrandKits::options() const {
  base::Future<std::vector<LibraryBrandKit>> listing = repository_->list();
  const std::vector<LibraryBrandKit> kits = co_await listing;
  std::vector<editor_ui::BrandKitOption> options;
  for (const LibraryBrandKit& kit : kits)
    options.push_back({kit.kit.uid, kit.kit.name.empty() ? kit.kit.uid : kit.kit.name});
  co_return options;
}

// Lists the whole library on each call and takes the first kit with the uid. A missing or empty
// uid answers none without listing.
base::Future<std::optional<LibraryBrandKit>> StudioBrandKits::libraryKit_(std::optional<std::string> uid) const {
  if (!uid || uid->empty()) co_return std::nullopt;
  base::Future<std::vector<LibraryBrandKit>> listing = repository_->list();
  for (LibraryBrandKit& kit : co_await listing)
    if (kit.kit.uid == *uid) co_return std::move(kit);
  co_return std::nullopt;
}

// Falls back to the uid when the kit is unnamed or not in the library: an applied "k1" with no
// match shows as "k1". None means the wiring gave no uid.
base::Future<std::optional<std::string>> StudioBrandKits::appliedKitName() const {
  const std::optional<std::string> uid = wiring_.appliedUid();
  base::Future<std::optional<LibraryBrandKit>> finding = libraryKit_(uid);
  const std::optional<LibraryBrandKit> kit = co_await finding;
  if (kit && !kit->kit.name.empty()) co_return kit->kit.name;
  co_return uid;
}

// Both checks throw before the service is called, so a refused kit leaves the project unchanged.
base::Future<void> StudioBrandKits::apply(std::string uid) {
  const std::optional<std::string> root = wiring_.projectRoot();
  if (!root || root->empty()) throw std::runtime_error("No project is open");
  base::Future<std::optional<LibraryBrandKit>> finding = libraryKit_(uid);
  const std::optional<LibraryBrandKit> kit = co_await finding;
  if (!kit) throw std::runtime_error("The brand kit " + uid + " is not in the library");
  base::Future<void> applied = BrandKitService(wiring_.files).apply(*root, kit->kit, kit->root);
  co_await applied;
  base::Future<void> reloaded = wiring_.reloadProject();
  co_await reloaded;
}

// Needs no library lookup, so a kit that has left the library can still be detached. Without an
// open project it does nothing, where apply throws.
base::Future<void> StudioBrandKits::detach() {
  const std::optional<std::string> root = wiring_.projectRoot();
  if (!root || root->empty()) co_return;
  base::Future<void> detached = BrandKitService(wiring_.files).detach(*root);
  co_await detached;
  base::Future<void> reloaded = wiring_.reloadProject();
  co_await reloaded;
}

base::Future<void> StudioBrandKits::refresh() {
  const std::optional<std::string> root = wiring_.projectRoot();
  // Root and uid are both read before the first wait, so they describe the same project even if
  // another is opened during the listing.
  base::Future<std::optional<LibraryBrandKit>> finding = libraryKit_(wiring_.appliedUid());
  const std::optional<LibraryBrandKit> kit = co_await finding;
  if (!root || root->empty() || !kit) co_return;
  base::Future<void> refreshed = BrandKitService(wiring_.files).refresh(*root, kit->kit, kit->root);
  co_await refreshed;
  base::Future<void> reloaded = wiring_.reloadProject();
  co_await reloaded;
}

base::Future<bool> StudioBrandKits::isStale() const {
  const std::optional<std::string> root = wiring_.projectRoot();
  base::Future<std::optional<LibraryBrandKit>> finding = libraryKit_(wiring_.appliedUid());
  const std::optional<LibraryBrandKit> kit = co_await finding;
  // False also covers no open project and a kit not found in the library, so it doesn't prove the
  // project's copy is current.
  if (!root || root->empty() || !kit) co_return false;
  base::Future<bool> stale = BrandKitService(wiring_.files).isStale(*root, kit->kit);
  co_return co_await stale;
}

}  // namespace tovik::editor
