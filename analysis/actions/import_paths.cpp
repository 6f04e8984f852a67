/*
 * Translates between import specs as a document writes them and project paths. `currentImports`
 * collects the specs from a text, `resolveImport` turns one into an extensionless project path,
 * and `relativeImport` goes the other way. All of it is string work on "/"-separated segments; the
 * file system is not consulted.
 */
#include "analysis/actions/import_paths.h"

#include <algorithm>

#include "language/values/tovik_text_reading.h"

namespace tovik::analysis {

namespace {

// Empty pieces are kept: "a//b" gives "a", "", "b", and an empty text gives one empty segment.
// `resolveImport` drops them later.
std::vector<std::string> importSplitSegments(std::string_view text) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = text.find('/', start);
    segments.emplace_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return segments;
    start = slash + 1;
  }
}

std::string importJoin(const std::vector<std::string>& segments, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < segments.size(); ++i) {
    if (i > from) out += '/';
    out += segments[i];
  }
  return out;
}

bool isImportSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::string importFolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string stripTovikExtension(std::string_view path) {
  constexpr std::string_view kExtension = ".tovik";
  if (path.size() >= kExtension.size() && path.substr(path.size() - kExtension.size()) == kExtension) {
    path.remove_suffix(kExtension.size());
  }
  return std::string(path);
}

std::vector<std::string> currentImports(std::string_view text) {
  std::vector<std::string> specs;
  std::size_t start = 0;
  // With `<=`, an empty text or an empty last line still gets a pass; `start` then becomes size +
  // 1 and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = language::tovikTrim(text.substr(start, end - start));
    // `substr` clamps on short lines, so no length check is needed. The word must be followed by a
    // space; a tab does not match.
    if (line.substr(0, 7) == "import ") {
      std::string_view rest = line.substr(7);
      std::size_t i = 0;
      // One line may hold several specs separated by whitespace: "import a b a" adds "a" and "b"
      // once each.
      while (i < rest.size()) {
        while (i < rest.size() && isImportSpace(rest[i])) ++i;
        std::size_t j = i;
        while (j < rest.size() && !isImportSpace(rest[j])) ++j;
        if (j > i) {
          std::string spec(rest.substr(i, j - i));
          if (std::find(specs.begin(), specs.end(), spec) == specs.end()) specs.push_back(std::move(spec));
        }
        i = j;
      }
    }
    start = end + 1;
  }
  return specs;
}

std::string resolveImport(std::string_view spec, std::string_view folder) {
  const std::string stripped = stripTovikExtension(spec);
  // A rooted spec only loses its first slash and ignores `folder`; the segment handling below is
  // not applied to it.
  if (!stripped.empty() && stripped[0] == '/') return stripped.substr(1);
  std::vector<std::string> segments;
  if (stripped.rfind("../", 0) == 0 || stripped.rfind("./", 0) == 0) {
    segments = importSplitSegments(std::string(folder) + "/" + stripped);
  } else {
    if (!folder.empty()) segments = importSplitSegments(folder);
    for (std::string& segment : importSplitSegments(stripped)) segments.push_back(std::move(segment));
  }
  // `kept` works as a stack: folder "a/b" with "../c.tovik" gives a, b, "..", c, and the ".." pops
  // b, leaving "a/c". A ".." with nothing left to pop is ignored.
  std::vector<std::string> kept;
  for (const std::string& segment : segments) {
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
    } else if (!segment.empty() && segment != ".") {
      kept.push_back(segment);
    }
  }
  return importJoin(kept, 0);
}

std::string relativeImport(std::string_view path, std::string_view folder) {
  if (folder.empty()) return std::string(path);
  const auto from = importSplitSegments(folder);
  const auto to = importSplitSegments(path);
  std::size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  // One ".." for each folder segment past the common part: from "a/b" to "a/c/d" one segment is
  // shared, giving "../c/d".
  std::vector<std::string> parts(from.size() - common, "..");
  for (std::size_t i = common; i < to.size(); ++i) parts.push_back(to[i]);
  std::string result = importJoin(parts, 0);
  // The result is empty when path and folder are equal; the full path is returned then.
  return result.empty() ? std::string(path) : result;
}

}  // namespace tovik::analysis
