#pragma once

// Writing a project document only over a file that still reads. Included by sources only.

#include <functional>
#include <string>
#include <string_view>

namespace tovik::project {

// Writes `content` atomically to `path`. When a file is already there, `decode` must accept
// its text first; when it throws, nothing is written and OverwriteRefusedError names why.
void writeOverReadableOnly(const std::string& path, std::string_view content, std::string_view fileName,
                           const std::function<void(std::string_view text)>& decode);

}  // namespace tovik::project
