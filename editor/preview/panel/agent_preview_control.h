#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/diagnostics/finding_text.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "editor/preview/panel/preview_settings.h"
#include "editor/preview/panel/preview_target.h"

namespace tovik::project {
struct ProjectManifest;
}

namespace tovik::editor {

class WebBackend;

// An agent's argument of the wrong type: the call fails instead of answering.
class PreviewArgumentTypeError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// What agent preview control reads and drives of the preview panel.
class PreviewControlHost {
 public:
  virtual ~PreviewControlHost() = default;
  virtual const PreviewSettings& previewSettings() const = 0;
  // Applies a change of the settings in one rebuild.
  virtual void changePreviewSettings(const PreviewSettings& settings) = 0;
  virtual const project::ProjectManifest* loadedManifest() const = 0;
  virtual PreviewTarget currentPreviewTarget() const = 0;
  // The guest's error messages, each the text its runtime issue holds.
  virtual const std::vector<analysis::FindingText>& renderErrors() const = 0;
  virtual const std::vector<std::string>& renderWarnings() const = 0;
  // False while a restart already runs.
  virtual base::Future<bool> hotRestartPreview() = 0;
  virtual void selectPreviewConfig(const std::optional<std::string>& name) = 0;
  virtual void persistPreviewSettings() = 0;
  // The running website back end, if any.
  virtual WebBackend* runningWebBackend() = 0;
  // The served site's address while website mode runs and the server has one.
  virtual std::optional<std::string> webTargetUrl() = 0;
};

// The build configurations' names in manifest order; empty without a manifest.
std::vector<std::string> previewConfigurationNames(const project::ProjectManifest* manifest);

// The preview state as agents read it, keys in a fixed order.
base::Json previewStateSnapshot(const PreviewControlHost& host);

// Answers "get", "restart", "virtual_page", "web_url", "set_source" and "set_device"; any other
// operation answers an error map. Fails with PreviewArgumentTypeError for a wrong-typed argument,
// before anything changes.
base::Future<base::Json> handlePreviewControl(PreviewControlHost& host, const std::string& op, const base::Json& args);

}  // namespace tovik::editor
