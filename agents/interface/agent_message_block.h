/*
 * Defines the immutable pieces a message is made of. The data members are const, so a change means
 * a new block from copyWith put in place of the old one, and shared pointers let old and new
 * messages hold the same unchanged blocks. Code tells the kinds apart with dynamic_cast from the
 * common base. A tool call's outcome sits inside its tool-use block, or stands as a block of its
 * own.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "agents/interface/reply_text.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {

// The state of one tool call. The chat panel treats running and needsApproval as in progress.
enum class AgentToolStatus { running, success, error, awaitingUser, needsApproval };

class AgentMessageBlock;
using AgentMessageBlockPtr = std::shared_ptr<const AgentMessageBlock>;

// One ordered piece of a message: text, thinking, a tool call or a tool result standing alone.
class AgentMessageBlock {
 public:
  explicit AgentMessageBlock(std::string id) : id(std::move(id)) {}
  // Being virtual, it also makes the class polymorphic, which dynamic_cast to the block kinds
  // requires.
  virtual ~AgentMessageBlock() = default;

  const std::string id;
};

class AgentTextBlock final : public AgentMessageBlock {
 public:
  AgentTextBlock(std::string id, ReplyText text, bool streaming)
      : AgentMessageBlock(std::move(id)), text(std::move(text)), streaming(streaming) {}
  std::shared_ptr<const AgentTextBlock> copyWith(bool streaming, std::optional<ReplyText> text = {}) const;

  const ReplyText text;
  // While true, deltas for this id grow this block; once false, a delta with the same id opens a
  // new one.
  const bool streaming;
};

class AgentThinkingBlock final : public AgentMessageBlock {
 public:
  AgentThinkingBlock(std::string id, ReplyText text, bool streaming)
      : AgentMessageBlock(std::move(id)), text(std::move(text)), streaming(streaming) {}
  std::shared_ptr<const AgentThinkingBlock> copyWith(bool streaming,
                                                     std::optional<ReplyText> text = {}) const;

  const ReplyText text;
  const bool streaming;
};

class AgentToolResultBlock final : public AgentMessageBlock {
 public:
  AgentToolResultBlock(std::string id, std::string content, bool isError,
                       std::optional<std::int64_t> durationMs = {},
                       std::optional<std::string> imageBase64 = {})
      : AgentMessageBlock(std::move(id)),
        content(std::move(content)),
        isError(isError),
        durationMs(durationMs),
        imageBase64(std::move(imageBase64)) {}

  const std::string content;
  const bool isError;
  // Absent when no duration was given, which is not the same as 0.
  const std::optional<std::int64_t> durationMs;
  const std::optional<std::string> imageBase64;
};

class AgentToolUseBlock final : public AgentMessageBlock {
 public:
  // `input` is a JSON object, shared by the block and its copies.
  AgentToolUseBlock(std::string id, std::string toolUseId, std::string toolName,
                    std::shared_ptr<const base::Json> input, AgentToolStatus status,
                    std::shared_ptr<const AgentToolResultBlock> result = nullptr);
  std::shared_ptr<const AgentToolUseBlock> copyWith(
      AgentToolStatus status, std::shared_ptr<const AgentToolResultBlock> result = nullptr) const;

  // Pairs a result with its call: finishTool searches by this, not by the block's own id.
  const std::string toolUseId;
  const std::string toolName;
  // Not null after construction: null is turned into an empty object, and other JSON kinds throw.
  const std::shared_ptr<const base::Json> input;
  const AgentToolStatus status;
  // Null while the call has no result.
  const std::shared_ptr<const AgentToolResultBlock> result;
};

}  // namespace tovik::agents
