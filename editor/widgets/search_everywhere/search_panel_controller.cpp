#include "editor/widgets/search_everywhere/search_panel_controller.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/text/ascii.h"
#include "editor/core/fs/local_editor_file_system.h"

namespace tovik::editor {

namespace {

bool searchPanelContains(const std::string& text, const std::string& loweredNeedle) {
  return base::asciiLowercase(text).find(loweredNeedle) != std::string::npos;
}

std::string searchPanelRelative(const std::string& path, const std::string& root) {
  std::error_code error;
  const std::filesystem::path relative = std::filesystem::relative(path, root, error);
  return error ? path : relative.generic_string();
}

std::string searchPanelTrimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

}  // namespace

SearchPanelController::SearchPanelController(std::vector<EditorCommand> commands, std::function<void()> close,
                                             OpenFile openFile, std::function<void(int line)> goToLine,
                                             std::optional<std::string> root, LocalEditorFileSystem* fileSystem)
    : commands_(std::move(commands)),
      close_(std::move(close)),
      openFile_(std::move(openFile)),
      goToLine_(std::move(goToLine)),
      root_(std::move(root)),
      fileSystem_(fileSystem) {}

SearchPanelController::~SearchPanelController() = default;

std::vector<SearchRow> SearchPanelController::commandRows(const std::string& filter) const {
  const std::string lowered = base::asciiLowercase(filter);
  std::vector<SearchRow> rows;
  for (const EditorCommand& command : commands_) {
    if (searchPanelContains(command.label, lowered)) {
      rows.push_back({"command", command.label, command.shortcut, std::nullopt, std::nullopt, command.action});
    }
  }
  return rows;
}

std::optional<SearchRow> SearchPanelController::lineRow(const std::string& number) const {
  int line = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), line);
  if (number.empty() || error != std::errc() || end != number.data() + number.size() || line < 1) return std::nullopt;
  auto goToLine = goToLine_;
  return SearchRow{"line", std::to_string(line), "", std::nullopt, line, [goToLine, line] {
                     if (goToLine) goToLine(line);
                   }};
}

std::vector<std::string> SearchPanelController::tovikFiles() {
  if (files_) return *files_;
  std::vector<std::string> files;
  if (root_ && !root_->empty()) {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(
             *root_, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      const std::string path = it->path().string();
      if (it->is_regular_file(error) && path.size() >= extension_.size() &&
          path.compare(path.size() - extension_.size(), extension_.size(), extension_) == 0) {
        files.push_back(path);
      }
    }
  }
  std::sort(files.begin(), files.end());
  files_ = files;
  return files;
}

base::Future<void> SearchPanelController::search(std::string query) {
  std::weak_ptr<int> alive = alive_;
  query_ = query;
  const std::uint64_t generation = ++generation_;
  if (query.empty()) {
    publish({});
    co_return;
  }
  if (query.front() == '/') {
    publish(commandRows(query.substr(1)));
    co_return;
  }
  if (query.front() == ':') {
    std::vector<SearchRow> rows;
    if (auto row = lineRow(query.substr(1))) rows.push_back(std::move(*row));
    publish(std::move(rows));
    co_return;
  }
  const std::string lowered = base::asciiLowercase(query);
  const std::string root = root_.value_or("");
  std::vector<SearchRow> rows;
  const std::vector<std::string> files = tovikFiles();
  for (const std::string& path : files) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (searchPanelContains(name, lowered)) {
      rows.push_back({"file", name, searchPanelRelative(path, root), path, std::nullopt, nullptr});
    }
  }
  for (const std::string& path : files) {
    if (!contents_.count(path)) {
      std::optional<std::string> text;
      if (fileSystem_ != nullptr) {
        try {
          text = co_await fileSystem_->readFile(path);
        } catch (...) {
          // Unreadable or not text: it has no content rows.
        }
      }
      if (alive.expired()) co_return;
      contents_[path] = std::move(text);
    }
    // A newer query took over while the files were read.
    if (generation != generation_) co_return;
    const std::optional<std::string>& text = contents_[path];
    if (!text) continue;
    std::size_t start = 0;
    for (int line = 1; start <= text->size(); ++line) {
      const std::size_t newline = text->find('\n', start);
      const std::string content = text->substr(start, newline == std::string::npos ? std::string::npos : newline - start);
      if (searchPanelContains(content, lowered)) {
        rows.push_back({"content", searchPanelTrimmed(content),
                        searchPanelRelative(path, root) + ":" + std::to_string(line), path, line, nullptr});
      }
      if (newline == std::string::npos) break;
      start = newline + 1;
    }
  }
  if (generation != generation_) co_return;
  publish(std::move(rows));
}

void SearchPanelController::publish(std::vector<SearchRow> rows) {
  rows_ = std::move(rows);
  notifyListeners();
}

void SearchPanelController::select(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  const SearchRow row = rows_[static_cast<std::size_t>(index)];
  if (close_) close_();
  if (row.action) {
    row.action();
  } else if (row.path && openFile_) {
    openFile_(*row.path, row.kind == "file" ? std::nullopt : row.line);
  }
}

}  // namespace tovik::editor
