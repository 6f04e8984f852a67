/*
 * Holds the editor's state for one open project and moves it to and from ".tovik/state.json" in
 * that project. setProjectRoot writes a pending change to the old project, switches the root,
 * loads the new state and only then announces the path. Later changes reach the disk through
 * scheduleSave or saveNow, both of which end in save. The persistence_ flag decides whether
 * anything is written: opening a project sets it, and an empty root, a link out of the project or
 * a failed write clears it. Paths are absolute in memory and relative to the project in the file.
 */
#include "editor/core/project/editor_project_state.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/abandoned_temporaries.h"
#include "editor/core/project/editor_path_rules.h"
#include "editor/core/project/editor_paths.h"
#include "editor/core/project/project_history.h"

namespace tovik::editor {
namespace {

// The exception ends readState and is caught in load, so one member of the wrong type discards the
// whole stored state, not just itself.
[[noreturn]] void stateTypeError(const char* key, const char* expected) {
  throw std::runtime_error(std::string(key) + " is not " + expected);
}

// The member, or null when it is missing or JSON null.
const base::Json* stateMember(const base::Json& object, const char* key) {
  const base::Json* member = base::getMember(object, key);
  return member && !member->is_null() ? member : nullptr;
}

std::optional<std::string> stateText(const base::Json& object, const char* key) {
  const base::Json* member = stateMember(object, key);
  if (!member) return std::nullopt;
  if (!member->is_string()) stateTypeError(key, "a string");
  return member->get<std::string>();
}

// A missing member gives an empty list, but a single element that is no string rejects the file.
std::vector<std::string> stateTexts(const base::Json& object, const char* key) {
  const base::Json* member = stateMember(object, key);
  if (!member) return {};
  if (!member->is_array()) stateTypeError(key, "an array");
  std::vector<std::string> texts;
  for (const base::Json& element : *member) {
    if (!element.is_string()) stateTypeError(key, "an array of strings");
    texts.push_back(element.get<std::string>());
  }
  return texts;
}

std::optional<bool> stateBool(const base::Json& object, const char* key) {
  const base::Json* member = stateMember(object, key);
  if (!member) return std::nullopt;
  if (!member->is_boolean()) stateTypeError(key, "a boolean");
  return member->get<bool>();
}

std::optional<double> stateReal(const base::Json& object, const char* key) {
  const base::Json* member = stateMember(object, key);
  if (!member) return std::nullopt;
  if (!member->is_number()) stateTypeError(key, "a number");
  return member->get<double>();
}

// The caller has checked that the value is a number. A fraction is cut towards zero, so 12.9 gives
// 12.
std::int64_t stateWholeNumber(const base::Json& value, const char* key) {
  const double number = value.get<double>();
  // Integers are read as integers because a double holds them exactly only up to 2^53.
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t(INT64_MAX)) {
    return std::int64_t(value.get<std::uint64_t>());
  }
  // The limit lies just below 2^63, about 9.22e18; converting a double beyond the integer's range
  // is undefined, so such a number is refused first.
  if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
    stateTypeError(key, "a number an integer can hold");
  return std::int64_t(std::trunc(number));
}

base::Json optionalStateText(const std::optional<std::string>& text) {
  return text ? base::Json(*text) : base::Json(nullptr);
}

// Pane sizes are a convenience: a malformed entry is left out and the rest of the state stays.
std::map<std::string, std::map<std::string, quillon::PaneSize>> statePaneSizes(const base::Json& object) {
  std::map<std::string, std::map<std::string, quillon::PaneSize>> rows;
  const base::Json* member = stateMember(object, "paneSizes");
  if (!member || !member->is_object()) return rows;
  for (const auto& [row, panes] : member->items()) {
    if (!panes.is_object()) continue;
    for (const auto& [pane, size] : panes.items()) {
      // A size is an object with exactly one member, such as {"pixels": 240}; two members would
      // leave the kind open.
      if (!size.is_object() || size.size() != 1) continue;
      const std::string kind = size.begin().key();
      const base::Json& value = size.begin().value();
      // Zero and negative sizes are left out as well, so a pane cannot be restored without any
      // extent.
      if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0) continue;
      // An unknown kind adds nothing, and because the row is created by this assignment, a row
      // without a valid pane does not appear at all.
      if (kind == "pixels")
        rows[row][pane] = quillon::PaneSize::pixels(value.get<double>());
      else if (kind == "fraction")
        rows[row][pane] = quillon::PaneSize::fraction(value.get<double>());
    }
  }
  return rows;
}

// Writes the shape that statePaneSizes reads, so the two have to change together.
base::Json paneSizesJson(const std::map<std::string, std::map<std::string, quillon::PaneSize>>& rows) {
  base::Json object = base::Json::object();
  for (const auto& [row, panes] : rows) {
    base::Json sizes = base::Json::object();
    for (const auto& [pane, size] : panes) {
      base::Json entry = base::Json::object();
      entry[size.isPixels() ? "pixels" : "fraction"] = size.value;
      sizes[pane] = std::move(entry);
    }
    object[row] = std::move(sizes);
  }
  return object;
}

base::Json optionalStateReal(const std::optional<double>& number) {
  return number ? base::Json(*number) : base::Json(nullptr);
}

// Two-space indentation without the writer's final line feed.
std::string prettyStateText(const base::Json& object) {
  std::string text = base::writePrettyJson(object);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

EditorProjectState::EditorProjectState(ProjectHistory& history,
                                       std::shared_ptr<LocalEditorFileSystem> fileSystem,
                                       DiagnosticPrint print)
    : projectHistory(history),
      fileSystem_(fileSystem ? std::move(fileSystem) : LocalEditorFileSystem::shared()),
      print_(std::move(print)) {
  // A listener that comes after a project was opened is told the current root at once instead of
  // waiting for the next change. Before the first setProjectRoot there is nothing to send.
  projectPathEvents_.setOnListen([this] {
    if (projectRoot && !projectPathEvents_.isClosed()) projectPathEvents_.add(projectRoot);
  });
}

// Without a root this is the relative ".tovik", which would lie in the process's working folder;
// load and save return before they use it in that case.
std::string EditorProjectState::stateFolder() const {
  return EditorPathRules::host().join(projectRoot.value_or(""), ".tovik");
}

std::string EditorProjectState::stateFile() const {
  return EditorPathRules::host().join(stateFolder(), "state.json");
}

// The path is taken by value because the coroutine still needs it after each suspension, when the
// caller's string may be gone.
base::Future<void> EditorProjectState::setProjectRoot(std::string path, RememberProject remember) {
  if (saveTimer_.isActive()) {
    // The change was made in the previous project; it belongs there, not in the new one.
    saveTimer_.cancel();
    base::Future<void> saved = save();
    co_await saved;
  }
  // This must come after the save above: save takes its target from projectRoot and its content
  // from the fields, and both have to be the old project's until then.
  projectRoot = path;
  // A write failure in the previous project had turned saving off; each opening starts with it on
  // again.
  persistence_ = true;
  stateLeadsOut_ = false;
  loaded.setValue(false);
  if (path.empty()) {
    // An empty root names no folder: nothing is created, read or written.
    persistence_ = false;
    fileSystem_->setProjectRoot(std::nullopt);
  } else {
    fileSystem_->setProjectRoot(path);
    if (base::isDirectory(path) && !base::isInsideRoot(path, stateFile())) {
      // A cloned project can carry ".tovik" or its state file as a link to a file of the user's.
      stateLeadsOut_ = true;
      persistence_ = false;
      print_("[EditorProjectState] " + stateFile() +
             " leads out of the project through a symbolic link: the editor state is neither read nor saved");
    } else {
      try {
        base::Future<bool> exists = fileSystem_->exists(stateFolder());
        if (!co_await exists) {
          base::Future<void> created = fileSystem_->createDirectory(stateFolder());
          co_await created;
        }
      } catch (...) {
        // The state folder could not be checked or made, so nothing will be saved, but load still
        // runs and takes a state file that can be read.
        persistence_ = false;
      }
      // Saves cut short by a crash or a kill leave their temporary files beside these.
      (void)base::removeAbandonedTemporaries(path);
      (void)base::removeAbandonedTemporaries(stateFolder());
      // And beside the documents in the project's folders, whether or not they are opened again.
      (void)removeAbandonedTemporariesUnder(path);
    }
  }
  // Listeners of comingPath hear of the project before its state is read, those of projectPath
  // only when the fields already hold it.
  comingPath.setValue(path.empty() ? std::nullopt : std::optional<std::string>(path));
  base::Future<void> loadedState = load();
  co_await loadedState;
  projectPath.setValue(path);
  loaded.setValue(true);
  // dispose may have closed the events while this coroutine was suspended.
  if (!projectPathEvents_.isClosed()) projectPathEvents_.add(path);
  // Only an existing folder enters the history, and a path that is no folder is taken out of it.
  if (remember == RememberProject::yes && !path.empty()) {
    if (base::isDirectory(path)) {
      projectHistory.open(path);
    } else {
      projectHistory.forget(path);
    }
  }
}

base::Future<void> EditorProjectState::load() {
  if (!projectRoot || projectRoot->empty()) co_return;
  if (stateLeadsOut_) {
    // Clears what the previous project left in the fields, as the missing file below does too.
    reset();
    co_return;
  }
  const std::string file = stateFile();
  base::Future<bool> exists = fileSystem_->exists(file);
  if (!co_await exists) {
    reset();
    co_return;
  }
  // Failures to read, to parse and to match the expected types are all treated alike: one printed
  // line and the default state.
  std::exception_ptr failure;
  try {
    base::Future<std::string> read = fileSystem_->readFile(file);
    const std::string text = co_await read;
    const base::Json object = base::parseJson(text);
    if (!object.is_object()) throw std::runtime_error("the file does not hold a JSON object");
    readState(object);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    print_("[EditorProjectState] Corrupted state.json, starting fresh: " + base::exceptionText(failure));
    // readState may have filled some fields before it threw, and a half-read state must not stay.
    // The file itself is left as it is until the next save replaces it.
    reset();
  }
}

// These values have to agree with what readState assumes for missing members, such as "dark" for
// the brightness. An active index of -1 means that no tab is active.
void EditorProjectState::reset() {
  expandedPaths.clear();
  selectedFile.reset();
  openTabs.clear();
  activeTabIndex = -1;
  scrollTopLines.clear();
  selectedConfiguration.reset();
  editorMode.reset();
  previewSource.reset();
  previewPreset.reset();
  previewLandscape = false;
  previewBrightness = "dark";
  previewLocale.reset();
  previewCustomWidth.reset();
  previewCustomHeight.reset();
  gitOfferShown = false;
  paneSizes.clear();
}

// Needs a non-empty projectRoot and throws on a member of the wrong type; load handles both.
void EditorProjectState::readState(const base::Json& object) {
  // The collections below are only added to, and a missing index or selected file is not assigned,
  // so old values would otherwise survive.
  reset();
  std::vector<std::string> dropped;
  // Only paths of the project are taken: a state file can name any path, and a tab would be
  // read and written wherever it points.
  const auto inside = [&](const std::string& stored) -> std::optional<std::string> {
    // With the root "/p", "lib/a" becomes "/p/lib/a" and is kept, while "../x" becomes "/x" and is
    // dropped. An empty stored path stands for the root itself.
    std::string absolute = absoluteFrom(stored, projectRoot);
    if (base::isInsideRoot(*projectRoot, absolute)) return absolute;
    dropped.push_back(stored);
    return std::nullopt;
  };
  for (const std::string& path : stateTexts(object, "expandedPaths"))
    if (std::optional<std::string> absolute = inside(path)) expandedPaths.insert(*absolute);
  if (std::optional<std::string> file = stateText(object, "selectedFile")) selectedFile = inside(*file);
  const std::vector<std::string> tabs = stateTexts(object, "openTabs");
  std::optional<std::int64_t> storedIndex;
  if (stateMember(object, "activeTabIndex")) {
    storedIndex = base::getInt(object, "activeTabIndex");
    if (!storedIndex) stateTypeError("activeTabIndex", "an integer");
    activeTabIndex = *storedIndex;
  }
  // Where the active tab lands once dropped tabs are gone. With tabs "a", "../x", "b" and a stored
  // index of 2, "b" is second in openTabs, so this becomes 1; with a stored index of 1 the active
  // tab itself is dropped and this stays -1.
  std::int64_t movedActive = -1;
  for (std::size_t index = 0; index < tabs.size(); ++index) {
    std::optional<std::string> absolute = inside(tabs[index]);
    if (!absolute) continue;
    if (storedIndex == static_cast<std::int64_t>(index))
      movedActive = static_cast<std::int64_t>(openTabs.size());
    openTabs.push_back(std::move(*absolute));
  }
  // With tabs dropped, the active one keeps its file, or the first tab is active when it went.
  if (storedIndex && openTabs.size() != tabs.size())
    activeTabIndex = movedActive >= 0 ? movedActive : (openTabs.empty() ? -1 : 0);
  if (const base::Json* lines = stateMember(object, "scrollTopLines")) {
    if (!lines->is_object()) stateTypeError("scrollTopLines", "an object");
    for (const auto& [path, line] : lines->items()) {
      if (!line.is_number()) stateTypeError("scrollTopLines", "an object of numbers");
      // The number is checked before the path, so a bad one rejects the file even when its path
      // would have been dropped.
      const std::int64_t top = stateWholeNumber(line, "scrollTopLines");
      if (std::optional<std::string> absolute = inside(path)) scrollTopLines.set(*absolute, top);
    }
  }
  // One line names all dropped paths as they were stored; dropping them does not make the state
  // count as corrupted.
  if (!dropped.empty()) {
    std::string listed;
    for (const std::string& path : dropped) listed += (listed.empty() ? "" : ", ") + path;
    print_("[EditorProjectState] Ignored paths outside the project in state.json: " + listed);
  }
  // These names are taken as stored, without a check here that such a configuration, mode or
  // preset exists.
  selectedConfiguration = stateText(object, "selectedConfiguration");
  editorMode = stateText(object, "editorMode");
  previewSource = stateText(object, "previewSource");
  previewPreset = stateText(object, "previewPreset");
  previewLandscape = stateBool(object, "previewLandscape").value_or(false);
  previewBrightness = stateText(object, "previewBrightness").value_or("dark");
  previewLocale = stateText(object, "previewLocale");
  previewCustomWidth = stateReal(object, "previewCustomWidth");
  previewCustomHeight = stateReal(object, "previewCustomHeight");
  gitOfferShown = stateBool(object, "gitOfferShown").value_or(false);
  paneSizes = statePaneSizes(object);
}

// The keys and types must match what readState expects. An unset optional is written as null,
// which stateMember treats like a missing member, so it comes back unset.
base::Json EditorProjectState::stateJson() const {
  base::Json expanded = base::Json::array();
  // relativeTo writes the project root as an empty string, which readState turns back into the
  // root.
  for (const std::string& path : expandedPaths) expanded.push_back(relativeTo(path, projectRoot));
  base::Json tabs = base::Json::array();
  for (const std::string& path : openTabs) tabs.push_back(relativeTo(path, projectRoot));
  base::Json lines = base::Json::object();
  for (const auto& [path, line] : scrollTopLines) lines[relativeTo(path, projectRoot)] = line;
  base::Json object = base::Json::object();
  object["expandedPaths"] = std::move(expanded);
  object["selectedFile"] =
      selectedFile ? base::Json(relativeTo(*selectedFile, projectRoot)) : base::Json(nullptr);
  object["openTabs"] = std::move(tabs);
  object["activeTabIndex"] = activeTabIndex;
  object["scrollTopLines"] = std::move(lines);
  object["selectedConfiguration"] = optionalStateText(selectedConfiguration);
  object["editorMode"] = optionalStateText(editorMode);
  object["previewSource"] = optionalStateText(previewSource);
  object["previewPreset"] = optionalStateText(previewPreset);
  object["previewLandscape"] = previewLandscape;
  object["previewBrightness"] = previewBrightness;
  object["previewLocale"] = optionalStateText(previewLocale);
  object["previewCustomWidth"] = optionalStateReal(previewCustomWidth);
  object["previewCustomHeight"] = optionalStateReal(previewCustomHeight);
  object["gitOfferShown"] = gitOfferShown;
  // Left out when empty, which reads back as no sizes.
  if (!paneSizes.empty()) object["paneSizes"] = paneSizesJson(paneSizes);
  return object;
}

// Does nothing after dispose, because the timer's callback uses this object. The active timer is
// also how setProjectRoot knows that a change is still unwritten.
void EditorProjectState::scheduleSave() {
  if (!projectRoot || !persistence_ || disposed_) return;
  saveTimer_ = base::Timer(kSaveDelay, [this] { (void)save(); });
}

base::Future<void> EditorProjectState::saveNow() {
  // Without this the pending timer would write the same state a second time.
  saveTimer_.cancel();
  return save();
}

// Returns quietly when saving is off, so a finished future does not prove that the file was
// written.
base::Future<void> EditorProjectState::save() {
  if (!projectRoot || !persistence_) co_return;
  std::exception_ptr failure;
  try {
    // The text is built before the first suspension, so a change made while the write runs is not
    // in it and needs a save of its own.
    base::Future<void> written = fileSystem_->writeFile(stateFile(), prettyStateText(stateJson()));
    co_await written;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Stops every later save from failing and printing again; setProjectRoot turns saving back on.
    persistence_ = false;
    print_("[EditorProjectState] Cannot write state.json, saving is off until the project is opened again: " +
           base::exceptionText(failure));
  }
}

// A pending save is dropped, not written; a caller that wants the last change on disk calls
// saveNow and awaits it first.
void EditorProjectState::dispose() {
  disposed_ = true;
  saveTimer_.cancel();
  projectPathEvents_.close();
}

// The first state file's text for a project, with entryPath relative to it and spelled with
// forward slashes. Members not set here, such as "editorMode" and "paneSizes", get their defaults
// in readState.
std::string EditorProjectState::initialStateJson(const std::optional<std::string>& kind,
                                                 const std::optional<std::string>& configuration,
                                                 const std::string& entryPath) {
  // "screens/home.x" gives the folder "screens", and "a/b/c.x" gives "a/b" without a separate
  // entry for "a". An entry directly in the root adds no folder.
  const std::size_t slash = entryPath.rfind('/');
  const std::string entryFolder =
      slash == std::string::npos || slash == 0 ? std::string() : entryPath.substr(0, slash);
  // The empty path is the project's root folder, which starts expanded.
  base::Json expanded = base::Json::array({""});
  if (!entryFolder.empty()) expanded.push_back(entryFolder);
  base::Json object = base::Json::object();
  object["expandedPaths"] = std::move(expanded);
  object["selectedFile"] = entryPath;
  object["openTabs"] = base::Json::array({entryPath});
  object["activeTabIndex"] = 0;
  object["scrollTopLines"] = base::Json::object();
  object["selectedConfiguration"] = optionalStateText(configuration);
  object["previewSource"] = optionalStateText(configuration);
  // Only the kind "website" gets the desktop preset; no kind at all is treated like any other
  // kind.
  object["previewPreset"] = kind == std::optional<std::string>("website") ? "Desktop HD" : "iPhone 15 Pro";
  object["previewLandscape"] = false;
  object["previewBrightness"] = "dark";
  object["previewLocale"] = nullptr;
  object["previewCustomWidth"] = nullptr;
  object["previewCustomHeight"] = nullptr;
  return prettyStateText(object);
}

}  // namespace tovik::editor
