#pragma once

#include <optional>
#include <string>

namespace tovik::deskbridge {

// The system's folder chooser: zenity, else kdialog. None when neither is installed or the
// user cancelled.
std::optional<std::string> pickDirectory(const std::string& title = "Select a folder");

}  // namespace tovik::deskbridge
