#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/account_model/workspace_records.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {

// The workspace views' controller: the account's workspaces, the selection, invitations and
// transfers, and the last error.
class WorkspaceController : public quillon::ChangeNotifier {
 public:
  virtual const std::vector<Workspace>& workspaces() const = 0;
  virtual const std::optional<std::string>& selectedId() const = 0;
  virtual bool loading() const = 0;
  virtual const std::optional<WorkspaceError>& error() const = 0;
  virtual const std::optional<std::string>& errorCode() const = 0;
  virtual int membersRevision() const = 0;

  virtual base::Future<void> load() = 0;
  virtual void clear() = 0;
  virtual std::optional<Workspace> current() const = 0;
  virtual void select(const std::string& id) = 0;
};

}  // namespace tovik::platform
