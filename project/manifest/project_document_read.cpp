#include "project/manifest/project_document_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/files/file_error.h"
#include "base/text/utf8.h"

namespace tovik::project {
namespace {

class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string readProjectDocumentText(const std::string& path) {
  // Non-blocking, so that opening a named pipe returns at once; the type is then checked on
  // what was opened, not on a name that could change in between.
  OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) throw base::FileError("read", path, errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw base::FileError("read", path, errno);
  if (!S_ISREG(status.st_mode)) throw base::FileError("read", path, EINVAL, "not a regular file");
  if (std::size_t(status.st_size) > kMaxProjectDocumentBytes) {
    throw base::FileError("read", path, EFBIG,
                          "larger than " + std::to_string(kMaxProjectDocumentBytes) + " bytes");
  }
  std::string content;
  char buffer[64 * 1024];
  while (true) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw base::FileError("read", path, errno);
    if (got == 0) break;
    // A file that grows while it is read is held to the same size.
    if (content.size() + std::size_t(got) > kMaxProjectDocumentBytes) {
      throw base::FileError("read", path, EFBIG,
                            "larger than " + std::to_string(kMaxProjectDocumentBytes) + " bytes");
    }
    content.append(buffer, std::size_t(got));
  }
  if (!base::isValidUtf8(content)) throw base::FileError("read", path, EILSEQ, "not UTF-8 text");
  return content;
}

}  // namespace tovik::project
