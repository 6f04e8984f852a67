/*
 * Resolves keys to files on disk and reads those files whole. Both reads go through fileFor, which
 * refuses unsafe keys, then prefers a file under the root folder, then looks in the table of
 * system files. The file is read during the call itself, so the returned future is already
 * complete. Bytes come from disk on each call, while a text stays as first read for the life of
 * the bundle.
 */
#include "render/components/images/tovik_asset_bundle.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::render {
namespace {

bool isSafeKey(const std::string& key) {
  if (key.empty() || key.front() == '/' || key.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  // The bound includes key.size() so that a trailing slash is caught: for "a/" the second pass
  // starts at 2, finds an empty segment and refuses the key.
  while (start <= key.size()) {
    std::size_t end = key.find('/', start);
    if (end == std::string::npos) end = key.size();
    const std::string segment = key.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// Checks the size before allocating; a file of exactly kTovikMaxAssetBytes is still read. An empty
// file gives an empty vector, which callers can tell from nothing, and a read that comes up short
// gives nothing instead of partial data.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error || std::int64_t(size) > kTovikMaxAssetBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return std::nullopt;
  return bytes;
}

// On Linux this link points to the running binary, so the result does not depend on the directory
// the program was started from. The current directory is the fallback, and if that fails too the
// path is empty.
std::filesystem::path executableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path(error) : exe.parent_path();
}

}  // namespace

TovikFileAssetBundle::TovikFileAssetBundle(std::filesystem::path root,
                                           std::map<std::string, std::filesystem::path> systemFiles)
    : root_(std::move(root)), systemFiles_(std::move(systemFiles)) {}

std::optional<std::filesystem::path> TovikFileAssetBundle::fileFor(const std::string& key) const {
  if (!isSafeKey(key)) return std::nullopt;
  std::error_code error;
  std::filesystem::path local = root_ / key;
  // With an empty root, root_ / key would be resolved against the current directory, so the folder
  // lookup is skipped.
  if (!root_.empty() && std::filesystem::is_regular_file(local, error)) return local;
  if (auto it = systemFiles_.find(key); it != systemFiles_.end()) return it->second;
  return std::nullopt;
}

bool TovikFileAssetBundle::isSystemFile(const std::string& key) const {
  std::optional<std::filesystem::path> file = fileFor(key);
  auto it = systemFiles_.find(key);
  return file && it != systemFiles_.end() && *file == it->second;
}

base::Future<std::optional<std::vector<std::uint8_t>>> TovikFileAssetBundle::load(const std::string& key) {
  std::optional<std::filesystem::path> file = fileFor(key);
  return base::makeReadyFuture(file ? readFile(*file) : std::nullopt);
}

base::Future<std::optional<std::string>> TovikFileAssetBundle::loadString(const std::string& key) {
  // Failed reads are not stored, so a file that appears later is still found.
  if (auto it = texts_.find(key); it != texts_.end()) return base::makeReadyFuture(std::optional<std::string>(it->second));
  std::optional<std::filesystem::path> file = fileFor(key);
  std::optional<std::vector<std::uint8_t>> bytes = file ? readFile(*file) : std::nullopt;
  if (!bytes) return base::makeReadyFuture(std::optional<std::string>());
  std::string text(bytes->begin(), bytes->end());
  texts_[key] = text;
  return base::makeReadyFuture(std::optional<std::string>(std::move(text)));
}

std::shared_ptr<TovikFileAssetBundle> TovikFileAssetBundle::root() {
  // The material set is the Material Icons font of the system's icon font package.
  static const auto bundle = std::make_shared<TovikFileAssetBundle>(
      executableFolder(),
      std::map<std::string, std::filesystem::path>{
          {"assets/icons/MaterialIcons.otf",
           "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"}});
  return bundle;
}

// The host's services are consulted on each call, so a bundle installed later serves the reads
// that follow.
std::shared_ptr<TovikAssetBundle> tovikContentBundle() {
  if (tovikRenderHost().services.contentBundle) return tovikRenderHost().services.contentBundle;
  return TovikFileAssetBundle::root();
}

}  // namespace tovik::render
