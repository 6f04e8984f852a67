/*
 * Shows one picture in a modal dialog with zoom, a close button and, when a save function is
 * given, a save button. The image is decoded once when the state starts, and each build stacks the
 * layers in order: a backdrop that closes on tap, the fitted picture, the buttons and, after a
 * save, its note. Fitting and save messages come from galleryImageRect and savedPictureNote, which
 * the gallery uses too. A save can finish after the viewer has closed, so the coroutine and its
 * timer carry a lifetime token and test it before changing the state.
 */
#include "editor/widgets/image_gallery/tool_picture_viewer.h"

#include <memory>
#include <optional>
#include <string>

#include "base/async/lifetime.h"
#include "base/loop/timer.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/services/editor_locale.h"
#include "editor/widgets/image_gallery/image_gallery.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/interaction/interactive_viewer.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/painting/image.h"
#include "quillon/rendering/render_image.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {
namespace {

constexpr std::uint32_t kViewerBackdrop = 0xE6000000;     // black at 90 %
constexpr std::uint32_t kViewerButtonFill = 0x80000000;   // black at 50 %
constexpr double kViewerButton = 36;
constexpr const char* kToolPictureName = "tovik-screenshot.png";
constexpr std::chrono::milliseconds kViewerSnackBarShown{4000};

quillon::ViewRef viewerKeyed(quillon::ViewRef view, const std::string& key) {
  return quillon::makeView<quillon::KeyedSubtree>(std::move(view), quillon::makeValueKey(key));
}

// A round button of the viewer: a white 20 px icon on black at 50 %, with its tooltip.
quillon::ViewRef viewerButton(const std::string& glyph, const std::string& tip, const std::string& key,
                              std::function<void()> onTap) {
  auto face = std::make_shared<quillon::Container>(
      quillon::makeView<quillon::Center>(studio_style::label(glyph, 20, 0xFFFFFFFF, true)));
  face->width = kViewerButton;
  face->height = kViewerButton;
  face->decoration = studio_style::decoration({.fill = kViewerButtonFill, .radius = kViewerButton / 2});
  auto tap = std::make_shared<quillon::GestureDetector>(face);
  tap->onTap = std::move(onTap);
  return std::make_shared<quillon::Tooltip>(tip, viewerKeyed(tap, key));
}

class ToolPictureViewer : public quillon::StatefulView {
 public:
  ToolPictureViewer(std::vector<std::uint8_t> bytes, SaveDialog save) : bytes(std::move(bytes)), save(std::move(save)) {}
  std::vector<std::uint8_t> bytes;
  SaveDialog save;
  std::unique_ptr<quillon::State> createState() const override;
};

class ToolPictureViewerState : public quillon::StateOf<ToolPictureViewer> {
 public:
  // Decoding here and not in build() spares the work on each rebuild, such as when the note
  // appears or goes. Bytes that cannot be decoded leave image_ empty.
  void initState() override { image_ = quillon::decodeImage(view().bytes); }
  // Tokens held by a running save or by the snack bar timer end here, so neither calls setState
  // afterwards.
  void dispose() override { alive_.end(); }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts = textsHere();
    auto backdrop = std::make_shared<quillon::GestureDetector>(quillon::SizedBox::expand());
    backdrop->behavior = quillon::HitTestBehavior::opaque;
    // No position test is needed here, because the zoom layer above covers just the picture's
    // rectangle.
    backdrop->onTap = [this] { close(); };
    quillon::ViewList layers{quillon::Positioned::fill(backdrop)};
    // Without an image only the backdrop and buttons remain; saving is still offered, as it works
    // from the bytes and not from the decoded image.
    if (image_) {
      // The layout callback runs later than this line and keeps the pointer, so image_ must stay
      // in place and unchanged after initState().
      const quillon::Image* image = &*image_;
      layers.push_back(quillon::Positioned::fill(std::make_shared<quillon::LayoutBuilder>(
          [image](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
            const quillon::Size area{constraints.maxWidth, constraints.maxHeight};
            // A 200 x 200 picture in a 1000 x 500 area is scaled by 2.5 to 500 x 500, which leaves
            // a strip of 250 px on either side where a tap closes the viewer.
            const quillon::Rect rect = galleryImageRect(area, image->size());
            quillon::ImageConfig config;
            config.width = rect.width();
            config.height = rect.height();
            config.fit = quillon::BoxFit::contain;
            auto picture =
                viewerKeyed(quillon::makeView<quillon::RawImage>(*image, config), "tool-picture-viewer-picture");
            // The zoom takes the picture's own rectangle: a tap beside it reaches the backdrop.
            auto zoom = std::make_shared<quillon::InteractiveViewer>(
                std::make_shared<quillon::SizedBox>(rect.width(), rect.height(), picture));
            zoom->minScale = 0.5;
            zoom->maxScale = 8;
            zoom->alignment = quillon::Alignment::center();
            return quillon::makeView<quillon::Center>(viewerKeyed(zoom, "tool-picture-viewer-zoom"));
          })));
    }
    quillon::FlexConfig buttons;
    buttons.spacing = 8;
    // The row is pinned by top and right only, so it takes just the width of its buttons and grows
    // leftwards when the save button is there.
    buttons.mainAxisSize = quillon::MainAxisSize::min;
    quillon::ViewList row;
    if (view().save)
      row.push_back(viewerButton("\u2193", texts->chatImageSaveTooltip(), "tool-picture-viewer-save",
                                 [this] { (void)savePicture(); }));
    row.push_back(viewerButton("\u00D7", texts->tabClose(), "tool-picture-viewer-close", [this] { close(); }));
    quillon::StackParentData corner;
    corner.top = 16;
    corner.right = 16;
    layers.push_back(std::make_shared<quillon::Positioned>(corner, quillon::makeView<quillon::Row>(row, buttons)));
    if (!note_.empty()) {
      auto bar = studio_style::box(viewerKeyed(studio_style::label(note_, 14, 0xFFFFFFFF), "tool-picture-viewer-snack-bar"),
                                   {.fill = 0xF0323238, .radius = 4});
      bar->padding = quillon::EdgeInsets::symmetric(16, 14);
      quillon::StackParentData foot;
      // Left and right at 0 stretch the bar over the full width.
      foot.left = 0;
      foot.right = 0;
      foot.bottom = 0;
      layers.push_back(std::make_shared<quillon::Positioned>(foot, bar));
    }
    return viewerKeyed(std::make_shared<quillon::Stack>(std::move(layers)), "tool-picture-viewer");
  }

 private:
  void close() {
    // A tap may arrive when the state is no longer in the tree, and its context can then not be
    // used to find the navigator.
    if (mounted()) quillon::Navigator::pop(context());
  }

  std::shared_ptr<const editor_ui::EditorLocalizations> textsHere() {
    const editor_ui::EditorLocalizations* shown = editor_ui::EditorLocalizations::maybeOf(context());
    // Uses the language of the surrounding localizations, or the editor's own locale where there
    // are none. The result is shared, so savePicture() can hold it across its wait.
    return editor_ui::lookupEditorLocalizationsByName(shown ? shown->localeName : editorLocale());
  }

  // The bytes as they are; the viewer stays and says how it went.
  base::Future<void> savePicture() {
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts = textsHere();
    // Taken before the wait, while the state is certain to exist; afterwards only the token can
    // tell whether it still does.
    const base::LifetimeToken alive = alive_.token();
    auto noted = savedPictureNote(view().bytes, kToolPictureName, view().save, texts);
    const std::optional<std::string> note = co_await noted;
    // A cancelled save leaves an earlier note as it is. The ended test must precede each use of a
    // member.
    if (!note || alive.ended()) co_return;
    setState([&] { note_ = *note; });
    snackBarTimer_ = base::Timer(kViewerSnackBarShown, [this, alive] {
      // Closing the viewer within the four seconds ends the token, and the callback then does
      // nothing.
      if (alive.alive()) setState([this] { note_.clear(); });
    });
  }

  std::optional<quillon::Image> image_;
  std::string note_;
  base::Timer snackBarTimer_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> ToolPictureViewer::createState() const {
  return std::make_unique<ToolPictureViewerState>();
}

}  // namespace

base::Future<void> showToolPictureViewer(quillon::BuildContext& context, std::vector<std::uint8_t> bytes,
                                         SaveDialog save) {
  // An empty picture completes at once, without opening a dialog.
  if (bytes.empty()) co_return;
  quillon::DialogOptions options;
  options.barrierColor = quillon::Color(kViewerBackdrop);
  options.useRootNavigator = false;
  auto shown = quillon::showDialog(
      context,
      [bytes = std::move(bytes), save = std::move(save)](quillon::BuildContext&) {
        // The captured bytes are copied into the view, so the builder still has them if it runs
        // again.
        return quillon::makeView<ToolPictureViewer>(bytes, save);
      },
      options);
  (void)co_await shown;
}

}  // namespace tovik::editor
