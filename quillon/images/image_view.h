#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillon/images/image_provider.h"
#include "quillon/rendering/render_image.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Shows the picture of an image provider once it has loaded; until then (and on failure, without an error
// builder) an empty image of the configured size.
class ImageView : public StatefulView {
 public:
  using ErrorBuilder = std::function<ViewRef(BuildContext& context, const std::string& error)>;

  explicit ImageView(ImageProviderRef provider, ImageConfig config = {}, KeyRef key = nullptr)
      : StatefulView(std::move(key)), provider(std::move(provider)), config(config) {}

  ImageProviderRef provider;
  ImageConfig config;
  // Keeps the previous picture on screen while a new provider loads.
  bool gaplessPlayback = false;
  bool isAntiAlias = false;
  std::optional<std::string> semanticLabel;
  bool excludeFromSemantics = false;
  ErrorBuilder errorBuilder;

  std::unique_ptr<State> createState() const override;
};

class ImageViewState : public StateOf<ImageView> {
 public:
  void initState() override;
  void didUpdateView(const View& oldView) override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

  const Image& image() const { return image_; }
  // The error text of the last failed load; empty when it loaded or is loading.
  const std::string& error() const { return error_; }

 private:
  void resolve();

  std::string key_;
  Image image_;
  std::string error_;
  // Dropped on every new load and on dispose, so a late result is not applied.
  std::shared_ptr<int> loadToken_;
};

}  // namespace quillon
