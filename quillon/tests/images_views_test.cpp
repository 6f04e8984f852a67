/*
 * Follows pictures from a provider, an SVG or PNG bytes to the sizes and pixels they end up with.
 * The first test fulfils a provider's promise by hand, runs the event loop so the result is
 * delivered, pumps a frame and then searches the render tree for what is shown. The other tests
 * need no host: one lays out an SVG render object directly, the other sends a solid image through
 * PNG encoding and the shrinking decoder. The image cache is shared by the process, so the first
 * test clears it before loading.
 */
#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/images/image_view.h"
#include "quillon/images/render_svg_picture.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/rendering/render_view.h"
#include "quillon/views/layout_views.h"

namespace quillon {
namespace {

// A provider whose load completes when the test says.
class ManualProvider : public ImageProvider {
 public:
  explicit ManualProvider(std::string key) : key_(std::move(key)) {}
  // This key is what the cache files the loaded picture under, as the later check for "test:first"
  // shows.
  std::string obtainKey() const override { return key_; }
  base::Future<ImageLoadResult> load() const override { return promise->future(); }
  std::vector<std::string> informationLines() const override { return {"which: " + key_}; }
  // Public, so the test can settle the load after the view has asked for it, with a value or an
  // error.
  std::shared_ptr<base::Promise<ImageLoadResult>> promise = std::make_shared<base::Promise<ImageLoadResult>>();

 private:
  std::string key_;
};

SvgLayoutConfig layoutOf(std::optional<double> width, std::optional<double> height, BoxFit fit = BoxFit::contain,
                         Alignment alignment = Alignment::center()) {
  SvgLayoutConfig config;
  config.width = width;
  config.height = height;
  config.fit = fit;
  config.alignment = alignment;
  return config;
}

Image solidImage(int w, int h, Color c) {
  Image image = Image::create(w, h);
  image.fill(c);
  return image;
}

// Searches depth first, testing a node before its children, and returns null when nothing matches.
// The visit cannot be stopped early, so the `found` check skips the remaining siblings. The tree
// owns the result, so look it up again after a frame that may have rebuilt it.
template <class R>
R* findFirst(RenderObject& node) {
  if (auto* match = dynamic_cast<R*>(&node)) return match;
  R* found = nullptr;
  node.visitChildren([&](RenderObject& child) {
    if (!found) found = findFirst<R>(child);
  });
  return found;
}

TEST(ImageViews, LoadsKeepsThePreviousPictureAndReportsFailures) {
  base::EventLoop loop;
  ImageCache::shared().clear();
  HeadlessHost host({100, 100});
  auto first = std::make_shared<ManualProvider>("test:first");
  auto show = [&](ImageProviderRef provider, bool gapless) {
    ImageConfig config;
    config.width = 20.0;
    auto view = std::make_shared<ImageView>(provider, config);
    view->gaplessPlayback = gapless;
    view->errorBuilder = [](BuildContext&, const std::string& error) {
      // The box's width carries the verdict: 7 if the error text holds the provider's information
      // line, 1 if not.
      return makeView<SizedBox>(error.find("which: test:second") != std::string::npos ? 7.0 : 1.0, 7.0);
    };
    host.setRootView(makeView<Center>(view));
    // The loop runs before the frame so that work queued by the new view is done when the frame is
    // drawn.
    loop.runUntilIdle();
    host.pump();
  };
  show(first, true);
  auto* image = findFirst<RenderImage>(*host.binding().renderView(host.viewId()));
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->image().isNull());
  // The width comes from the config, but without a picture there is no aspect ratio to derive a
  // height from, so it is 0.
  EXPECT_EQ(image->size(), (Size{20, 0}));

  first->promise->setValue({solidImage(10, 5, colors::black), ImageLoadStatus::loaded, ""});
  loop.runUntilIdle();
  host.pump();
  image = findFirst<RenderImage>(*host.binding().renderView(host.viewId()));
  // The 10x5 picture at width 20 is scaled by 2, which gives the height 10.
  EXPECT_EQ(image->size(), (Size{20, 10}));
  EXPECT_TRUE(ImageCache::shared().contains("test:first"));

  auto second = std::make_shared<ManualProvider>("test:second");
  show(second, true);
  image = findFirst<RenderImage>(*host.binding().renderView(host.viewId()));
  // 10 is the first picture's own width, not its laid-out width of 20, so this identifies the
  // picture being held.
  EXPECT_EQ(image->image().width(), 10) << "gapless: the old picture stays while the new one loads";

  second->promise->setError(std::make_exception_ptr(std::runtime_error("boom")));
  loop.runUntilIdle();
  host.pump();
  // A failed load drops even the picture kept by gapless playback: the error builder's box takes
  // the place of the image.
  EXPECT_FALSE(findFirst<RenderImage>(*host.binding().renderView(host.viewId())));
  auto* box = findFirst<RenderConstrainedBox>(*host.binding().renderView(host.viewId()));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size(), (Size{7, 7})) << "the error text carries the provider's information lines";
}

TEST(ImageViews, SvgPictureGeometry) {
  auto picture = SvgPicture::fromText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"/>)");
  ASSERT_TRUE(picture);
  struct Case {
    SvgLayoutConfig config;
    BoxConstraints constraints;
    Size size;
    Rect drawn;
  };
  // The SVG is 40x20. A width of 80 alone doubles it to 80x40. In an 80x80 box the same drawing
  // leaves 40 spare in height, so centring puts its top at 20 and topLeft at 0. With BoxFit::none
  // it stays 40x20 and is centred at (80 - 40) / 2 = 20 and (80 - 20) / 2 = 30.
  const std::vector<Case> cases = {
      {{}, BoxConstraints::loose({200, 200}), {40, 20}, Rect::fromLTWH(0, 0, 40, 20)},
      {layoutOf(80.0, std::nullopt), BoxConstraints::loose({200, 200}), {80, 40}, Rect::fromLTWH(0, 0, 80, 40)},
      {layoutOf(80.0, 80.0), BoxConstraints::loose({200, 200}), {80, 80}, Rect::fromLTWH(0, 20, 80, 40)},
      {layoutOf(80.0, 80.0, BoxFit::contain, Alignment::topLeft()), BoxConstraints::loose({200, 200}), {80, 80},
       Rect::fromLTWH(0, 0, 80, 40)},
      {layoutOf(80.0, 80.0, BoxFit::none), BoxConstraints::loose({200, 200}), {80, 80},
       Rect::fromLTWH(20, 30, 40, 20)},
  };
  for (const Case& c : cases) {
    RenderSvgPicture box(picture, c.config);
    box.layout(c.constraints, ParentUsesSize::yes);
    EXPECT_EQ(box.size(), c.size);
    EXPECT_EQ(box.pictureRect(), c.drawn);
  }
  // Without a picture the given width still holds and the missing height becomes 0.
  RenderSvgPicture empty(std::nullopt, layoutOf(30.0, std::nullopt));
  empty.layout(BoxConstraints::loose({200, 200}), ParentUsesSize::yes);
  EXPECT_EQ(empty.size(), (Size{30, 0}));
}

TEST(ImageViews, DecodingShrinksToTheTarget) {
  Image big = solidImage(64, 32, Color(0xFF336699));
  std::vector<uint8_t> png = big.encodePng();
  // The callback receives the source size, 64x32, and answers with the wanted one, 16x8.
  ImageLoadResult result = decodeImageWithinLimits(png, [](ImageDimensions d) {
    return std::optional<ImageDimensions>({d.width / 4, d.height / 4});
  });
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.image.width(), 16);
  EXPECT_EQ(result.image.height(), 8);
  // The source is one solid colour, so shrinking must leave the pixel's value exactly as it was.
  EXPECT_EQ(result.image.pixelAt(8, 4), Color(0xFF336699));
}

}  // namespace
}  // namespace quillon
