#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/code_editor_session.h"
#include "agent_tools/studio/preview_session.h"
#include "agents/interface/agent_message_context.h"
#include "base/async/future.h"
#include "editor/core/chat/chat_composer_chips.h"

namespace tovik::agent_chat {

// Where a message's editor context comes from. Reads that are missing give nothing.
struct ChatContextSources {
  std::function<std::optional<agents::WorkspaceContext>()> workspace;
  // False without the studio's parts: only the workspace can be read then.
  bool readsParts = false;
  // The element picked in the guest preview; it may answer late or never.
  std::function<base::Future<std::optional<agent_tools::PreviewPick>>()> previewPick;
  // The code editor's active document and selection; none without one.
  std::function<std::optional<agent_tools::ActiveCodeSpot>()> codeEditor;
  // What the preview panel shows; none without a panel.
  std::function<std::optional<agent_tools::PreviewStateReport>()> previewState;
  // Its source and device alone, for the chips: the guest's problems are not copied.
  std::function<std::optional<agent_tools::PreviewShownSource>()> previewSource;
  // The diagnostics' lines for the agent (at most 20 and a count of the rest).
  std::function<std::vector<std::string>()> diagnostics;
  std::function<std::string()> locale;
  // One line per gathering, for the agent's log.
  std::function<void(const std::string& line)> log;
};

// The guest's reads' limits: a slow preview delays a message by at most the whole limit.
inline constexpr int kInspectLimitMs = 1200;
inline constexpr int kGatherLimitMs = 3000;

// What a gathering is for: a message takes every part; the composer's chips, gathered again after
// each edit, show neither the diagnostics nor the preview's problems, so those are not read.
enum class ContextUse { message, chips };

// The context of this moment, or none when nothing of it is set.
base::Future<std::optional<agents::AgentMessageContext>> gatherChatContext(ChatContextSources sources,
                                                                           ContextUse use = ContextUse::message);

// A selection's text cut to 10 lines and 500 characters, with "\n…" when cut; none for blank text.
std::optional<std::string> truncateSnippet(const std::optional<std::string>& text);
// The hint of a preview with nothing to show, then its errors, then its warnings; none when empty.
std::optional<std::vector<std::string>> previewProblemsFrom(const agent_tools::PreviewStateReport& state);

// The parts of the context the composer shows as chips the user may dismiss, in order.
enum class ContextChipKind { workspace, previewSelection, codeSelection, activeTab, previewSource };
inline constexpr std::array<ContextChipKind, 5> kContextChipKinds{
    ContextChipKind::workspace, ContextChipKind::previewSelection, ContextChipKind::codeSelection,
    ContextChipKind::activeTab, ContextChipKind::previewSource};
const char* contextChipName(ContextChipKind kind);
std::optional<ContextChipKind> contextChipKindNamed(const std::string& name);

using DismissedChips = std::map<ContextChipKind, std::string>;
// The preview's own names that the preview-source chip shows in the interface language; a
// configuration's or a device's name stays as it is.
struct ContextChipWords {
  std::string activeTab = "Active tab";
  std::string responsive = "Responsive";
  std::string custom = "Custom";
  // After a turned device's name, between brackets.
  std::string landscape = "landscape";
  bool operator==(const ContextChipWords&) const = default;
};
std::optional<std::string> contextChipLabel(const agents::AgentMessageContext& context, ContextChipKind kind,
                                            const ContextChipWords& words = {});
// Changes whenever the chip would point at something else; none when its part is absent.
std::optional<std::string> contextSignature(const agents::AgentMessageContext& context, ContextChipKind kind);
bool isEffectivelyDismissed(const agents::AgentMessageContext& context, const DismissedChips& dismissed,
                            ContextChipKind kind);
agents::AgentMessageContext applyDismissed(const agents::AgentMessageContext& context,
                                           const DismissedChips& dismissed);
// The composer's chip rows: "kind", "label" and "dismissAction".
std::vector<editor::ChatContextChip> contextChipRows(const std::optional<agents::AgentMessageContext>& context,
                           const DismissedChips& dismissed, const ContextChipWords& words = {});

}  // namespace tovik::agent_chat
