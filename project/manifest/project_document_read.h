#pragma once

// Reading a project document (project.json, a brand kit) without trusting what sits at its
// path: only a regular file is read, and only up to a size no real document reaches, so a link
// to a device or a named pipe can neither exhaust memory nor block. Included by sources only.

#include <cstddef>
#include <string>

namespace tovik::project {

inline constexpr std::size_t kMaxProjectDocumentBytes = std::size_t(32) << 20;

// The UTF-8 text at `path`, links followed. Throws base::FileError when it is not a regular
// file, is larger than kMaxProjectDocumentBytes, is not UTF-8 or cannot be read.
std::string readProjectDocumentText(const std::string& path);

}  // namespace tovik::project
