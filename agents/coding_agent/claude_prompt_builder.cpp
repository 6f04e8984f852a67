/*
 * Turns the editor's state into text that follows the user's message, and removes it again. build
 * appends a marker and the output of renderContext, or returns the message untouched when there is
 * nothing to add. stripAppendedContext looks for the same marker in text from a transcript and
 * cuts there. Writing and stripping therefore depend on shared constants, and no state is held.
 */
#include "agents/coding_agent/claude_prompt_builder.h"

#include <vector>

#include "agents/interface/agent_message_context.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

// Changing this text means that messages already stored with the old marker are no longer
// stripped. The common rules also mention the bracketed name.
constexpr std::string_view kContextMarker = "\n---\n[TOVIK editor context]";
// Only searched for when stripping; build does not write it.
constexpr std::string_view kOpenFilesMarker = "\n---\nOpen files context";

std::string withoutTrailingSpace(std::string_view text) { return std::string(base::trimEnd(text)); }

// Absent and whitespace-only text count the same, so a caller may dereference the optional once
// this returns false.
bool blank(const std::optional<std::string>& text) { return !text || base::trim(*text).empty(); }

}  // namespace

// Collects entries and joins them with line breaks. A part that is absent adds nothing, but the
// introduction is always there, so the result is never empty.
std::string ClaudePromptBuilder::renderContext(const AgentMessageContext& context) {
  std::vector<std::string> lines{
      "The user attached their current editor context (authoritative — prefer it over guessing; use MCP tools only to "
      "fetch more detail):"};
  if (context.workspace && !(context.workspace->title.empty() && context.workspace->lines.empty())) {
    lines.push_back("- " + context.workspace->title + " [" + context.workspace->kind + "]");
    for (const std::string& line : context.workspace->lines) lines.push_back("  " + line);
  }
  if (const auto& selection = context.previewSelection) {
    std::string line = "- Selected in live preview: " + selection->name;
    if (selection->file) {
      line += " (" + *selection->file + ":" + (selection->line ? std::to_string(*selection->line) : "?");
      if (selection->column) line += ":" + std::to_string(*selection->column);
      line += ")";
    }
    lines.push_back(line);
  }
  if (const auto& code = context.codeSelection) {
    lines.push_back("- Code selection: " + code->path + ":" + std::to_string(code->startLine) + "-" +
                    std::to_string(code->endLine));
    // Trailing white space is cut so that the closing fence follows the last line of code
    // directly. Indentation inside the code is kept.
    if (!blank(code->text)) lines.push_back("  ```\n" + withoutTrailingSpace(*code->text) + "\n  ```");
  }
  // The tab is left out when the code selection already names the same file.
  if (context.activeFilePath && !context.activeFilePath->empty() &&
      (!context.codeSelection || context.codeSelection->path != *context.activeFilePath)) {
    lines.push_back("- Active editor tab: " + *context.activeFilePath);
  }
  if (const auto& source = context.previewSource; source && (source->source || source->preset)) {
    std::string parts;
    // The separator appears only between two present values; a single one stands alone.
    for (const auto& part : {source->source, source->preset}) {
      if (!part) continue;
      if (!parts.empty()) parts += " · ";
      parts += *part;
    }
    lines.push_back("- Preview: " + parts);
  }
  if (context.previewErrors && !context.previewErrors->empty()) {
    lines.push_back("- Live preview has errors (fix these — the layout is broken):");
    for (const std::string& error : *context.previewErrors) lines.push_back("  - " + error);
  }
  if (context.diagnostics && !context.diagnostics->empty()) {
    lines.push_back(
        "- Analyzer diagnostics for the open file (static analysis — real defects even when the preview looks fine; a "
        "null read renders as EMPTY, not as an error):");
    for (const std::string& finding : *context.diagnostics) lines.push_back("  - " + finding);
  }
  if (context.attachments && !context.attachments->empty()) {
    lines.push_back(
        "- Attached files (the user attached these — Read each before responding). These paths are outside the "
        "project: to USE one in markup, `mcp__tovik-editor__tovik_add_asset` it first and reference the path it "
        "returns:");
    for (const AttachmentRef& attachment : *context.attachments) lines.push_back("  - " + attachment.path);
  }
  std::string rendered;
  for (const std::string& line : lines) {
    if (!rendered.empty()) rendered += '\n';
    rendered += line;
  }
  return rendered;
}

std::string ClaudePromptBuilder::build(const std::optional<AgentMessageContext>& context, bool includeContext,
                                       const std::string& userText) {
  if (!includeContext || !context || context->isEmpty()) return userText;
  return userText + std::string(kContextMarker) + "\n" + renderContext(*context);
}

// White space before a marker goes too, so "Fix it \n---\n[TOVIK editor context]..." gives "Fix
// it". Text without either marker comes back unchanged, trailing space included.
std::string ClaudePromptBuilder::stripAppendedContext(const std::string& text) {
  std::string result = text;
  // Searches from the end because build appends its block last; an earlier marker quoted in the
  // message does not become the cut.
  if (const std::size_t at = result.rfind(kContextMarker); at != std::string::npos) {
    // The view points into result, which is fine because a new string is complete before the
    // assignment replaces the old one.
    result = withoutTrailingSpace(std::string_view(result).substr(0, at));
  }
  // Works on what the first cut left and takes the first match, so everything from the earliest
  // open-files block onwards is dropped.
  if (const std::size_t at = result.find(kOpenFilesMarker); at != std::string::npos) {
    result = withoutTrailingSpace(std::string_view(result).substr(0, at));
  }
  return result;
}

}  // namespace tovik::agents
