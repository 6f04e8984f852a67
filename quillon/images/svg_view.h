#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "quillon/foundation/color.h"
#include "quillon/images/render_svg_picture.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Where an SVG view gets its document bytes.
class SvgBytesLoader {
 public:
  virtual ~SvgBytesLoader() = default;
  // The key the parsed document is shared under in the SVG picture cache.
  virtual std::string cacheKey() const = 0;
  // The document's bytes, or none.
  virtual base::Future<std::optional<std::vector<uint8_t>>> loadBytes() const = 0;
  // The colour "currentColor" paints with; none keeps the document's own.
  virtual std::optional<Color> currentColor() const { return std::nullopt; }
};

using SvgBytesLoaderRef = std::shared_ptr<const SvgBytesLoader>;

// SVG documents larger than this are not parsed.
inline constexpr int64_t kMaxSvgBytes = int64_t(16) << 20;

// Shows an SVG document once its bytes have loaded; the placeholder until then, and when it cannot be read.
class SvgView : public StatefulView {
 public:
  using PlaceholderBuilder = std::function<ViewRef(BuildContext& context)>;
  explicit SvgView(SvgBytesLoaderRef loader, SvgLayoutConfig layout = {}, KeyRef key = nullptr)
      : StatefulView(std::move(key)), loader(std::move(loader)), layout(layout) {}

  SvgBytesLoaderRef loader;
  SvgLayoutConfig layout;
  PlaceholderBuilder placeholderBuilder;
  bool matchTextDirection = false;
  bool excludeFromSemantics = false;
  std::optional<std::string> semanticsLabel;

  std::unique_ptr<State> createState() const override;
};

class SvgViewState : public StateOf<SvgView> {
 public:
  void initState() override;
  void didUpdateView(const View& oldView) override;
  void dispose() override { loadToken_.reset(); }
  ViewRef build(BuildContext& context) override;
  bool loaded() const { return picture_.has_value(); }

 private:
  void load();
  std::string key_;
  std::optional<SvgPicture> picture_;
  std::shared_ptr<int> loadToken_;
};

// Parses document bytes within the size limit, painting "currentColor" with the given colour.
std::optional<SvgPicture> parseSvgWithinLimits(const std::vector<uint8_t>& bytes, std::optional<Color> currentColor);

}  // namespace quillon
