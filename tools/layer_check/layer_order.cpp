/*
 * Builds an ordered list of folders from CMake text and looks paths up in it; a folder's index in
 * the list is its layer number. The root file supplies the libraries, and a library's own list,
 * when it has one, goes in just ahead of that library. Both lookups answer an index into the same
 * list, or nothing for a path that no listed folder holds.
 */
#include "tools/layer_check/layer_order.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace tovik::layers {
namespace {

// The words of the first `<command>(<name> …)` in a build file, read by a plain scan; nothing when absent.
std::optional<std::vector<std::string>> listedWords(const std::string& content, const std::string& command,
                                                    const std::string& name) {
  constexpr const char* blanks = " \t\r\n";
  for (std::size_t at = content.find(command); at != std::string::npos; at = content.find(command, at + 1)) {
    // A hit inside a longer identifier does not count, so searching for `set` passes over
    // `unset(`.
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(content[at - 1])) || content[at - 1] == '_'))
      continue;
    std::size_t p = content.find_first_not_of(blanks, at + command.size());
    if (p == std::string::npos || content[p] != '(') continue;
    p = content.find_first_not_of(blanks, p + 1);
    if (p == std::string::npos || content.compare(p, name.size(), name) != 0) continue;
    p += name.size();
    // A blank must follow the name: `set(folder_order2 a)` is passed over, and so is
    // `set(folder_order)`, which lists nothing.
    if (p >= content.size() || !std::isspace(static_cast<unsigned char>(content[p]))) continue;
    const std::size_t close = content.find(')', p);
    if (close == std::string::npos) return std::nullopt;
    std::istringstream words(content.substr(p, close - p));
    std::vector<std::string> listed;
    for (std::string word; words >> word;) listed.push_back(word);
    return listed;
  }
  return std::nullopt;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::optional<LayerOrder> LayerOrder::fromRootBuildFile(const std::filesystem::path& sourceRoot) {
  if (!std::filesystem::is_regular_file(sourceRoot / "CMakeLists.txt")) return std::nullopt;
  const std::optional<std::vector<std::string>> libraries =
      listedWords(readFile(sourceRoot / "CMakeLists.txt"), "foreach", "folder");
  if (!libraries || libraries->empty()) return std::nullopt;
  std::vector<std::string> folders;
  for (const std::string& library : *libraries) {
    // A library that orders its own folders has them as layers below its other files.
    const std::filesystem::path buildFile = sourceRoot / library / "CMakeLists.txt";
    if (std::filesystem::is_regular_file(buildFile)) {
      if (const auto own = listedWords(readFile(buildFile), "set", "folder_order")) {
        // A library `platform` that orders `client server` yields `platform/client`,
        // `platform/server`, `platform`.
        for (const std::string& folder : *own) folders.push_back(library + "/" + folder);
      }
    }
    folders.push_back(library);
  }
  return LayerOrder(std::move(folders));
}

std::optional<std::size_t> LayerOrder::layerOf(const std::string& relativePath) const {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    // The slash keeps a folder `app` from claiming `apple/x.cpp`.
    const std::string prefix = folders_[i] + "/";
    if (relativePath.compare(0, prefix.size(), prefix) != 0) continue;
    // `platform/client/a.cpp` lies in both `platform` and `platform/client`; length decides, not
    // list order.
    if (!best || folders_[i].size() > folders_[*best].size()) best = i;
  }
  return best;
}

std::optional<std::size_t> LayerOrder::includerLayerOf(const std::string& relativePath) const {
  const std::size_t slash = relativePath.find('/');
  const std::string top = relativePath.substr(0, slash);
  // Only a `tests` folder directly under the top one counts, so `app/entry/tests/x.cpp` goes to
  // layerOf. The npos test must come first, as compare throws on a start past the end.
  if (slash == std::string::npos || relativePath.compare(slash, 7, "/tests/") != 0)
    return layerOf(relativePath);
  std::optional<std::size_t> highest;
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    // Indexes rise, so the last match is the highest.
    if (folders_[i] == top || folders_[i].compare(0, top.size() + 1, top + "/") == 0) highest = i;
  }
  return highest;
}

}  // namespace tovik::layers
