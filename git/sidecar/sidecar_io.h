#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/async/future.h"
#include "base/async/stream.h"

namespace tovik::git {

// The pipes of one engine process.
class SidecarIo {
 public:
  virtual ~SidecarIo() = default;
  // Byte chunks as the engine writes them.
  virtual base::Stream<std::string> standardOutput() = 0;
  virtual base::Stream<std::string> standardError() = 0;
  // Writes the text and a "\n" to the engine's input.
  virtual void writeLine(const std::string& text) = 0;
  virtual void kill() = 0;
  virtual base::Future<int> exitCode() = 0;
};

// Starts the engine at a path; throws when it cannot be started.
using SidecarStarter = std::function<std::unique_ptr<SidecarIo>(const std::string& path)>;

}  // namespace tovik::git
