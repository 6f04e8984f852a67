#include "agents/http/session_log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/text/utf8.h"

namespace tovik::agents {
namespace {

constexpr std::string_view kContextMarker = "⟦editor-context⟧";
constexpr std::size_t kPreviewUnits = 80;

std::string textOf(const base::Json& record, const char* key) {
  auto found = record.find(key);
  return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<std::string> optionalTextOf(const base::Json& record, const char* key) {
  auto found = record.find(key);
  if (found == record.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

bool isBlankText(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

std::string trimLine(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// The file's records in order: only lines that decode to JSON objects.
std::vector<base::Json> recordsOf(const std::string& file) {
  const std::string text = base::readFile(file, std::uint64_t{1} << 30);
  std::vector<base::Json> records;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trimLine(text.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    std::optional<base::Json> record = base::tryParseJson(line);
    if (record && record->is_object()) records.push_back(std::move(*record));
  }
  return records;
}

SessionMeta metaOf(const base::Json& record) {
  return {textOf(record, "id"), textOf(record, "model"), textOf(record, "created"),
          optionalTextOf(record, "updated"), optionalTextOf(record, "title")};
}

base::Json headerRecord(const SessionMeta& meta) {
  base::Json record = {
      {"v", 1}, {"type", "meta"}, {"id", meta.id}, {"model", meta.model}, {"created", meta.created}};
  if (meta.updated) record["updated"] = *meta.updated;
  record["title"] = meta.title ? base::Json(*meta.title) : base::Json(nullptr);
  return record;
}

base::Json messageRecord(const ChatMessage& message) {
  base::Json record = {{"v", 1}, {"type", "msg"}};
  if (const auto* system = std::get_if<SystemMessage>(&message)) {
    record["role"] = "system";
    record["content"] = system->content;
  } else if (const auto* user = std::get_if<UserMessage>(&message)) {
    record["role"] = "user";
    record["content"] = user->content;
  } else if (const auto* assistant = std::get_if<AssistantMessage>(&message)) {
    record["role"] = "assistant";
    if (assistant->content) record["content"] = *assistant->content;
    if (assistant->reasoning) record["reasoning"] = *assistant->reasoning;
    if (!assistant->toolCalls.empty()) {
      base::Json calls = base::Json::array();
      for (const ToolCall& call : assistant->toolCalls) {
        calls.push_back({{"id", call.id}, {"name", call.name}, {"args", call.arguments}});
      }
      record["toolCalls"] = std::move(calls);
    }
  } else {
    const auto& tool = std::get<ToolMessage>(message);
    record["role"] = "tool";
    record["toolCallId"] = tool.toolCallId;
    record["content"] = tool.content;
  }
  return record;
}

std::vector<ToolCall> toolCallsOf(const base::Json& record) {
  std::vector<ToolCall> calls;
  auto found = record.find("toolCalls");
  if (found == record.end() || !found->is_array()) return calls;
  for (const base::Json& call : *found) {
    if (!call.is_object()) continue;
    calls.push_back({textOf(call, "id"), textOf(call, "name"), optionalTextOf(call, "args").value_or("{}")});
  }
  return calls;
}

std::optional<ChatMessage> historyMessageOf(const base::Json& record) {
  const std::string role = textOf(record, "role");
  if (role == "system") return SystemMessage{textOf(record, "content")};
  if (role == "user") return UserMessage{textOf(record, "content")};
  if (role == "tool") return ToolMessage{textOf(record, "toolCallId"), textOf(record, "content")};
  if (role != "assistant") return std::nullopt;
  std::vector<ToolCall> calls = toolCallsOf(record);
  const std::optional<std::string> content = optionalTextOf(record, "content");
  if (calls.empty() && isBlankText(content.value_or(""))) return std::nullopt;
  return AssistantMessage{content, optionalTextOf(record, "reasoning"), std::move(calls)};
}

std::string beforeContextMarker(std::string text) {
  const std::size_t marker = text.find(kContextMarker);
  if (marker == std::string::npos) return text;
  text.erase(marker);
  const std::size_t last = text.find_last_not_of(" \t\r\n\f\v");
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

std::shared_ptr<const base::Json> inputOf(const std::string& arguments) {
  std::optional<base::Json> parsed = isBlankText(arguments) ? std::nullopt : base::tryParseJson(arguments);
  return std::make_shared<const base::Json>(parsed && parsed->is_object() ? *parsed : base::Json::object());
}

// The chat panel's view of the records, numbered "r0", "r1", … over user and assistant records.
std::vector<AgentChatMessagePtr> panelMessagesOf(const std::vector<base::Json>& records) {
  const auto now = std::chrono::system_clock::now();
  std::vector<AgentChatMessagePtr> messages;
  AgentChatMessagePtr remembered;
  int n = 0;
  for (const base::Json& record : records) {
    if (textOf(record, "type") != "msg") continue;
    const std::string role = textOf(record, "role");
    if (role == "user") {
      AgentChatMessage::Options options;
      std::vector<AttachmentRef> attachments;
      if (auto found = record.find("attachments"); found != record.end() && found->is_array()) {
        for (const base::Json& path : *found) {
          if (path.is_string()) attachments.push_back({path.get<std::string>(), std::nullopt});
        }
      }
      options.attachments = shareList(std::move(attachments));
      options.timestamp = now;
      messages.push_back(std::make_shared<const AgentChatMessage>(
          "r" + std::to_string(n), AgentMessageRole::user, beforeContextMarker(textOf(record, "content")),
          std::move(options)));
      remembered = nullptr;
      ++n;
    } else if (role == "assistant") {
      const std::string id = "r" + std::to_string(n);
      const std::string content = textOf(record, "content");
      const std::optional<std::string> reasoning = optionalTextOf(record, "reasoning");
      std::vector<AgentMessageBlockPtr> blocks;
      if (reasoning && !reasoning->empty())
        blocks.push_back(std::make_shared<const AgentThinkingBlock>(id + "-t", *reasoning, false));
      for (const ToolCall& call : toolCallsOf(record)) {
        blocks.push_back(std::make_shared<const AgentToolUseBlock>(
            "tool-" + call.id, call.id, call.name, inputOf(call.arguments), AgentToolStatus::success));
      }
      if (!content.empty())
        blocks.push_back(std::make_shared<const AgentTextBlock>(id + "-x", content, false));
      AgentChatMessage::Options options;
      options.thinkingText = reasoning;
      options.blocks = shareList(std::move(blocks));
      options.timestamp = now;
      remembered =
          std::make_shared<const AgentChatMessage>(id, AgentMessageRole::agent, content, std::move(options));
      messages.push_back(remembered);
      ++n;
    } else if (role == "tool" && remembered) {
      const std::string callId = textOf(record, "toolCallId");
      std::vector<AgentMessageBlockPtr> blocks = *remembered->blocks;
      bool known = false;
      for (AgentMessageBlockPtr& block : blocks) {
        const auto* use = dynamic_cast<const AgentToolUseBlock*>(block.get());
        if (!use || use->toolUseId != callId) continue;
        block = use->copyWith(
            AgentToolStatus::success,
            std::make_shared<const AgentToolResultBlock>("res-" + callId, textOf(record, "content"), false));
        known = true;
      }
      if (!known) continue;
      AgentChatMessage::Changes changes;
      changes.blocks = shareList(std::move(blocks));
      remembered = remembered->copyWith(std::move(changes));
      messages.back() = remembered;
    }
  }
  return messages;
}

std::string previewOf(std::string content) {
  if (base::utf16Length(content) > kPreviewUnits) content = base::utf16Substring(content, 0, kPreviewUnits) + "…";
  return content;
}

void appendLineTo(const std::string& file, const std::string& line) {
  std::FILE* stream = std::fopen(file.c_str(), "a+b");
  if (!stream) throw base::FileError("append to", file, errno);
  std::string text = line + "\n";
  // A line torn by an earlier crash gets its end first, so this record stands on a line of its own.
  if (std::fseek(stream, -1, SEEK_END) == 0 && std::fgetc(stream) != '\n') text.insert(0, "\n");
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
                       std::fflush(stream) == 0 && ::fsync(::fileno(stream)) == 0;
  const int error = errno;
  std::fclose(stream);
  if (!written) throw base::FileError("append to", file, error);
}

std::string fileStem(const std::string& file) {
  std::string name = base::fileName(file);
  if (name.size() > 6 && name.compare(name.size() - 6, 6, ".jsonl") == 0) name.erase(name.size() - 6);
  return name;
}

}  // namespace

SessionLog SessionLog::create(const std::string& file, const std::string& created, const std::string& id,
                              const std::string& model) {
  auto [log, write] = start(file, created, id, model);
  write();
  return std::move(log);
}

std::pair<SessionLog, SessionWrite> SessionLog::start(const std::string& file, const std::string& created,
                                                      const std::string& id, const std::string& model) {
  SessionLog log(file, SessionMeta{id, model, created, std::nullopt, std::nullopt});
  SessionWrite write = [file, meta = log.meta_] {
    base::makeDirectories(base::parentPath(file));
    base::writeFileAtomically(file, base::writeCompactJson(headerRecord(meta)) + "\n");
  };
  return {std::move(log), std::move(write)};
}

std::optional<SessionLog> SessionLog::load(const std::string& file) {
  if (!base::pathExists(file)) return std::nullopt;
  const std::vector<base::Json> records = recordsOf(file);
  SessionLog log(file, SessionMeta{fileStem(file), "", "", std::nullopt, std::nullopt});
  for (const base::Json& record : records) {
    const std::string type = textOf(record, "type");
    if (type == "meta") {
      log.meta_ = metaOf(record);
    } else if (type == "msg") {
      if (std::optional<ChatMessage> message = historyMessageOf(record))
        log.history_.push_back(std::move(*message));
    }
  }
  log.messages_ = panelMessagesOf(records);
  return log;
}

std::optional<SessionPeek> SessionLog::peek(const std::string& file) {
  if (!base::pathExists(file)) return std::nullopt;
  std::optional<SessionMeta> meta;
  SessionPeek peeked;
  for (const base::Json& record : recordsOf(file)) {
    const std::string type = textOf(record, "type");
    if (type == "meta") {
      meta = metaOf(record);
    } else if (type == "msg") {
      ++peeked.messageCount;
      if (!peeked.preview && textOf(record, "role") == "user") peeked.preview = previewOf(textOf(record, "content"));
    }
  }
  if (!meta) return std::nullopt;
  peeked.meta = std::move(*meta);
  return peeked;
}

void SessionLog::appendMessage(const ChatMessage& message, const std::vector<std::string>& attachments) {
  appendLater(message, attachments)();
}

void SessionLog::setTitle(const std::string& title) { setTitleLater(title)(); }

SessionWrite SessionLog::appendLater(const ChatMessage& message, const std::vector<std::string>& attachments) {
  history_.push_back(message);
  return [file = file_, message, attachments] {
    base::Json record = messageRecord(message);
    if (!attachments.empty()) record["attachments"] = attachments;
    appendLineTo(file, base::writeCompactJson(record));
  };
}

SessionWrite SessionLog::setTitleLater(const std::string& title) {
  meta_.title = title;
  return [file = file_, meta = meta_] { appendLineTo(file, base::writeCompactJson(headerRecord(meta))); };
}

std::optional<std::string> SessionLog::preview() const {
  for (const ChatMessage& message : history_)
    if (const auto* user = std::get_if<UserMessage>(&message)) return previewOf(user->content);
  return std::nullopt;
}

}  // namespace tovik::agents
