/*
 * Turns the editor's state into text for the local model and a project path into a session id.
 * buildNarveContext puts the fixed preamble first and then adds what serializeAgentContext
 * returns, which is one line for each part of the context that is present. When no part applies,
 * the serialiser returns none and the preamble stands alone. The functions share no changing
 * state, so they can be called in any order.
 */
#include "agents/local/narve_context.h"

#include "base/text/ascii.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agents {

const char* const kNarvePreamble =
    "You are TOVIK AI, the assistant built into the TOVIK editor. You help build apps and UIs described in "
    "`.tovik` files — an indentation-based tree of elements. You operate a LIVE editor: use `screen` to see "
    "the "
    "current preview, and the file tools to read/edit `.tovik` files. Look before you act.";

std::string narveSessionIdForProject(const std::optional<std::string>& path) {
  const std::string given = path.value_or("");
  // The trimmed view points into the local string above, which therefore has to outlive the loop.
  // A path of blanks alone counts as no project.
  const std::string_view trimmed = base::trim(given);
  if (trimmed.empty()) return "editor";
  std::string id;
  // Going by UTF-16 unit fixes the number of dashes: "/home/ä b" becomes "-home---b", and a
  // character outside the basic plane, being two units, gives two dashes. A change here would give
  // existing folders other session ids.
  for (const char16_t unit : base::toUtf16(trimmed)) {
    // The range test comes first, so the casts to char only see values that fit.
    const bool kept = unit < 0x80 && (base::isAsciiLetter(static_cast<char>(unit)) ||
                                      base::isAsciiDigit(static_cast<char>(unit)) || unit == '-');
    id += kept ? static_cast<char>(unit) : '-';
  }
  return id;
}

namespace {

std::string firstThree(const std::vector<std::string>& items) {
  std::string text;
  // Items past the third are dropped without a mark: a, b, c, d gives "a; b; c". This keeps a long
  // error list from filling the model's context.
  for (std::size_t i = 0; i < items.size() && i < 3; ++i) text += (i > 0 ? "; " : "") + items[i];
  return text;
}

}  // namespace

std::optional<std::string> serializeAgentContext(const std::optional<AgentMessageContext>& context) {
  if (!context) return std::nullopt;
  std::vector<std::string> lines;
  if (context->workspace) {
    lines.push_back("Project: " + context->workspace->title + " [" + context->workspace->kind + "]");
  }
  if (context->activeFilePath && !context->activeFilePath->empty()) {
    lines.push_back("Active file: " + *context->activeFilePath);
  }
  // Either half is enough for the line, and the dot appears only between two halves: "Preview: a ·
  // b", but "Preview: b" with a preset alone.
  if (context->previewSource && (context->previewSource->source || context->previewSource->preset)) {
    std::string line = "Preview: ";
    if (context->previewSource->source) line += *context->previewSource->source;
    if (context->previewSource->source && context->previewSource->preset) line += " · ";
    if (context->previewSource->preset) line += *context->previewSource->preset;
    lines.push_back(line);
  }
  if (const auto& selection = context->previewSelection) {
    std::string line = "Selected element: " + selection->name;
    // Without a file the location is left out, even if a line number is known. With a file but no
    // line, a question mark stands in, as in "Selected element: Button (main.tovik:?)".
    if (selection->file) {
      line +=
          " (" + *selection->file + ":" + (selection->line ? std::to_string(*selection->line) : "?") + ")";
    }
    lines.push_back(line);
  }
  if (const auto& code = context->codeSelection) {
    lines.push_back("Code selection: " + code->path + ":" + std::to_string(code->startLine) + "-" +
                    std::to_string(code->endLine));
  }
  if (context->attachments && !context->attachments->empty()) {
    std::string line = "Attached: ";
    // Attachments are all listed, by path only, unlike the errors and diagnostics below, which
    // stop at three.
    for (std::size_t i = 0; i < context->attachments->size(); ++i) {
      line += (i > 0 ? ", " : "") + (*context->attachments)[i].path;
    }
    lines.push_back(line);
  }
  if (context->previewErrors && !context->previewErrors->empty()) {
    lines.push_back("Preview errors: " + firstThree(*context->previewErrors));
  }
  if (context->diagnostics && !context->diagnostics->empty()) {
    lines.push_back("Analyzer diagnostics: " + firstThree(*context->diagnostics));
  }
  if (lines.empty()) return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}

std::string buildNarveContext(const std::optional<AgentMessageContext>& context) {
  std::string text = kNarvePreamble;
  // The blank line that separates the preamble from the context is added only when there is
  // context to follow it.
  if (std::optional<std::string> serialised = serializeAgentContext(context);
      serialised && !serialised->empty()) {
    text += "\n\n" + *serialised;
  }
  return text;
}

}  // namespace tovik::agents
