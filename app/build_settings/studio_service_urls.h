#pragma once

#include <string>
#include <vector>

namespace tovik::app {

class TableData;

// The base URLs of the studio's own services (server, platform API, content, store manifests)
// that the table holds; requests below them are never answered from a project's mocks.
std::vector<std::string> studioServiceUrls(TableData& table);

}  // namespace tovik::app
