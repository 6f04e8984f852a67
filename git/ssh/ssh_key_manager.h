#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "base/async/future.h"

namespace tovik::git {

class SshKeygenException : public std::runtime_error {
 public:
  explicit SshKeygenException(const std::string& message) : std::runtime_error(message), message_(message) {}
  const std::string& message() const { return message_; }
  std::string text() const { return "SshKeygenException: " + message_; }

 private:
  std::string message_;
};

// The studio's one Ed25519 key pair for ssh remotes, under the per-user folder's "ssh", made on
// demand. It has no passphrase: the engine uses it unattended. So the folder is the user's
// alone (0700) and so is the private key (0600).
// survives-wait(this): its callers hold it by a shared pointer in the frame that waits for its key.
class SshKeyManager {
 public:
  SshKeyManager(std::optional<std::string> sshKeygen, const std::string& tovikHome);

  const std::string& folder() const { return folder_; }
  std::string privateKeyPath() const { return folder_ + "/id_ed25519"; }
  std::string publicKeyPath() const { return privateKeyPath() + ".pub"; }
  std::string knownHostsPath() const { return folder_ + "/known_hosts"; }

  bool hasKey() const;
  // The public key's text, trimmed; none without the file.
  std::optional<std::string> readPublicKey() const;
  // Makes the pair when it is missing; the public key. Fails with SshKeygenException.
  base::Future<std::string> ensureKey();

 private:
  std::optional<std::string> sshKeygen_;
  std::string folder_;
  std::string hostName_;
};

// ssh-keygen in the folder of the ssh program.
std::string sshKeygenBeside(const std::string& sshProgram);

}  // namespace tovik::git
