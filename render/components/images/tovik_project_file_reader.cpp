/*
 * Chooses a data loader, tries a local read and then, if allowed, a remote fetch. What the loader
 * can do is found by casting it to the optional interfaces, and a null loader fails both casts and
 * so yields nothing. The shared pointer held here keeps the loader alive across both waits.
 */
#include "render/components/images/tovik_project_file_reader.h"

#include <memory>

#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_remote_content_loader.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {

base::Future<std::optional<std::vector<std::uint8_t>>> tovikReadProjectBytes(std::optional<std::string> scopeKey,
                                                                             std::string path,
                                                                             TovikRemoteFetch remote) {
  std::shared_ptr<TovikDataLoaderInterface> loader;
  if (TovikRuntimeScopePtr scope = tovikScopeOf(scopeKey)) loader = scope->dataLoader;
  if (!loader) loader = tovikRenderHost().services.defaultDataLoader;
  std::optional<std::vector<std::uint8_t>> bytes;
  if (auto* bytesLoader = dynamic_cast<TovikBytesLoaderInterface*>(loader.get())) {
    try {
      base::Future<std::optional<std::vector<std::uint8_t>>> read = bytesLoader->loadBytes(path);
      bytes = co_await read;
    } catch (...) {
      // A local read that throws counts as a missing file, which leaves the remote step its turn.
      bytes.reset();
    }
  }
  // An empty local file counts as missing here. The fetch does not require the loader to support
  // local byte reads.
  if ((!bytes || bytes->empty()) && remote == TovikRemoteFetch::allowed) {
    if (auto* remoteLoader = dynamic_cast<TovikRemoteContentLoader*>(loader.get())) {
      try {
        base::Future<std::optional<std::vector<std::uint8_t>>> fetch = remoteLoader->fetchRemote(path);
        bytes = co_await fetch;
      } catch (...) {
        bytes.reset();
      }
    }
  }
  // Callers never receive an empty vector, even when the remote content is empty.
  if (bytes && bytes->empty()) bytes.reset();
  co_return bytes;
}

}  // namespace tovik::render
