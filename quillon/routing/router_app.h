#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "quillon/views/stateful_view.h"

namespace quillon {

class UrlRouter;

enum class RouterAppStyle { material, cupertino };

// An application whose screens come from a URL router: a root navigator for dialogs, around the
// router's shell and its branch navigator, pages in the style's transitions. The material style
// can carry a key on a repaint boundary around its content, so the content can be captured.
class RouterApp : public StatefulView {
 public:
  RouterApp(std::shared_ptr<UrlRouter> router, RouterAppStyle style, KeyRef key = nullptr)
      : StatefulView(std::move(key)), router(std::move(router)), style(style) {}
  std::shared_ptr<UrlRouter> router;
  RouterAppStyle style;
  std::string title;
  std::vector<std::string> supportedLocales{"en_US"};
  std::string themeMode = "system";
  std::chrono::milliseconds themeAnimationDuration{200};
  KeyRef contentBoundaryKey;
  std::unique_ptr<State> createState() const override;
  std::string typeName() const override { return "RouterApp"; }
};

}  // namespace quillon
