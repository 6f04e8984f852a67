#pragma once

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

class GitService;

// The git window over the open project: branch, changed files, the commit message and its
// commit button, and the history with its lane graph. It refreshes when it opens.
void showGitWindow(quillon::BuildContext& context, GitService& service);

}  // namespace tovik::editor
