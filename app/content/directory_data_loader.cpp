/*
 * Reads files below a folder and answers none when a path is refused or a read fails. A path is
 * first judged by its text, then resolved against the folder, and only then read. The reading
 * happens during the call, so the returned futures are already complete. The view loader adds the
 * mapping from view paths to file names on top of this.
 */
#include "app/content/directory_data_loader.h"

#include <cerrno>
#include <iostream>
#include <optional>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"

namespace tovik::app {
namespace {

// Gives the resolved file path, or none when the text check refuses the path or resolveInsideRoot
// throws for it.
std::optional<std::string> fileInside(const std::string& directory, const std::string& path) {
  if (directory.empty() || !isContainedProjectPath(path)) return std::nullopt;
  try {
    return base::resolveInsideRoot(directory, path);
  } catch (...) {
    return std::nullopt;
  }
}

// A missing file is an ordinary answer; a FIFO, a device or an oversized file is worth a line.
void reportSkipped(const base::FileError& error) {
  if (error.errorNumber() == EINVAL || error.errorNumber() == EFBIG)
    std::cerr << "[DirectoryDataLoader] skipped " << error.what() << std::endl;
}

}  // namespace

// Walks the segments between slashes: "a/b.txt" and "..a" pass, while "a//b" and "a/../b" fail.
// The file need not exist.
bool isContainedProjectPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    const std::string_view segment = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    // The last segment has been tested by now, so "a/" has already failed on the empty segment
    // after its slash.
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

base::Future<std::optional<std::string>> DirectoryDataLoader::loadString(const std::string& path) {
  const std::optional<std::string> file = fileInside(directory_, path);
  if (!file) return base::makeReadyFuture(std::optional<std::string>());
  try {
    // The read runs inside the try block, before the future is made, so its exceptions become none
    // here instead of reaching the caller.
    return base::makeReadyFuture(std::optional<std::string>(base::readTextFile(*file)));
  } catch (const base::FileError& error) {
    reportSkipped(error);
    return base::makeReadyFuture(std::optional<std::string>());
  } catch (...) {
    return base::makeReadyFuture(std::optional<std::string>());
  }
}

base::Future<std::optional<std::vector<std::uint8_t>>> DirectoryDataLoader::loadBytes(const std::string& path) {
  using Bytes = std::optional<std::vector<std::uint8_t>>;
  const std::optional<std::string> file = fileInside(directory_, path);
  if (!file) return base::makeReadyFuture(Bytes());
  try {
    return base::makeReadyFuture(Bytes(base::readFileBytes(*file)));
  } catch (const base::FileError& error) {
    reportSkipped(error);
    return base::makeReadyFuture(Bytes());
  } catch (...) {
    return base::makeReadyFuture(Bytes());
  }
}

render::TovikViewLoader directoryViewLoader(std::string directory) {
  return [directory = std::move(directory)](const std::string& viewPath) {
    // One leading slash is dropped, so "/home" and "home" both read "tovik/home.tovik". "//home"
    // keeps a slash and is refused.
    const std::string name = !viewPath.empty() && viewPath.front() == '/' ? viewPath.substr(1) : viewPath;
    // The name is tested before the folder and extension are added. An empty name would otherwise
    // become "tovik/.tovik", which passes the later check.
    if (!isContainedProjectPath(name)) return base::makeReadyFuture(std::optional<std::string>());
    DirectoryDataLoader loader(directory);
    return loader.loadString("tovik/" + name + ".tovik");
  };
}

}  // namespace tovik::app
