#include "agent_chat/message_rows.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

#include "agent_chat/blocks/message_avatar.h"
#include "agents/interface/agent_message_block.h"
#include "agents/interface/agent_tool_status_name.h"
#include "base/json/json.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agent_chat {
namespace {

using agents::AgentMessageBlock;
using agents::AgentTextBlock;
using agents::AgentThinkingBlock;
using agents::AgentToolResultBlock;
using agents::AgentToolStatus;
using agents::AgentToolUseBlock;

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Rows are built field by field straight into the object: the brace form would make a two-element
// array of every pair and copy each value once more, which a thousand messages feel.
class Fields {
 public:
  explicit Fields(std::size_t count) : json_(base::Json::object()) {
    json_.get_ref<base::Json::object_t&>().reserve(count);
  }
  template <typename Value>
  Fields& add(const char* key, Value&& value) {
    json_.get_ref<base::Json::object_t&>().emplace_back(key, base::Json(std::forward<Value>(value)));
    return *this;
  }
  base::Json take() { return std::move(json_); }

 private:
  base::Json json_;
};

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Tool names from an outside server arrive as "server__tool": only the tool counts.
std::string lastPart(const std::string& name) {
  const std::size_t at = name.rfind("__");
  return at == std::string::npos ? name : name.substr(at + 2);
}

std::string withoutTovikPrefix(const std::string& name) {
  if (name.size() > 6 && name.compare(0, 5, "tovik") == 0 && (name[5] == '_' || name[5] == '-'))
    return name.substr(6);
  return name;
}

std::string ellipsize(const std::string& text) {
  if (base::utf16Length(text) <= 48) return text;
  return base::utf16Substring(text, 0, 47) + "…";
}

std::string textForm(const base::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump();
}

bool failed(const AgentToolUseBlock& call) {
  return call.status == AgentToolStatus::error || (call.result && call.result->isError);
}

bool active(const AgentToolUseBlock& call) {
  return call.status == AgentToolStatus::running || call.status == AgentToolStatus::needsApproval;
}

std::string isoTime(std::chrono::system_clock::time_point at) {
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // Room for the widest value each field could take, though a real time takes 24 characters.
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis % 1000));
  return text;
}

std::string firstLine(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    bool space = false;
    for (std::size_t i = start; i < end; ++i) {
      if (std::isspace(static_cast<unsigned char>(text[i]))) {
        space = true;
        continue;
      }
      if (space && !line.empty()) line += ' ';
      space = false;
      line += text[i];
    }
    if (!line.empty()) return line;
    start = end + 1;
  }
  return "";
}

// Every block row has these keys; a tool group adds its own after them.
struct BlockFields {
  std::string text;
  // Set when the text is left out: its size in bytes.
  std::optional<std::size_t> size;
  bool streaming = false;
  std::string preview;
  bool expanded = false;
  bool isError = false;
  base::Json durationMs;
  bool hasImage = false;
  std::string imageSrc;
};

Fields blockRowFields(const char* kind, const std::string& id, BlockFields fields, std::size_t extra = 0) {
  Fields row(12 + extra);
  row.add("kind", kind).add("id", id);
  if (fields.size)
    row.add("size", *fields.size);
  else
    row.add("text", std::move(fields.text)).add("preview", std::move(fields.preview));
  row.add("streaming", fields.streaming)
      .add("expanded", fields.expanded)
      .add("toolName", "")
      .add("toolStatus", "")
      .add("isError", fields.isError)
      .add("durationMs", std::move(fields.durationMs))
      .add("hasImage", fields.hasImage)
      .add("imageSrc", std::move(fields.imageSrc));
  return row;
}

std::string subagentTooltip(const AgentToolUseBlock& call) {
  if (toolKindOf(call.toolName) != "agent") return "";
  std::string tip = call.toolName;
  const base::Json& input = call.input ? *call.input : base::Json();
  if (input.is_object()) {
    auto type = input.find("subagent_type");
    if (type != input.end() && type->is_string() && !type->get<std::string>().empty())
      tip += " · " + type->get<std::string>();
    auto description = input.find("description");
    if (description != input.end() && description->is_string() && !description->get<std::string>().empty())
      tip += " — " + description->get<std::string>();
  }
  return tip;
}

base::Json toolChip(const AgentToolUseBlock& call) {
  ToolActivity activity = toolActivityOfCall(call);
  const bool picture = call.result && call.result->imageBase64;
  return Fields(10)
      .add("id", call.id)
      .add("imageSrc", picture ? "chat-image/" + call.result->id : std::string())
      .add("toolName", call.toolName)
      .add("toolKind", toolKindOf(call.toolName))
      .add("actKey", std::move(activity.actKey))
      .add("subject", std::move(activity.subject))
      .add("tooltip", subagentTooltip(call))
      .add("status", agents::agentToolStatusName(call.status))
      .add("isError", activity.isError)
      .add("running", activity.running)
      .take();
}

base::Json toolsRow(const std::vector<const AgentToolUseBlock*>& calls, bool answeredAfter,
                    bool messageExpanded, const ExpandedSet& expanded) {
  base::Json chips = base::Json::array();
  chips.get_ref<base::Json::array_t&>().reserve(calls.size());
  int errors = 0;
  bool running = false;
  for (const AgentToolUseBlock* call : calls) {
    chips.push_back(toolChip(*call));
    errors += failed(*call) ? 1 : 0;
    running = running || call->status == AgentToolStatus::running;
  }
  BlockFields fields;
  fields.streaming = running;
  fields.expanded = expanded.count(calls.front()->id) > 0;
  return blockRowFields("tools", calls.front()->id, std::move(fields), 3)
      .add("tools", std::move(chips))
      .add("errorCount", errors)
      .add("hidden", toolGroupSpent(answeredAfter, calls, messageExpanded))
      .take();
}

bool answeredFrom(const std::vector<agents::AgentMessageBlockPtr>& blocks, std::size_t from) {
  for (std::size_t i = from; i < blocks.size(); ++i) {
    const auto* text = dynamic_cast<const AgentTextBlock*>(blocks[i].get());
    if (text && !base::trim(text->text).empty()) return true;
  }
  return false;
}

base::Json blockRows(const agents::AgentChatMessage& message, const ExpandedSet& expanded,
                     editor::ChatStateTexts texts) {
  base::Json rows = base::Json::array();
  const std::vector<agents::AgentMessageBlockPtr> none;
  const std::vector<agents::AgentMessageBlockPtr>& blocks = message.blocks ? *message.blocks : none;
  const bool messageExpanded = expanded.count(message.id) > 0;
  std::vector<const AgentToolUseBlock*> group;
  auto close = [&](std::size_t at) {
    if (group.empty()) return;
    rows.push_back(toolsRow(group, answeredFrom(blocks, at), messageExpanded, expanded));
    group.clear();
  };
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!blocks[i]) continue;
    if (const auto* call = dynamic_cast<const AgentToolUseBlock*>(blocks[i].get())) {
      group.push_back(call);
      continue;
    }
    close(i);
    rows.push_back(chatBlockRow(*blocks[i], expanded, texts));
  }
  close(blocks.size());
  return rows;
}

base::Json textList(const agents::SharedList<std::string>& list) {
  base::Json out = base::Json::array();
  if (list)
    for (const std::string& item : *list) out.push_back(item);
  return out;
}

base::Json clarifyRow(const agents::AgentChatMessage& message, editor::ChatStateTexts texts) {
  const bool options = message.clarificationOptions && !message.clarificationOptions->empty();
  base::Json questions = base::Json::array();
  base::Json pairs = base::Json::array();
  const std::size_t given = message.clarificationAnswers ? message.clarificationAnswers->size() : 0;
  if (message.clarificationQuestions) {
    for (std::size_t i = 0; i < message.clarificationQuestions->size(); ++i) {
      const agents::AskQuestion& question = (*message.clarificationQuestions)[i];
      base::Json choices = base::Json::array();
      for (const std::string& option : question.options) choices.push_back(option);
      choices.push_back("Type something.");
      questions.push_back(Fields(4)
                              .add("title", question.question)
                              .add("options", std::move(choices))
                              .add("multiSelect", question.multiSelect)
                              .add("details", question.details)
                              .take());
      if (i < given)
        pairs.push_back(Fields(2)
                            .add("title", question.question)
                            .add("answer", (*message.clarificationAnswers)[i])
                            .take());
    }
  }
  const std::string answer = message.clarificationAnswer.value_or("");
  const std::size_t total = questions.size();
  return Fields(22)
      .add("questions", std::move(questions))
      .add("step", given)
      .add("total", total)
      .add("given", textList(message.clarificationAnswers))
      .add("answered", answer)
      .add("pairs", std::move(pairs))
      .add("ticked", textList(message.clarificationTicks))
      .add("stepAction", "chat:clarify:step:" + message.id + ":")
      .add("toggleStepAction", "chat:clarify:toggleStep:" + message.id + ":")
      .add("title", texts == editor::ChatStateTexts::whole ? message.text.str() : std::string())
      .add("options", textList(message.clarificationOptions))
      .add("multiSelect", message.clarificationMultiSelect)
      .add("answer", answer)
      .add("picked", base::Json::array())
      .add("selectAction", options ? "chat:clarify:select:" : "")
      .add("textAction", options ? "chat:clarify:text:" : "")
      .add("toggleAction", options ? "chat:clarify:toggle:" + message.id + ":" : std::string())
      .add("submitAction", options ? "chat:clarify:submit:" + message.id : std::string())
      .take();
}

base::Json planRow(const agents::AgentChatMessage& message) {
  const agents::AgentPlanProposal* plan = message.planProposal.get();
  return Fields(5)
      .add("markdown", plan ? plan->markdown : "")
      .add("isCreate", plan && plan->isCreate)
      .add("decision", plan ? plan->decision.value_or("") : "")
      .add("approveAction", plan ? "chat:plan:approve" : "")
      .add("refineAction", plan ? "chat:plan:refine:" : "")
      .take();
}

base::Json consentRow(const agents::AgentChatMessage& message, const std::string& agentId) {
  const agents::AgentProjectConsent* consent = message.projectConsent.get();
  Fields row(10);
  if (!consent) {
    for (const char* key : {"act", "path", "command", "name", "template", "decision", "agent", "approveAction",
                            "alwaysAction", "declineAction"})
      row.add(key, "");
    return row.take();
  }
  return row.add("act", consent->act)
      .add("path", consent->path.value_or(""))
      .add("command", consent->command.value_or(""))
      .add("name", consent->name.value_or(""))
      .add("template", consent->templateName.value_or(""))
      .add("decision", consent->decision.value_or(""))
      .add("agent", agentId)
      .add("approveAction", "chat:consent:yes:" + consent->id)
      .add("alwaysAction", consent->act == "shell" ? "chat:consent:always:" + consent->id : "")
      .add("declineAction", "chat:consent:no:" + consent->id)
      .take();
}

bool picturePath(const std::string& path) {
  const std::string name = lower(path);
  for (const char* ending : {".png", ".jpg", ".jpeg", ".gif", ".webp", ".bmp", ".svg"}) {
    const std::string e(ending);
    if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

base::Json attachmentRows(const agents::AgentChatMessage& message) {
  base::Json rows = base::Json::array();
  if (!message.attachments) return rows;
  for (std::size_t i = 0; i < message.attachments->size(); ++i) {
    const agents::AttachmentRef& attachment = (*message.attachments)[i];
    const std::size_t slash = attachment.path.find_last_of('\\');
    const std::string name = slash == std::string::npos ? attachment.path : attachment.path.substr(slash + 1);
    const bool picture = attachmentIsPicture(attachment);
    rows.push_back(Fields(2)
                       .add("name", name)
                       .add("imageSrc", picture ? "chat-image/att-" + message.id + "-" + std::to_string(i)
                                                : std::string())
                       .take());
  }
  return rows;
}

bool streamingText(const agents::AgentChatMessage& message) {
  if (!message.blocks) return false;
  for (const agents::AgentMessageBlockPtr& block : *message.blocks) {
    if (const auto* text = dynamic_cast<const AgentTextBlock*>(block.get()); text && text->streaming)
      return true;
    if (const auto* thought = dynamic_cast<const AgentThinkingBlock*>(block.get());
        thought && thought->streaming)
      return true;
  }
  return false;
}

}  // namespace

ToolActivity toolActivityOfCall(const AgentToolUseBlock& call) {
  static const base::Json kNoInput = base::Json::object();
  auto [actKey, subject] = toolActivityOf(call.toolName, call.input ? *call.input : kNoInput);
  return {std::move(actKey), std::move(subject), active(call), failed(call)};
}

std::string chatRoleName(agents::AgentMessageRole role) {
  switch (role) {
    case agents::AgentMessageRole::user:
      return "user";
    case agents::AgentMessageRole::agent:
      return "agent";
    case agents::AgentMessageRole::system:
      return "system";
  }
  return "system";
}

base::Json chatContextChipsJson(const std::vector<editor::ChatContextChip>& chips) {
  base::Json rows = base::Json::array();
  for (const editor::ChatContextChip& chip : chips)
    rows.push_back(Fields(3)
                       .add("kind", chip.kind)
                       .add("label", chip.label)
                       .add("dismissAction", chip.dismissAction)
                       .take());
  return rows;
}

base::Json chatAttachmentChipsJson(const std::vector<editor::ChatAttachmentChip>& chips) {
  base::Json rows = base::Json::array();
  for (const editor::ChatAttachmentChip& chip : chips)
    rows.push_back(Fields(2).add("name", chip.name).add("removeAction", chip.removeAction).take());
  return rows;
}

bool attachmentIsPicture(const agents::AttachmentRef& attachment) {
  return attachment.mimeType ? attachment.mimeType->rfind("image/", 0) == 0 : picturePath(attachment.path);
}

base::Json chatBlockRow(const AgentMessageBlock& block, const ExpandedSet& expanded, editor::ChatStateTexts texts) {
  BlockFields fields;
  const bool whole = texts == editor::ChatStateTexts::whole;
  if (const auto* text = dynamic_cast<const AgentTextBlock*>(&block)) {
    if (whole)
      fields.text = text->text;
    else
      fields.size = text->text.size();
    fields.streaming = text->streaming;
    return blockRowFields("text", block.id, std::move(fields)).take();
  }
  if (const auto* thought = dynamic_cast<const AgentThinkingBlock*>(&block)) {
    if (whole) {
      fields.text = thought->text;
      fields.preview = firstLine(thought->text);
    } else {
      fields.size = thought->text.size();
    }
    fields.streaming = thought->streaming;
    fields.expanded = expanded.count(block.id) > 0;
    return blockRowFields("thinking", block.id, std::move(fields)).take();
  }
  if (const auto* result = dynamic_cast<const AgentToolResultBlock*>(&block)) {
    if (whole)
      fields.text = result->content;
    else
      fields.size = result->content.size();
    fields.isError = result->isError;
    if (result->durationMs) fields.durationMs = *result->durationMs;
    fields.hasImage = result->imageBase64.has_value();
    if (result->imageBase64) fields.imageSrc = "chat-image/" + block.id;
  }
  return blockRowFields("result", block.id, std::move(fields)).take();
}

base::Json chatMessageRow(const agents::AgentChatMessage& message, const ExpandedSet& expanded,
                          const std::string& agentId, editor::ChatStateTexts texts) {
  base::Json blocks = blockRows(message, expanded, texts);
  const std::size_t count = blocks.size();
  Fields row(12);
  row.add("id", message.id).add("role", chatRoleName(message.role));
  if (texts == editor::ChatStateTexts::whole)
    row.add("text", message.text);
  else
    row.add("size", message.text.size());
  return row.add("time", isoTime(message.timestamp))
      .add("state", streamingText(message) ? "streaming" : "done")
      .add("blockCount", count)
      .add("blocks", std::move(blocks))
      .add("clarify", clarifyRow(message, texts))
      .add("plan", planRow(message))
      .add("consent", consentRow(message, agentId))
      .add("attachments", attachmentRows(message))
      .add("retryAction", message.retryable ? kChatRetryAction : "")
      .take();
}

base::Json chatAuthorRow(const agents::AgentChatMessage& message, const ChatAuthorLook& look) {
  std::string label = look.userLabel;
  std::string initials;
  if (message.role == agents::AgentMessageRole::agent) {
    label = look.agentLabel
                ? *look.agentLabel
                : (message.agentRole ? "TOVIK AI · " + micromodelLabel(*message.agentRole) : "TOVIK AI");
    initials = look.initials ? *look.initials : agentRoleInitials(message.agentRole);
  } else {
    if (message.role == agents::AgentMessageRole::system) label = "TOVIK AI";
    initials = labelInitial(label);
  }
  return Fields(6)
      .add("role", chatRoleName(message.role))
      .add("label", std::move(label))
      .add("initials", std::move(initials))
      .add("accent", look.accent.value_or(""))
      .add("accentSoft", look.accentSoft.value_or(""))
      .add("model", message.agentModel ? chatModelLabel(*message.agentModel) : "")
      .take();
}

bool toolGroupSpent(bool answeredAfter, const std::vector<const AgentToolUseBlock*>& calls,
                    bool messageExpanded) {
  if (messageExpanded || !answeredAfter) return false;
  return std::none_of(calls.begin(), calls.end(),
                      [](const AgentToolUseBlock* call) { return active(*call) || failed(*call); });
}

std::pair<std::string, std::string> toolActivityOf(const std::string& toolName, const base::Json& input) {
  return {[&]() -> std::string {
            if (has(toolName, "tovik-knowledge") || has(toolName, "knowledge_ask")) return "chatActKnowledge";
            const std::string w = withoutTovikPrefix(lower(lastPart(toolName)));
            if (w == "agent" || w == "task" || w == "delegate") return "chatActAgent";
            if (w == "toolsearch") return "chatActTools";
            if (w == "taskoutput") return "chatActAgent";
            if (has(w, "ask_user") || w == "askuserquestion") return "chatActAsk";
            if (has(w, "plan")) return "chatActPlan";
            if (has(w, "screenshot") || w == "render" || w == "screen" || has(w, "preview_component"))
              return "chatActShot";
            if (has(w, "preview")) return "chatActPreview";
            if (has(w, "browser")) return "chatActBrowser";
            if (has(w, "generate_image")) return "chatActImage";
            if (has(w, "icons") || has(w, "asset")) return "chatActAssets";
            if (has(w, "records") || has(w, "set_data")) return "chatActData";
            if (has(w, "brand_kit") || w == "tokens") return "chatActTheme";
            if (has(w, "project") || has(w, "template") || has(w, "macros")) return "chatActProject";
            if (has(w, "diagnostic") || has(w, "validate") || has(w, "check") || w == "analyze")
              return "chatActCheck";
            if (has(w, "schema")) return "chatActSchema";
            if (has(w, "state") || has(w, "element") || has(w, "select_mode") || has(w, "lens"))
              return "chatActState";
            if (has(w, "tab") || has(w, "panel") || has(w, "goto") || has(w, "code_selection"))
              return "chatActOpen";
            if (has(w, "todo")) return "chatActTodo";
            if (has(w, "fetch") || has(w, "web") || w == "url") return "chatActWeb";
            if (has(w, "skill")) return "chatActSkill";
            if (has(w, "format") || has(w, "decompress")) return "chatActFormat";
            if (has(w, "bash") || has(w, "shell") || has(w, "command") || w.rfind("run", 0) == 0)
              return "chatActBash";
            if (has(w, "list") || w == "glob") return "chatActList";
            if (has(w, "locate") || has(w, "search") || has(w, "grep") || has(w, "find"))
              return "chatActSearch";
            if (has(w, "write") || has(w, "create")) return "chatActWrite";
            if (has(w, "edit") || has(w, "replace")) return "chatActEdit";
            if (has(w, "read") || has(w, "get")) return "chatActRead";
            return "chatActOther";
          }(),
          toolSubjectOf(input)};
}

std::string toolKindOf(const std::string& toolName) {
  const std::string w = lower(lastPart(toolName));
  auto any = [&](std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](const char* part) { return has(w, part); });
  };
  if (w == "agent" || w == "task") return "agent";
  if (any({"screenshot"})) return "shot";
  if (any({"list"})) return "list";
  if (any({"read"})) return "read";
  if (any({"search", "grep", "glob"})) return "search";
  if (any({"write", "create"})) return "write";
  if (any({"edit", "replace", "set_code", "set_source"})) return "edit";
  if (any({"bash", "shell", "command", "run"})) return "bash";
  if (any({"preview", "render"})) return "preview";
  if (any({"goto", "open", "focus", "tab"})) return "open";
  if (any({"validate", "check"})) return "check";
  if (any({"todo"})) return "todo";
  if (any({"fetch", "web"})) return "web";
  if (any({"schema"})) return "schema";
  return "other";
}

std::string toolSubjectOf(const base::Json& input) {
  if (!input.is_object()) return "";
  static const char* const kKeys[] = {"description", "question", "prompt", "query",  "pattern", "command",
                                      "file_path",   "path",     "names",  "name",   "url",     "collection",
                                      "source",      "selector", "skill",  "expert", "id"};
  for (const char* key : kKeys) {
    auto found = input.find(key);
    if (found == input.end()) continue;
    std::string text;
    if (found->is_array()) {
      std::vector<std::string> items;
      for (const base::Json& item : *found) {
        std::string form = textForm(item);
        if (!form.empty()) items.push_back(std::move(form));
      }
      if (items.size() == 1) text = items[0];
      if (items.size() >= 2) text = items[0] + ", " + items[1];
      if (items.size() >= 3) text += ", …";
    } else {
      text = std::string(base::trim(textForm(*found)));
    }
    if (text.empty()) continue;
    const std::string k(key);
    if (k == "file_path" || k == "path")
      text = text.substr(text.find_last_of('/') == std::string::npos ? 0 : text.find_last_of('/') + 1);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return ellipsize(text);
  }
  return "";
}

std::string toolWordOf(const std::string& toolName) {
  const std::string rest = withoutTovikPrefix(lastPart(toolName));
  std::string piece;
  for (char c : rest) {
    if (c == '_' || c == '-' || std::isspace(static_cast<unsigned char>(c))) {
      if (!piece.empty()) break;
      continue;
    }
    piece += c;
  }
  return lower(piece.empty() ? rest : piece);
}

std::string micromodelLabel(const std::string& role) {
  if (role == "brain") return "Brain";
  if (role == "hands") return "Hands";
  if (role == "vision") return "Vision";
  if (role == "gateway") return "Gateway";
  if (role.empty()) return "AI";
  std::string label = role;
  label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  return label;
}

std::string chatModelLabel(const std::string& modelId) {
  if (modelId.rfind("claude-", 0) != 0) return modelId;
  std::vector<std::string> parts;
  std::size_t start = 7;
  while (start <= modelId.size()) {
    std::size_t end = modelId.find('-', start);
    if (end == std::string::npos) end = modelId.size();
    parts.push_back(modelId.substr(start, end - start));
    start = end + 1;
  }
  static const char* const kFamilies[] = {"opus", "sonnet", "haiku", "fable"};
  if (parts.empty() || std::find(std::begin(kFamilies), std::end(kFamilies), parts[0]) == std::end(kFamilies))
    return modelId;
  std::string label = parts[0];
  label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  std::string version;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool digits =
        !part.empty() && part.size() <= 2 &&
        std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
    if (digits) version += (version.empty() ? "" : ".") + part;
  }
  return version.empty() ? label : label + " " + version;
}

}  // namespace tovik::agent_chat
