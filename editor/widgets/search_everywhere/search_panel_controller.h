#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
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
  // The query whose rows are published: behind query() while a search is still running.
  const std::string& shownQuery() const { return shownQuery_; }

  static constexpr std::size_t kNameRows = 20;
  static constexpr std::size_t kContentRows = 40;
  static constexpr std::size_t kContentRowsPerFile = 8;

  // Completes when the rows of this query are published, or when a newer query replaced it.
  base::Future<void> search(std::string query);
  void select(int index);

  // How well a file name matches a query, 0 when some query character is missing: greedy
  // first occurrences, case ignored, bonuses for adjacent hits and for word starts, over the
  // name's length in UTF-16 code units.
  static double fuzzyScore(const std::string& name, const std::string& query);
  // The same over names already turned into UTF-16, as written and lower-cased.
  static double fuzzyScore(const std::u16string& written, const std::u16string& lowerName,
                           const std::u16string& lowerQuery);
  // The text of a file with an extension that is never text (pictures, fonts, archives, media).
  static bool isBinary(const std::string& path);

 private:
  // A document's path with its name as written and lower-cased, both in UTF-16.
  struct Document {
    std::string path;
    std::u16string name;
    std::u16string lowerName;
  };
  // A file's text and its lower-cased copy, or none when it could not be read.
  struct Content {
    std::string text;
    std::string lower;
  };

  std::vector<SearchRow> commandRows(const std::string& filter) const;
  std::optional<SearchRow> lineRow(const std::string& number) const;
  base::Future<void> ensureFiles_();
  std::vector<SearchRow> searchNames_(const std::string& query) const;
  base::Future<std::vector<SearchRow>> searchContents_(std::string query, std::set<std::string> excluded);
  base::Future<std::shared_ptr<const Content>> contentOf_(std::string path);
  void publish(std::vector<SearchRow> rows);

  std::vector<EditorCommand> commands_;
  std::function<void()> close_;
  OpenFile openFile_;
  std::function<void(int)> goToLine_;
  std::optional<std::string> root_;
  LocalEditorFileSystem* fileSystem_;
  std::optional<std::vector<std::string>> allFiles_;
  std::vector<Document> documents_;
  std::optional<base::Future<void>> filesLoad_;
  std::map<std::string, std::shared_ptr<const Content>> contentCache_;
  std::string query_;
  std::string shownQuery_;
  std::vector<SearchRow> rows_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor
