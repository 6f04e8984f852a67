#include "editor/preview/web/web_preview_surface.h"

#include <cmath>

#include "base/async/exception_text.h"
#include "base/async/lifetime.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "quillon/views/texture_view.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {
namespace {

// The magnification at which the page is shown as it is.
constexpr double kFullSize = 0.999;

struct SpecialKey {
  const quillon::LogicalKeyboardKey* key;
  const char* name;
  int virtualKey;
};

const SpecialKey kSpecialKeys[] = {
    {&quillon::keys::backspace, "Backspace", 8},  {&quillon::keys::tab, "Tab", 9},
    {&quillon::keys::enter, "Enter", 13},         {&quillon::keys::numpadEnter, "Enter", 13},
    {&quillon::keys::escape, "Escape", 27},       {&quillon::keys::pageUp, "PageUp", 33},
    {&quillon::keys::pageDown, "PageDown", 34},   {&quillon::keys::end, "End", 35},
    {&quillon::keys::home, "Home", 36},           {&quillon::keys::arrowLeft, "ArrowLeft", 37},
    {&quillon::keys::arrowUp, "ArrowUp", 38},     {&quillon::keys::arrowRight, "ArrowRight", 39},
    {&quillon::keys::arrowDown, "ArrowDown", 40}, {&quillon::keys::deleteKey, "Delete", 46},
};

// The last frame, held while the registrar copies it.
struct FrameSource {
  std::shared_ptr<const WebPreviewFrame> frame;
  std::shared_ptr<const WebPreviewFrame> copying;
  quillon::PixelBuffer buffer;
};

base::Future<void> startPage(std::shared_ptr<WebPreviewPage> page, WebPreviewPageOptions options,
                             std::function<void(const std::string&)> failed) {
  std::exception_ptr error;
  try {
    base::Future<void> started = page->start(std::move(options));
    co_await started;
  } catch (...) {
    error = std::current_exception();
  }
  if (error) failed(base::exceptionText(error));
}

class WebPreviewSurfaceState : public quillon::StateOf<WebPreviewSurface> {
 public:
  void initState() override {
    page_ = std::make_shared<WebPreviewPage>();
    focusNode_ = std::make_unique<quillon::FocusNode>("web-preview");
    if (!view().textures) return;
    auto source = std::make_shared<FrameSource>();
    source_ = source;
    textureId_ = view().textures->registerTexture(
        std::make_shared<quillon::PixelBufferTexture>([source](size_t, size_t) -> const quillon::PixelBuffer* {
          if (!source->frame) return nullptr;
          source->copying = source->frame;
          // The buffer is the source's own: its release holding the source would keep both, and
          // the last frame's pixels, for good.
          FrameSource* copied = source.get();
          source->buffer = quillon::PixelBuffer{source->copying->rgba.data(), static_cast<size_t>(source->copying->width),
                                                static_cast<size_t>(source->copying->height),
                                                quillon::PixelBufferFormat::rgba, 0, [copied] { copied->copying.reset(); }};
          return &source->buffer;
        }));
    quillon::TextureRegistrar* textures = view().textures;
    const int64_t id = textureId_;
    WebPreviewPage* page = page_.get();
    page_->onFrame = [source, textures, id, page] {
      source->frame = page->latestFrame();
      textures->markTextureFrameAvailable(id);
    };
  }

  void didUpdateView(const quillon::View& old) override {
    const auto& previous = static_cast<const WebPreviewSurface&>(old);
    if (!started_ || failed_) return;
    if (previous.narrow != view().narrow) {
      page_->setNarrow(view().narrow);
    } else if (previous.url != view().url) {
      page_->navigate(view().url);
    }
  }

  void dispose() override {
    alive_.end();
    page_->onFrame = nullptr;
    (void)page_->stop();
    if (view().textures && textureId_) view().textures->unregisterTexture(textureId_);
    focusNode_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    if (failed_) return notice(texts(context).webPreviewBrowserMissing());
    return quillon::makeView<quillon::LayoutBuilder>(
        [this](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
          const quillon::Size size = constraints.biggest();
          followSize(size);
          if (!view().textures || !textureId_) return quillon::SizedBox::shrink();
          return shown();
        });
  }

 private:
  // The studio window's texts, else English (a bare surface in a test).
  static const editor_ui::EditorLocalizations& texts(quillon::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<editor_ui::EditorLocalizationsScope>();
    if (scope && scope->texts) return *scope->texts;
    static const std::shared_ptr<const editor_ui::EditorLocalizations> english =
        editor_ui::lookupEditorLocalizationsByName("en");
    return *english;
  }

  static quillon::ViewRef notice(const std::string& text) {
    auto label = std::make_shared<quillon::Text>(text);
    label->textAlign = quillon::TextAlign::center;
    return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(24), quillon::makeView<quillon::Center>(label));
  }

  double magnification() const { return view().magnification >= kFullSize || view().magnification <= 0 ? 1.0 : view().magnification; }

  // The page lays out at the device's own size: the shown size divided by the magnification.
  void followSize(quillon::Size size) {
    if (!size.isFinite() || size.isEmpty()) return;
    const int width = std::max(1, static_cast<int>(std::lround(size.width / magnification())));
    const int height = std::max(1, static_cast<int>(std::lround(size.height / magnification())));
    if (started_) {
      page_->resize(width, height);
      return;
    }
    started_ = true;
    WebPreviewPageOptions options;
    options.url = view().url;
    options.cookie = view().cookie;
    options.acceptLanguage = view().acceptLanguage;
    options.narrow = view().narrow;
    options.width = width;
    options.height = height;
    const base::LifetimeToken alive = alive_.token();
    (void)startPage(page_, std::move(options), [this, alive](const std::string& error) {
      printDiagnosticLine("[web-preview] the page's browser did not start: " + error);
      if (alive.alive() && mounted()) setState([this] { failed_ = true; });
    });
  }

  quillon::ViewRef shown() {
    const double scale = magnification();
    const quillon::FilterQuality quality = scale < kFullSize ? quillon::FilterQuality::none : quillon::FilterQuality::low;
    auto texture = quillon::makeView<quillon::Texture>(*view().textures, textureId_, quality);
    auto listener = std::make_shared<quillon::Listener>(texture);
    listener->behavior = quillon::HitTestBehavior::opaque;
    std::shared_ptr<WebPreviewPage> page = page_;
    quillon::FocusNode* node = focusNode_.get();
    const auto at = [scale](const quillon::PointerEvent& event) {
      return std::pair(event.localPosition.dx / scale, event.localPosition.dy / scale);
    };
    listener->onPointerDown = [page, node, at](const quillon::PointerEvent& event) {
      node->requestFocus();
      const auto [x, y] = at(event);
      page->mouse("mousePressed", x, y, 1, 1);
    };
    listener->onPointerUp = [page, at](const quillon::PointerEvent& event) {
      const auto [x, y] = at(event);
      page->mouse("mouseReleased", x, y, 0, 1);
    };
    const auto moved = [page, at](const quillon::PointerEvent& event) {
      const auto [x, y] = at(event);
      page->mouse("mouseMoved", x, y, event.buttons != 0 ? 1 : 0, 0);
    };
    listener->onPointerMove = moved;
    listener->onPointerHover = moved;
    listener->onPointerScroll = [page, at, scale](const quillon::PointerEvent& event) {
      const auto [x, y] = at(event);
      page->wheel(x, y, event.scrollDelta.dx / scale, event.scrollDelta.dy / scale);
    };
    // Pinch and trackpad zoom gestures are not passed on: the page never zooms.
    auto focus = std::make_shared<quillon::Focus>(quillon::makeView<quillon::RepaintBoundary>(listener));
    focus->focusNode = node;
    focus->onKeyEvent = [page](quillon::FocusNode&, const quillon::KeyEvent& event) {
      const bool down = event.kind != quillon::KeyEventKind::up;
      for (const SpecialKey& special : kSpecialKeys) {
        if (event.logicalKey == *special.key) {
          page->key(down ? "rawKeyDown" : "keyUp", special.name, special.virtualKey);
          return quillon::KeyEventResult::handled;
        }
      }
      if (down && event.character && !event.character->empty()) {
        page->insertText(*event.character);
        return quillon::KeyEventResult::handled;
      }
      return quillon::KeyEventResult::ignored;
    };
    return focus;
  }

  std::shared_ptr<WebPreviewPage> page_;
  base::Lifetime alive_;
  std::shared_ptr<FrameSource> source_;
  std::unique_ptr<quillon::FocusNode> focusNode_;
  int64_t textureId_ = 0;
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<quillon::State> WebPreviewSurface::createState() const {
  return std::make_unique<WebPreviewSurfaceState>();
}

base::Future<std::optional<std::vector<std::uint8_t>>> WebPreviewSurface::capture(double pixelRatio) {
  std::shared_ptr<WebPreviewPage> page = WebPreviewPage::current();
  if (!page) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  return page->capture(pixelRatio > 0 ? pixelRatio : 1.0);
}

}  // namespace tovik::editor
