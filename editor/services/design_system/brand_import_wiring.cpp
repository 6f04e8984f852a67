/*
 * Edits one line of a document: the import line, which should hold a single path ending in
 * "_brand". The text is split at line breaks, the first line that is neither blank nor a comment
 * is examined, and the lines are joined again, so the others come back unchanged. Wiring and
 * unwiring share that search.
 */
#include "editor/services/design_system/brand_import_wiring.h"

#include <optional>
#include <vector>

namespace tovik::editor {
namespace {

std::string brandTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Keeps empty parts, so "a\n" gives "a" and "", and joinLines can restore the text exactly, with
// its final line break.
std::vector<std::string> brandSplit(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::vector<std::string> nonEmptySegments(const std::string& path) {
  std::vector<std::string> segments;
  // Leading and doubled slashes add no segment, and so no folder level: "/tovik//main.tovik" gives
  // "tovik" and "main.tovik".
  for (std::string& segment : brandSplit(path, '/'))
    if (!segment.empty()) segments.push_back(std::move(segment));
  return segments;
}

bool isBrandImport(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // The last segment must match exactly: "../_brand" is a brand import, "_brand2" is not.
  return path.substr(slash == std::string::npos ? 0 : slash + 1) == "_brand";
}

// The index of the first line that is neither blank nor a comment, and its paths when it is an
// import line.
struct ImportLine {
  std::size_t index = 0;
  std::vector<std::string> paths;
};

std::optional<ImportLine> findImportLine(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = brandTrimmed(lines[i]);
    if (line.empty() || line.starts_with("//")) continue;
    // The first meaningful line decides alone; an import further down is not looked for. The space
    // in the test keeps words such as "imports" out.
    if (line != "import" && !line.starts_with("import ")) return std::nullopt;
    ImportLine found{.index = i};
    std::string path;
    // Skips the six letters of "import". Runs of blanks give no empty paths, because a path is
    // stored only when it has characters.
    for (const char c : line.substr(6)) {
      if (c == ' ' || c == '\t' || c == '\r') {
        if (!path.empty()) found.paths.push_back(std::move(path));
        // A moved-from string has no specified content, so it is cleared before the next path.
        path.clear();
      } else {
        path += c;
      }
    }
    // The trimmed line has no blank at its end, so the last path is stored here.
    if (!path.empty()) found.paths.push_back(std::move(path));
    return found;
  }
  return std::nullopt;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

// Joins with single spaces, so the line's own indentation and spacing are not kept.
std::string importLineOf(const std::vector<std::string>& paths) {
  std::string line = "import";
  for (const std::string& path : paths) line += " " + path;
  return line;
}

}  // namespace

std::string brandImportToken(const std::string& entryPath) {
  std::vector<std::string> from = nonEmptySegments(entryPath);
  if (!from.empty()) from.pop_back();
  const std::vector<std::string> to = {"tovik", "_brand"};
  std::size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  // One ".." for each folder below the common part: "app/main.tovik" shares nothing with the
  // target, so it gives "../tovik/_brand".
  std::vector<std::string> parts(from.size() - common, "..");
  parts.insert(parts.end(), to.begin() + static_cast<std::ptrdiff_t>(common), to.end());
  std::string token;
  for (const std::string& part : parts) token += (token.empty() ? "" : "/") + part;
  return token.empty() ? "." : token;
}

std::string wireBrandImport(const std::string& text, const std::string& token) {
  std::vector<std::string> lines = brandSplit(text, '\n');
  const std::optional<ImportLine> found = findImportLine(lines);
  if (!found) return "import " + token + "\n" + text;
  std::vector<std::string> paths;
  for (const std::string& path : found->paths)
    if (!isBrandImport(path)) paths.push_back(path);
  // Old brand paths are gone by now, so wiring the same token twice does not double it: "import
  // _brand a" with "../_brand" becomes "import a ../_brand".
  paths.push_back(token);
  lines[found->index] = importLineOf(paths);
  return joinLines(lines);
}

std::string unwireBrandImport(const std::string& text) {
  std::vector<std::string> lines = brandSplit(text, '\n');
  const std::optional<ImportLine> found = findImportLine(lines);
  if (!found) return text;
  std::vector<std::string> paths;
  for (const std::string& path : found->paths)
    if (!isBrandImport(path)) paths.push_back(path);
  // Nothing was taken off, so the text goes back as it came, without its import line being
  // respaced.
  if (paths.size() == found->paths.size()) return text;
  if (paths.empty()) {
    // Removes the whole line, as a bare "import" would be left otherwise.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(found->index));
  } else {
    lines[found->index] = importLineOf(paths);
  }
  return joinLines(lines);
}

}  // namespace tovik::editor
