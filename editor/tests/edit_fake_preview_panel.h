/*
 * Backs edit tests with real files, so code that talks to the panel callbacks reads and writes a
 * disk folder while its display requests pile up in public vectors. A test seeds documents through
 * write(), hands the panel to the code under test, then compares the recorded calls and the files.
 * Futures come back already completed, so no event loop is needed to finish them.
 */
#pragma once

// A preview panel for edit tests: documents are files of a temporary project, written
// atomically; what the panel was asked to show is recorded.

#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "editor/core/edit/edit_file_path.h"
#include "editor/core/edit/preview_panel_callbacks.h"

namespace tovik::editor::edit_fake_panel {

class FakePreviewPanel final : public PreviewPanelCallbacks {
 public:
  struct Refresh {
    std::optional<std::string> artboardId;
    std::string file;
    bool fromHistory = false;
    std::string text;
    bool operator==(const Refresh&) const = default;
  };

  FakePreviewPanel() { base::makeDirectories(project_.file("tovik")); }

  // The name must resolve within the project, because the optional is dereferenced without a check
  // here and in read(). The absolute path is returned for tests that need it.
  std::string write(const std::string& file, const std::string& text) {
    std::string path = *resolveEditFile(project_.path(), file);
    base::writeFileAtomically(path, text);
    return path;
  }
  std::string read(const std::string& file) { return base::readFile(*resolveEditFile(project_.path(), file)); }
  const base::TempDir& project() const { return project_; }

  std::optional<std::string> projectFolder() const override { return project_.path(); }
  base::Future<std::optional<std::string>> baseContent(const std::string& file) override {
    auto path = resolveEditFile(project_.path(), file);
    // A name that does not resolve and a file that does not exist both give an empty optional; an
    // existing empty file gives an empty string instead.
    if (!path || !base::pathExists(*path)) return base::makeReadyFuture(std::optional<std::string>());
    return base::makeReadyFuture(std::optional<std::string>(base::readFile(*path)));
  }
  base::Future<std::optional<std::string>> writeFile(const std::string& file, const std::string& text) override {
    // Counted before the failure switch, so a refused write raises the count too while the file
    // keeps its old text.
    ++writes;
    // The returned text is the error; an empty optional means the write succeeded.
    if (failWrites) return base::makeReadyFuture(std::optional<std::string>("disk full"));
    write(file, text);
    return base::makeReadyFuture(std::optional<std::string>());
  }
  void refreshAfterWrite(const std::optional<std::string>& artboardId, const std::string& file, bool fromHistory,
                         const std::string& text) override {
    refreshes.push_back({artboardId, file, fromHistory, text});
  }
  void previewTransient(const std::optional<std::string>& artboardId, const std::string& file,
                        const std::string& text) override {
    // This callback carries no history flag, so the shared record type gets a fixed false.
    transients.push_back({artboardId, file, false, text});
  }
  void clearTransient(const std::optional<std::string>& artboardId) override { cleared.push_back(artboardId); }

  bool failWrites = false;
  int writes = 0;
  std::vector<Refresh> refreshes;
  std::vector<Refresh> transients;
  std::vector<std::optional<std::string>> cleared;

 private:
  base::TempDir project_{"tovik-edit"};
};

}  // namespace tovik::editor::edit_fake_panel
