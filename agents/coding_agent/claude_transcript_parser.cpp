/*
 * Turns transcript lines, one JSON record each, into typed events for a sink.
 * parseTranscriptLine() picks a handler by the record's type. What must outlast a line lives in
 * TranscriptParserContext: tool ids already emitted, the skills and servers known, and a local
 * command waiting for its output. One transcript therefore needs one context, with its lines given
 * in order. The replay functions do that for a whole text and finally flush the command still
 * waiting, which a caller of parseTranscriptLine() has to handle itself.
 */
#include "agents/coding_agent/claude_transcript_parser.h"

#include <algorithm>

#include "agents/coding_agent/claude_prompt_builder.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

std::string trimmedText(std::string_view text) { return std::string(base::trim(text)); }

// The text between the first `open` and the `close` after it (lazy, across line ends).
std::optional<std::string> between(std::string_view text, std::string_view open, std::string_view close) {
  const std::size_t start = text.find(open);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t from = start + open.size();
  const std::size_t end = text.find(close, from);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(from, end - from));
}

// "<status>([^<]+)</status>": the content must be non-empty and hold no "<".
std::optional<std::string> tagWithoutMarkup(std::string_view text, std::string_view open, std::string_view close,
                                            std::size_t* searchFrom = nullptr) {
  // With searchFrom the search resumes after the previous match, so a loop can collect repeated
  // tags. The position is moved on a match and left alone otherwise.
  std::size_t at = searchFrom ? *searchFrom : 0;
  while (true) {
    const std::size_t start = text.find(open, at);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t from = start + open.size();
    std::size_t end = from;
    while (end < text.size() && text[end] != '<') ++end;
    if (end > from && text.substr(end, close.size()) == close) {
      if (searchFrom) *searchFrom = end + close.size();
      return std::string(text.substr(from, end - from));
    }
    // An empty tag or one with markup inside is passed over, and the search goes on with the next
    // opening tag: "<status></status><status>done</status>" gives "done".
    at = start + 1;
  }
}

// With both fields empty the text was recognized as local command bookkeeping that has nothing to
// show. That differs from nullopt out of readLocalCommand(), which means ordinary text.
struct LocalCommandRecord {
  std::optional<ClaudeLocalCommandEvent> command;
  std::optional<std::string> output;
};

std::optional<LocalCommandRecord> readLocalCommand(std::string_view text) {
  // Checked first, so a text with the caveat is swallowed whatever other tags it holds.
  if (text.find("<local-command-caveat>") != std::string_view::npos) return LocalCommandRecord{};
  if (const std::optional<std::string> name = between(text, "<command-name>", "</command-name>")) {
    std::string command = trimmedText(*name);
    if (!command.empty()) {
      ClaudeLocalCommandEvent event;
      // Gives one spelling with the slash: "model" becomes "/model", and "/model" stays as it is.
      if (command[0] != '/') command = "/" + command;
      event.command = command;
      if (const std::optional<std::string> args = between(text, "<command-args>", "</command-args>")) {
        std::string trimmedArgs = trimmedText(*args);
        if (!trimmedArgs.empty()) event.args = trimmedArgs;
      }
      return LocalCommandRecord{event, std::nullopt};
    }
  }
  if (const std::optional<std::string> output = between(text, "<local-command-stdout>", "</local-command-stdout>")) {
    // Output that is empty after trimming still counts as output, so it completes the waiting
    // command in parseUser().
    return LocalCommandRecord{std::nullopt, trimmedText(*output)};
  }
  return std::nullopt;
}

// One event per non-empty task id. Two ids with the status "completed" give two events with failed
// false; a missing status or another word makes failed true.
std::vector<ClaudeSubagentFinishedEvent> taskNotifications(std::string_view text) {
  std::vector<ClaudeSubagentFinishedEvent> events;
  if (text.find("<task-notification>") == std::string_view::npos) return events;
  const std::optional<std::string> status = tagWithoutMarkup(text, "<status>", "</status>");
  const bool failed = !status || trimmedText(*status) != "completed";
  std::size_t at = 0;
  while (const std::optional<std::string> id = tagWithoutMarkup(text, "<task-id>", "</task-id>", &at)) {
    std::string taskId = trimmedText(*id);
    if (!taskId.empty()) events.push_back({taskId, failed});
  }
  return events;
}

// Looks for the same news in a tool result, where the id tag is spelled with an underscore. Here a
// missing status means that nothing is known to have finished, and "running" or "pending" says the
// task goes on, so those cases give no event.
std::optional<ClaudeSubagentFinishedEvent> finishedTaskInResult(std::string_view text) {
  if (text.find("<task_id>") == std::string_view::npos) return std::nullopt;
  const std::optional<std::string> id = tagWithoutMarkup(text, "<task_id>", "</task_id>");
  if (!id || trimmedText(*id).empty()) return std::nullopt;
  const std::optional<std::string> status = tagWithoutMarkup(text, "<status>", "</status>");
  if (!status) return std::nullopt;
  const std::string word = trimmedText(*status);
  if (word == "running" || word == "pending") return std::nullopt;
  return ClaudeSubagentFinishedEvent{trimmedText(*id), word != "completed"};
}

// The mediaType is set only along with an image.
struct ResultContent {
  std::string text;
  std::optional<std::string> image;
  std::optional<std::string> mediaType;
};

// Flattens the shapes a result's content can have. A string is taken as it is, the parts of an
// array become lines of text plus at most one image, and another value is written as JSON. Array
// parts of an unknown type are kept as JSON too, so their content is not lost.
ResultContent splitResultContent(const base::Json* content) {
  ResultContent result;
  if (content && content->is_string()) {
    result.text = content->get<std::string>();
    return result;
  }
  if (content && content->is_array()) {
    std::vector<std::string> pieces;
    for (const base::Json& part : *content) {
      const std::optional<std::string> type = part.is_object() ? base::getString(part, "type") : std::nullopt;
      if (type == "text") {
        const base::Json* text = base::getMember(part, "text");
        pieces.push_back(text ? (text->is_string() ? text->get<std::string>() : base::writeCompactJson(*text)) : "");
      } else if (type == "image") {
        // The first image that has data wins. One without data leaves result.image empty, so a
        // later image still gets its chance.
        if (result.image) continue;
        // Two layouts are read: data and media_type inside a source object, or data and mimeType
        // on the part itself.
        if (const base::Json* source = base::getObject(part, "source")) {
          result.image = base::getString(*source, "data");
          result.mediaType = base::getString(*source, "media_type");
        } else {
          result.image = base::getString(part, "data");
          result.mediaType = base::getString(part, "mimeType");
        }
        if (!result.image) result.mediaType.reset();
      } else {
        pieces.push_back(base::writeCompactJson(part));
      }
    }
    for (const std::string& piece : pieces) {
      // Empty pieces add no blank line: "a", "" and "b" become two lines, "a" and "b".
      if (piece.empty()) continue;
      if (!result.text.empty()) result.text += '\n';
      result.text += piece;
    }
    return result;
  }
  // Absent content gives the text "null".
  result.text = content ? base::writeCompactJson(*content) : "null";
  return result;
}

// Sends the waiting command without output. Moving the value out does not empty the optional, so
// the reset is what keeps the command from being sent twice.
void emitPendingCommand(TranscriptParserContext& context, const ClaudeEventSink& emit) {
  if (!context.pendingCommand) return;
  ClaudeLocalCommandEvent pending = std::move(*context.pendingCommand);
  context.pendingCommand.reset();
  emit(std::move(pending));
}

void parseAssistant(const base::Json& record, TranscriptParserContext& context, const ClaudeEventSink& emit) {
  const base::Json* message = base::getObject(record, "message");
  if (!message) return;
  const base::Json* content = base::getArray(*message, "content");
  if (!content) return;
  const std::optional<std::string> model = base::getString(*message, "model");
  // Messages under this model name do not appear as assistant text. If the record is marked as an
  // API error, its first non-blank text becomes a single error event. The stop reason further down
  // is still looked at for them.
  if (model == "<synthetic>") {
    if (base::getBool(record, "isApiErrorMessage").value_or(false)) {
      for (const base::Json& block : *content) {
        if (!block.is_object() || base::getString(block, "type") != "text") continue;
        const std::string text = trimmedText(base::getString(block, "text").value_or(""));
        if (text.empty()) continue;
        emit(ClaudeErrorEvent{text});
        break;
      }
    }
  } else {
    for (const base::Json& block : *content) {
      if (!block.is_object()) continue;
      const std::optional<std::string> type = base::getString(block, "type");
      if (type == "text") {
        const std::string text = base::getString(block, "text").value_or("");
        if (!text.empty()) emit(ClaudeTextDeltaEvent{text});
      } else if (type == "thinking") {
        const std::string thinking = base::getString(block, "thinking").value_or("");
        if (!thinking.empty()) {
          // The block holds the whole thought, so its start and one delta are sent together.
          emit(ClaudeThinkingStartEvent{});
          emit(ClaudeThinkingDeltaEvent{thinking});
        }
      } else if (type == "tool_use") {
        const std::string id = base::getString(block, "id").value_or("");
        // Ids are remembered across lines, so a tool call that appears again in a later record is
        // emitted once. Blocks without an id can't be compared and go through each time.
        if (!id.empty() && !context.emittedToolUseIds.insert(id).second) continue;
        const std::string name = base::getString(block, "name").value_or("");
        const base::Json* input = base::getMember(block, "input");
        // This tool call is reported as a plan event in place of a tool use, with an empty plan if
        // the input has none.
        if (name == "ExitPlanMode") {
          const std::string plan = input ? base::getString(*input, "plan").value_or("") : "";
          emit(ClaudePlanExitedEvent{plan, id});
        } else {
          emit(ClaudeToolUseEvent{id, name, std::make_shared<const base::Json>(input ? *input : base::Json())});
        }
      }
    }
  }
  const std::optional<std::string> stopReason = base::getString(*message, "stop_reason");
  // Other stop reasons, such as "tool_use", give no usage event. The event may carry a null usage
  // when the record has none, which contextTokens() handles.
  if (stopReason == "end_turn" || stopReason == "stop_sequence" || stopReason == "max_tokens") {
    const base::Json* usage = base::getObject(*message, "usage");
    emit(ClaudeUsageEvent{usage ? std::make_shared<const base::Json>(*usage) : nullptr, *stopReason, model});
  }
}

// String content may be a local command, its output, task notifications or a typed message, tested
// in that order. Array content is either tool results or text blocks. The userMessages switch
// affects typed messages alone; the other events are sent in both modes.
void parseUser(const base::Json& record, TranscriptParserContext& context, const ClaudeEventSink& emit,
               UserMessages userMessages) {
  const base::Json* message = base::getObject(record, "message");
  if (!message) return;
  const base::Json* content = base::getMember(*message, "content");
  if (!content) return;
  if (content->is_string()) {
    const std::string text = content->get<std::string>();
    if (std::optional<LocalCommandRecord> local = readLocalCommand(text)) {
      // The command and its output come as separate records and leave as one event, which is why
      // the command was held back.
      if (local->output && context.pendingCommand) {
        ClaudeLocalCommandEvent completed = std::move(*context.pendingCommand);
        context.pendingCommand.reset();
        completed.output = local->output;
        emit(std::move(completed));
        return;
      }
      // Reached by a caveat, which leaves the waiting command in place, and by output that no
      // command waits for, which is dropped.
      if (!local->command) return;
      // A new command while one waits means the old one got no output. It goes out first, so the
      // order of the transcript is kept.
      emitPendingCommand(context, emit);
      context.pendingCommand = local->command;
      return;
    }
    // Ordinary text also ends the wait, and the command has to be sent before the message that
    // follows it.
    emitPendingCommand(context, emit);
    const std::vector<ClaudeSubagentFinishedEvent> finished = taskNotifications(text);
    if (!finished.empty()) {
      for (const ClaudeSubagentFinishedEvent& event : finished) emit(event);
      return;
    }
    if (userMessages == UserMessages::emit) emit(ClaudeUserMessageEvent{ClaudePromptBuilder::stripAppendedContext(text)});
    return;
  }
  if (!content->is_array()) return;
  const bool hasResults = std::any_of(content->begin(), content->end(), [](const base::Json& block) {
    return block.is_object() && base::getString(block, "type") == "tool_result";
  });
  // A record with at least one tool result is treated as results only, and its text blocks are not
  // shown as a user message.
  if (hasResults) {
    for (const base::Json& block : *content) {
      if (!block.is_object() || base::getString(block, "type") != "tool_result") continue;
      const ResultContent result = splitResultContent(base::getMember(block, "content"));
      // The end of the sub-agent is announced before the result that reports it.
      if (std::optional<ClaudeSubagentFinishedEvent> finished = finishedTaskInResult(result.text)) emit(*finished);
      emit(ClaudeToolResultEvent{base::getString(block, "tool_use_id").value_or(""), result.text,
                                 base::getBool(block, "is_error").value_or(false), result.image, result.mediaType});
    }
    return;
  }
  if (userMessages != UserMessages::emit) return;
  std::string joined;
  for (const base::Json& block : *content) {
    if (!block.is_object() || base::getString(block, "type") != "text") continue;
    const std::string text = base::getString(block, "text").value_or("");
    if (text.empty()) continue;
    if (!joined.empty()) joined += '\n';
    joined += text;
  }
  if (!joined.empty()) emit(ClaudeUserMessageEvent{ClaudePromptBuilder::stripAppendedContext(joined)});
}

void parseAttachment(const base::Json& record, TranscriptParserContext& context, const ClaudeEventSink& emit) {
  const base::Json* attachment = base::getObject(record, "attachment");
  if (!attachment) return;
  const std::optional<std::string> type = base::getString(*attachment, "type");
  if (type == "mcp_instructions_delta") {
    if (const base::Json* names = base::getArray(*attachment, "addedNames")) {
      for (const base::Json& name : *names) {
        if (!name.is_string()) continue;
        const std::string text = name.get<std::string>();
        // Servers accumulate over the attachments in the order first seen, and a name given again
        // is not added twice.
        if (std::find(context.mcpServers.begin(), context.mcpServers.end(), text) == context.mcpServers.end()) {
          context.mcpServers.push_back(text);
        }
      }
    }
  } else if (type == "skill_listing") {
    const std::optional<std::string> listing = base::getString(*attachment, "content");
    if (!listing) return;
    std::vector<std::string> skills;
    std::size_t start = 0;
    // The last line has no line end: find() then gives npos, min() turns it into the size, and
    // start becomes size + 1, which ends the loop.
    while (start <= listing->size()) {
      const std::size_t end = std::min(listing->find('\n', start), listing->size());
      const std::string line = trimmedText(std::string_view(*listing).substr(start, end - start));
      start = end + 1;
      if (line.rfind("- ", 0) != 0) continue;
      const std::string rest = line.substr(2);
      // The name ends at the first colon: "- deploy: ship it" gives "deploy". Without a colon the
      // whole rest of the line is the name.
      const std::string name = trimmedText(rest.substr(0, rest.find(':')));
      if (!name.empty()) skills.push_back(name);
    }
    // Replaces the earlier skills, unlike the servers above, which are added to.
    context.skills = std::move(skills);
  } else {
    return;
  }
  // Both lists go out whichever of them changed, so a receiver can take the event as the full
  // state known so far.
  std::vector<ClaudeMcpServerStatus> servers;
  for (const std::string& name : context.mcpServers) servers.push_back({name, "connected"});
  emit(ClaudeStatusEvent{"attachment", context.skills, servers});
}

}  // namespace

// Adds up the three input counts present: 1200, 300 and 8000 give 9500. With no usage or none of
// the keys it returns nullopt, which keeps "unknown" apart from a real 0.
std::optional<long long> ClaudeUsageEvent::contextTokens() const {
  if (!usage) return std::nullopt;
  long long total = 0;
  bool any = false;
  for (const char* key : {"input_tokens", "cache_creation_input_tokens", "cache_read_input_tokens"}) {
    if (const std::optional<std::int64_t> value = base::getInt(*usage, key)) {
      total += *value;
      any = true;
    }
  }
  return any ? std::optional<long long>(total) : std::nullopt;
}

void parseTranscriptLine(std::string_view line, TranscriptParserContext& context, const ClaudeEventSink& emit,
                         UserMessages userMessages) {
  const std::optional<base::Json> record = base::tryParseJson(line);
  if (!record || !record->is_object()) {
    // A line that is not a JSON object is passed on as it stands instead of being dropped.
    emit(ClaudeRawEvent{std::string(line)});
    return;
  }
  const std::optional<std::string> type = base::getString(*record, "type");
  if (type == "assistant") {
    // An assistant record shows that no output followed the command. The user branch must not
    // flush here, because its record may be that very output.
    emitPendingCommand(context, emit);
    parseAssistant(*record, context, emit);
  } else if (type == "user") {
    parseUser(*record, context, emit, userMessages);
  } else if (type == "attachment") {
    parseAttachment(*record, context, emit);
  } else if (type == "ai-title") {
    const std::string title = base::getString(*record, "title").value_or("");
    if (!title.empty()) emit(ClaudeTitleEvent{title});
  }
}

std::vector<ClaudeAgentEvent> parseTranscriptForReplay(std::string_view text) {
  std::vector<ClaudeAgentEvent> events;
  parseTranscriptForReplay(text, [&events](ClaudeAgentEvent event) { events.push_back(std::move(event)); });
  return events;
}

void parseTranscriptForReplay(std::string_view text, const ClaudeEventSink& sink) {
  TranscriptParserContext context;
  std::size_t start = 0;
  // Both line end characters split, so "\r\n" yields an empty piece between them, which is
  // skipped.
  while (start < text.size()) {
    // A plain scan: find_first_of looks each character up in the set.
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    const std::string_view line = base::trim(text.substr(start, end - start));
    if (!line.empty()) parseTranscriptLine(line, context, sink, UserMessages::emit);
    start = end + 1;
  }
  // Without this a command at the very end of the transcript, with no output after it, would be
  // lost.
  emitPendingCommand(context, sink);
}

}  // namespace tovik::agents
