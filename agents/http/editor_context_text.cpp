/*
 * Turns the editor state attached to a message into a bulleted text for the model. The helpers
 * append finished lines to one shared vector, and renderEditorContext calls them in a fixed order,
 * from the workspace down to the attachments. The heading is put in front only once some line
 * exists, so a context with nothing to show gives no text instead of a bare heading.
 */
#include "agents/http/editor_context_text.h"

#include "agents/http/white_space.h"

#include <vector>

namespace tovik::agents {
namespace {

// Ends in a newline of its own, since the final join puts newlines only between the lines.
constexpr const char* kHeading =
    "The user attached their current editor context (authoritative — prefer it over guessing; use tools "
    "only to fetch more detail):\n";
constexpr const char* kPicturesLine =
    "- Pictures the user attached to THIS message. To SEE one, call `tovik_look` with its path and a specific "
    "question — the answer is words, so ask what you actually need to know. `tovik_add_asset` copies a picture "
    "into the project and returns the path to reference in markup (these paths are outside the project and do "
    "not survive publishing):";
constexpr const char* kOtherFilesLine =
    "- Other files the user attached to THIS message. You cannot see their content on this backend — never "
    "describe or infer what one contains. `tovik_read_file` gives format and weight; `tovik_add_asset` copies "
    "one into the project:";
constexpr const char* kDiagnosticsLine =
    "- Analyzer diagnostics for the open file (static analysis — these are real defects even when the preview "
    "looks fine; a null read renders as EMPTY, not as an error):";

// Text of nothing but white space is erased from position 0 and becomes empty. The parameter is a
// copy, so the caller's text stays as it was.
std::string withoutTrailingSpace(std::string text) {
  const std::size_t last = text.find_last_not_of(" \t\r\n\f\v");
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

void addSelection(std::vector<std::string>& lines, const PreviewSelectionContext& selection) {
  std::string line = "- Selected in the live preview: " + selection.name;
  if (selection.file) {
    line += " (" + *selection.file + ":" + (selection.line ? std::to_string(*selection.line) : "?");
    if (selection.column) line += ":" + std::to_string(*selection.column);
    line += ")";
  }
  lines.push_back(std::move(line));
}

// A blank selection still reports its path and lines but gets no fence. Trailing white space is
// cut so that the closing fence follows the last line of code directly; the code itself is not
// indented further.
void addCode(std::vector<std::string>& lines, const CodeSelectionContext& code) {
  lines.push_back("- Code selection: " + code.path + ":" + std::to_string(code.startLine) + "-" +
                  std::to_string(code.endLine));
  if (code.text && !white_space::isBlank(*code.text))
    lines.push_back("  ```\n" + withoutTrailingSpace(*code.text) + "\n  ```");
}

// Without items the heading is dropped too, as it would announce files that aren't there.
void addItems(std::vector<std::string>& lines, const char* heading, const std::vector<AttachmentRef>& items) {
  if (items.empty()) return;
  lines.push_back(heading);
  for (const AttachmentRef& item : items)
    lines.push_back("  - " + item.path + (item.mimeType ? " — " + *item.mimeType : ""));
}

// An absent list and an empty one both add nothing.
void addList(std::vector<std::string>& lines, const std::string& heading,
             const std::optional<std::vector<std::string>>& items) {
  if (!items || items->empty()) return;
  lines.push_back(heading);
  for (const std::string& item : *items) lines.push_back("  - " + item);
}

}  // namespace

std::optional<std::string> renderEditorContext(const AgentMessageContext& context) {
  std::vector<std::string> lines;
  if (context.workspace && !context.workspace->isEmpty()) {
    lines.push_back("- " + context.workspace->title + " [" + context.workspace->kind + "]");
    for (const std::string& line : context.workspace->lines) lines.push_back("  " + line);
  }
  if (context.previewSelection) addSelection(lines, *context.previewSelection);
  if (context.codeSelection) addCode(lines, *context.codeSelection);
  // The active tab is left out when the code selection already names the same path. A preview
  // selection in that file doesn't suppress it.
  if (context.activeFilePath && !context.activeFilePath->empty() &&
      (!context.codeSelection || context.codeSelection->path != *context.activeFilePath))
    lines.push_back("- Active editor tab: " + *context.activeFilePath);
  // Either half may be missing; the dot appears only between two present ones.
  if (context.previewSource && (context.previewSource->source || context.previewSource->preset)) {
    std::string line = "- Preview source: ";
    if (context.previewSource->source) line += *context.previewSource->source;
    if (context.previewSource->source && context.previewSource->preset) line += " · ";
    if (context.previewSource->preset) line += *context.previewSource->preset;
    lines.push_back(std::move(line));
  }
  addList(lines, "- Live preview has errors (fix these — the layout is broken):", context.previewErrors);
  addList(lines, kDiagnosticsLine, context.diagnostics);
  // Pictures and other files need different instructions, because `tovik_look` can answer
  // questions only about the former. Each group keeps the order of the attachments.
  if (context.attachments) {
    std::vector<AttachmentRef> pictures;
    std::vector<AttachmentRef> others;
    for (const AttachmentRef& attachment : *context.attachments)
      (attachment.isImage() ? pictures : others).push_back(attachment);
    addItems(lines, kPicturesLine, pictures);
    addItems(lines, kOtherFilesLine, others);
  }
  if (lines.empty()) return std::nullopt;
  std::string text = kHeading;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}

}  // namespace tovik::agents
