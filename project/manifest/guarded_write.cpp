#include "project/manifest/guarded_write.h"

#include "base/files/file_system.h"
#include "project/manifest/overwrite_refused_error.h"

namespace tovik::project {

void writeOverReadableOnly(const std::string& path, std::string_view content, std::string_view fileName,
                           const std::function<void(std::string_view text)>& decode) {
  if (base::pathExists(path)) {
    try {
      decode(base::readTextFile(path));
    } catch (const std::exception& error) {
      throw OverwriteRefusedError(std::string(fileName) +
                                  ": the file on disk could not be read, so it was not written over (" +
                                  error.what() + ").");
    }
  }
  base::writeFileAtomically(path, content);
}

}  // namespace tovik::project
