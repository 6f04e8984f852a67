#include "tools/layer_check/layer_order.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace tovik::layers {
namespace {

// What the root build file's `foreach(folder …)` loop lists, read by a plain scan.
std::optional<std::string> folderLoopList(const std::string& content) {
  constexpr const char* blanks = " \t\r\n";
  for (std::size_t at = content.find("foreach"); at != std::string::npos; at = content.find("foreach", at + 1)) {
    std::size_t p = content.find_first_not_of(blanks, at + 7);
    if (p == std::string::npos || content[p] != '(') continue;
    p = content.find_first_not_of(blanks, p + 1);
    if (p == std::string::npos || content.compare(p, 6, "folder") != 0) continue;
    p += 6;
    if (p >= content.size() || !std::isspace(static_cast<unsigned char>(content[p]))) continue;
    const std::size_t close = content.find(')', p);
    if (close == std::string::npos) return std::nullopt;
    return content.substr(p, close - p);
  }
  return std::nullopt;
}

}  // namespace

std::optional<LayerOrder> LayerOrder::fromRootBuildFile(const std::filesystem::path& sourceRoot) {
  std::ifstream in(sourceRoot / "CMakeLists.txt");
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  const std::optional<std::string> listed = folderLoopList(content);
  if (!listed) return std::nullopt;
  std::istringstream words(*listed);
  std::vector<std::string> folders;
  for (std::string word; words >> word;) folders.push_back(word);
  if (folders.empty()) return std::nullopt;
  return LayerOrder(std::move(folders));
}

std::optional<std::size_t> LayerOrder::layerOf(const std::string& relativePath) const {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    const std::string prefix = folders_[i] + "/";
    if (relativePath.compare(0, prefix.size(), prefix) != 0) continue;
    if (!best || folders_[i].size() > folders_[*best].size()) best = i;
  }
  return best;
}

std::optional<std::size_t> LayerOrder::includerLayerOf(const std::string& relativePath) const {
  const std::size_t slash = relativePath.find('/');
  const std::string top = relativePath.substr(0, slash);
  if (slash == std::string::npos || relativePath.compare(slash, 7, "/tests/") != 0)
    return layerOf(relativePath);
  std::optional<std::size_t> highest;
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    if (folders_[i] == top || folders_[i].compare(0, top.size() + 1, top + "/") == 0) highest = i;
  }
  return highest;
}

}  // namespace tovik::layers
