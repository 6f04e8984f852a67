#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "base/async/stream.h"
#include "base/async/stream_controller.h"

namespace tovik::agents {

// The coding agent's terminal as the chat panel's terminal view sees it: the raw output of
// whichever process runs, keystrokes to it, and its size.
class ClaudeTerminalSession {
 public:
  using Writer = std::function<void(const std::string&)>;
  using Resizer = std::function<void(int rows, int columns)>;

  ClaudeTerminalSession(Writer writer, Resizer resizer) : writer_(std::move(writer)), resizer_(std::move(resizer)) {}

  base::Stream<std::string> output() const { return output_.stream(); }
  bool hasListener() const { return output_.hasListeners(); }
  void publish(const std::string& chunk) {
    if (!output_.isClosed() && output_.hasListeners()) output_.add(chunk);
  }
  void close() {
    if (!output_.isClosed()) output_.close();
  }

  // Remembers the size and resizes the running terminal.
  void resize(int rows, int columns) {
    size_ = {rows, columns};
    resizer_(rows, columns);
  }
  // Dropped without a process.
  void write(const std::string& bytes) { writer_(bytes); }
  // After each start: the remembered size, when there is one, goes to the new terminal.
  void applyToNewSession() {
    if (size_) resizer_(size_->first, size_->second);
  }

 private:
  Writer writer_;
  Resizer resizer_;
  std::optional<std::pair<int, int>> size_;
  base::StreamController<std::string> output_;
};

}  // namespace tovik::agents
