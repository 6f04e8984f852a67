#pragma once

// A preview session for the tests of its users: the panel's state, its website's pages and the
// guest's screen facts answer through functions a test sets; the rest answer nothing.

#include <functional>

#include "agent_tools/mcp/live_studio_requests.h"
#include "agent_tools/studio/preview_session.h"
#include "base/json/json.h"

namespace tovik::editor::testing {

class FakePreviewSession final : public agent_tools::PreviewSession {
 public:
  std::function<agent_tools::PreviewStateReport()> onState;
  // The reason the page was refused, or none.
  std::function<std::optional<std::string>(const std::string& name, const std::optional<std::string>& source)>
      onVirtualPage;
  std::function<std::optional<std::string>()> onSiteUrl;
  std::function<std::optional<base::Json>()> onSiteCookie;
  std::function<base::Future<base::Json>()> onScreenFacts;
  std::function<void()> onFreeze;
  std::function<void()> onUnfreeze;
  std::function<base::Future<base::Json>()> onDebugReport;
  std::function<void(const std::string& action)> onToolbarAction;
  std::function<std::optional<std::string>()> onOneUseSiteUrl;
  std::optional<std::string> token;
  bool guest = false;

  agent_tools::PreviewStateReport state() const override {
    return onState ? onState() : agent_tools::PreviewStateReport{};
  }
  agent_tools::PreviewShownSource shownSource() const override {
    const agent_tools::PreviewStateReport shown = state();
    return {shown.source, shown.preset, shown.landscape};
  }
  base::Future<bool> restart() override { return base::makeReadyFuture(true); }
  agent_tools::PreviewChoice chooseSource(std::string) override { return {state(), {}, {}}; }
  agent_tools::PreviewChoice chooseDevice(agent_tools::PreviewDeviceRequest) override {
    return {state(), {}, {}};
  }
  std::optional<std::string> setVirtualPage(std::string name, std::optional<std::string> source) override {
    return onVirtualPage ? onVirtualPage(name, source) : std::nullopt;
  }
  std::optional<std::string> siteUrl() override { return onSiteUrl ? onSiteUrl() : std::nullopt; }
  std::optional<base::Json> siteCookie() const override {
    return onSiteCookie ? onSiteCookie() : std::nullopt;
  }
  base::Future<void> freeze() override {
    if (onFreeze) onFreeze();
    return base::makeReadyFuture();
  }
  void unfreeze() override {
    if (onUnfreeze) onUnfreeze();
  }
  base::Future<base::Json> debugReport() override { return onDebugReport ? onDebugReport() : nothing(); }
  void runToolbarAction(const std::string& action) override {
    if (onToolbarAction) onToolbarAction(action);
  }
  std::optional<std::string> oneUseSiteUrl() override {
    return onOneUseSiteUrl ? onOneUseSiteUrl() : std::nullopt;
  }
  std::optional<std::string> siteToken() const override { return token; }
  bool guestConnected() const override { return guest; }
  base::Future<std::optional<agent_tools::PngBytes>> screenshot(double) override {
    return base::makeReadyFuture(std::optional<agent_tools::PngBytes>());
  }
  base::Future<base::Json> inspectState() override { return nothing(); }
  base::Future<std::optional<agent_tools::PreviewPick>> pickedElement() override {
    return base::makeReadyFuture(std::optional<agent_tools::PreviewPick>());
  }
  base::Future<base::Json> records(const agent_tools::RecordsRequest&) override { return nothing(); }
  base::Future<base::Json> setState(const agent_tools::SetStateRequest&) override { return nothing(); }
  base::Future<base::Json> setData(const agent_tools::SetDataRequest&) override { return nothing(); }
  base::Future<base::Json> screenFacts() override { return onScreenFacts ? onScreenFacts() : nothing(); }
  base::Future<base::Json> runtimeLens() override { return nothing(); }
  base::Future<base::Json> highlightElement(const std::string&) override { return nothing(); }
  base::Future<base::Json> clearHighlight() override { return nothing(); }
  void setSelectMode(bool) override {}

 private:
  static base::Future<base::Json> nothing() { return base::makeReadyFuture(base::Json()); }
};

}  // namespace tovik::editor::testing
