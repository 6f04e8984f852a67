#pragma once

#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/account_model/project_list_item.h"

namespace tovik::platform {
class TovikPlatformClient;
}

namespace tovik::editor {

// The local folders (linked ones keyed by their cloud project, a later folder replacing an
// earlier one) merged with every cloud project of every workspace the account sees: downloaded
// items first, then local-only, then cloud-only. Any failure of the cloud (a refusal, an answer
// that is not the listing, no connection) ends the cloud listing, keeps what was gathered and
// marks the catalogue's cloud unreachable.
base::Future<platform::ProjectCatalog> loadProjectCatalog(
    std::vector<std::string> localFolders, platform::TovikPlatformClient& client);

}  // namespace tovik::editor
