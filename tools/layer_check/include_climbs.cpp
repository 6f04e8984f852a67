#include "tools/layer_check/include_climbs.h"

#include <algorithm>
#include <fstream>

namespace tovik::layers {
namespace {

bool isSourceFile(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

// An include names a file from the source root ("render/x.h") or, failing that, beside the includer.
std::string resolveInclude(const std::filesystem::path& sourceRoot, const std::string& includerRelative,
                           const std::string& spelled, const LayerOrder& order) {
  if (order.layerOf(spelled)) return spelled;
  const std::filesystem::path beside =
      (std::filesystem::path(includerRelative).parent_path() / spelled).lexically_normal();
  if (std::filesystem::exists(sourceRoot / beside)) return beside.generic_string();
  return {};
}

// The name of a line's `#include "…"`, read by a plain scan; empty for any other line.
std::string quotedInclude(const std::string& line) {
  constexpr const char* blanks = " \t";
  std::size_t at = line.find_first_not_of(blanks);
  if (at == std::string::npos || line[at] != '#') return {};
  at = line.find_first_not_of(blanks, at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
  at = line.find_first_not_of(blanks, at + 7);
  if (at == std::string::npos || line[at] != '"') return {};
  const std::size_t end = line.find('"', at + 1);
  if (end == std::string::npos || end == at + 1) return {};
  return line.substr(at + 1, end - at - 1);
}

void scanFile(const std::filesystem::path& sourceRoot, const std::string& relative, std::size_t layer,
              const LayerOrder& order, std::vector<IncludeClimb>& climbs) {
  std::ifstream in(sourceRoot / relative);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    const std::string spelled = quotedInclude(text);
    if (spelled.empty()) continue;
    const std::string target = resolveInclude(sourceRoot, relative, spelled, order);
    if (target.empty()) continue;
    const auto targetLayer = order.layerOf(target);
    if (targetLayer && *targetLayer > layer) {
      climbs.push_back({relative, line, target, order.folder(layer), order.folder(*targetLayer)});
    }
  }
}

}  // namespace

std::vector<IncludeClimb> findIncludeClimbs(const std::filesystem::path& sourceRoot,
                                            const LayerOrder& order) {
  std::vector<std::string> files;
  for (const std::string& folder : order.folders()) {
    const std::filesystem::path dir = sourceRoot / folder;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || !isSourceFile(entry.path())) continue;
      files.push_back(entry.path().lexically_relative(sourceRoot).generic_string());
    }
  }
  // A nested layer's folder is walked twice: once as itself, once inside its parent.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());

  std::vector<IncludeClimb> climbs;
  for (const std::string& relative : files) {
    if (relative == kCompositionRoot) continue;
    if (const auto layer = order.includerLayerOf(relative))
      scanFile(sourceRoot, relative, *layer, order, climbs);
  }
  return climbs;
}

std::string describe(const IncludeClimb& climb) {
  return climb.file + ":" + std::to_string(climb.line) + ": includes " + climb.included + " of " +
         climb.toFolder + ", a later layer than " + climb.fromFolder;
}

}  // namespace tovik::layers
