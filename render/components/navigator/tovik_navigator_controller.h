#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/async/future.h"
#include "language/values/tovik_value.h"
#include "quillon/views/element.h"
#include "render/components/navigator/tovik_navigation_hooks.h"

namespace tovik::render {

class TovikAmbientScope;

// Routes, in-page anchors, external links and the dialogs declared in the tree, for documents
// (ambient `navigator`) and the studio's own screens. The tables are process-wide; an instance
// only publishes the API in its scope.
class TovikNavigatorController {
 public:
  // Null: the default scope.
  explicit TovikNavigatorController(TovikAmbientScope* scope = nullptr);
  ~TovikNavigatorController();
  TovikNavigatorController(const TovikNavigatorController&) = delete;
  TovikNavigatorController& operator=(const TovikNavigatorController&) = delete;

  using RouteHook = TovikNavigationHooks::RouteHook;
  using ExternalLinkHook = TovikNavigationHooks::ExternalLinkHook;
  using DialogBuilder = std::function<quillon::ViewRef(quillon::BuildContext& context)>;

  // "#name" scrolls to the anchor, an external link goes to the link hook, anything else to the
  // route hook; an empty path does nothing.
  static void showRoute(const std::string& path, const language::TovikValue& argument = {});
  static bool isExternal(const std::string& text);
  // Whether a link may be handed to the platform's launcher: http, https and mailto only.
  static bool isLaunchableLink(const std::string& link);

  // Declares a dialog in the declaring element's place; `alive` expires when that element is
  // gone, so a declaration that was never forgotten is skipped instead of reached.
  static void declare(const std::string& name, quillon::BuildContext& context, DialogBuilder builder,
                      std::weak_ptr<const void> alive);
  static void forget(const std::string& name);
  // Opens the declared dialog over its declaring context; completes when it is closed, or at
  // once when there is nothing to show.
  static base::Future<void> show(const std::string& name);
  // Pops the root navigator's top route, only while some declaring element is mounted.
  static void close();

  // The ambient function map ("show", "showDialog", "close").
  static language::TovikValue api();

 private:
  static void scrollToAnchor_(const std::string& id);
  TovikAmbientScope* scope_;
};

}  // namespace tovik::render
