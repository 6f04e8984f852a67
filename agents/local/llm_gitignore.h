#pragma once

#include <string>

namespace tovik::agents {

// Makes the folder's ".gitignore" list ".tovik/llm/", the local model server's own files; an
// existing file is rewritten atomically. Throws base::FileError.
void ensureLlmGitignored(const std::string& folder);

}  // namespace tovik::agents
