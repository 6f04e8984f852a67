/*
 * Maps a refused platform call to a sync error state, trying the most specific information first.
 */
#include "editor/services/platform_sync_errors.h"

#include "platform/client/api/platform_api_exception.h"

namespace tovik::editor {
namespace {

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

}  // namespace

platform::PlatformSyncState syncErrorStateOf(const platform::PlatformApiException& error) {
  using Kind = platform::PlatformSyncErrorKind;
  // A manifest error without listed errors falls through to the later cases. Status 429 wins over
  // detail and code; a plain 500 with neither becomes "HTTP 500".
  if (error.code == "manifest_invalid" && !error.errors.empty())
    return platform::PlatformSyncState::failed(Kind::manifestInvalid, joined(error.errors, "; "));
  if (error.status == 429) return platform::PlatformSyncState::failed(Kind::rateLimited);
  if (error.detail) return platform::PlatformSyncState::failed(Kind::server, *error.detail);
  if (error.code) return platform::PlatformSyncState::failed(Kind::server, *error.code);
  return platform::PlatformSyncState::failed(Kind::server, "HTTP " + std::to_string(error.status));
}

}  // namespace tovik::editor
