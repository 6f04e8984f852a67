#pragma once

// A preview session for the tests of its users: the panel's control and the guest's screen facts
// answer through functions a test sets; the rest answer nothing.

#include <functional>

#include "agent_tools/mcp/live_studio_requests.h"
#include "base/json/json.h"
#include "editor/core/preview/preview_session.h"

namespace tovik::editor::testing {

class FakePreviewSession final : public PreviewSession {
 public:
  std::function<base::Future<base::Json>(const std::string& op, const base::Json& args)> onControl;
  std::function<std::optional<std::string>()> onSiteUrl;
  std::function<std::optional<base::Json>()> onSiteCookie;
  std::function<base::Future<base::Json>()> onScreenFacts;
  std::function<void()> onFreeze;
  std::function<void()> onUnfreeze;
  std::function<base::Future<base::Json>()> onDebugReport;
  std::function<void(const std::string& action)> onToolbarAction;
  std::function<std::optional<std::string>()> onOneUseSiteUrl;
  bool guest = false;

  base::Future<base::Json> control(const std::string& op, const base::Json& args) override {
    return onControl ? onControl(op, args) : nothing();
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
  bool guestConnected() const override { return guest; }
  base::Future<std::optional<agent_tools::PngBytes>> screenshot(double) override {
    return base::makeReadyFuture(std::optional<agent_tools::PngBytes>());
  }
  base::Future<base::Json> inspectState() override { return nothing(); }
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
