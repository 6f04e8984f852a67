#pragma once

// The shell commands the person allowed for good in one project ("Always allow this command in
// this project"), kept outside every project under the user's home so that no project, and no
// agent tool working in one, can allow a command for itself. Per project real path, the exact
// command texts and what tells that project apart from another in the same folder (its studio
// id and git origin): a project put in the place of a removed one is asked again.

#include <string>

namespace tovik::editor {

class AllowedShellCommands {
 public:
  // "$HOME/.tovik/allowed_shell_commands.json".
  AllowedShellCommands();
  explicit AllowedShellCommands(std::string storePath) : path_(std::move(storePath)) {}

  [[nodiscard]] bool isAllowed(const std::string& projectFolder, const std::string& command) const;
  // Throws FileError when the store cannot be written.
  void allow(const std::string& projectFolder, const std::string& command) const;

 private:
  std::string path_;
};

}  // namespace tovik::editor
