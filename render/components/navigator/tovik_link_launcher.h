#pragma once

#include <string>

namespace tovik::render {

// Opens links with the platform's address launcher, for the host's external-link hook. Only
// http, https and mailto links are opened, through an argument vector that no shell sees.
class TovikLinkLauncher {
 public:
  // Runs the host's launcher program. False when the link was refused or the launcher could not start.
  static bool open(const std::string& link);
};

}  // namespace tovik::render
