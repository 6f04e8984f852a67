/*
 * Decides whether a path falls under one of the studio's own folders. Both the path and each
 * folder are taken in two forms, as written and with links resolved, and either form of the path
 * may match either form of the folder. The folder list is built anew on each call, so it follows
 * the environment variables as they are then.
 */
#include "app/storage/studio_own_files.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/storage/application_support.h"
#include "base/files/path.h"

namespace tovik::app {

namespace {

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

// The base's folder of the studio: $VARIABLE/tovik when the variable is absolute, else the
// fallback below the home.
std::string baseFolder(const char* variable, const std::string& fallback) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') return std::string(value) + "/tovik";
  return fallback;
}

std::optional<std::string> realPath(const std::string& path) {
  // realpath allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

// The real path of the deepest part of the path that exists, with the rest as written.
std::string realPathOfNearest(const std::string& path) {
  std::string existing = base::normalizePath(path);
  std::string rest;
  while (true) {
    if (std::optional<std::string> real = realPath(existing)) return base::normalizePath(*real + rest);
    const std::size_t slash = existing.rfind('/');
    if (slash == std::string::npos || existing == "/") return base::normalizePath(path);
    // The cut part moves to the front of rest. If /home/a/link points to /data,
    // /home/a/link/new.txt fails first when new.txt does not exist, then resolves as /data plus
    // /new.txt.
    rest = existing.substr(slash) + rest;
    existing = slash == 0 ? "/" : existing.substr(0, slash);
  }
}

// The character after the folder must be a slash, so /home/a/.tovik_mcp does not lie in
// /home/a/.tovik.
bool liesIn(const std::string& path, const std::string& folder) {
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            (folder.back() == '/' || path[folder.size()] == '/'));
}

}  // namespace

std::vector<std::string> studioOwnFolders() {
  const std::string home = homeFolder();
  if (home.empty()) return {};
  return {home + "/.tovik", home + "/.tovik_mcp", applicationSupportDirectory(),
          baseFolder("XDG_CONFIG_HOME", home + "/.config/tovik"), baseFolder("XDG_CACHE_HOME", home + "/.cache/tovik")};
}

bool isStudioOwnPath(const std::string& path) {
  const std::string written = base::normalizePath(path);
  const std::string real = realPathOfNearest(path);
  for (const std::string& folder : studioOwnFolders()) {
    const std::string lexical = base::normalizePath(folder);
    const std::string resolved = realPathOfNearest(folder);
    if (liesIn(written, lexical) || liesIn(real, lexical) || liesIn(written, resolved) || liesIn(real, resolved))
      return true;
  }
  return false;
}

}  // namespace tovik::app
