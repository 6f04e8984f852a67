#include "app/storage/application_support.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tovik::app {

namespace {

std::string homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/tmp";
}

}  // namespace

std::string applicationSupportDirectory() {
  // XDG base directories must be absolute: a relative value is ignored.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
    return std::string(data) + "/tovik";
  return homeDirectory() + "/.local/share/tovik";
}

}  // namespace tovik::app
