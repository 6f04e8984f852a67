/*
 * Maps the workspace error and address issue codes to texts in the interface language that the
 * caller passes in. Both functions only choose a text and keep no state, so the dialog, the action
 * handler and the panel can share the same wording.
 */
#include "product_ui/workspaces/workspace_texts.h"

namespace tovik::product_ui {

std::string workspaceErrorText(const editor_ui::EditorLocalizations& texts, platform::WorkspaceError error) {
  // There is no default case, so a compiler with switch warnings on can point out a newly added
  // code that has no text here.
  switch (error) {
    case platform::WorkspaceError::nameTaken:
      return texts.workspaceErrorNameTaken();
    case platform::WorkspaceError::nameInvalid:
      return texts.workspaceErrorNameInvalid();
    case platform::WorkspaceError::signedOut:
      return texts.workspaceErrorSignedOut();
    case platform::WorkspaceError::forbidden:
      return texts.workspaceErrorForbidden();
    case platform::WorkspaceError::rateLimited:
      return texts.workspaceErrorRateLimited();
    case platform::WorkspaceError::billingOwnerProtected:
      return texts.workspaceErrorBillingOwnerProtected();
    case platform::WorkspaceError::transferAnswered:
      return texts.workspaceErrorTransferAnswered();
    case platform::WorkspaceError::transferStale:
      return texts.workspaceErrorTransferStale();
    case platform::WorkspaceError::transferAlreadyOffered:
      return texts.workspaceErrorTransferAlreadyOffered();
    case platform::WorkspaceError::transferToSelf:
      return texts.workspaceErrorTransferToSelf();
    case platform::WorkspaceError::platformUnreachable:
      return texts.workspaceErrorPlatformUnreachable();
    // Leaves the switch for the general text below, which also serves a value that matches no
    // case, so each call returns a text.
    case platform::WorkspaceError::unknown:
      break;
  }
  return texts.workspaceErrorUnknown();
}

std::string workspaceSlugIssueText(const editor_ui::EditorLocalizations& texts,
                                   platform::WorkspaceSlugIssue issue) {
  switch (issue) {
    case platform::WorkspaceSlugIssue::empty:
      return texts.workspaceSlugEmpty();
    case platform::WorkspaceSlugIssue::tooShort:
      return texts.workspaceSlugTooShort();
    case platform::WorkspaceSlugIssue::tooLong:
      return texts.workspaceSlugTooLong();
    case platform::WorkspaceSlugIssue::badCharacters:
      return texts.workspaceSlugBadCharacters();
    // The last issue shares its text with the fallback after the switch, so control cannot run off
    // the end of the function.
    case platform::WorkspaceSlugIssue::badEdges:
      break;
  }
  return texts.workspaceSlugBadEdges();
}

}  // namespace tovik::product_ui
