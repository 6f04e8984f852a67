#pragma once

#include <functional>
#include <string>

namespace tovik::editor {

class VersionHistorySession;

// Carries out the "history:" actions of the version history document on the session;
// "history:close" calls `onClose`. False for any other text.
bool handleVersionHistoryAction(VersionHistorySession& session, const std::string& action,
                                const std::function<void()>& onClose);

}  // namespace tovik::editor
