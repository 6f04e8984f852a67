#pragma once

#include <string>

namespace tovik::editor {

// The repository's origin as the window shows it: its address without a password.
struct GitRemoteInfo {
  std::string url;
  bool hasCredential = false;

  // "", "https" or "ssh".
  std::string kind() const;
  std::string host() const;
  bool isConnected() const { return !url.empty(); }
  bool operator==(const GitRemoteInfo&) const = default;
};

// What the connect view holds while an address is typed and tried.
struct GitConnectDraft {
  std::string url;
  std::string step = "address";  // "address", "key" or "token"
  std::string method = "https";  // "https" or "ssh"
  bool testing = false;
  std::string testResult;  // "", "ok" or "fail"
  std::string testError;
  std::string sshPublicKey;
  bool sshKeyReady = false;
  bool sshAvailable = false;
  bool operator==(const GitConnectDraft&) const = default;
};

}  // namespace tovik::editor
