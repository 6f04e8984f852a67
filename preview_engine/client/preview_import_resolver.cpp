#include "preview_engine/client/preview_import_resolver.h"

#include <filesystem>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/root_path.h"

namespace tovik::preview_engine {
namespace {

// A relative path joined to `base` and normalised; an absolute one only normalised; with no
// base a relative path stays relative.
std::string importAbsoluteFrom(const std::string& base, const std::string& path) {
  const std::filesystem::path given(path);
  if (given.is_absolute() || base.empty()) return given.lexically_normal().string();
  return (std::filesystem::path(base) / given).lexically_normal().string();
}

std::string importParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> resolveImport(const std::string& documentFolder, const std::string& name,
                                         const std::map<std::string, std::string>& unsaved,
                                         const std::string& boundary) {
  if (name.empty()) return std::nullopt;
  const std::string withExtension = name + ".tovik";
  const std::string parent = importParentOf(documentFolder);
  const std::vector<std::string> candidates = {
      importAbsoluteFrom(documentFolder, name), importAbsoluteFrom(documentFolder, withExtension),
      importAbsoluteFrom(parent, name),         importAbsoluteFrom(parent, withExtension),
      name,                                     withExtension,
  };
  const std::string here = base::currentDirectory();
  for (const std::string& candidate : candidates) {
    const std::string absolute = importAbsoluteFrom(here, candidate);
    // Imports come only from inside the project, whatever the name says.
    if (boundary.empty() || !base::isInsideRoot(boundary, absolute)) continue;
    if (const auto text = unsaved.find(absolute); text != unsaved.end()) return text->second;
    if (const auto text = unsaved.find(candidate); text != unsaved.end()) return text->second;
    std::error_code failed;
    if (std::filesystem::is_regular_file(absolute, failed)) {
      try {
        return base::readFile(absolute);
      } catch (const std::exception&) {
        continue;
      }
    }
  }
  return std::nullopt;
}

}  // namespace tovik::preview_engine
