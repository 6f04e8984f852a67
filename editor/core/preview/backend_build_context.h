#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::editor {

class WebPreviewServerBase;
class WebPreviewLauncher;

// What a back end is made with.
struct BackendBuildContext {
  // The open project's folder, possibly empty.
  std::string projectRoot;
  // A document's text as stored, by its path below the project's "tovik" folder, or none.
  std::function<std::optional<std::string>(const std::string& path)> readSource;

  virtual ~BackendBuildContext() = default;
};

// The website back end's context: it also drives the panel's web preview server and launcher.
struct WebBackendBuildContext : BackendBuildContext {
  std::shared_ptr<WebPreviewServerBase> server;
  std::shared_ptr<WebPreviewLauncher> launcher;
  // A picture of the page the panel shows, at a pixel ratio: PNG bytes or none.
  std::function<base::Future<std::optional<std::vector<std::uint8_t>>>(double pixelRatio)> capture;
};

}  // namespace tovik::editor
