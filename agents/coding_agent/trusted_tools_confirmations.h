#pragma once

#include <string>

namespace tovik::agents {

// The trusted_mcp.json files the person confirmed, kept outside every project under the user's
// home: per project real path, the hash of the file confirmed and what tells that project apart
// from another in the same folder (an id the studio writes into the project's .tovik/ folder,
// and its git origin where it has one). A cloned project, a project put in the place of a
// removed one, or an edited file is not confirmed and is asked about again.
class TrustedToolsConfirmations {
 public:
  // "$HOME/.tovik/trusted_mcp_confirmed.json".
  TrustedToolsConfirmations();
  explicit TrustedToolsConfirmations(std::string storePath) : path_(std::move(storePath)) {}

  bool isConfirmed(const std::string& projectFolder, const std::string& fileHash) const;
  // Writes the project's id when it has none. Throws FileError when a file cannot be written.
  void confirm(const std::string& projectFolder, const std::string& fileHash) const;

 private:
  std::string path_;
};

// The hex SHA-256 of the file's bytes. Throws FileError when it cannot be read.
std::string trustedToolsFileHash(const std::string& path);

}  // namespace tovik::agents
