#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace tovik::updater {

// The helper's command line, every option required:
//   --pid N --current DIR --new DIR --confirm FILE --failed FILE --timeout SECONDS --launch PROGRAM
struct HelperArguments {
  int pid = 0;
  std::string current;
  std::string fresh;
  std::string confirm;
  std::string failed;
  std::chrono::seconds timeout{0};
  std::string launch;

  // None (with the reason in `error`) for a missing, repeated or malformed option.
  static std::optional<HelperArguments> parse(int argc, char** argv, std::string& error);
};

}  // namespace tovik::updater
