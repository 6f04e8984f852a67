#pragma once

// The website preview's page as a view: a headless browser of its own per surface, its frames
// in a texture (scaled with nearest-neighbour sampling when the device frame is reduced), and
// pointer, wheel and key input passed on to the page. A surface that cannot start its browser
// says so, in the studio's language, for the rest of its life.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/preview/web/web_preview_page.h"
#include "quillon/views/stateful_view.h"

namespace quillon {
class TextureRegistrar;
}

namespace tovik::editor {

class WebPreviewSurface : public quillon::StatefulView {
 public:
  WebPreviewSurface(std::string url, quillon::TextureRegistrar* textures, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), url(std::move(url)), textures(textures) {}

  // The key of the surface of a website-mode epoch: a new epoch replaces the view and its browser.
  static std::string keyFor(int epoch) { return "web-epoch-" + std::to_string(epoch); }
  // The current surface's page as PNG bytes (a ratio of 0 or less counts as 1); none while no
  // surface shows a page.
  static base::Future<std::optional<std::vector<std::uint8_t>>> capture(double pixelRatio);

  std::string url;
  quillon::TextureRegistrar* textures;
  // The cookie that admits the page to the preview site.
  std::optional<WebPreviewCookie> cookie;
  bool narrow = false;
  double magnification = 1;
  std::string acceptLanguage;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "WebPreviewSurface"; }
};

}  // namespace tovik::editor
