/*
 * Decides where the preview keeps its storage, records, HTTP mocks and cache. With a project, the
 * first three live under its ".tovik" folder; without one, they fall back to temporary places or,
 * for mocks, to none. The functions only compute paths and create no folders themselves.
 */
#include "preview_engine/client/preview_folders.h"

#include <cstdlib>
#include <filesystem>

#include "preview_engine/client/preview_run_folder.h"

namespace tovik::preview_engine {
namespace {

std::string previewTempFolder() {
  std::error_code failed;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(failed);
  return failed ? std::string("/tmp") : temp.string();
}

// `rest` has to be relative, since joining an absolute path would discard the folder.
std::string previewJoin(const std::string& folder, const std::string& rest) {
  return (std::filesystem::path(folder) / rest).lexically_normal().string();
}

std::optional<std::string> previewEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset, so it cannot produce a relative path.
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::string previewStoragePath(const std::optional<std::string>& projectDir) {
  if (projectDir) return previewJoin(*projectDir, ".tovik/preview_storage.json");
  return previewJoin(previewTempFolder(), "tovik_preview_storage.json");
}

// Without a project the records go to the run folder, not to the shared temporary folder that the
// storage file uses.
std::string previewRecordsDir(const std::optional<std::string>& projectDir, PreviewRunFolder& runFolder) {
  if (projectDir) return previewJoin(*projectDir, ".tovik/records");
  return previewJoin(runFolder.path(), "tovik_preview_records");
}

std::optional<std::string> previewMockDir(const std::optional<std::string>& projectDir) {
  if (!projectDir) return std::nullopt;
  return previewJoin(*projectDir, ".tovik/http_mocks");
}

std::string previewCacheDir() {
  // The first variable found decides, and the temporary folder serves only when neither is set.
  if (const auto local = previewEnvironment("LOCALAPPDATA")) return previewJoin(*local, "TovikEditor/preview_cache");
  if (const auto home = previewEnvironment("HOME"))
    return previewJoin(*home, "Library/Application Support/TovikEditor/preview_cache");
  return previewJoin(previewTempFolder(), "tovik_preview_cache");
}

}  // namespace tovik::preview_engine
