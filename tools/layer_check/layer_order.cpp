#include "tools/layer_check/layer_order.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace tovik::layers {

std::optional<LayerOrder> LayerOrder::fromRootBuildFile(const std::filesystem::path& sourceRoot) {
  std::ifstream in(sourceRoot / "CMakeLists.txt");
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  static const std::regex loop(R"(foreach\s*\(\s*folder\s+([^)]*)\))");
  std::smatch match;
  if (!std::regex_search(content, match, loop)) return std::nullopt;
  std::istringstream words(match[1].str());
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
