#include "base/files/path.h"

#include <vector>

namespace base {

std::string normalizePath(std::string_view path) {
  const bool absolute = isAbsolutePath(path);
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    start = end + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!segments.empty() && segments.back() != "..") {
        segments.pop_back();
      } else if (!absolute) {
        segments.push_back(segment);
      }
      continue;
    }
    segments.push_back(segment);
  }
  if (segments.empty()) return absolute ? "/" : ".";
  std::string result;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0 || absolute) result.push_back('/');
    result.append(segments[i]);
  }
  return result;
}

std::string joinPath(std::string_view base, std::string_view child) {
  std::string joined(base);
  joined.push_back('/');
  joined.append(child);
  return normalizePath(joined);
}

bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string parentPath(std::string_view path) {
  const std::string normal = normalizePath(path);
  if (normal == "/") return normal;
  if (normal == "." || normal == ".." || normal.ends_with("/..")) return normalizePath(normal + "/..");
  const auto slash = normal.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return normal.substr(0, slash);
}

std::string fileName(std::string_view path) {
  const std::string normal = normalizePath(path);
  if (normal == "/") return "";
  const auto slash = normal.rfind('/');
  return slash == std::string::npos ? normal : normal.substr(slash + 1);
}

std::string fileExtension(std::string_view path) {
  const std::string name = fileName(path);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || name == "..") return "";
  return name.substr(dot);
}

std::string relativePathInside(std::string_view base, std::string_view path) {
  const std::string normalBase = normalizePath(base);
  const std::string normalPath = normalizePath(path);
  if (isAbsolutePath(normalBase) != isAbsolutePath(normalPath)) return "";
  if (normalBase == normalPath) return ".";
  if (normalBase == ".") {
    return normalPath == ".." || normalPath.starts_with("../") ? "" : normalPath;
  }
  if (normalBase == "/") return normalPath.substr(1);
  if (normalPath.size() > normalBase.size() && normalPath.starts_with(normalBase) &&
      normalPath[normalBase.size()] == '/') {
    return normalPath.substr(normalBase.size() + 1);
  }
  return "";
}

}  // namespace base
