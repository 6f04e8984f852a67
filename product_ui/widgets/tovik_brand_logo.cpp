#include "product_ui/widgets/tovik_brand_logo.h"

#include "editor/builders/studio_shell_style.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/images/svg_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
namespace {

constexpr const char* kLogoAsset = "assets/logo_tovik.svg";
// The logo file's own width to height.
constexpr double kLogoAspect = 62.0 / 16.0;

class LogoBytesLoader final : public quillon::SvgBytesLoader {
 public:
  LogoBytesLoader(BrandLogoBytes bytes, quillon::Color color) : bytes_(std::move(bytes)), color_(color) {}
  std::string cacheKey() const override {
    return std::string("chrome:") + kLogoAsset + ":" + std::to_string(color_.value);
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes() const override {
    if (!bytes_) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    return bytes_();
  }
  std::optional<quillon::Color> currentColor() const override { return color_; }

 private:
  BrandLogoBytes bytes_;
  quillon::Color color_;
};

quillon::ViewRef aiChip(const project::TovikColors& colors) {
  quillon::TextStyle style;
  style.fontSize = 10;
  style.fontWeight = quillon::FontWeight::bold();
  style.letterSpacing = 0.6;
  style.color = quillon::Color(colors.primary);
  auto chip = editor::studio_style::box(quillon::makeView<quillon::Text>("AI", style),
                                        {.fill = colors.primarySoft, .radius = 4});
  chip->padding = quillon::EdgeInsets::symmetric(5, 1);
  return chip;
}

}  // namespace

quillon::ViewRef TovikBrandLogo::build(quillon::BuildContext& context) const {
  const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  quillon::SvgLayoutConfig layout;
  layout.width = size * kLogoAspect;
  layout.height = size;
  auto logo = std::make_shared<quillon::SvgView>(
      std::make_shared<LogoBytesLoader>(bytes, quillon::Color(colors.textPrimary)), layout);
  logo->placeholderBuilder = [layout](quillon::BuildContext&) {
    return quillon::makeView<quillon::SizedBox>(layout.width, layout.height);
  };
  quillon::FlexConfig row;
  row.spacing = 8;
  row.mainAxisSize = quillon::MainAxisSize::min;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  return quillon::makeView<quillon::Row>(quillon::ViewList{logo, aiChip(colors)}, row);
}

}  // namespace tovik::product_ui
