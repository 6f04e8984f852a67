#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::git {

struct GitIdentity {
  std::string name;
  std::string email;
  bool isComplete() const;
  base::Json toJson() const;
  bool operator==(const GitIdentity&) const = default;
};

struct SshConfig {
  std::optional<std::string> command;
  std::optional<std::string> keyPath;
  std::optional<std::string> knownHostsPath;
  base::Json toJson() const;
  bool operator==(const SshConfig&) const = default;
};

// What every later engine operation uses; replayed after each engine start.
struct GitEngineConfig {
  std::optional<SshConfig> ssh;
  std::optional<GitIdentity> identity;
  // Folders the person trusts: their repositories may run the commands they name (filters, hooks).
  std::vector<std::string> trustedFolders;
  base::Json toArgs() const;
  bool operator==(const GitEngineConfig&) const = default;
};

// The HTTPS credential of one network operation. Its text form never holds the token.
struct GitAuth {
  std::string username;
  std::string token;
  base::Json toJson() const;
  std::string text() const;
};

}  // namespace tovik::git
