#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::deskbridge {

// The system's folder chooser: zenity, else kdialog. None when neither is installed or the
// user cancelled.
std::optional<std::string> pickDirectory(const std::string& title = "Select a folder");
// Several files through the desktop's dialog, with an "Images" and an "All files" filter; empty
// when cancelled or when no dialog program is installed.
std::vector<std::string> pickFiles(const std::string& title = "Attach files");

}  // namespace tovik::deskbridge
