#include "agent_chat/controllers/chat_context.h"

#include "editor/preview/panel/device_size_preset.h"

#include <chrono>

#include "base/async/with_timeout.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agent_chat {
namespace {

using agents::AgentMessageContext;

// A read that fails or takes longer than its limit gives nothing; the other parts still come.
template <typename Part>
base::Future<std::optional<Part>> safeRead(std::function<base::Future<std::optional<Part>>()> read, int limitMs) {
  if (!read) co_return std::nullopt;
  try {
    co_return co_await base::withTimeout(read(), std::chrono::milliseconds(limitMs));
  } catch (...) {
    co_return std::nullopt;
  }
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The preview reports its default source and its two presets without a size by their English
// names; every other name is the user's configuration or a device.
std::string chipSourceWord(const std::string& source, const ContextChipWords& words) {
  return source == "Active tab" ? words.activeTab : source;
}
std::string chipPresetWord(const std::string& preset, const ContextChipWords& words) {
  static const std::string kTurned = " (landscape)";
  const bool turned = preset.size() > kTurned.size() && preset.ends_with(kTurned);
  std::string name = turned ? preset.substr(0, preset.size() - kTurned.size()) : preset;
  if (name == "Responsive") name = words.responsive;
  if (name == "Custom") name = words.custom;
  // A device reads as the preview's menu names it, with its size.
  if (const editor::DeviceSizePreset& known = editor::presetByName(name); known.name == name && known.hasFixedSize())
    name = known.displayLabel();
  return turned ? name + " (" + words.landscape + ")" : name;
}

std::optional<agents::PreviewSelectionContext> previewSelectionOf(const std::optional<agent_tools::PreviewPick>& pick) {
  if (!pick) return std::nullopt;
  return agents::PreviewSelectionContext{pick->name, pick->file, pick->line, pick->column};
}

void addEditorParts(AgentMessageContext& context, const std::optional<agent_tools::ActiveCodeSpot>& editor) {
  if (!editor || editor->path.empty()) return;
  const agent_tools::ActiveCodeSpot& active = *editor;
  context.activeFilePath = active.path;
  if (const std::optional<agent_tools::CodeSelectionSpan>& selection = active.selection) {
    agents::CodeSelectionContext code;
    code.path = active.path;
    code.startLine = selection->startLine;
    code.endLine = selection->endLine;
    code.text = truncateSnippet(selection->text);
    context.codeSelection = code;
  }
}

void addPreviewSource(AgentMessageContext& context, const std::string& source, std::string preset, bool landscape) {
  if (landscape) preset += " (landscape)";
  context.previewSource = agents::PreviewSourceContext{source, std::move(preset)};
}

void addPreviewParts(AgentMessageContext& context, const std::optional<agent_tools::PreviewStateReport>& state) {
  if (!state) return;
  addPreviewSource(context, state->source, state->preset, state->landscape);
  context.previewErrors = previewProblemsFrom(*state);
}

std::string logLine(const AgentMessageContext& context) {
  auto orDash = [](const std::optional<std::string>& text) { return text.value_or("-"); };
  std::string code = "-";
  if (context.codeSelection)
    code = std::to_string(context.codeSelection->startLine) + "-" +
           std::to_string(context.codeSelection->endLine);
  return "gathered preview=" + (context.previewSelection ? context.previewSelection->name : "-") +
         " code=" + code + " tab=" + (context.activeFilePath ? baseName(*context.activeFilePath) : "-") +
         " previewSrc=" + (context.previewSource ? orDash(context.previewSource->source) : "-") +
         " previewErr=" + std::to_string(context.previewErrors ? context.previewErrors->size() : 0) +
         " diagnostics=" + std::to_string(context.diagnostics ? context.diagnostics->size() : 0);
}

// Absent parts inside a signature read the same every time.
std::string part(const std::optional<std::string>& text) { return text.value_or("\x01"); }
std::string part(const std::optional<std::int64_t>& number) {
  return number ? std::to_string(*number) : std::string("\x01");
}

}  // namespace

std::optional<std::string> truncateSnippet(const std::optional<std::string>& text) {
  if (!text || base::trim(*text).empty()) return std::nullopt;
  std::string result = *text;
  bool cut = false;
  std::size_t end = 0;
  for (int line = 0; line < 10 && end != std::string::npos; ++line)
    end = result.find('\n', line == 0 ? 0 : end + 1);
  if (end != std::string::npos) {
    result.resize(end);
    cut = true;
  }
  if (base::utf16Length(result) > 500) {
    result = base::utf16Substring(result, 0, 500);
    cut = true;
  }
  if (cut) result += "\n…";
  return result;
}

std::optional<std::vector<std::string>> previewProblemsFrom(const agent_tools::PreviewStateReport& state) {
  std::vector<std::string> problems;
  if (state.nothingToRender) problems.push_back(*state.nothingToRender);
  problems.insert(problems.end(), state.errors.begin(), state.errors.end());
  problems.insert(problems.end(), state.warnings.begin(), state.warnings.end());
  if (problems.empty()) return std::nullopt;
  return problems;
}

base::Future<std::optional<AgentMessageContext>> gatherChatContext(ChatContextSources sources, ContextUse use) {
  const bool forMessage = use == ContextUse::message;
  AgentMessageContext context;
  if (sources.workspace) context.workspace = sources.workspace();
  if (!sources.readsParts) {
    if (context.workspace && !context.workspace->isEmpty()) co_return context;
    co_return std::nullopt;
  }
  context.previewSelection = previewSelectionOf(co_await safeRead(sources.previewPick, kInspectLimitMs));
  if (sources.codeEditor) addEditorParts(context, sources.codeEditor());
  if (sources.diagnostics && forMessage)
    if (std::vector<std::string> lines = sources.diagnostics(); !lines.empty()) context.diagnostics = lines;
  if (forMessage && sources.previewState) addPreviewParts(context, sources.previewState());
  if (!forMessage && sources.previewSource)
    if (const std::optional<agent_tools::PreviewShownSource> shown = sources.previewSource())
      addPreviewSource(context, shown->source, shown->preset, shown->landscape);
  if (sources.locale) context.locale = sources.locale();
  if (sources.log) sources.log(logLine(context));
  if (context.isEmpty()) co_return std::nullopt;
  co_return context;
}

const char* contextChipName(ContextChipKind kind) {
  switch (kind) {
    case ContextChipKind::workspace:
      return "workspace";
    case ContextChipKind::previewSelection:
      return "previewSelection";
    case ContextChipKind::codeSelection:
      return "codeSelection";
    case ContextChipKind::activeTab:
      return "activeTab";
    case ContextChipKind::previewSource:
      return "previewSource";
  }
  return "";
}

std::optional<ContextChipKind> contextChipKindNamed(const std::string& name) {
  for (const ContextChipKind kind : kContextChipKinds)
    if (name == contextChipName(kind)) return kind;
  return std::nullopt;
}

std::optional<std::string> contextChipLabel(const AgentMessageContext& context, ContextChipKind kind,
                                            const ContextChipWords& words) {
  switch (kind) {
    case ContextChipKind::workspace:
      if (!context.workspace || context.workspace->isEmpty()) return std::nullopt;
      return context.workspace->title;
    case ContextChipKind::previewSelection: {
      if (!context.previewSelection) return std::nullopt;
      const agents::PreviewSelectionContext& selection = *context.previewSelection;
      if (!selection.file) return selection.name;
      return selection.name + " · " + baseName(*selection.file) + ":" +
             (selection.line ? std::to_string(*selection.line) : "?");
    }
    case ContextChipKind::codeSelection:
      if (!context.codeSelection) return std::nullopt;
      return baseName(context.codeSelection->path) + ":" + std::to_string(context.codeSelection->startLine) +
             "-" + std::to_string(context.codeSelection->endLine);
    case ContextChipKind::activeTab:
      if (!context.activeFilePath || context.activeFilePath->empty()) return std::nullopt;
      if (context.codeSelection && context.codeSelection->path == *context.activeFilePath)
        return std::nullopt;
      return baseName(*context.activeFilePath);
    case ContextChipKind::previewSource: {
      if (!context.previewSource || (!context.previewSource->source && !context.previewSource->preset))
        return std::nullopt;
      std::string label = chipSourceWord(context.previewSource->source.value_or(""), words);
      if (context.previewSource->preset)
        label += (label.empty() ? "" : " · ") + chipPresetWord(*context.previewSource->preset, words);
      return label;
    }
  }
  return std::nullopt;
}

std::optional<std::string> contextSignature(const AgentMessageContext& context, ContextChipKind kind) {
  switch (kind) {
    case ContextChipKind::workspace:
      if (!context.workspace || context.workspace->isEmpty()) return std::nullopt;
      return context.workspace->kind + "|" + context.workspace->title + "|" +
             std::to_string(context.workspace->lines.size());
    case ContextChipKind::previewSelection:
      if (!context.previewSelection) return std::nullopt;
      return context.previewSelection->name + "|" + part(context.previewSelection->file) + "|" +
             part(context.previewSelection->line) + "|" + part(context.previewSelection->column);
    case ContextChipKind::codeSelection:
      if (!context.codeSelection) return std::nullopt;
      return context.codeSelection->path + "|" + std::to_string(context.codeSelection->startLine) + "|" +
             std::to_string(context.codeSelection->endLine);
    case ContextChipKind::activeTab:
      if (!context.activeFilePath || context.activeFilePath->empty()) return std::nullopt;
      return *context.activeFilePath;
    case ContextChipKind::previewSource:
      if (!context.previewSource || (!context.previewSource->source && !context.previewSource->preset))
        return std::nullopt;
      return part(context.previewSource->source) + "|" + part(context.previewSource->preset);
  }
  return std::nullopt;
}

bool isEffectivelyDismissed(const AgentMessageContext& context, const DismissedChips& dismissed,
                            ContextChipKind kind) {
  const std::optional<std::string> signature = contextSignature(context, kind);
  const auto found = dismissed.find(kind);
  return signature && found != dismissed.end() && found->second == *signature;
}

AgentMessageContext applyDismissed(const AgentMessageContext& context, const DismissedChips& dismissed) {
  AgentMessageContext::Dropped dropped;
  dropped.workspace = isEffectivelyDismissed(context, dismissed, ContextChipKind::workspace);
  dropped.previewSelection = isEffectivelyDismissed(context, dismissed, ContextChipKind::previewSelection);
  dropped.codeSelection = isEffectivelyDismissed(context, dismissed, ContextChipKind::codeSelection);
  dropped.activeFile = isEffectivelyDismissed(context, dismissed, ContextChipKind::activeTab);
  dropped.previewSource = isEffectivelyDismissed(context, dismissed, ContextChipKind::previewSource);
  return context.without(dropped);
}

std::vector<editor::ChatContextChip> contextChipRows(const std::optional<AgentMessageContext>& context,
                                                     const DismissedChips& dismissed,
                                                     const ContextChipWords& words) {
  std::vector<editor::ChatContextChip> rows;
  if (!context) return rows;
  for (const ContextChipKind kind : kContextChipKinds) {
    if (isEffectivelyDismissed(*context, dismissed, kind)) continue;
    const std::optional<std::string> label = contextChipLabel(*context, kind, words);
    if (!label) continue;
    rows.push_back({contextChipName(kind), *label, std::string("chat:context:dismiss:") + contextChipName(kind)});
  }
  return rows;
}

}  // namespace tovik::agent_chat
