/*
 * Flattens an editor context into one string that can be compared with an earlier one. Absent
 * values become the word null, so a field keeps its position whatever else is missing. Items
 * inside a list are joined with "|" and the fields with "¦".
 */
#include "agents/coding_agent/claude_context_key.h"

#include <vector>

#include "agents/interface/agent_message_context.h"

namespace tovik::agents {
namespace {

std::string orNull(const std::optional<std::string>& value) { return value ? *value : "null"; }
std::string orNull(const std::optional<std::int64_t>& value) { return value ? std::to_string(*value) : "null"; }

std::string joinedWithBars(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += '|';
    text += item;
  }
  return text;
}

}  // namespace

std::string claudeContextKey(const std::optional<AgentMessageContext>& context) {
  // Any other context gives 14 fields and so 13 separators, which means a real key cannot equal
  // this empty result.
  if (!context || context->isEmpty()) return {};
  const auto& workspace = context->workspace;
  const auto& selection = context->previewSelection;
  const auto& code = context->codeSelection;
  const auto& source = context->previewSource;
  // Stays unset when the context has no attachment list, giving "null"; a list that is present but
  // empty gives an empty field. Attachments count by path alone.
  std::optional<std::string> attachments;
  if (context->attachments) {
    std::vector<std::string> paths;
    for (const AttachmentRef& attachment : *context->attachments) paths.push_back(attachment.path);
    attachments = joinedWithBars(paths);
  }
  // The order is part of the key: with just an active file a.cpp, nine "null" fields precede it
  // and four follow.
  const std::vector<std::string> parts = {
      workspace ? workspace->kind : "null",
      workspace ? workspace->title : "null",
      workspace ? joinedWithBars(workspace->lines) : "null",
      selection ? selection->name : "null",
      selection ? orNull(selection->file) : "null",
      selection ? orNull(selection->line) : "null",
      code ? code->path : "null",
      code ? std::to_string(code->startLine) : "null",
      code ? std::to_string(code->endLine) : "null",
      orNull(context->activeFilePath),
      source ? orNull(source->source) : "null",
      source ? orNull(source->preset) : "null",
      orNull(attachments),
      context->previewErrors ? joinedWithBars(*context->previewErrors) : "null",
  };
  std::string key;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) key += "¦";
    key += parts[i];
  }
  return key;
}

}  // namespace tovik::agents
