/*
 * Loads the view's image when the state is created or its provider changes, and builds either the
 * image or the error view. Each resolve() replaces a token that pending loads hold weakly, so a
 * result arriving after a newer request or after disposal is dropped.
 */
#include "quillon/images/image_view.h"

#include "quillon/views/text_views.h"

namespace quillon {

std::unique_ptr<State> ImageView::createState() const { return std::make_unique<ImageViewState>(); }

void ImageViewState::initState() { resolve(); }

void ImageViewState::didUpdateView(const View& oldView) {
  const auto& old = static_cast<const ImageView&>(oldView);
  if (old.provider == view().provider) return;
  // Another provider object with the same key names the same picture, so the current image or
  // error stays and nothing is reloaded.
  if (view().provider && view().provider->obtainKey() == key_) return;
  // With gapless playback the old image stays up until the new load succeeds or fails.
  if (!view().gaplessPlayback) image_ = Image{};
  resolve();
}

void ImageViewState::dispose() { loadToken_.reset(); }

void ImageViewState::resolve() {
  error_.clear();
  loadToken_ = std::make_shared<int>(0);
  if (!view().provider) {
    image_ = Image{};
    key_.clear();
    return;
  }
  key_ = view().provider->obtainKey();
  base::Future<ImageLoadResult> load = resolveImage(view().provider);
  std::weak_ptr<int> token = loadToken_;
  auto apply = [this](const ImageLoadResult& result) {
    if (result.ok()) {
      image_ = result.image;
      error_.clear();
    } else {
      image_ = Image{};
      error_ = result.error.empty() ? "image failed to load" : result.error;
    }
  };
  // A ready result is applied directly, without setState.
  if (load.isReady()) {
    apply(load.get());
    return;
  }
  (void)load.then([this, token, apply](ImageLoadResult result) {
    // The token is tested first, because the state behind `this` may be gone once it has expired.
    if (token.expired() || !mounted()) return 0;
    setState([&] { apply(result); });
    return 0;
  });
}

ViewRef ImageViewState::build(BuildContext& context) {
  if (!error_.empty() && view().errorBuilder) return view().errorBuilder(context, error_);
  ImageConfig config = view().config;
  // The scales multiply on a copy: 2 in the config and 1.5 from the provider give 3.
  if (view().provider) config.scale *= view().provider->scale();
  return makeView<RawImage>(image_, config);
}

}  // namespace quillon
