/*
 * Decodes a tool's Base64 picture once, shows it at the wanted size and opens it on a tap. The
 * state keeps the decoded picture between builds and replaces it only when the view brings another
 * text, so a rebuild costs no decoding. A tap goes to the view's own handler if it has one, else
 * through openToolPicture to the viewer.
 */
#include "agent_chat/blocks/tool_result_image.h"

#include "editor/services/editor_locale.h"

#include <optional>
#include <span>

#include "base/text/base64.h"
#include "editor/plugin/portal_save_dialog.h"
#include "editor/widgets/image_gallery/image_gallery.h"
#include "editor/widgets/image_gallery/tool_picture_viewer.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/painting/image.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat {
namespace {

// Text that is not Base64 leaves both fields empty; bytes that are no readable picture leave only
// the image empty. The encoded bytes are kept beside the image because the tap passes them on.
struct DecodedPicture {
  std::vector<std::uint8_t> bytes;
  std::optional<quillon::Image> image;
};

DecodedPicture decodePicture(const std::string& base64) {
  DecodedPicture picture;
  const std::optional<std::string> bytes = base::decodeBase64(base64);
  if (!bytes) return picture;
  picture.bytes.assign(bytes->begin(), bytes->end());
  // The decoder reads from picture.bytes, so the bytes have to be in place before this call.
  picture.image = quillon::decodeImage(std::span<const uint8_t>(picture.bytes.data(), picture.bytes.size()));
  return picture;
}

class ToolResultImageState : public quillon::StateOf<ToolResultImage> {
 public:
  void initState() override { picture_ = decodePicture(view().base64); }
  // A change of size, thumbnail or callbacks needs nothing here, since build and open_ read those
  // from the current view.
  void didUpdateView(const quillon::View& old) override {
    // The old picture stays until the new one is decoded, so no blank frame comes between.
    if (static_cast<const ToolResultImage&>(old).base64 != view().base64) picture_ = decodePicture(view().base64);
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    // The error text is returned without a tap area, so an unreadable picture cannot be opened.
    if (!picture_.image) {
      quillon::TextStyle style;
      style.fontFamily = "monospace";
      style.fontSize = 11;
      style.color = quillon::Color(0xFFF44747);
      return quillon::makeView<quillon::Text>("[unrenderable image]", style);
    }
    const ToolResultImage& image = view();
    quillon::ImageConfig config;
    if (image.thumbnail) {
      // Cover fills the square and cuts off what is left over; with the anchor at the top centre,
      // a tall picture loses its lower part.
      config.width = image.size;
      config.height = image.size;
      config.fit = quillon::BoxFit::cover;
      config.alignment = quillon::Alignment::topCenter();
    } else {
      config.height = image.size;
      // Width in proportion to the height: 800 by 600 at size 300 gives 300 * 800 / 600 = 400.
      // size is a double and comes first, so nothing is rounded to whole numbers, and max avoids a
      // division by zero.
      config.width = image.size * picture_.image->width() / std::max(1, picture_.image->height());
      config.fit = quillon::BoxFit::contain;
      config.alignment = quillon::Alignment::topLeft();
    }
    auto shown = quillon::makeView<quillon::ClipRRect>(
        quillon::BorderRadius::circular(6), quillon::makeView<quillon::RawImage>(*picture_.image, config));
    auto tap = std::make_shared<quillon::GestureDetector>(shown);
    tap->onTap = [this] { open_(); };
    auto cursor = std::make_shared<quillon::MouseRegion>(tap);
    cursor->cursor = quillon::SystemMouseCursor::click;
    auto tip = std::make_shared<quillon::Tooltip>(
        editor_ui::editorLocalizationsOrEnglish(context)->chatTapToEnlarge(), cursor);
    tip->waitDuration = std::chrono::milliseconds(500);
    return tip;
  }

 private:
  void open_() {
    // The tap may arrive after the state has left the tree, when its context can no longer be
    // used.
    if (!mounted()) return;
    // The handler gets a reference to this state's own bytes and has to copy them if it keeps them
    // longer than the call.
    if (view().onOpen) return view().onOpen(context(), picture_.bytes);
    // The bytes are passed by value, so picture_ stays whole for the next tap.
    openToolPicture(context(), picture_.bytes, view().save);
  }

  DecodedPicture picture_;
};

}  // namespace

void openToolPicture(quillon::BuildContext& context, std::vector<std::uint8_t> bytes, editor::SaveDialog save) {
  // With no bytes no viewer opens, and the save dialog is not set up either.
  if (bytes.empty()) return;
  (void)editor::showToolPictureViewer(context, std::move(bytes),
                                      save ? std::move(save) : editor::portalSaveDialog(editor::editorLocaleTexts()->fileChooserSaveScreenshot(), nullptr));
}

std::unique_ptr<quillon::State> ToolResultImage::createState() const {
  return std::make_unique<ToolResultImageState>();
}

}  // namespace tovik::agent_chat
