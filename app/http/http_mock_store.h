#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "render/runtime/hosts/tovik_http_response.h"

namespace tovik::app {

// Canned HTTP answers kept in a project's ".tovik/http_mocks" folder, one JSON file per method and
// URL. Files are read and written only inside the project: a link that leads out is refused.
// The store never fails its caller: every problem reads as no mock, or as nothing recorded.
class HttpMockStore {
 public:
  // The open project's folder, or none when no project is open; asked on every use.
  using ProjectProvider = std::function<base::Future<std::optional<std::string>>()>;

  static constexpr const char* kMockFolder = ".tovik/http_mocks";

  explicit HttpMockStore(ProjectProvider project) : project_(std::move(project)) {}

  base::Future<std::optional<render::TovikHttpResponse>> lookup(const std::string& method,
                                                                const std::string& url);
  // Writes the file of a 2xx answer; other answers are not recorded.
  base::Future<void> record(const std::string& method, const std::string& url,
                            const render::TovikHttpResponse& response);

  // Upper-case method, host and path made safe (at most 80 characters), then the FNV-1a hash
  // of "METHOD url" over its UTF-16 code units in hexadecimal, ".json".
  static std::string fileNameFor(const std::string& method, const std::string& url);

 private:
  // The file's path inside the project, or none without a project or when it would lie outside.
  static std::optional<std::string> fileIn(const std::optional<std::string>& project,
                                           const std::string& method, const std::string& url);

  ProjectProvider project_;
};

}  // namespace tovik::app
