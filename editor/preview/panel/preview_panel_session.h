#pragma once

// The preview panel as the studio's preview session: the panel's own operations always, the
// guest's while a guest is bound to it.

#include <memory>

#include "agent_tools/studio/preview_session.h"

namespace tovik::preview_engine {
class EmbeddedQuillonBridge;
}

namespace tovik::editor {

class PreviewPanelWidgetState;

class PreviewPanelSession final : public agent_tools::PreviewSession {
 public:
  explicit PreviewPanelSession(PreviewPanelWidgetState& panel) : panel_(panel) {}

  void bindGuest(std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge) {
    guest_ = std::move(bridge);
  }
  void unbindGuest() { guest_.reset(); }

  [[nodiscard]] agent_tools::PreviewStateReport state() const override;
  [[nodiscard]] agent_tools::PreviewShownSource shownSource() const override;
  base::Future<bool> restart() override;
  agent_tools::PreviewChoice chooseSource(std::string name) override;
  agent_tools::PreviewChoice chooseDevice(agent_tools::PreviewDeviceRequest device) override;
  std::optional<std::string> setVirtualPage(std::string name, std::optional<std::string> source) override;
  [[nodiscard]] std::optional<std::string> siteUrl() override;
  [[nodiscard]] std::optional<base::Json> siteCookie() const override;
  base::Future<void> freeze() override;
  void unfreeze() override;
  base::Future<base::Json> debugReport() override;
  void runToolbarAction(const std::string& action) override;
  [[nodiscard]] std::optional<std::string> oneUseSiteUrl() override;
  [[nodiscard]] std::optional<std::string> siteToken() const override;

  [[nodiscard]] bool guestConnected() const override { return guest_ != nullptr; }
  base::Future<std::optional<agent_tools::PngBytes>> screenshot(double pixelRatio) override;
  base::Future<base::Json> inspectState() override;
  base::Future<std::optional<agent_tools::PreviewPick>> pickedElement() override;
  base::Future<base::Json> records(const agent_tools::RecordsRequest& request) override;
  base::Future<base::Json> setState(const agent_tools::SetStateRequest& request) override;
  base::Future<base::Json> setData(const agent_tools::SetDataRequest& request) override;
  base::Future<base::Json> screenFacts() override;
  base::Future<base::Json> runtimeLens() override;
  base::Future<base::Json> highlightElement(const std::string& id) override;
  base::Future<base::Json> clearHighlight() override;
  void setSelectMode(bool enabled) override;

 private:
  PreviewPanelWidgetState& panel_;
  std::shared_ptr<preview_engine::EmbeddedQuillonBridge> guest_;
};

}  // namespace tovik::editor
