#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class LocalEditorFileSystem;

// The find-in-files panel: a query field with "Match case" and "Use regular expression"
// toggles, a status line and the matches grouped by file. Choosing a match reports the file and
// the zero-based line.
class SearchResultsWidget : public quillon::StatefulView {
 public:
  SearchResultsWidget(std::optional<std::string> rootPath, std::shared_ptr<LocalEditorFileSystem> fileSystem,
                      quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), rootPath(std::move(rootPath)), fileSystem(std::move(fileSystem)) {}

  std::optional<std::string> rootPath;
  std::shared_ptr<LocalEditorFileSystem> fileSystem;
  // Comma-separated file-name endings; none searches every file.
  std::optional<std::string> filter;
  std::function<void(const std::string& path, int line)> onResultSelected;
  std::function<void()> onClose;
  // "ru" shows the Russian texts.
  std::string locale = "en";

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "SearchResultsWidget"; }
};

// The path a result group shows: relative to the root when inside it, else the file name.
std::string searchResultRelativePath(const std::string& path, const std::optional<std::string>& root);

}  // namespace tovik::editor
