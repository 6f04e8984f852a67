#pragma once

// The studio keeps a secret of its own in its environment: the HTTP agent's key, which only the
// studio itself uses. No program it starts inherits it (the preview guest, the git engine, the
// shell tool, browsers, the desktop's opener); a caller that means a child to have it names it
// in that child's own environment, as a new window of the studio does.
// Header-only, so that the native plug-ins, which do not link this library, keep to it too.

#include <unistd.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace base {

[[nodiscard]] inline bool isWithheldFromChildren(std::string_view name) {
  return name == "DEEPSEEK_APP_TOKEN";
}

// The name of an environment entry "NAME=value".
[[nodiscard]] inline std::string_view environmentEntryName(std::string_view entry) {
  return entry.substr(0, entry.find('='));
}

// This process's environment as a child inherits it, name to value.
[[nodiscard]] inline std::map<std::string, std::string> inheritableEnvironment() {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || isWithheldFromChildren(text.substr(0, equals))) continue;
    variables.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  return variables;
}

// The same as "NAME=value" entries, in this process's order.
[[nodiscard]] inline std::vector<std::string> inheritableEnvironmentEntries() {
  std::vector<std::string> entries;
  for (char** entry = environ; entry && *entry; ++entry)
    if (!isWithheldFromChildren(environmentEntryName(*entry))) entries.emplace_back(*entry);
  return entries;
}

// What this process holds of the withheld variables, for a child that is the studio itself.
[[nodiscard]] inline std::map<std::string, std::string> withheldEnvironment() {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const auto equals = text.find('=');
    if (equals != std::string_view::npos && isWithheldFromChildren(text.substr(0, equals)))
      variables.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  return variables;
}

// Pointers into `entries` ending with a null, as exec takes them; valid while `entries` is.
[[nodiscard]] inline std::vector<char*> environmentPointers(std::vector<std::string>& entries) {
  std::vector<char*> pointers;
  pointers.reserve(entries.size() + 1);
  for (std::string& entry : entries) pointers.push_back(entry.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace base
