#pragma once

#include <string>

#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/workspace_records.h"

namespace tovik::product_ui {

// The texts of a workspace failure and of an address problem.
std::string workspaceErrorText(const editor_ui::EditorLocalizations& texts, platform::WorkspaceError error);
std::string workspaceSlugIssueText(const editor_ui::EditorLocalizations& texts,
                                   platform::WorkspaceSlugIssue issue);

}  // namespace tovik::product_ui
