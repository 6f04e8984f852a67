#pragma once

#include <string>

namespace tovik::git {
class GitError;
}

namespace tovik::editor {

// The short reason the git window shows for a failure.
std::string gitErrorName(const git::GitError& error);

}  // namespace tovik::editor
