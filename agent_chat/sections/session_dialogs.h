#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/views/element.h"

namespace tovik::agent_chat {

// "Rename chat": the new title trimmed, or none when cancelled, dismissed or left blank.
base::Future<std::optional<std::string>> askSessionTitle(
    const quillon::Element& context, const std::string& title,
    std::shared_ptr<const editor_ui::EditorLocalizations> texts);
// "Delete chat?": true only when "Delete" is pressed.
base::Future<bool> confirmSessionDelete(const quillon::Element& context,
                                        std::shared_ptr<const editor_ui::EditorLocalizations> texts);

}  // namespace tovik::agent_chat
