#pragma once

#include <optional>
#include <string>

namespace tovik::git {

// The identity an https token is stored under: one per remote host and user.
struct GitHost {
  std::string host;  // lower case
  std::string user;

  // None for an address that is not http or https or has no host.
  static std::optional<GitHost> fromUrl(const std::string& url);
  // The credential store's key: "git:https://" + host + "/" + user.
  std::string key() const { return "git:https://" + host + "/" + user; }
  std::string text() const { return user + "@" + host; }
  bool operator==(const GitHost&) const = default;
};

}  // namespace tovik::git
