/*
 * Decides whether a message context carries anything useful and makes changed or reduced copies,
 * leaving the original alone.
 */
#include "agents/interface/agent_message_context.h"

namespace tovik::agents {
namespace {

template <class List>
bool holdsItems(const std::optional<List>& list) {
  // An empty string or list counts the same as an absent one.
  return list && !list->empty();
}

}  // namespace

bool AgentMessageContext::isEmpty() const {
  // Selections and the preview source count by presence alone, even with empty fields; a workspace
  // must also have a title or lines.
  return !previewSelection && !codeSelection && !holdsItems(activeFilePath) && !previewSource &&
         !holdsItems(attachments) && !(workspace && !workspace->isEmpty()) && !holdsItems(previewErrors) &&
         !holdsItems(diagnostics);
}

AgentMessageContext AgentMessageContext::copyWith(
    std::optional<std::vector<AttachmentRef>> attachments) const {
  AgentMessageContext copy = *this;
  // Replaced even by nullopt, which clears the attachments.
  copy.attachments = std::move(attachments);
  return copy;
}

AgentMessageContext AgentMessageContext::without(Dropped dropped) const {
  AgentMessageContext copy = *this;
  if (dropped.activeFile) copy.activeFilePath.reset();
  if (dropped.codeSelection) copy.codeSelection.reset();
  if (dropped.previewSelection) copy.previewSelection.reset();
  if (dropped.previewSource) copy.previewSource.reset();
  if (dropped.workspace) copy.workspace.reset();
  return copy;
}

}  // namespace tovik::agents
