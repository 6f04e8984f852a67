/*
 * Assembles the studio's font libraries from the build settings, an HTTP fetcher, the store cache
 * and the desktop's file dialogs. Much of the wiring is callbacks that run long after the factory
 * has returned. One of them holds the kit repository by reference, so the repository must outlive
 * the returned object.
 */
#include "editor/plugin/studio_font_library_wiring.h"

#include "app/build_settings/table_data.h"
#include "base/http/curl_http_client.h"
#include "editor/core/debug/debug_overrides.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/plugin/file_path_dialog.h"
#include "editor/plugin/studio_font_libraries.h"
#include "editor/services/app_update/studio_app_updates.h"
#include "editor/services/design_system/brand_kit_repository.h"
#include "platform/store/http_artifact_fetcher.h"
#include "platform/store/store_paths.h"
#include "quillon/views/binding.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {
namespace {

// The listed kits are searched so that a uid never becomes a path.
base::Future<std::optional<std::string>> fontKitRootByUid(BrandKitRepository& kits, std::string uid) {
  base::Future<std::vector<LibraryBrandKit>> listing = kits.list();
  const std::vector<LibraryBrandKit> listed = co_await listing;
  // An unknown uid falls through to none. Only a root taken from the listing is ever returned.
  for (const LibraryBrandKit& each : listed)
    if (each.kit.uid == uid) co_return each.root;
  co_return std::nullopt;
}

// The studio's own path dialog over the window, for desktops without a file chooser portal.
base::Future<std::optional<std::string>> fontPathDialog(const FileChooserRequest& request) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  quillon::Element* window =
      binding ? binding->buildOwner().elementForGlobalKey(render::appCaptureBoundaryKey()) : nullptr;
  // With no binding yet, or no element under the boundary key, there is nothing to place the
  // dialog over, so the answer is the same as a cancelled choice.
  if (!window) return base::makeReadyFuture(std::optional<std::string>());
  return showFilePathDialog(*window, request);
}

}  // namespace

std::unique_ptr<StudioFontLibraries> makeStudioFontLibraries(BrandKitRepository& kits) {
  base::CurlHttpClient::Options options;
  options.caFile = platformCaFile();
  StudioFontLibraries::Wiring wiring;
  wiring.files = LocalEditorFileSystem::shared();
  // The address is worked out when a library first needs its store, not while the wiring is made.
  wiring.storeManifestsBaseUrl = [] {
    return StudioAppUpdates::storeManifestsBaseUrl(app::TableData::instance());
  };
  wiring.fetcher = std::make_shared<platform::HttpArtifactFetcher>(
      std::make_shared<base::CurlHttpClient>(std::move(options)));
  wiring.cacheRoot = platform::defaultStoreCacheRoot();
  wiring.kitRootByUid = [&kits](std::string uid) { return fontKitRootByUid(kits, std::move(uid)); };
  wiring.chooseFile = [](FileChooserRequest request) {
    return chooseFileWithPortal(std::move(request), fontPathDialog);
  };
  // loadFont is left unset, so the constructor fills in the toolkit's font registry.
  return std::make_unique<StudioFontLibraries>(std::move(wiring));
}

}  // namespace tovik::editor
