/*
 * Shows a list of pictures in a modal dialog, one at a time, with paging, zoom, caption and
 * saving. showImageGallery drops pictures without bytes, then puts an ImageGallery view into the
 * dialog; its state holds the current index, the decoded images and the text of the last save.
 * Keys and buttons both end in step() or close(), and step() goes through setState, so page() lays
 * everything out again from the index. Saving runs as a coroutine that may outlive the dialog, so
 * it takes a lifetime token first and checks it before touching the state. galleryImageRect,
 * galleryCaption and savedPictureNote keep no state of their own and can be called without a
 * gallery.
 */
#include "editor/widgets/image_gallery/image_gallery.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/async/lifetime.h"
#include "base/loop/timer.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/services/editor_locale.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/focus/focus_node.h"
#include "quillon/interaction/interactive_viewer.h"
#include "quillon/keys/key_event.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/painting/image.h"
#include "quillon/rendering/render_image.h"
#include "quillon/views/binding.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {
namespace {

constexpr double kMargin = 24;
constexpr double kButton = 40;
constexpr std::uint32_t kBackdrop = 0xDE000000;    // black at 87 %
constexpr std::uint32_t kButtonFill = 0x8A000000;  // black at 54 %
constexpr const char* kSaveName = "tovik-screenshot.png";
// How long a save's snack bar stays.
constexpr std::chrono::milliseconds kSnackBarShown{4000};

quillon::ViewRef keyed(quillon::ViewRef view, const std::string& key) {
  return quillon::makeView<quillon::KeyedSubtree>(std::move(view), quillon::makeValueKey(key));
}

// An edge passed as nullopt stays unset, so a caller pins a child by the edges it knows, such as
// top and right for the close button.
quillon::ViewRef positioned(quillon::ViewRef child, std::optional<double> left, std::optional<double> top,
                            std::optional<double> right, std::optional<double> bottom) {
  quillon::StackParentData at;
  at.left = left;
  at.top = top;
  at.right = right;
  at.bottom = bottom;
  return std::make_shared<quillon::Positioned>(at, std::move(child));
}

quillon::ViewRef roundButton(const std::string& glyph, const std::string& key, std::function<void()> onTap) {
  auto face = std::make_shared<quillon::Container>(
      quillon::makeView<quillon::Center>(studio_style::label(glyph, 22, 0xFFFFFFFF, true)));
  face->width = kButton;
  face->height = kButton;
  // A radius of half the side turns the square face into a circle.
  face->decoration = studio_style::decoration({.fill = kButtonFill, .radius = kButton / 2});
  auto tap = std::make_shared<quillon::GestureDetector>(face);
  tap->onTap = std::move(onTap);
  return keyed(tap, key);
}

class ImageGallery : public quillon::StatefulView {
 public:
  ImageGallery(std::vector<GalleryImage> pictures, int initialIndex, SaveDialog save)
      : pictures(std::move(pictures)), initialIndex(initialIndex), save(std::move(save)) {}
  std::vector<GalleryImage> pictures;
  int initialIndex;
  SaveDialog save;
  std::unique_ptr<quillon::State> createState() const override;
};

class ImageGalleryState : public quillon::StateOf<ImageGallery> {
 public:
  void initState() override {
    const int count = static_cast<int>(view().pictures.size());
    // std::clamp needs its upper bound not to lie below the lower one, so the list must hold at
    // least one picture; showImageGallery returns before building the view when it is empty. With
    // 3 pictures, an initial index of 7 becomes 2 and -1 becomes 0.
    index_ = std::clamp(view().initialIndex, 0, count - 1);
    focusNode_ = std::make_unique<quillon::FocusNode>("image-gallery");
    // The keys go to the viewer, whatever had the focus under it.
    if (quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance())
      binding->scheduler().addPostFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
        // The callback runs after the frame, when dispose() may already have run, so the token is
        // tested before any member is read.
        if (alive.alive() && focusNode_) focusNode_->requestFocus();
      });
  }
  void dispose() override {
    // Ending the lifetime tells the pending frame callback, save coroutine and snack bar timer,
    // which hold tokens, to leave this state alone.
    alive_.end();
    focusNode_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    auto layout = std::make_shared<quillon::LayoutBuilder>(
        [this](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
          // The constraints are those inside the margin, so every position in page() is relative
          // to the padded area and not to the window.
          return page({constraints.maxWidth, constraints.maxHeight});
        });
    auto padded = quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(kMargin), layout);
    auto focus = std::make_shared<quillon::Focus>(padded);
    // The Focus view gets a plain pointer; the node stays owned by this state and lives until
    // dispose().
    focus->focusNode = focusNode_.get();
    focus->autofocus = true;
    focus->debugLabel = "image-gallery";
    focus->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) { return onKey(event); };
    return keyed(focus, "image-gallery");
  }

 private:
  quillon::KeyEventResult onKey(const quillon::KeyEvent& event) {
    // Only releases are dropped here, so one press does not step twice, once on the way down and
    // once on the way up.
    if (event.kind == quillon::KeyEventKind::up) return quillon::KeyEventResult::ignored;
    if (event.logicalKey == quillon::keys::arrowLeft)
      step(-1);
    else if (event.logicalKey == quillon::keys::arrowRight)
      step(1);
    else if (event.logicalKey == quillon::keys::escape)
      close();
    else
      return quillon::KeyEventResult::ignored;
    return quillon::KeyEventResult::handled;
  }

  void step(int by) {
    const int count = static_cast<int>(view().pictures.size());
    // With a single picture there is nowhere to go; onKey still reports the arrow as handled, so
    // the key does not travel on to what lies under the viewer.
    if (count < 2) return;
    setState([&] {
      // Wraps at both ends. In C++ the remainder of a negative number is negative, hence the added
      // count: from index 0 of 3, a step of -1 gives -1, then 2, and 2 % 3 is 2, the last picture.
      // From index 2 a step of 1 gives 0.
      index_ = ((index_ + by) % count + count) % count;
      // The note tells of the picture being left, so it goes with it.
      note_.clear();
    });
  }

  void close() {
    if (mounted()) quillon::Navigator::pop(context());
  }

  // Decodes a picture on first use and keeps the result for the life of the state. A failed decode
  // is kept as an empty optional, so it is not tried again on each rebuild, and comes back as
  // nullptr. The returned pointer stays valid while other pictures are added, because std::map
  // does not move its elements and nothing here erases them.
  const quillon::Image* decoded(int index) {
    auto found = decoded_.find(index);
    if (found == decoded_.end()) {
      std::optional<quillon::Image> image = quillon::decodeImage(view().pictures[index].bytes);
      found = decoded_.emplace(index, std::move(image)).first;
    }
    return found->second ? &*found->second : nullptr;
  }

  quillon::ViewRef page(quillon::Size area) {
    const GalleryImage& picture = view().pictures[index_];
    const quillon::Image* image = decoded(index_);
    const std::optional<quillon::Size> size = image ? std::optional(image->size()) : std::nullopt;
    // For a picture that could not be decoded the rectangle is the whole area, so the buttons and
    // caption below still get usable positions.
    const quillon::Rect rect = galleryImageRect(area, size);
    quillon::ViewList scene;
    // A tap beside the picture, taken back through the zoom, closes the viewer.
    auto backdrop = std::make_shared<quillon::GestureDetector>(quillon::SizedBox::expand());
    backdrop->behavior = quillon::HitTestBehavior::opaque;
    backdrop->onTapUp = [this, rect](const quillon::TapDetails& tap) {
      // The backdrop fills a box of exactly the area's size, so the tap position and rect share
      // one coordinate system.
      if (!rect.contains(tap.localPosition)) close();
    };
    scene.push_back(quillon::Positioned::fill(backdrop));
    if (image) {
      quillon::ImageConfig config;
      config.width = rect.width();
      config.height = rect.height();
      config.fit = quillon::BoxFit::contain;
      scene.push_back(
          positioned(keyed(quillon::makeView<quillon::RawImage>(*image, config), "image-gallery-picture"),
                     rect.left, rect.top, std::nullopt, std::nullopt));
    }
    // Each picture starts unzoomed: the viewer is a new one for every index.
    auto zoom = std::make_shared<quillon::InteractiveViewer>(
        std::make_shared<quillon::SizedBox>(area.width, area.height,
                                            std::make_shared<quillon::Stack>(std::move(scene))),
        quillon::makeValueKey("image-gallery-zoom-" + std::to_string(index_)));
    // At scale 1 the scene fills the area, with the picture fitted inside it, so zooming out stops
    // at the fitted view.
    zoom->minScale = 1;
    zoom->maxScale = 8;
    zoom->alignment = quillon::Alignment::center();
    quillon::ViewList layers{quillon::Positioned::fill(zoom)};
    const int count = static_cast<int>(view().pictures.size());
    if (count > 1) {
      // Beside the picture when there is room, otherwise on top of it. With 100 px to the left the
      // button starts at 48 and ends at 88, 12 px short of the picture; with 20 px it starts at
      // 28, 8 px inside the picture. The limit of 60 keeps a button placed outside at least 8 px
      // from the area's edge.
      const double side = rect.left >= 60 ? rect.left - 52 : rect.left + 8;
      const double middle = area.height / 2 - kButton / 2;
      layers.push_back(positioned(roundButton("\u2039", "image-gallery-previous", [this] { step(-1); }), side,
                                  middle, std::nullopt, std::nullopt));
      // The same distance serves as the right inset, because the picture is centred and its two
      // side gaps are equal.
      layers.push_back(positioned(roundButton("\u203A", "image-gallery-next", [this] { step(1); }),
                                  std::nullopt, middle, side, std::nullopt));
    }
    const std::string caption = galleryCaption(picture.title, index_, count);
    const double below = area.height - rect.bottom;
    if (!caption.empty()) {
      auto box = studio_style::box(keyed(studio_style::label(caption, 13, 0xFFFFFFFF), "image-gallery-caption"),
                                   {.fill = 0xCC1E1E24, .radius = 8});
      box->padding = quillon::EdgeInsets::symmetric(12, 6);
      // The bottom inset is counted from the area's foot. With 60 px under the picture it is 24,
      // so the caption's lower edge lies 36 px below the picture; with 10 px it is 22, which puts
      // the caption over the picture, 12 px above its lower edge.
      layers.push_back(positioned(quillon::makeView<quillon::Center>(box), 0, std::nullopt, 0,
                                  below >= 44 ? below - 36 : below + 12));
    }
    if (!note_.empty()) layers.push_back(snackBar());
    const double right = area.width - rect.right;
    // The same rule as for the arrows, at the right side: outside the picture the button lines up
    // with its top edge, while over the picture it sits 8 px in from the corner.
    const double edge = right >= 60 ? right - 52 : right + 8;
    const double top = right >= 60 ? rect.top : rect.top + 8;
    layers.push_back(positioned(roundButton("\u00D7", "image-gallery-close", [this] { close(); }),
                                std::nullopt, top, edge, std::nullopt));
    if (view().save) {
      auto save = std::make_shared<quillon::Tooltip>(
          textsHere()->chatImageSaveTooltip(),
          roundButton("\u2193", "image-gallery-save", [this] { (void)savePicture(); }));
      // 52 is the close button's 40 px and a gap of 12.
      layers.push_back(positioned(save, std::nullopt, top + 52, edge, std::nullopt));
    }
    return std::make_shared<quillon::Stack>(std::move(layers));
  }

  // The save's outcome, at the foot of the viewer for a few seconds.
  quillon::ViewRef snackBar() const {
    auto bar = studio_style::box(keyed(studio_style::label(note_, 14, 0xFFFFFFFF), "image-gallery-snack-bar"),
                                 {.fill = 0xF0323238, .radius = 4});
    bar->padding = quillon::EdgeInsets::symmetric(16, 14);
    return positioned(bar, 0, std::nullopt, 0, 0);
  }

  // The studio's texts above the gallery; the studio's locale where it is shown without them.
  std::shared_ptr<const editor_ui::EditorLocalizations> textsHere() {
    const editor_ui::EditorLocalizations* shown = editor_ui::EditorLocalizations::maybeOf(context());
    return editor_ui::lookupEditorLocalizationsByName(shown ? shown->localeName : editorLocale());
  }

  base::Future<void> savePicture() {
    // Everything needed from the state is taken before the first co_await: the user may step to
    // another picture or close the viewer while the save dialog is open, and this copy still
    // belongs to the picture that was showing.
    const GalleryImage picture = view().pictures[index_];
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts = textsHere();
    const base::LifetimeToken alive = alive_.token();
    auto noted = savedPictureNote(picture.bytes, picture.saveName.empty() ? kSaveName : picture.saveName,
                                  view().save, texts);
    const std::optional<std::string> note = co_await noted;
    // No note means the user cancelled. The token must be tested before setState, since the state
    // may be gone by now.
    if (!note || alive.ended()) co_return;
    setState([&] { note_ = *note; });
    snackBarTimer_ = base::Timer(kSnackBarShown, [this, alive] {
      // The viewer can also close while the note is showing, so the timer makes its own test.
      if (alive.alive()) setState([this] { note_.clear(); });
    });
  }

  int index_ = 0;
  std::unique_ptr<quillon::FocusNode> focusNode_;
  std::string note_;
  base::Timer snackBarTimer_;
  std::map<int, std::optional<quillon::Image>> decoded_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> ImageGallery::createState() const {
  return std::make_unique<ImageGalleryState>();
}

}  // namespace

// Turns the three outcomes of a save into text: a path gives the saved message, a cancelled dialog
// gives nullopt, and a std::exception gives the failure message. Bytes and name are taken by
// value, so they live in the coroutine's own frame until the awaited save has finished.
base::Future<std::optional<std::string>> savedPictureNote(std::vector<std::uint8_t> bytes, std::string name,
                                                          SaveDialog save,
                                                          std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  try {
    auto saved = savePngToDisk(bytes, name, std::move(save));
    const std::optional<std::string> path = co_await saved;
    if (!path) co_return std::nullopt;
    co_return texts->chatImageSaved(*path);
  } catch (const std::exception& error) {
    co_return texts->chatImageSaveFailed(error.what());
  }
}

quillon::Rect galleryImageRect(quillon::Size area, std::optional<quillon::Size> picture) {
  if (!picture || picture->width <= 0 || picture->height <= 0)
    return quillon::Rect::fromLTWH(0, 0, area.width, area.height);
  // The smaller ratio makes both sides fit. A 400 x 200 picture in an 800 x 600 area has ratios 2
  // and 3, so it is drawn at 800 x 400, starting at (0, 100).
  const double scale = std::min(area.width / picture->width, area.height / picture->height);
  const double width = picture->width * scale;
  const double height = picture->height * scale;
  return quillon::Rect::fromLTWH((area.width - width) / 2, (area.height - height) / 2, width, height);
}

std::string galleryCaption(const std::string& title, int index, int count) {
  std::string caption = title;
  if (count > 1) {
    if (!caption.empty()) caption += "  \u00B7  ";
    // The index counts from 0 and the text from 1: title "Plan", index 1 and count 3 give "Plan  ·
    // 2 / 3". Without a title the separator is left out too.
    caption += std::to_string(index + 1) + " / " + std::to_string(count);
  }
  return caption;
}

base::Future<void> showImageGallery(quillon::BuildContext& context, std::vector<GalleryImage> pictures,
                                    int initialIndex, SaveDialog save) {
  // This must come before the emptiness test, so that a list made up of pictures without bytes
  // opens no dialog.
  std::erase_if(pictures, [](const GalleryImage& picture) { return picture.bytes.empty(); });
  if (pictures.empty()) co_return;
  quillon::DialogOptions options;
  options.barrierColor = quillon::Color(kBackdrop);
  options.useRootNavigator = false;
  auto shown = quillon::showDialog(
      context,
      [pictures = std::move(pictures), initialIndex, save = std::move(save)](quillon::BuildContext&) {
        // The builder keeps its own pictures and hands the view a copy, so it can run more than
        // once.
        return quillon::makeView<ImageGallery>(pictures, initialIndex, save);
      },
      options);
  (void)co_await shown;
}

base::Future<void> showChatImageViewer(quillon::BuildContext& context,
                                       std::optional<std::vector<std::uint8_t>> bytes, SaveDialog save) {
  if (!bytes || bytes->empty()) co_return;
  std::vector<GalleryImage> pictures{{std::move(*bytes), "", kSaveName}};
  auto shown = showImageGallery(context, std::move(pictures), 0, std::move(save));
  co_await shown;
}

}  // namespace tovik::editor
