#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "agents/http/chat_message.h"
#include "agents/interface/agent_chat_message.h"

namespace tovik::agents {

struct SessionMeta {
  std::string id;
  std::string model;
  std::string created;
  std::optional<std::string> updated;
  std::optional<std::string> title;

  bool operator==(const SessionMeta&) const = default;
};

// What the session list needs of a log without loading it whole.
struct SessionPeek {
  int messageCount = 0;
  SessionMeta meta;
  std::optional<std::string> preview;

  bool operator==(const SessionPeek&) const = default;
};

// The file work one change of a log asks for: it reads nothing of the log, so it may run on
// another thread, after the change, in the order the changes were made. File errors propagate.
using SessionWrite = std::function<void()>;

// One conversation of the HTTP agent as a JSON Lines file that only grows: a header record, then
// one record per message; a renaming appends another header, and the last header counts. Lines
// that do not decode are skipped, so a line torn by a crash loses only itself, and an append
// after such a line starts on a line of its own. File errors propagate.
class SessionLog {
 public:
  // Writes a new file holding the header (replacing any file there), with its folders.
  static SessionLog create(const std::string& file, const std::string& created, const std::string& id,
                           const std::string& model);
  // The same log at once, and the write that makes its file.
  static std::pair<SessionLog, SessionWrite> start(const std::string& file, const std::string& created,
                                                   const std::string& id, const std::string& model);
  // None when the file does not exist.
  static std::optional<SessionLog> load(const std::string& file);
  // None when the file does not exist or holds no header.
  static std::optional<SessionPeek> peek(const std::string& file);

  void appendMessage(const ChatMessage& message, const std::vector<std::string>& attachments = {});
  void setTitle(const std::string& title);
  // The same changes, made in memory at once; the record is turned into its line and appended
  // when the returned write runs.
  [[nodiscard]] SessionWrite appendLater(const ChatMessage& message, const std::vector<std::string>& attachments = {});
  [[nodiscard]] SessionWrite setTitleLater(const std::string& title);
  // The list's preview of the conversation: its first question, cut as a peek cuts it.
  std::optional<std::string> preview() const;

  const std::string& file() const { return file_; }
  const SessionMeta& meta() const { return meta_; }
  const std::vector<ChatMessage>& history() const { return history_; }
  // The chat panel's messages, rebuilt from the records on load.
  const std::vector<AgentChatMessagePtr>& messages() const { return messages_; }

 private:
  SessionLog(std::string file, SessionMeta meta) : file_(std::move(file)), meta_(std::move(meta)) {}

  std::string file_;
  SessionMeta meta_;
  std::vector<ChatMessage> history_;
  std::vector<AgentChatMessagePtr> messages_;
};

}  // namespace tovik::agents
