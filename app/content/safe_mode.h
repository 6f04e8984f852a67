#pragma once

#include <map>
#include <string>

namespace tovik::app {

// Whether this start was asked to show the seed copy: a one-shot "SAFE_MODE" file in the
// support folder, else the TOVIK_SAFE_MODE environment variable.
class SafeMode {
 public:
  SafeMode(std::map<std::string, std::string> environment, std::string supportFolder)
      : environment_(std::move(environment)), supportFolder_(std::move(supportFolder)) {}

  // Never fails; the request file is removed, so it is honoured once.
  bool claim() const;

 private:
  std::map<std::string, std::string> environment_;
  std::string supportFolder_;
};

}  // namespace tovik::app
