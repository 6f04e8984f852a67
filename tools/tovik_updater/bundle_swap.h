#pragma once

#include <string>

namespace tovik::updater {

// Moves folders by renames, falling back to a copy across file systems.
void moveFolder(const std::string& from, const std::string& to);
// Replaces `current` with `fresh`, keeping the old build at `aside`; on failure `current` is
// back as it was and the error is thrown.
void swapIn(const std::string& current, const std::string& fresh, const std::string& aside);
// Puts the build at `aside` back in place of `current`.
void restore(const std::string& current, const std::string& aside);

}  // namespace tovik::updater
