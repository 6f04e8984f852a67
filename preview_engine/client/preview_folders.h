#pragma once

#include <optional>
#include <string>

namespace tovik::preview_engine {

class PreviewRunFolder;

// Where the guest keeps what the previewed project stores, asked anew each time so that a new
// project folder moves them along.
std::string previewStoragePath(const std::optional<std::string>& projectDir);
// Without a project, inside this run's own folder.
std::string previewRecordsDir(const std::optional<std::string>& projectDir, PreviewRunFolder& runFolder);
// None without a project: nothing is recorded then.
std::optional<std::string> previewMockDir(const std::optional<std::string>& projectDir);
// The response cache does not depend on the project.
std::string previewCacheDir();

}  // namespace tovik::preview_engine
