#include "editor/services/browser/browser_url_guard.h"

#include <filesystem>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/text/ascii.h"

namespace tovik::editor {

namespace {

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

// The scheme of an absolute address, lowered; none when there is none.
std::optional<std::string> schemeOf(const std::string& address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string::npos || colon == 0 || !base::isAsciiLetter(address[0])) return std::nullopt;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = address[i];
    if (!base::isAsciiLetter(c) && !base::isAsciiDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  return base::asciiLowercase(address.substr(0, colon));
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The file path of a file: address; none when it is not one (a host other than localhost, a
// malformed escape, a relative path).
std::optional<std::string> filePathOf(const std::string& address) {
  std::string rest = address.substr(address.find(':') + 1);
  const std::size_t end = rest.find_first_of("?#");
  if (end != std::string::npos) rest.resize(end);
  if (rest.rfind("//", 0) == 0) {
    const std::size_t slash = rest.find('/', 2);
    const std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
    if (!host.empty() && base::asciiLowercase(host) != "localhost") return std::nullopt;
    rest = slash == std::string::npos ? "/" : rest.substr(slash);
  }
  if (rest.empty() || rest[0] != '/') return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path.push_back(rest[i]);
      continue;
    }
    if (i + 2 >= rest.size() || hexValue(rest[i + 1]) < 0 || hexValue(rest[i + 2]) < 0) return std::nullopt;
    const char decoded = static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
    if (decoded == '\0') return std::nullopt;
    path.push_back(decoded);
    i += 2;
  }
  return path;
}

bool isInside(const std::string& path, const std::string& root) {
  if (path == root) return true;
  const std::string prefix = root.back() == '/' ? root : root + "/";
  return path.rfind(prefix, 0) == 0;
}

}  // namespace

std::string canonicalBrowserPath(const std::string& path) {
  std::string normalised;
  try {
    normalised = base::normalizePath(base::absolutePath(path));
  } catch (...) {
    return path;
  }
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(normalised, error))) return normalised;
  const std::filesystem::path resolved = std::filesystem::canonical(normalised, error);
  return error ? normalised : resolved.string();
}

std::optional<std::string> browserUrlRefusal(const std::string& address, const std::optional<std::string>& projectRoot) {
  const std::string text = trimmed(address);
  const std::optional<std::string> scheme = schemeOf(text);
  const std::string notAnAddress = "not an address: `" + address + "` — use https://… or file:///…";
  if (!scheme) return notAnAddress;
  if (*scheme == "http" || *scheme == "https") return std::nullopt;
  if (*scheme != "file") return "the `" + *scheme + ":` scheme is not allowed here";
  const std::optional<std::string> filePath = filePathOf(text);
  if (!filePath) return notAnAddress;
  if (!projectRoot || projectRoot->empty()) return "file:// needs an open project";
  const std::string file = canonicalBrowserPath(*filePath);
  const std::string root = canonicalBrowserPath(*projectRoot);
  if (isInside(file, root)) return std::nullopt;
  return "file:// outside the project is refused: " + file +
         " (attach the file to the chat and open it from `.tovik/attachments/`)";
}

}  // namespace tovik::editor
