/*
 * Turns the channel's callback into a future: a text answer becomes the value, a null answer, a
 * platform error or a missing handler becomes none, and a value of another type fails the future.
 */
#include "editor/host/method_channel_editor_pasteboard.h"

#include <stdexcept>

#include "quillon/services/method_channel.h"

namespace tovik::editor {

base::Future<std::optional<std::string>> MethodChannelEditorPasteboard::fileFromClipboard() {
  // The callback shares ownership of the promise, because the answer may arrive after this method
  // has returned.
  auto promise = std::make_shared<base::Promise<std::optional<std::string>>>();
  base::Future<std::optional<std::string>> result = promise->future();
  channel_->invokeMethod(
      "pasteboardFile", {}, [promise](const quillon::MethodResult& answer, bool notImplemented) {
        if (notImplemented || !answer.success) {
          promise->setValue(std::nullopt);
        } else if (const auto* text = std::get_if<std::string>(&answer.value.value)) {
          promise->setValue(*text);
        } else if (std::holds_alternative<std::monostate>(answer.value.value)) {
          promise->setValue(std::nullopt);
        } else {
          promise->setError(std::make_exception_ptr(
              std::runtime_error("pasteboardFile answered with a value that is not a text")));
        }
      });
  return result;
}

}  // namespace tovik::editor
