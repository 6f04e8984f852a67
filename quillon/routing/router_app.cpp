/*
 * Turns a URL router into a view tree with one navigator inside another. RouterAppState builds the
 * outer navigator, whose first page holds RouterShell, and picks the page transition through a
 * factory closure. RouterShellState hands that factory to the router's buildShell, which makes the
 * inner navigator. A navigation then reaches the shell through the router's listeners, without a
 * rebuild of RouterAppState.
 */
#include "quillon/routing/router_app.h"

#include "quillon/navigation/cupertino_page_route.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/routing/url_router.h"
#include "quillon/views/global_key.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"

namespace quillon {
namespace {

// The router's shell, rebuilt whenever the router's stack or configuration changes.
class RouterShell : public StatefulView {
 public:
  RouterShell(std::shared_ptr<UrlRouter> router, UrlRouter::PageFactory pages)
      : router(std::move(router)), pages(std::move(pages)) {}
  std::shared_ptr<UrlRouter> router;
  UrlRouter::PageFactory pages;
  std::unique_ptr<State> createState() const override;
};

class RouterShellState : public StateOf<RouterShell> {
 public:
  void initState() override { follow(); }
  void didUpdateView(const View& oldView) override {
    // A rebuild with the same router keeps its subscription; only a different router needs a new
    // one.
    if (static_cast<const RouterShell&>(oldView).router != view().router) follow();
  }
  void dispose() override { listener_ = {}; }
  ViewRef build(BuildContext& context) override { return view().router->buildShell(context, view().pages); }

 private:
  void follow() {
    // Assigning over listener_ lets go of the router followed before, so this state holds one
    // subscription at a time. The callback captures this, which is why dispose clears the handle.
    listener_ = view().router->addListener([this] { setState(); });
  }
  ListenerHandle listener_;
};

std::unique_ptr<State> RouterShell::createState() const { return std::make_unique<RouterShellState>(); }

class RouterAppState : public StateOf<RouterApp> {
 public:
  ViewRef build(BuildContext&) override {
    std::shared_ptr<UrlRouter> router = view().router;
    const RouterAppStyle style = view().style;
    // The page reads the key when it builds: a shell that gives the key up rebuilds without it.
    *boundaryKey_ = view().contentBoundaryKey;
    std::shared_ptr<KeyRef> boundaryKey = boundaryKey_;
    // Captures only the style, by value, so the router can keep the factory and call it for later
    // pages without reaching back into this state.
    UrlRouter::PageFactory pages = [style](RouteSettings settings,
                                           UrlRouter::PageBuilder builder) -> std::unique_ptr<Route> {
      if (style == RouterAppStyle::cupertino) {
        return std::make_unique<CupertinoPageRoute>(std::move(builder), std::move(settings));
      }
      return std::make_unique<MaterialPageRoute>(std::move(builder), std::move(settings));
    };
    // The root navigator holds the application itself, so dialogs open above every page.
    return std::make_shared<Navigator>(
        [router, pages, style, boundaryKey](const RouteSettings&) {
          return std::make_unique<MaterialPageRoute>(
              [router, pages, style, boundaryKey](BuildContext&) -> ViewRef {
                ViewRef shell = makeView<RouterShell>(router, pages);
                if (style == RouterAppStyle::material && *boundaryKey)
                  return makeView<RepaintBoundary>(shell, *boundaryKey);
                return shell;
              });
        },
        rootKey_);
  }

 private:
  // Made once per state, so every rebuild gives the new Navigator view the same key and the
  // navigator's state carries over.
  KeyRef rootKey_ = std::make_shared<GlobalKey>("router app root");
  std::shared_ptr<KeyRef> boundaryKey_ = std::make_shared<KeyRef>();
};

}  // namespace

std::unique_ptr<State> RouterApp::createState() const { return std::make_unique<RouterAppState>(); }

}  // namespace quillon
