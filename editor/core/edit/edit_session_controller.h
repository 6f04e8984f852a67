#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

class EditCommand;

// How the open preview panel edits: the callbacks it attached, the last edit error to show
// and the inspector groups the user opened. Editable while both callbacks are attached.
class EditSessionController : public quillon::ChangeNotifier {
 public:
  // (command, commit) → none or an error message.
  using Runner =
      std::function<base::Future<std::optional<std::string>>(std::shared_ptr<const EditCommand> command, bool commit)>;
  // (file) → the text edits of that file start from, or none.
  using Reader = std::function<base::Future<std::optional<std::string>>(const std::string& file)>;

  void attach(Runner runner, Reader reader);
  void detach();
  [[nodiscard]] bool editable() const { return runner_ && reader_; }

  base::Future<std::optional<std::string>> apply(std::shared_ptr<const EditCommand> command);
  base::Future<void> preview(std::shared_ptr<const EditCommand> command);
  base::Future<std::optional<std::string>> read(const std::string& file);

  void reportError(const std::string& text);
  void clearError() { reportError(""); }
  void toggleGroup(const std::string& key);

  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const std::set<std::string>& openGroups() const { return openGroups_; }

 private:
  void notifySafely();

  Runner runner_;
  Reader reader_;
  std::set<std::string> openGroups_;
  std::string error_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor
