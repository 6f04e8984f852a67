/*
 * Registers a text input client for the editor's focus node and passes on what it receives.
 * Non-empty text goes to the typeText_ callback, and the newline action goes to the document.
 * attach opens the connection, while detach and connectionClosed both drop it and clear the
 * attached flag.
 */
#include "editor/widgets/code_editor/editor_text_input_bridge.h"

#include "editor/widgets/code_editor/editor_document.h"

namespace tovik::editor {

EditorTextInputBridge::EditorTextInputBridge(std::function<std::shared_ptr<EditorDocument>()> document,
                                             TypeText typeText)
    : document_(std::move(document)), typeText_(std::move(typeText)) {}

// The client's callbacks capture this, so the registration is dropped before the members they use
// are destroyed.
EditorTextInputBridge::~EditorTextInputBridge() { detach(); }

void EditorTextInputBridge::attach(const quillon::FocusNode& node) {
  quillon::TextInputClient client;
  // The editor keeps its text itself: the input sees an empty value, so all the text of a value
  // it hands back is newly typed.
  client.currentValue = [] { return quillon::TextEditingValue{}; };
  client.updateEditingValue = [this](quillon::TextEditingValue value) {
    if (!value.text.empty() && typeText_) typeText_(value.text);
  };
  client.performAction = [this](quillon::TextInputClientAction action) {
    if (action == quillon::TextInputClientAction::newline) performAction("newline");
  };
  connection_ = quillon::TextInputClientRegistration(node, std::move(client));
  attached_ = true;
}

void EditorTextInputBridge::detach() {
  connection_.reset();
  attached_ = false;
}

void EditorTextInputBridge::performAction(const std::string& action) {
  if (action != "newline") return;
  // The document is asked for at each action, so a document switched after attach is still the one
  // edited. With no getter or no document, nothing happens.
  if (const std::shared_ptr<EditorDocument> document = document_ ? document_() : nullptr)
    document->insertAtCursor("\n");
}

void EditorTextInputBridge::performSelector(const std::string&) {}

void EditorTextInputBridge::connectionClosed() {
  connection_.reset();
  attached_ = false;
}

}  // namespace tovik::editor
