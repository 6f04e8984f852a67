#pragma once

#include <functional>
#include <string>

namespace tovik::editor {

class EditorStateController;

// The one way the file tree speaks to the code editor: a command text ("requestFocus").
class EditorStateAccessor {
 public:
  virtual ~EditorStateAccessor() = default;
  virtual void executeCommand(const std::string& command) = 0;
};

// Passes commands to the command handler the code editor installs on the nearest editor state
// controller; nothing happens without a controller or a handler.
class EditorStateAccessorImpl : public EditorStateAccessor {
 public:
  explicit EditorStateAccessorImpl(std::function<EditorStateController*()> controller)
      : controller_(std::move(controller)) {}
  void executeCommand(const std::string& command) override;

 private:
  std::function<EditorStateController*()> controller_;
};

}  // namespace tovik::editor
