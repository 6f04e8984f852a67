/*
 * Builds the recipe library's updater from the content bundle, the build's store address, the
 * store cache and an HTTP fetcher.
 */
#include "editor/plugin/studio_knowledge_library.h"

#include "app/build_settings/table_data.h"
#include "base/http/curl_http_client.h"
#include "editor/core/debug/debug_overrides.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/app_update/studio_app_updates.h"
#include "editor/services/knowledge/knowledge_library_update.h"
#include "platform/store/http_artifact_fetcher.h"
#include "platform/store/store_paths.h"
#include "render/components/images/tovik_asset_bundle.h"

namespace tovik::editor {

std::unique_ptr<KnowledgeLibraryUpdate> makeStudioKnowledgeLibrary() {
  base::CurlHttpClient::Options options;
  // The certificate file has to be set before the options are moved into the client below.
  options.caFile = platformCaFile();
  KnowledgeLibraryUpdate::Wiring wiring;
  // Assets are read by key only when the updater asks, so making it loads no content.
  wiring.readAsset = [](std::string key) { return render::tovikContentBundle()->loadString(key); };
  // Evaluated on each call, so the address is that of the moment it is needed.
  wiring.storeManifestsBaseUrl = [] {
    return StudioAppUpdates::storeManifestsBaseUrl(app::TableData::instance());
  };
  wiring.cacheRoot = platform::defaultStoreCacheRoot();
  wiring.fetcher = std::make_shared<platform::HttpArtifactFetcher>(
      std::make_shared<base::CurlHttpClient>(std::move(options)));
  wiring.log = printDiagnosticLine;
  return std::make_unique<KnowledgeLibraryUpdate>(std::move(wiring));
}

}  // namespace tovik::editor
