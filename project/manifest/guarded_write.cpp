#include "project/manifest/guarded_write.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "project/manifest/overwrite_refused_error.h"
#include "project/manifest/project_document_read.h"

namespace tovik::project {
namespace {

// Where the write lands: the file itself, or for a link the file it leads to, which must lie in
// the same folder tree. The atomic write would otherwise put a plain file in the link's place.
std::string writeTarget(const std::string& path) {
  if (!base::isSymlink(path)) return path;
  if (!base::isInsideRoot(base::parentPath(path), path)) {
    throw base::FileError("write", path, EACCES, "a link that leads outside its folder is not written through");
  }
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) throw base::FileError("write", path, error.value());
  return target.string();
}

}  // namespace

void writeOverReadableOnly(const std::string& path, std::string_view content, std::string_view fileName,
                           const std::function<void(std::string_view text)>& decode) {
  const std::string target = writeTarget(path);
  if (base::pathExists(target)) {
    try {
      decode(readProjectDocumentText(target));
    } catch (const std::exception& error) {
      throw OverwriteRefusedError(std::string(fileName) +
                                  ": the file on disk could not be read, so it was not written over (" +
                                  error.what() + ").");
    }
  }
  base::writeFileAtomically(target, content);
}

}  // namespace tovik::project
