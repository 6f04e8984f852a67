/*
 * Resolves a path from a document to candidate files and returns the content of the first that can
 * be read, or nothing. Both loaders share candidatesFor, but only loadString looks at unsaved
 * texts.
 */
#include "preview_engine/client/preview_file_data_loader.h"

#include <filesystem>

#include "base/files/file_system.h"
#include "base/files/root_path.h"

namespace tovik::preview_engine {
namespace {

std::string dataLoaderAbsoluteFrom(const std::string& base, const std::string& path) {
  const std::filesystem::path given(path);
  // Normalising folds ".." away before the root check, so the check sees the path that will really
  // be opened.
  if (given.is_absolute()) return given.lexically_normal().string();
  return (std::filesystem::path(base) / given).lexically_normal().string();
}

}  // namespace

std::vector<std::string> PreviewFileDataLoader::candidatesFor(const std::string& path) const {
  const std::string base = sources_.baseFolder ? sources_.baseFolder() : "";
  if (base.empty() || path.empty()) return {};
  const std::string project = std::filesystem::path(base).parent_path().string();
  std::vector<std::string> candidates;
  // With the document folder "/p/tovik", "data/a.json" is tried as "/p/data/a.json" and then as
  // "/p/tovik/data/a.json". An absolute path gives the same candidate twice.
  for (const std::string& candidate : {dataLoaderAbsoluteFrom(project, path), dataLoaderAbsoluteFrom(base, path)}) {
    if (base::isInsideRoot(project, candidate)) candidates.push_back(candidate);
  }
  return candidates;
}

base::Future<std::optional<std::string>> PreviewFileDataLoader::loadString(const std::string& path) {
  for (const std::string& candidate : candidatesFor(path)) {
    if (sources_.unsaved) {
      const auto& unsaved = sources_.unsaved();
      // Keys are compared with the normalised absolute path. The check is made per candidate, so a
      // project-folder file on disk wins over an unsaved text in the document's folder.
      if (const auto text = unsaved.find(candidate); text != unsaved.end()) co_return text->second;
    }
    std::error_code failed;
    if (!std::filesystem::is_regular_file(candidate, failed)) continue;
    try {
      // A file that exists but cannot be read is passed over for the next candidate.
      co_return base::readFile(candidate);
    } catch (const std::exception&) {
    }
  }
  co_return std::nullopt;
}

base::Future<std::optional<std::vector<std::uint8_t>>> PreviewFileDataLoader::loadBytes(const std::string& path) {
  for (const std::string& candidate : candidatesFor(path)) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(candidate, failed)) continue;
    try {
      co_return base::readFileBytes(candidate);
    } catch (const std::exception&) {
    }
  }
  co_return std::nullopt;
}

}  // namespace tovik::preview_engine
