#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "quillon/views/view.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

class GitService;

using GitMarkupLoader = std::function<base::Future<std::optional<std::string>>(const std::string& name)>;
using GitOpenFile = std::function<void(const std::string& path, std::optional<int> line)>;

// The git window over the open project: the document "chrome/git/window" fed by "GitData",
// whose "git:" actions reach the session, or the native window when there is no such document.
// It refreshes when it opens.
void showGitWindow(quillon::BuildContext& context, GitService& service, GitMarkupLoader loadMarkup,
                   GitOpenFile openFile);

// The native window: branch, changed files, the commit message and its commit button, and the
// history with its lane graph.
quillon::ViewRef nativeGitWindow(GitService& service);

}  // namespace tovik::editor
