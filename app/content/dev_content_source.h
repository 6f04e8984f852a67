#pragma once

// A working copy of the interface project on disk, chosen by TOVIK_SHELL_DIR (or, in debug
// builds only, by the stored "shellContentDir": documents can write storage, and must not be
// able to swap the studio's interface for a folder of their choosing). Documents and data are
// read from it and its changes reload the interface.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::app {

class TovikContentWatch;

class DevContentSource {
 public:
  static constexpr const char* kEnvironmentKey = "TOVIK_SHELL_DIR";
  static constexpr const char* kStorageKey = "shellContentDir";

  // The folder: the environment's when set and not empty, else the stored one (debug builds),
  // else empty. Read anew on every call; the stored value as last read by `install`.
  static std::string directory();
  static bool enabled() { return !directory().empty(); }
  static std::shared_ptr<render::TovikDataLoaderInterface> dataLoader();
  static render::TovikViewLoader viewLoader();
  static std::shared_ptr<render::TovikDevContentTarget> target();

  // Reads the stored folder, watches the folder and fills the renderer's development hooks.
  static base::Future<void> install();
  static const TovikContentWatch* watch();

  // The environment as read on first use; tests may replace it.
  static std::map<std::string, std::string>& environment();
  static void resetForTesting();

 private:
  static void rewatch();
};

}  // namespace tovik::app
