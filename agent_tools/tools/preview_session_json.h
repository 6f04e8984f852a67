#pragma once

// The preview's session at the tool server's edge: the preview tools' arguments read into typed
// requests, and the typed answers written as the maps the tools give the agent.

#include <stdexcept>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {
class PreviewSession;
struct PreviewStateReport;

// An agent's argument of the wrong type: the call fails, before anything changes, instead of
// answering.
class PreviewArgumentTypeError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The keys in a fixed order: "source", "nothingToRender"?, "preset", "landscape", "width"?,
// "height"?, "errors"?, "warnings"? (the optional ones only when set or not empty).
base::Json previewStateJson(const PreviewStateReport& state);

// One function per preview tool's operation; each answers its map or {"error", "valid"?}.
base::Future<base::Json> restartPreviewFromTool(PreviewSession& preview);
base::Json setPreviewSourceFromTool(PreviewSession& preview, const base::Json& args);
base::Json setPreviewDeviceFromTool(PreviewSession& preview, const base::Json& args);
base::Json setVirtualPageFromTool(PreviewSession& preview, const base::Json& args);

}  // namespace tovik::agent_tools
