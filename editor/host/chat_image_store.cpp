/*
 * Finds the bytes or the file name of a chat picture from its key. bytesFor strips the prefix and
 * find_ answers from the cache, else searches the messages: ids beginning with "att-" lead to the
 * attached file on disk, others to the base64 picture in a tool result. messages_ is called afresh
 * for each search, so what it returns at that moment decides what can be found.
 */
#include "editor/host/chat_image_store.h"

#include <charconv>
#include <exception>

#include "agents/interface/agent_message_block.h"
#include "base/files/file_system.h"
#include "base/text/base64.h"

namespace tovik::editor {
namespace {

constexpr std::string_view kAttachmentPrefix = "att-";
constexpr std::string_view kImageAction = "chat:image:";

// The message id and attachment index of "att-<message id>-<index>"; the id may hold dashes.
struct AttachmentKey {
  std::string messageId;
  std::size_t index = 0;
};

// The last dash splits the text, so "a-b-2" gives the id "a-b" and index 2. An empty id, missing
// digits, trailing characters as in "m1-2x" and an index too large for size_t all give none.
std::optional<AttachmentKey> attachmentKey(std::string_view rest) {
  const std::size_t dash = rest.rfind('-');
  if (dash == std::string_view::npos || dash == 0) return std::nullopt;
  const std::string_view digits = rest.substr(dash + 1);
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return AttachmentKey{std::string(rest.substr(0, dash)), index};
}

const agents::AttachmentRef* attachmentOf(const std::vector<agents::AgentChatMessagePtr>& messages,
                                          const AttachmentKey& key) {
  for (const agents::AgentChatMessagePtr& message : messages) {
    if (!message || message->id != key.messageId) continue;
    // The first message with the id decides: an index past its attachments ends the search with
    // null.
    if (!message->attachments || key.index >= message->attachments->size()) return nullptr;
    return &(*message->attachments)[key.index];
  }
  return nullptr;
}

// The result block a key names: a result standing alone, or the result of a tool call.
const agents::AgentToolResultBlock* resultWithId(const agents::AgentMessageBlock& block, const std::string& id) {
  if (const auto* result = dynamic_cast<const agents::AgentToolResultBlock*>(&block))
    return result->id == id ? result : nullptr;
  if (const auto* call = dynamic_cast<const agents::AgentToolUseBlock*>(&block))
    return call->result && call->result->id == id ? call->result.get() : nullptr;
  return nullptr;
}

}  // namespace

// The future is ready on return; the search, the file read and the decoding all run within the
// call.
base::Future<std::optional<ChatImageStore::Bytes>> ChatImageStore::bytesFor(const std::string& key) {
  if (key.rfind(kPrefix, 0) != 0) return base::makeReadyFuture(std::optional<Bytes>());
  return base::makeReadyFuture(find_(key.substr(std::string_view(kPrefix).size())));
}

std::optional<ChatImageStore::Bytes> ChatImageStore::find_(const std::string& id) {
  if (auto cached = cache_.find(id); cached != cache_.end()) return cached->second;
  std::optional<Bytes> bytes = id.rfind(kAttachmentPrefix, 0) == 0
                                   ? attachmentBytes_(id.substr(kAttachmentPrefix.size()))
                                   : toolPicture_(id);
  if (bytes) cache_.emplace(id, *bytes);
  return bytes;
}

std::optional<ChatImageStore::Bytes> ChatImageStore::attachmentBytes_(const std::string& rest) const {
  const std::optional<AttachmentKey> key = attachmentKey(rest);
  if (!key || !messages_) return std::nullopt;
  const agents::AttachmentRef* attachment = attachmentOf(messages_(), *key);
  // The file may be gone since it was attached. It can also vanish between this check and the
  // read, which the catch below turns into none.
  if (!attachment || !base::isFile(attachment->path)) return std::nullopt;
  try {
    return base::readFileBytes(attachment->path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<ChatImageStore::Bytes> ChatImageStore::toolPicture_(const std::string& id) const {
  if (!messages_) return std::nullopt;
  for (const agents::AgentChatMessagePtr& message : messages_()) {
    if (!message || !message->blocks) continue;
    for (const agents::AgentMessageBlockPtr& block : *message->blocks) {
      const agents::AgentToolResultBlock* result = block ? resultWithId(*block, id) : nullptr;
      if (!result) continue;
      // A matching result without a picture, or with text that does not decode, ends the search;
      // later blocks are not tried.
      if (!result->imageBase64) return std::nullopt;
      const std::optional<std::string> decoded = base::decodeBase64(*result->imageBase64);
      if (!decoded) return std::nullopt;
      return Bytes(decoded->begin(), decoded->end());
    }
  }
  return std::nullopt;
}

// The name comes from the path alone, without looking at the disk, but the message must still be
// found: the cache holds no names.
std::optional<std::string> ChatImageStore::nameFor(const std::string& key) const {
  const std::string head = std::string(kPrefix) + std::string(kAttachmentPrefix);
  if (key.rfind(head, 0) != 0 || !messages_) return std::nullopt;
  const std::optional<AttachmentKey> parsed = attachmentKey(std::string_view(key).substr(head.size()));
  if (!parsed) return std::nullopt;
  const agents::AttachmentRef* attachment = attachmentOf(messages_(), *parsed);
  if (!attachment) return std::nullopt;
  // Both separators count, so "/tmp/a.png" and "C:\pics\a.png" each give "a.png".
  const std::size_t separator = attachment->path.find_last_of("/\\");
  return separator == std::string::npos ? attachment->path : attachment->path.substr(separator + 1);
}

std::optional<std::string> chatImagePathFromAction(const std::string& action) {
  // The length test rejects the bare prefix, so a returned key is never empty.
  if (action.size() <= kImageAction.size() || action.rfind(kImageAction, 0) != 0) return std::nullopt;
  return action.substr(kImageAction.size());
}

}  // namespace tovik::editor
