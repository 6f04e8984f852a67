/*
 * Wraps a session store in a callback that sweeps transcripts only when the deletion returns a
 * folder; the store is held as a raw pointer and must outlive the callback.
 */
#include "product_ui/registration/home_session_removal.h"

#include <optional>

#include "agents/coding_agent/session_handoff.h"
#include "editor/core/project/home_session_store.h"

namespace tovik::product_ui {

std::function<void(const std::string& id)> homeSessionRemover(editor::HomeSessionStore* store) {
  if (!store) return nullptr;
  return [store](const std::string& id) {
    if (const std::optional<std::string> folder = store->deleteSession(id))
      agents::SessionHandoff().sweepScratchTranscripts({*folder});
  };
}

}  // namespace tovik::product_ui
