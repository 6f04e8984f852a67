#include "quillon/images/svg_view.h"

#include "quillon/images/svg_picture_cache.h"
#include "quillon/views/render_object_view.h"

namespace quillon {
namespace {

class RawSvgPicture : public LeafRenderObjectView {
 public:
  RawSvgPicture(std::optional<SvgPicture> picture, SvgLayoutConfig layout)
      : picture(std::move(picture)), layout(layout) {}
  std::optional<SvgPicture> picture;
  SvgLayoutConfig layout;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderSvgPicture>(picture, layout);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    auto& svg = static_cast<RenderSvgPicture&>(r);
    svg.setPicture(picture);
    svg.setConfig(layout);
  }
};

}  // namespace

std::optional<SvgPicture> parseSvgWithinLimits(const std::vector<uint8_t>& bytes, std::optional<Color> currentColor) {
  if (bytes.empty() || int64_t(bytes.size()) > kMaxSvgBytes) return std::nullopt;
  if (currentColor) return SvgPicture::fromText(std::string(bytes.begin(), bytes.end()), currentColor);
  return SvgPicture::fromBytes(bytes);
}

std::unique_ptr<State> SvgView::createState() const { return std::make_unique<SvgViewState>(); }

void SvgViewState::initState() { load(); }

void SvgViewState::didUpdateView(const View& oldView) {
  const auto& old = static_cast<const SvgView&>(oldView);
  if (old.loader == view().loader) return;
  if (view().loader && view().loader->cacheKey() == key_ && picture_) return;
  picture_.reset();
  load();
}

void SvgViewState::load() {
  loadToken_ = std::make_shared<int>(0);
  if (!view().loader) return;
  key_ = view().loader->cacheKey();
  if (auto cached = SvgPictureCache::shared().lookup(key_)) {
    picture_ = std::move(cached);
    return;
  }
  std::weak_ptr<int> token = loadToken_;
  SvgBytesLoaderRef loader = view().loader;
  std::string key = key_;
  (void)loader->loadBytes().then([this, token, loader, key](std::optional<std::vector<uint8_t>> bytes) {
    if (token.expired() || !mounted() || !bytes) return 0;
    std::optional<SvgPicture> picture = parseSvgWithinLimits(*bytes, loader->currentColor());
    if (!picture) return 0;
    SvgPictureCache::shared().put(key, *picture);
    setState([&] { picture_ = std::move(picture); });
    return 0;
  });
}

ViewRef SvgViewState::build(BuildContext& context) {
  if (!picture_) {
    if (view().placeholderBuilder) return view().placeholderBuilder(context);
    return makeView<RawSvgPicture>(std::nullopt, view().layout);
  }
  return makeView<RawSvgPicture>(picture_, view().layout);
}

}  // namespace quillon
