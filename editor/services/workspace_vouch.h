#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovik::editor {

// Lets the coding agent into a folder the studio has just made, without asking. A folder
// downloaded from the cloud is vouched for only when every downloaded path is a plain project
// path: a revision carrying ".claude/" or another hidden folder could bring the agent's own
// settings, so then nothing is granted and the chat asks as for any other folder. Gives whether
// trust was granted; each refusal is logged through `print`.
bool vouchForFolderWeMade(const std::string& folder,
                          const std::optional<std::vector<std::string>>& downloadedPaths = std::nullopt,
                          const std::function<void(const std::string&)>& print = nullptr);

}  // namespace tovik::editor
