#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/async/future.h"

namespace quillon {
struct KeyEvent;
class HardwareKeyboard;
class TextEditingController;
}  // namespace quillon

namespace tovik::editor {
class EditorPasteboard;
}

namespace tovik::agent_chat {

// Ctrl+V or Meta+V with no other modifier; repeats count.
bool isChatPasteKey(const quillon::KeyEvent& event, const quillon::HardwareKeyboard& keyboard);

// A paste in the chat: a file or picture on the clipboard goes to `onFile`; otherwise the
// clipboard's text goes into `field` as a keyboard paste, when a field had the focus. Nothing
// happens once `shown` answers false. `onText` gets the field's text after a text paste.
struct ChatPaste {
  std::shared_ptr<editor::EditorPasteboard> pasteboard;
  std::function<base::Future<void>(const std::string& path)> onFile;
  std::weak_ptr<quillon::TextEditingController> field;
  std::function<bool()> shown;
  std::function<void(const std::string& text)> onText;
  // Where the text goes when no `field` is given (a document's field, by id).
  std::function<void(const std::string& text)> insert;
};
base::Future<void> pasteIntoChat(ChatPaste paste);

}  // namespace tovik::agent_chat
