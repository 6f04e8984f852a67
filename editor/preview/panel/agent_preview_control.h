#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/preview_session.h"
#include "analysis/diagnostics/finding_text.h"
#include "base/async/future.h"
#include "editor/preview/panel/preview_settings.h"
#include "editor/preview/panel/preview_target.h"

namespace tovik::project {
struct ProjectManifest;
}

namespace tovik::editor {

class WebBackend;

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

// What the panel shows, as the chat and the agents read it.
agent_tools::PreviewStateReport previewStateReport(const PreviewControlHost& host);
agent_tools::PreviewShownSource previewShownSource(const PreviewControlHost& host);

// The panel's source and device chosen by name: the new state, or the unknown name refused with
// the valid ones, before anything changes.
agent_tools::PreviewChoice choosePreviewSource(PreviewControlHost& host, const std::string& name);
agent_tools::PreviewChoice choosePreviewDevice(PreviewControlHost& host,
                                               const agent_tools::PreviewDeviceRequest& device);
// The reason when no website runs.
std::optional<std::string> setPreviewVirtualPage(PreviewControlHost& host, const std::string& name,
                                                 const std::optional<std::string>& source);

}  // namespace tovik::editor
