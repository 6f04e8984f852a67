#pragma once

#include <string>

namespace tovik::agents {

// The person's own answer to "trust this folder?", kept by the studio under the user's home so
// that it holds whichever agent works there: the coding agent keeps its answers in a file of its
// own, which is missing until that agent is installed and never created by the studio.
class FolderTrustAnswers {
 public:
  // "$HOME/.tovik/trusted_folders.json".
  FolderTrustAnswers();
  explicit FolderTrustAnswers(std::string storePath) : path_(std::move(storePath)) {}

  // The folder, or the folder with its links resolved, was allowed. An unreadable store allows nothing.
  bool isAllowed(const std::string& folder) const;
  // Throws FileError when the store cannot be written.
  void allow(const std::string& folder) const;

 private:
  std::string path_;
};

// Whether the folder is trusted by the coding agent's own file or by the studio's answers. A folder
// the studio alone holds is written to the coding agent's file as well when that file exists.
bool folderTrustAnswered(const std::string& folder);
// Keeps the person's "Allow" in the studio's answers and, where it exists, the coding agent's file.
void keepFolderTrust(const std::string& folder);

}  // namespace tovik::agents
