#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/widgets/search_everywhere/editor_command.h"
#include "editor/widgets/search_everywhere/search_row.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

class LocalEditorFileSystem;

// Quick open's rows for a query: commands after "/", a line jump after ":", else file names
// and then file contents under the root folder. Lives while quick open is shown.
class SearchPanelController : public quillon::ChangeNotifier {
 public:
  using OpenFile = std::function<void(const std::string& path, std::optional<int> line)>;

  SearchPanelController(std::vector<EditorCommand> commands, std::function<void()> close, OpenFile openFile,
                        std::function<void(int line)> goToLine, std::optional<std::string> root,
                        LocalEditorFileSystem* fileSystem);
  ~SearchPanelController() override;

  bool offersCommands() const { return !commands_.empty(); }
  const std::string& query() const { return query_; }
  const std::vector<SearchRow>& rows() const { return rows_; }

  // Completes when the rows of this query are published, or when a newer query replaced it.
  base::Future<void> search(std::string query);
  void select(int index);

 private:
  std::vector<SearchRow> commandRows(const std::string& filter) const;
  std::optional<SearchRow> lineRow(const std::string& number) const;
  std::vector<std::string> tovikFiles();
  void publish(std::vector<SearchRow> rows);

  std::vector<EditorCommand> commands_;
  std::function<void()> close_;
  OpenFile openFile_;
  std::function<void(int)> goToLine_;
  std::optional<std::string> root_;
  LocalEditorFileSystem* fileSystem_;
  std::string extension_ = ".tovik";
  std::optional<std::vector<std::string>> files_;
  std::map<std::string, std::optional<std::string>> contents_;
  std::string query_;
  std::vector<SearchRow> rows_;
  std::uint64_t generation_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tovik::editor
