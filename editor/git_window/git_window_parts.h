#pragma once

#include <memory>
#include <string>

#include "quillon/views/view.h"

namespace quillon {
class Element;
using BuildContext = Element;
class TextEditingController;
}  // namespace quillon

namespace tovik::editor {

class GitSession;

quillon::ViewRef keyedGitView(quillon::ViewRef view, const std::string& key);

// The fields of the connect view, kept by the window across builds.
struct GitConnectFields {
  std::shared_ptr<quillon::TextEditingController> url;
  std::shared_ptr<quillon::TextEditingController> token;
};

// The origin with pull, push and fetch, or a button that opens the connect view.
quillon::ViewRef gitRemoteRow(quillon::BuildContext& context, GitSession& session);
// The question asked before disconnecting or aborting, with its answers; null when none.
quillon::ViewRef gitPendingRow(quillon::BuildContext& context, GitSession& session);
// The address, the https token or the ssh key, a test and Connect.
quillon::ViewRef gitConnectView(quillon::BuildContext& context, GitSession& session,
                                const GitConnectFields& fields);
// The conflicted files of a stopped pull with their sides, each resolved by side or by the
// key proposal; then continue or abort.
quillon::ViewRef gitConflictsView(quillon::BuildContext& context, GitSession& session);

}  // namespace tovik::editor
