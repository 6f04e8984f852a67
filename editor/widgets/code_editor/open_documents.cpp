#include "editor/widgets/code_editor/open_documents.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/code_editor/syntax_highlighter.h"

namespace tovik::editor {

OpenDocuments::OpenDocuments(DocumentFactory createDocument, Options options)
    : createDocument_(std::move(createDocument)), options_(std::move(options)) {
  scratch_ = std::make_shared<OpenFileState>("", createDocument_(), options_.tokens);
}

OpenDocuments::~OpenDocuments() = default;

const OpenDocuments::StatePtr& OpenDocuments::active() const {
  if (activePath_) {
    for (const auto& [path, state] : openFiles_) {
      if (path == *activePath_) return state;
    }
  }
  return scratch_;
}

std::vector<OpenDocuments::StatePtr> OpenDocuments::openFiles() const {
  std::vector<StatePtr> states;
  for (const auto& entry : openFiles_) states.push_back(entry.second);
  return states;
}

OpenDocuments::StatePtr OpenDocuments::stateOf(const std::string& path) const {
  for (const auto& [open, state] : openFiles_) {
    if (open == path) return state;
  }
  return nullptr;
}

void OpenDocuments::insertOpen(const std::string& path, StatePtr state) {
  eraseOpen(path);
  openFiles_.emplace_back(path, std::move(state));
}

void OpenDocuments::eraseOpen(const std::string& path) {
  std::erase_if(openFiles_, [&](const auto& entry) { return entry.first == path; });
}

base::Future<OpenDocuments::StatePtr> OpenDocuments::activate(std::string path) {
  return activateSteps(this, std::move(path));
}

base::Future<OpenDocuments::StatePtr> OpenDocuments::activateSteps(OpenDocuments* self, std::string path) {
  const base::LifetimeToken alive = self->alive_.token();
  if (self->activePath_ == path) co_return self->active();
  StatePtr leaving = self->activePath_ ? self->stateOf(*self->activePath_) : nullptr;
  const bool wasOpen = self->stateOf(path) != nullptr;
  if (wasOpen) self->activePath_ = path;
  if (leaving) co_await leave(leaving);
  if (alive.ended()) co_return nullptr;
  StatePtr state;
  if (wasOpen) {
    state = self->stateOf(path);
  } else {
    state = co_await self->load(path);
    if (alive.ended()) co_return nullptr;
  }
  if (!state) {
    // Nothing to enter: the file left stays active, so it is watched again.
    if (leaving && self->activePath_ == leaving->path) leaving->document->resumeWatch();
    co_return self->active();
  }
  self->activePath_ = path;
  state->document->resumeWatch();
  co_await state->document->reconcileWithDisk();
  if (alive.ended()) co_return nullptr;
  co_return state;
}

base::Future<void> OpenDocuments::leave(StatePtr state) {
  (void)co_await state->document->flushAutosave();
  state->document->suspendWatch();
}

base::Future<OpenDocuments::StatePtr> OpenDocuments::load(const std::string& path) {
  if (const auto it = loads_.find(path); it != loads_.end()) return it->second;
  base::Future<StatePtr> loading = loadOnce(path);
  if (!loading.isReady()) loads_[path] = loading;
  return loading;
}

base::Future<OpenDocuments::StatePtr> OpenDocuments::loadOnce(std::string path) {
  const base::LifetimeToken alive = alive_.token();
  auto state = std::make_shared<OpenFileState>(path, createDocument_(), options_.tokens);
  std::exception_ptr failure;
  try {
    co_await state->document->loadFile(path);
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.ended()) {
    state->disposeNow();
    co_return nullptr;
  }
  loads_.erase(path);
  if (failure || !state->document->path()) {
    state->disposeNow();
    if (failure) std::rethrow_exception(failure);
    co_return nullptr;
  }
  state->highlighter->updateContent(state->document->sharedText());
  insertOpen(path, state);
  co_return state;
}

base::Future<void> OpenDocuments::retain(std::vector<std::string> paths) {
  const base::LifetimeToken alive = alive_.token();
  std::vector<StatePtr> closing;
  for (const auto& [path, state] : openFiles_) {
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) closing.push_back(state);
  }
  for (const StatePtr& state : closing) {
    const std::string path = state->path;
    eraseOpen(path);
    if (activePath_ == path) activePath_.reset();
    const bool released = co_await state->release();
    if (alive.ended()) co_return;
    if (!released) {
      // Its last write failed: it stays open so the editor can show it dirty again.
      insertOpen(path, state);
      if (options_.onKeptUnsaved) options_.onKeptUnsaved(path);
    }
  }
}

void OpenDocuments::discard(const std::string& path) {
  const StatePtr state = stateOf(path);
  if (!state) return;
  eraseOpen(path);
  if (activePath_ == path) activePath_.reset();
  state->document->cancelAutosave();
  state->disposeNow();
}

base::Future<void> OpenDocuments::deactivate() {
  StatePtr leaving = activePath_ ? stateOf(*activePath_) : nullptr;
  activePath_.reset();
  if (leaving) co_await leave(leaving);
}

void OpenDocuments::rename(const std::string& oldPath, const std::string& newPath) {
  StatePtr state = stateOf(oldPath);
  if (!state) return;
  eraseOpen(oldPath);
  state->path = newPath;
  state->document->updatePathAfterRename(newPath);
  insertOpen(newPath, state);
  if (activePath_ == oldPath) activePath_ = newPath;
}

base::Future<void> OpenDocuments::flushAll() {
  const std::vector<StatePtr> states = openFiles();
  for (const StatePtr& state : states) (void)co_await state->document->flushAutosave();
}

base::Future<void> OpenDocuments::saveForExit() {
  const std::vector<StatePtr> states = openFiles();
  for (const StatePtr& state : states) {
    const std::shared_ptr<EditorDocument> document = state->document;
    if (document->disposed() || !document->dirty()) continue;
    if (!document->hasExternalConflict()) (void)co_await document->flushAutosave();
    if (!document->dirty()) continue;
    try {
      logLine("unsaved changes of " + state->path + " kept in " + writeRecoveryFile(*state));
    } catch (const std::exception& error) {
      logLine("unsaved changes of " + state->path + " could not be kept: " + error.what());
    }
  }
}

base::Future<void> OpenDocuments::reconcileAll() {
  const std::vector<StatePtr> states = openFiles();
  for (const StatePtr& state : states) co_await state->document->reconcileWithDisk();
}

base::Future<void> OpenDocuments::disposeAll() {
  const base::LifetimeToken alive = alive_.token();
  co_await retain({});
  if (alive.ended()) co_return;
  // What is still open could not be written: its text goes to a recovery file.
  for (const StatePtr& state : openFiles()) {
    try {
      logLine("unsaved changes of " + state->path + " kept in " + writeRecoveryFile(*state));
    } catch (const std::exception& error) {
      logLine("unsaved changes of " + state->path + " could not be kept: " + error.what());
    }
    state->disposeNow();
  }
  openFiles_.clear();
  activePath_.reset();
  (void)co_await scratch_->release();
}

std::string OpenDocuments::writeRecoveryFile(const OpenFileState& state) {
  std::string folder = options_.recoveryFolder;
  if (folder.empty()) {
    const char* home = std::getenv("HOME");
    folder = base::joinPath(home ? home : ".", ".tovik/recovery");
  }
  base::makeDirectories(folder);
  const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // Two open files of one name, kept in the same millisecond, get files of their own.
  static int sequence = 0;
  const std::string target = base::joinPath(
      folder, std::to_string(stamp) + "-" + std::to_string(++sequence) + "-" + base::fileName(state.path));
  base::writeFileAtomically(target, state.document->text());
  return target;
}

void OpenDocuments::logLine(const std::string& line) const {
  if (options_.log) {
    options_.log(line);
  } else {
    std::cerr << "[OpenDocuments] " << line << '\n';
  }
}

}  // namespace tovik::editor
