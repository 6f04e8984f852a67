/*
 * Turns a typed query into a list of rows and runs the row that is picked. A leading slash or
 * colon is answered at once; other text first publishes matching .tovik names, then publishes
 * again with content hits from other files appended. The file list and the texts read are cached
 * while the controller lives. Searches are coroutines and can overlap, so after a wait a search
 * checks that the controller still lives and that query_ is still its own before it publishes.
 */
#include "editor/widgets/search_everywhere/search_panel_controller.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/files/path.h"
#include "base/text/ascii.h"
#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "editor/core/fs/file_entry.h"
#include "editor/core/fs/local_editor_file_system.h"

namespace tovik::editor {

namespace {

// The needle must already be lower-cased by the caller; an empty one is found in every text, so a
// lone slash lists all commands.
bool searchPanelContains(const std::string& text, const std::string& loweredNeedle) {
  return base::asciiLowercase(text).find(loweredNeedle) != std::string::npos;
}

std::string searchPanelTrimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return "";
  const auto last = line.find_last_not_of(" \t\r\n\f\v");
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
  // The whole text has to be a number from 1 up: "12" gives a row, while "12x" stops before the
  // end, "0" is below 1 and a number too large for int sets error, so these give none.
  if (number.empty() || error != std::errc() || end != number.data() + number.size() || line < 1) return std::nullopt;
  auto goToLine = goToLine_;
  return SearchRow{"line", std::to_string(line), "", std::nullopt, line, [goToLine, line] {
                     if (goToLine) goToLine(line);
                   }};
}

double SearchPanelController::fuzzyScore(const std::string& name, const std::string& query) {
  return fuzzyScore(base::toUtf16(name), base::toUtf16(base::toLowerCase(name)), base::toUtf16(base::toLowerCase(query)));
}

// Walks the name once, taking the first place where each query character fits. For "main.tovik"
// and "mt", m scores 1.3 as the first character and t 1.3 after the dot, so the result is 2.6 / 10
// = 0.26. Dividing by the length ranks a short name above a long one with the same hits.
double SearchPanelController::fuzzyScore(const std::u16string& written, const std::u16string& lowerName,
                                         const std::u16string& lowerQuery) {
  if (lowerName.empty()) return 0;
  std::size_t i = 0;
  // Starts at -2 so that a hit at index 0 is not taken for one adjacent to an earlier hit.
  long last = -2;
  double score = 0;
  for (std::size_t j = 0; j < lowerName.size() && i < lowerQuery.size(); ++j) {
    if (lowerName[j] != lowerQuery[i]) continue;
    score += 1.0;
    if (long(j) == last + 1) score += 0.5;
    // Lower-casing can change the length, so the index is checked against the name as written.
    if (j == 0 || (j - 1 < written.size() && (written[j - 1] == u'_' || written[j - 1] == u'-' || written[j - 1] == u'.')))
      score += 0.3;
    last = long(j);
    ++i;
  }
  return i == lowerQuery.size() ? score / double(lowerName.size()) : 0;
}

bool SearchPanelController::isBinary(const std::string& path) {
  static const std::set<std::string> extensions{".png", ".jpg", ".jpeg", ".gif", ".webp", ".bmp", ".ico",
                                                ".icns", ".ttf", ".otf", ".woff", ".woff2", ".zip", ".gz",
                                                ".pdf", ".mp3", ".mp4", ".mov", ".wav"};
  // Only the text from the last dot on counts: "a.tar.gz" gives ".gz". A dot in a folder name
  // leaves a slash in the extension, which matches nothing.
  const std::size_t dot = path.rfind('.');
  return dot != std::string::npos && extensions.contains(base::asciiLowercase(path.substr(dot)));
}

base::Future<void> SearchPanelController::ensureFiles_() {
  if (filesLoad_) return *filesLoad_;
  std::vector<std::string> files;
  if (root_ && !root_->empty() && fileSystem_ != nullptr) {
    // A stack instead of recursion: children are pushed in reverse so that files come out in
    // listing order, depth first. The pointers stay valid because tree is not changed while they
    // are used.
    std::vector<const FileEntry*> pending;
    const std::vector<FileEntry> tree = fileSystem_->listDirectory(*root_, std::nullopt);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) pending.push_back(&*it);
    while (!pending.empty()) {
      const FileEntry* entry = pending.back();
      pending.pop_back();
      if (!entry->isDir) {
        files.push_back(entry->path);
        continue;
      }
      for (auto it = entry->children.rbegin(); it != entry->children.rend(); ++it) pending.push_back(&*it);
    }
  }
  for (const std::string& path : files) {
    // Name search covers just .tovik files, with their UTF-16 forms made once here; content search
    // uses the complete list.
    if (path.size() < 6 || path.compare(path.size() - 6, 6, ".tovik") != 0) continue;
    const std::string name = base::fileName(path);
    documents_.push_back({path, base::toUtf16(name), base::toUtf16(base::toLowerCase(name))});
  }
  allFiles_ = std::move(files);
  filesLoad_ = base::makeReadyFuture();
  return *filesLoad_;
}

std::vector<SearchRow> SearchPanelController::searchNames_(const std::string& query) const {
  const std::u16string lowerQuery = base::toUtf16(base::toLowerCase(query));
  std::vector<std::pair<double, const std::string*>> scored;
  for (const Document& document : documents_) {
    const double score = fuzzyScore(document.name, document.lowerName, lowerQuery);
    if (score > 0) scored.emplace_back(score, &document.path);
  }
  // Stable, so equal scores keep the order of the file list.
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (scored.size() > kNameRows) scored.resize(kNameRows);
  std::vector<SearchRow> rows;
  const std::string prefix = root_ ? *root_ + "/" : std::string();
  for (const auto& [score, path] : scored) {
    const std::string name = base::fileName(*path);
    // With root "/a", the path "/a/b/c.tovik" is shown as "b/c.tovik"; a path outside the root
    // shows its bare name.
    const bool inside = root_ && path->rfind(prefix, 0) == 0;
    rows.push_back({"file", name, inside ? path->substr(prefix.size()) : name, *path, std::nullopt, nullptr});
  }
  return rows;
}

base::Future<std::shared_ptr<const SearchPanelController::Content>> SearchPanelController::contentOf_(
    std::string path) {
  const base::LifetimeToken alive = alive_.token();
  if (auto cached = contentCache_.find(path); cached != contentCache_.end()) co_return cached->second;
  std::shared_ptr<const Content> content;
  try {
    if (fileSystem_ != nullptr) {
      std::string text = co_await fileSystem_->readFile(path);
      std::string lower = base::toLowerCase(text);
      content = std::make_shared<const Content>(Content{std::move(text), std::move(lower)});
    }
  } catch (...) {
    // Unreadable or not UTF-8: the file has no content rows.
  }
  // The wait may have outlived the controller, so the cache is touched only while it lives. A null
  // content is stored too, which keeps an unreadable file from being read again.
  if (alive.alive()) contentCache_[path] = content;
  co_return content;
}

base::Future<std::vector<SearchRow>> SearchPanelController::searchContents_(std::string query,
                                                                            std::set<std::string> excluded) {
  const base::LifetimeToken alive = alive_.token();
  const std::string lowered = base::toLowerCase(query);
  std::vector<SearchRow> rows;
  // A copy, because the loop can be suspended at each file and must not hold references into the
  // controller.
  const std::vector<std::string> files = allFiles_.value_or(std::vector<std::string>{});
  for (const std::string& path : files) {
    if (rows.size() >= kContentRows) break;
    if (excluded.contains(path) || isBinary(path)) continue;
    const std::shared_ptr<const Content> content = co_await contentOf_(path);
    // This check has to come before query_ is read, since the member is gone once the controller
    // has ended.
    if (alive.ended()) co_return std::vector<SearchRow>{};
    if (!content) continue;
    if (query_ != query) co_return std::vector<SearchRow>{};
    const std::string& text = content->text;
    const std::string& lower = content->lower;
    // Lower-casing may change a text's length; then lines are lower-cased one by one.
    const bool sameLength = lower.size() == text.size();
    const std::string name = base::fileName(path);
    std::size_t fromFile = 0;
    std::size_t start = 0;
    // Lines count from 1; a line gives one row however many hits it holds, so the limits count
    // lines.
    for (int line = 1; start <= text.size() && fromFile < kContentRowsPerFile && rows.size() < kContentRows; ++line) {
      const std::size_t newline = text.find('\n', start);
      const std::size_t length = newline == std::string::npos ? std::string::npos : newline - start;
      const bool hit = sameLength ? std::string_view(lower).substr(start, length).find(lowered) != std::string_view::npos
                                  : base::toLowerCase(text.substr(start, length)).find(lowered) != std::string::npos;
      if (hit) {
        rows.push_back({"content", name, searchPanelTrimmed(text.substr(start, length)), path, line, nullptr});
        ++fromFile;
      }
      if (newline == std::string::npos) break;
      start = newline + 1;
    }
  }
  co_return rows;
}

base::Future<void> SearchPanelController::search(std::string query) {
  const base::LifetimeToken alive = alive_.token();
  // Set before any wait: an older search still running sees the difference and stops without
  // publishing.
  query_ = query;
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
  co_await ensureFiles_();
  if (alive.ended() || query_ != query) co_return;
  std::vector<SearchRow> names = searchNames_(query);
  publish(names);
  std::set<std::string> listed;
  for (const SearchRow& row : names) listed.insert(*row.path);
  std::vector<SearchRow> contents = co_await searchContents_(query, std::move(listed));
  if (alive.ended() || query_ != query) co_return;
  // The name rows stay in front, so their indices do not move when the content rows arrive.
  names.insert(names.end(), std::make_move_iterator(contents.begin()),
               std::make_move_iterator(contents.end()));
  publish(std::move(names));
}

void SearchPanelController::publish(std::vector<SearchRow> rows) {
  // Updated even when nothing is notified, so shownQuery() catches up also if both lists are
  // empty.
  shownQuery_ = query_;
  if (rows.empty() && rows_.empty()) return;
  rows_ = std::move(rows);
  notifyListeners();
}

void SearchPanelController::select(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  // Copied before close_ runs, so the row does not depend on rows_ afterwards.
  const SearchRow row = rows_[static_cast<std::size_t>(index)];
  if (close_) close_();
  if (row.action) {
    row.action();
  } else if (row.path && openFile_) {
    openFile_(*row.path, row.kind == "file" ? std::nullopt : row.line);
  }
}

}  // namespace tovik::editor
