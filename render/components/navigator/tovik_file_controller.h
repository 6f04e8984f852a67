#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "language/values/tovik_value.h"
#include "render/components/navigator/tovik_file_request.h"
#include "render/components/navigator/tovik_navigation_hooks.h"

namespace tovik::render {

class TovikAmbientScope;

// Hands a file (a project asset, an inline data address or a network address) to the host,
// which opens, saves or shares it (ambient `file`). An instance only publishes the API.
class TovikFileController {
 public:
  // Null: the default scope.
  explicit TovikFileController(TovikAmbientScope* scope = nullptr);
  ~TovikFileController();
  TovikFileController(const TovikFileController&) = delete;
  TovikFileController& operator=(const TovikFileController&) = delete;

  // The host's navigation hooks say where a file goes.
  using HandOverHook = TovikNavigationHooks::HandOverHook;

  // Completes when the hook has taken the file, or at once when there is nothing to hand over.
  static base::Future<void> hand(const std::string& reference, const std::optional<std::string>& fileName);

  // The ambient function map ("open", "save").
  static language::TovikValue api();

 private:
  TovikAmbientScope* scope_;
};

// The last segment of a path; "file" when that is empty.
std::string tovikFileNameOf(const std::string& path);
// The media type of a path by its extension, from the one table the whole system shares.
std::string tovikFileMimeOf(const std::string& path);

}  // namespace tovik::render
