/*
 * Shows the kit editor as a row of an optional chat pane, its drag handle and a surface drawn from
 * markup, with a plain native view as fallback. The state creates one session and hands it
 * callbacks for rebuilding, the clipboard, the delete question and failure toasts; user actions go
 * back to the session as strings. The route decides which kit the session loads. The session's
 * draft is also published through the static BrandKitEditing, so it must be opened before the
 * surface is built and withdrawn on dispose.
 */
#include "product_ui/screens/brand_kit_edit_screen.h"

#include "app/shell/route_data_scope.h"
#include "base/async/lifetime.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/brandkit/brand_kit_editing.h"
#include "product_ui/screens/screen_surface.h"
#include "product_ui/widgets/brand_kit_dialogs.h"
#include "product_ui/widgets/brand_kit_texts.h"
#include "product_ui/widgets/product_page_parts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "render/components/toast/tovik_toast.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;

std::shared_ptr<const editor_ui::EditorLocalizations> kitEditTexts(quillon::BuildContext& context) {
  return editor_ui::editorLocalizationsOrEnglish(context);
}

// The route names the kit "kitId"; "id" is taken too.
std::string kitRouteId(quillon::BuildContext& context) {
  // Without route data above this context the id is empty, the same answer as for a route that has
  // neither parameter.
  const app::RouteDataScope* route = app::RouteDataScope::of(context);
  if (!route) return "";
  // The order decides when both are present: with kitId "a" and id "b" the result is "a".
  for (const char* name : {"kitId", "id"})
    if (auto found = route->pathParameters.find(name); found != route->pathParameters.end())
      return found->second;
  return "";
}

quillon::ViewRef kitPaneHandle(const project::TovikColors& colors, std::function<void(double)> drag) {
  auto detector = std::make_shared<quillon::GestureDetector>(
      quillon::makeView<quillon::ColoredBox>(style::color(colors.borderSoft).withOpacity(0.4),
                                             quillon::makeView<quillon::SizedBox>(6.0, std::nullopt)),
      quillon::makeValueKey(std::string("brandKitPaneHandle")));
  // Passes on the horizontal movement since the previous update, not the distance from where the
  // drag began, so the receiver has to add the steps up.
  detector->onHorizontalDragUpdate = [drag = std::move(drag)](const quillon::DragUpdateDetails& details) {
    drag(details.delta.dx);
  };
  auto region = std::make_shared<quillon::MouseRegion>(detector);
  region->cursor = quillon::SystemMouseCursor::resizeLeftRight;
  return region;
}

// The host's chat pane at the pane's width, with a line at its right.
quillon::ViewRef kitChatPaneBox(const project::TovikColors& colors, quillon::ViewRef chat, double width) {
  quillon::BoxDecoration look;
  look.color = style::color(colors.backgroundSurface);
  look.border = quillon::Border{};
  look.border->right = {style::color(colors.border), 1};
  auto pane = std::make_shared<quillon::Container>(std::move(chat),
                                                   quillon::makeValueKey(std::string("brandKitChat")));
  pane->decoration = quillon::BoxDecorationPainter::of(look);
  pane->width = width;
  return pane;
}

class AiBrandKitEditScreenState : public quillon::StateOf<AiBrandKitEditScreen> {
 public:
  void initState() override {
    BrandKitEditEffects effects;
    // The session calls this after awaited work too, when the element may already have left the
    // tree; the mounted check keeps setState from running then.
    effects.rebuild = [this] {
      if (mounted()) setState();
    };
    effects.copy = [](const std::string& text) { quillon::Clipboard::setData(text); };
    effects.confirmDelete = [this](const std::string& name) {
      return confirmBrandKitDelete(context(), kitEditTexts(context()), name);
    };
    effects.showFailure = [this](const std::string& key, const std::string& detail) {
      // The detail is appended directly to the localized text, so any separator between them has
      // to come from that text.
      if (mounted())
        render::TovikToast::show(context(), brandKitText(key, *kitEditTexts(context())) + detail);
    };
    // The callback is handed on to the logo upload and may be called after this state is gone. The
    // token is held by value and tested first, so `this` is not touched once dispose has ended the
    // lifetime.
    effects.shown = [this, alive = alive_.token()]() -> quillon::Element* {
      return alive.alive() && mounted() ? &context() : nullptr;
    };
    session_ = std::make_shared<BrandKitEditSession>(view().inputs, std::move(effects));
    BrandKitEditing::sections.clear();
    // Opens the new draft at once, so the static does not keep pointing at another screen's draft
    // until the first build.
    BrandKitEditing::open(session_->draft());
  }

  // The first call starts the initial load. Later ones are cheap, since followRoute returns early
  // when the id is unchanged and the draft is loaded.
  void didChangeDependencies() override { session_->followRoute(kitRouteId(context())); }

  void didUpdateView(const quillon::View&) override { session_->setInputs(view().inputs); }

  void dispose() override {
    // The order matters: the lifetime ends first so that `shown` answers null, then the session
    // closes and drops late results. The draft comparison still needs session_, so the reset comes
    // last.
    alive_.end();
    session_->close();
    // Withdraws the draft only if it is still the published one; a draft that another screen has
    // opened meanwhile stays in place.
    if (BrandKitEditing::draft == session_->draft()) BrandKitEditing::open(nullptr);
    BrandKitEditing::sections.clear();
    session_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    // The sections are emptied and the draft opened again on each build, before the surface is
    // made, so entries from an earlier build do not linger.
    BrandKitEditing::sections.clear();
    BrandKitEditing::open(session_->draft());
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    ScreenSurfaceSetup setup;
    setup.document = "chrome/brand_kit_edit";
    // The closures below hold the session weakly. A surface that outlives this state then gets an
    // empty view or an unhandled action instead of keeping the session alive.
    std::weak_ptr<BrandKitEditSession> weak = session_;
    setup.fallback = [weak](quillon::BuildContext& at) -> quillon::ViewRef {
      std::shared_ptr<BrandKitEditSession> session = weak.lock();
      return session ? brandKitEditFallback(at, *session) : quillon::SizedBox::shrink();
    };
    setup.onAction = [weak](const std::string& action) {
      std::shared_ptr<BrandKitEditSession> session = weak.lock();
      return session && session->handle(action);
    };
    quillon::ViewRef surface = makeScreenChromeSurface(view().inputs.loadMarkup, std::move(setup));
    quillon::ViewList parts;
    // Both a missing chatPane function and one that returns null leave the pane out, and the
    // handle with it.
    if (quillon::ViewRef chat = view().inputs.chatPane ? view().inputs.chatPane(context) : nullptr) {
      parts.push_back(kitChatPaneBox(colors, std::move(chat), session_->paneWidth()));
      parts.push_back(kitPaneHandle(colors, [weak](double dx) {
        if (auto session = weak.lock()) session->dragPane(dx);
      }));
    }
    // The surface takes whatever width the pane and the handle leave.
    parts.push_back(quillon::makeView<quillon::Expanded>(surface));
    quillon::FlexConfig row;
    row.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::ColoredBox>(style::color(colors.backgroundPage),
                                                  quillon::makeView<quillon::Row>(std::move(parts), row));
  }

 private:
  std::shared_ptr<BrandKitEditSession> session_;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> AiBrandKitEditScreen::createState() const {
  return std::make_unique<AiBrandKitEditScreenState>();
}

quillon::ViewRef brandKitEditFallback(quillon::BuildContext& context, BrandKitEditSession& session) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts = kitEditTexts(context);
  const std::string& name = session.draft()->name;
  std::weak_ptr<BrandKitEditSession> weak = session.weak_from_this();
  // Builds a button callback that sends a fixed action through the session's table, so these
  // buttons behave like the same actions from the markup. The pointer is captured as it is, so
  // callers must pass string literals.
  auto act = [weak](const char* action) {
    return [weak, action] {
      if (auto each = weak.lock()) each->handle(action);
    };
  };
  auto save = std::make_shared<editor_ui::TovikButton>(
      brandKitText("save", *texts), session.saving() ? std::function<void()>() : act("bk.save"),
      editor_ui::TovikButtonVariant::primary, quillon::makeValueKey(std::string("brandKitSave")));
  auto remove = std::make_shared<editor_ui::TovikButton>(
      brandKitText("deleteKit", *texts), act("bk.delete"), editor_ui::TovikButtonVariant::secondary,
      quillon::makeValueKey(std::string("brandKitDelete")));
  quillon::FlexConfig buttons;
  buttons.spacing = 10;
  buttons.mainAxisAlignment = quillon::MainAxisAlignment::center;
  quillon::FlexConfig column;
  column.spacing = 14;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  // The column is centred and at most 460 wide, with no limit on its height.
  return quillon::makeView<quillon::Center>(quillon::makeView<quillon::ConstrainedBox>(
      quillon::BoxConstraints{0, 460, 0, quillon::kInfinity},
      quillon::makeView<quillon::Column>(
          quillon::ViewList{
              style::label(name.empty() ? session.kitId() : name, 20, colors.textPrimary, true),
              page_parts::centredParagraph(brandKitText("editorMissing", *texts), 13, colors.textSecondary),
              quillon::makeView<quillon::Row>(quillon::ViewList{save, remove}, buttons)},
          column)));
}

}  // namespace tovik::product_ui
