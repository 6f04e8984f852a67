#include "agent_chat/blocks/tool_result_image.h"

#include <optional>
#include <span>

#include "base/text/base64.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat {
namespace {

std::optional<quillon::Image> decodePicture(const std::string& base64) {
  const std::optional<std::string> bytes = base::decodeBase64(base64);
  if (!bytes) return std::nullopt;
  return quillon::decodeImage(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

class ToolResultImageState : public quillon::StateOf<ToolResultImage> {
 public:
  void initState() override { picture_ = decodePicture(view().base64); }
  void didUpdateView(const quillon::View& old) override {
    // The old picture stays until the new one is decoded, so no blank frame comes between.
    if (static_cast<const ToolResultImage&>(old).base64 != view().base64)
      picture_ = decodePicture(view().base64);
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    if (!picture_) {
      quillon::TextStyle style;
      style.fontFamily = "monospace";
      style.fontSize = 11;
      style.color = quillon::Color(0xFFF44747);
      return quillon::makeView<quillon::Text>("[unrenderable image]", style);
    }
    const ToolResultImage& image = view();
    quillon::ImageConfig config;
    if (image.thumbnail) {
      config.width = image.size;
      config.height = image.size;
      config.fit = quillon::BoxFit::cover;
      config.alignment = quillon::Alignment::topCenter();
    } else {
      config.height = image.size;
      config.width = image.size * picture_->width() / std::max(1, picture_->height());
      config.fit = quillon::BoxFit::contain;
      config.alignment = quillon::Alignment::topLeft();
    }
    auto shown = quillon::makeView<quillon::ClipRRect>(
        quillon::BorderRadius::circular(6), quillon::makeView<quillon::RawImage>(*picture_, config));
    auto tap = std::make_shared<quillon::GestureDetector>(shown);
    std::function<void(const quillon::Image&)> open = image.onOpen;
    tap->onTap = [open, picture = *picture_] {
      if (open) open(picture);
    };
    auto cursor = std::make_shared<quillon::MouseRegion>(tap);
    cursor->cursor = quillon::SystemMouseCursor::click;
    const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
    auto tip = std::make_shared<quillon::Tooltip>(
        texts && texts->isRussian() ? "Нажмите, чтобы увеличить" : "Tap to enlarge", cursor);
    tip->waitDuration = std::chrono::milliseconds(500);
    return tip;
  }

 private:
  std::optional<quillon::Image> picture_;
};

}  // namespace

std::unique_ptr<quillon::State> ToolResultImage::createState() const {
  return std::make_unique<ToolResultImageState>();
}

}  // namespace tovik::agent_chat
