// Preloaded into the studio by an end-to-end test: a disk whose syncs are slow, as a busy shared
// disk's are. While the file TOVIK_SLOW_SYNC_WHILE exists, each fsync or fdatasync of a file or
// folder below TOVIK_SLOW_SYNC_FOLDER first waits TOVIK_SLOW_SYNC_MS milliseconds (3000).

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

bool slowNow(int fd) {
  const char* marker = std::getenv("TOVIK_SLOW_SYNC_WHILE");
  const char* folder = std::getenv("TOVIK_SLOW_SYNC_FOLDER");
  struct stat info {};
  if (!marker || !folder || ::stat(marker, &info) != 0) return false;
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
  if (length <= 0) return false;
  const std::string path(target, static_cast<std::size_t>(length));
  const std::string below = std::string(folder) + "/";
  return path == folder || path.rfind(below, 0) == 0;
}

void waitIfSlow(int fd) {
  if (!slowNow(fd)) return;
  const char* wait = std::getenv("TOVIK_SLOW_SYNC_MS");
  std::this_thread::sleep_for(std::chrono::milliseconds(wait ? std::atoi(wait) : 3000));
}

template <class Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = next<int (*)(int)>("fsync");
  waitIfSlow(fd);
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  static const auto real = next<int (*)(int)>("fdatasync");
  waitIfSlow(fd);
  return real(fd);
}
