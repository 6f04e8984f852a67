#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/json/json.h"
#include "git/protocol/git_error.h"

namespace tovik::git {

struct SidecarHello {
  int protocol = -1;
  std::string engine;
  std::string libgit2;
  std::vector<std::string> features;
  std::optional<std::int64_t> pid;
};

struct SidecarEvent {
  std::string event;
  std::optional<std::int64_t> id;
  base::Json data = base::Json::object();
};

struct SidecarResponse {
  std::optional<std::int64_t> id;
  bool ok = false;
  base::Json result;
  std::optional<GitError> error;
};

using SidecarMessage = std::variant<std::monostate, SidecarHello, SidecarEvent, SidecarResponse>;

// One engine line read as a hello, an event or a response; monostate for a line that is not
// JSON, not an object, of no known kind, or with a known key of the wrong type.
SidecarMessage parseSidecarMessage(const std::string& line);

// The request line, without its newline: "id", "op", "repo" when given, "args".
std::string encodeRequest(const base::Json& args, std::int64_t id, const std::string& op,
                          const std::optional<std::string>& repo);

}  // namespace tovik::git
