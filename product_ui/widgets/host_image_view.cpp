/*
 * Keeps the shown picture in step with the view's bytes and target. Each request drops the
 * previous ticket, then tries the cheap answers first: nothing to decode, a refused picture, a
 * cached result. Only after those does it queue a decode. Results go through apply, which leaves
 * either a picture or an error text, and build chooses between them by the error alone.
 */
#include "product_ui/widgets/host_image_view.h"

#include <string_view>

#include "quillon/foundation/debug_print.h"
#include "quillon/painting/image_cache.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
namespace {

// Named by content, so that a buffer freed and another allocated at its address never share a
// cached picture.
std::string cacheKeyOf(const std::vector<std::uint8_t>& bytes, HostImageTarget target) {
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // An absent extent is written as 0: a 2048-byte picture with a target width of 240 and no height
  // ends in ":2048:240x0". The target belongs in the key because the same bytes decoded at another
  // size are another picture.
  return "host-image:" + std::to_string(std::hash<std::string_view>{}(content)) + ":" +
         std::to_string(bytes.size()) + ":" + std::to_string(target.width.value_or(0)) + "x" +
         std::to_string(target.height.value_or(0));
}

}  // namespace

std::unique_ptr<quillon::State> HostImageView::createState() const {
  return std::make_unique<HostImageViewState>();
}

void HostImageViewState::initState() { request(); }

void HostImageViewState::didUpdateView(const quillon::View& oldView) {
  const auto& old = static_cast<const HostImageView&>(oldView);
  if (old.bytes == view().bytes && old.target == view().target) return;
  // A new buffer with the same content gives the same key, so the shown picture or the decode
  // under way is kept instead of starting over.
  if (view().bytes && cacheKeyOf(*view().bytes, view().target) == key_) return;
  request();
}

// A decode still queued for this view is skipped; one under way is dropped when it ends.
void HostImageViewState::dispose() { ticket_.reset(); }

void HostImageViewState::request() {
  // Dropped first, so that an older decode can no longer deliver over the new request.
  ticket_.reset();
  error_.clear();
  key_ = view().bytes ? cacheKeyOf(*view().bytes, view().target) : std::string();
  if (!view().bytes || !view().decoder) {
    image_ = quillon::Image{};
    return;
  }
  if (std::optional<quillon::ImageDimensions> declared = refusedHostImage(*view().bytes)) {
    quillon::debugPrint("[host-image] refused a picture of " + std::to_string(declared->width) + "x" +
                        std::to_string(declared->height) + " pixels");
    // Applied without setState, as request runs inside initState or didUpdateView; the decode's
    // callback comes later and needs it.
    apply({quillon::Image{}, quillon::ImageLoadStatus::tooLarge, "too many pixels"});
    return;
  }
  if (std::optional<quillon::ImageLoadResult> cached = quillon::ImageCache::shared().lookup(key_)) {
    apply(*cached);
    return;
  }
  HostImageDecoder::Request wanted{view().bytes, view().target, quillon::ImageCache::shared().limits()};
  // The old image_ stays on show meanwhile. The raw `this` holds because dispose drops the ticket,
  // and the key is copied so that the result is stored under what was asked for.
  ticket_ = view().decoder->decode(std::move(wanted), [this, key = key_](quillon::ImageLoadResult result) {
    // Failures are not cached, so a later request decodes again.
    if (result.ok()) quillon::ImageCache::shared().put(key, result);
    ticket_.reset();
    setState([&] { apply(result); });
  });
}

void HostImageViewState::apply(const quillon::ImageLoadResult& result) {
  image_ = result.ok() ? result.image : quillon::Image{};
  // A failure must leave a non-empty text, since build tells it from a picture still decoding only
  // by that.
  error_ = result.ok() ? std::string() : (result.error.empty() ? "image failed to load" : result.error);
}

quillon::ViewRef HostImageViewState::build(quillon::BuildContext&) {
  const quillon::ImageConfig& config = view().config;
  if (!error_.empty()) return quillon::makeView<quillon::SizedBox>(config.width, config.height);
  return quillon::makeView<quillon::RawImage>(image_, config);
}

}  // namespace tovik::product_ui
