#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quillon/editing/text_input_client.h"

namespace quillon {
class FocusNode;
}

namespace tovik::editor {

class EditorDocument;

// The editor's client of the platform text input. Typed text goes through the key handling;
// the connection only has to be open while the editor has focus, and the input method's
// "newline" action breaks the line at every cursor as one undo step. An editing value handed to
// the client (a tool typing into the focused field) is typed the same way.
class EditorTextInputBridge {
 public:
  using TypeText = std::function<void(const std::string& text)>;
  EditorTextInputBridge(std::function<std::shared_ptr<EditorDocument>()> document,
                        TypeText typeText = nullptr);
  ~EditorTextInputBridge();
  EditorTextInputBridge(const EditorTextInputBridge&) = delete;
  EditorTextInputBridge& operator=(const EditorTextInputBridge&) = delete;

  // Opens the connection for the editor's focus node (a multi-line input with the newline action).
  void attach(const quillon::FocusNode& node);
  void detach();
  bool attached() const { return attached_; }

  // From the platform text input.
  void performAction(const std::string& action);
  void performSelector(const std::string& selector);
  void connectionClosed();

 private:
  std::function<std::shared_ptr<EditorDocument>()> document_;
  TypeText typeText_;
  quillon::TextInputClientRegistration connection_;
  bool attached_ = false;
};

}  // namespace tovik::editor
