/*
 * Remembers one unsent text per project in a map, where erasing on empty text means that stored
 * entries are never blank.
 */
#include "editor/core/chat/chat_draft_keeper.h"

namespace tovik::editor {

std::string ChatDraftKeeper::draftOf(const std::string& project) const {
  const auto kept = drafts_.find(project);
  return kept == drafts_.end() ? std::string() : kept->second;
}

void ChatDraftKeeper::keep(const std::string& project, const std::string& text) {
  if (text.empty())
    drafts_.erase(project);
  else
    drafts_[project] = text;
}

}  // namespace tovik::editor
