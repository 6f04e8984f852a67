#pragma once

#include <string>

#include "base/async/future.h"

namespace quillon {
class Element;
}

namespace tovik::editor {

// What the coding agent needs before it works in a folder: nothing (already trusted), a grant
// (the folder is empty, so nothing in it can harm) or the user's answer.
enum class WorkspaceTrustAction { nothing, grant, ask };

// Reads the coding agent's user configuration and the folder; a folder that cannot be listed
// (a missing one too) counts as not empty.
WorkspaceTrustAction trustActionForOpenProject(const std::string& path);

// The modal question, closed only by its two buttons; "Allow" records the trust and answers
// true (even when the record could not be written), anything else answers false.
base::Future<bool> askForWorkspaceTrust(const quillon::Element& context, const std::string& path);

}  // namespace tovik::editor
