#include "agent_chat/chat_paste.h"

#include <optional>

#include "editor/host/editor_pasteboard.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/editing/text_editing_operations.h"
#include "quillon/keys/key_event.h"
#include "quillon/services/clipboard.h"

namespace tovik::agent_chat {

bool isChatPasteKey(const quillon::KeyEvent& event, const quillon::HardwareKeyboard& keyboard) {
  if (event.kind == quillon::KeyEventKind::up || event.logicalKey != quillon::keys::letter('v')) return false;
  if (keyboard.isShiftPressed() || keyboard.isAltPressed()) return false;
  return keyboard.isControlPressed() != keyboard.isMetaPressed();
}

base::Future<void> pasteIntoChat(ChatPaste paste) {
  std::optional<std::string> file;
  if (paste.pasteboard) {
    std::shared_ptr<editor::EditorPasteboard> pasteboard = paste.pasteboard;
    try {
      file = co_await pasteboard->fileFromClipboard();
    } catch (...) {
      // A clipboard that cannot be read holds no file.
    }
  }
  if (paste.shown && !paste.shown()) co_return;
  if (file) {
    co_await paste.onFile(*file);
    co_return;
  }
  std::shared_ptr<quillon::TextEditingController> text = paste.field.lock();
  if (!text && !paste.insert) co_return;
  std::optional<std::string> pasted = quillon::Clipboard::getData();
  if (!pasted) co_return;
  // The composer is one line.
  std::string line;
  for (const char c : *pasted)
    if (c != '\n' && c != '\r') line += c;
  if (!text) {
    paste.insert(line);
    co_return;
  }
  text->setValue(quillon::insertText(text->value(), line));
  if (paste.onText) paste.onText(text->text());
}

}  // namespace tovik::agent_chat
