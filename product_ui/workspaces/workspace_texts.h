#pragma once

#include <string>

#include "platform/client/account_model/workspace_records.h"

namespace tovik::product_ui {

// The texts of a workspace failure and of an address problem, in Russian or English.
std::string workspaceErrorText(bool russian, platform::WorkspaceError error);
std::string workspaceSlugIssueText(bool russian, platform::WorkspaceSlugIssue issue);

}  // namespace tovik::product_ui
