/*
 * Lays artboards out in rows on a dotted canvas inside a zoomable viewer, and sets the brightness
 * and locale they draw with. One register, made in initState, is shared by all cells. While the
 * board lives, the render host stops following the platform's brightness and locale, and dispose
 * turns both back on. The fit and the appearance are applied in post-frame callbacks, which first
 * check that the board still exists.
 */
#include "editor/edit_canvas/edit_board.h"

#include "base/async/lifetime.h"
#include "editor/edit_canvas/artboard_register.h"
#include "editor/edit_canvas/board_fit.h"
#include "editor/edit_canvas/dotted_canvas_painter.h"
#include "editor/edit_canvas/preview_panel_colors.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/interaction/interactive_viewer.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::editor {

std::unique_ptr<quillon::State> EditBoard::createState() const { return std::make_unique<EditBoardState>(); }

void EditBoardState::initState() {
  register_ = makeArtboardRegister();
  applyAppearance();
}

void EditBoardState::didUpdateView(const quillon::View& oldView) {
  const auto& old = static_cast<const EditBoard&>(oldView);
  // Other changes, such as new specs or another device size, need no call here, because the next
  // build reads them from the view.
  if (old.brightness != view().brightness || old.locale != view().locale || old.scopeKey != view().scopeKey)
    applyAppearance();
}

void EditBoardState::dispose() {
  // Callbacks still queued test this token and return before they touch the state.
  alive_.end();
  render::tovikRenderHost().ambient.followPlatformBrightness = true;
  render::tovikRenderHost().ambient.followPlatformLocale = true;
}

void EditBoardState::applyAppearance() {
  render::tovikRenderHost().ambient.followPlatformBrightness = false;
  render::tovikRenderHost().ambient.followPlatformLocale = false;
  render::tovikRenderHost().ambient.followViewWidth = false;
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return;
  const base::LifetimeToken alive = alive_.token();
  binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
    // The token is the callback's own copy, so it can be tested when the state is gone. It must
    // come before mounted(), which reads the state.
    if (alive.ended() || !mounted()) return;
    std::shared_ptr<render::TovikThemeController> theme = render::TovikThemeController::current();
    std::shared_ptr<render::TovikStringsController> strings = render::TovikStringsController::current();
    if (render::TovikRuntimeScopePtr scope = render::tovikScopeOf(view().scopeKey);
        scope && scope->ambientScope) {
      // A scope with an ambient scope replaces both controllers, with no way back to the current
      // ones: if a weak pointer has expired, that setting is skipped.
      theme = scope->ambientScope->themeController.lock();
      strings = scope->ambientScope->stringsController.lock();
    }
    if (theme) theme->setSystemBrightness(view().brightness);
    if (view().locale && strings) strings->setSystemLocale(*view().locale);
  });
}

void EditBoardState::maybeFit(quillon::Size viewport) {
  const std::size_t hash = boardIdsHash(view().specs);
  // One set of ids is fitted once, so a resize or an edited text does not undo the user's own pan
  // and zoom.
  if (fittedHash_ == hash) return;
  const BoardContentSize content =
      boardContentSize(layoutBoardRows(view().specs), view().deviceSize.width, view().deviceSize.height);
  const std::optional<BoardFit> fit = fitBoardToViewport(viewport, content);
  if (!fit) return;
  // Stored only once a fit exists, so a viewport or board without area is tried again at the next
  // layout.
  fittedHash_ = hash;
  // The offsets are viewport pixels worked out from the scaled content, so the scale must not
  // apply to them: with scale 0.475 and x = 25, content at 100 belongs at 47.5 + 25 = 72.5.
  quillon::Matrix4 transform = quillon::Matrix4::translation(fit->x, fit->y);
  transform.scale(fit->scale, fit->scale, 1);
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return;
  const base::LifetimeToken alive = alive_.token();
  // maybeFit runs while the viewer is being built, so its controller is changed after the frame.
  binding->scheduler().addPostFrameCallback([this, alive, transform](quillon::FrameDuration) {
    if (alive.alive() && mounted()) transformation_.setValue(transform);
  });
}

quillon::ViewRef EditBoardState::build(quillon::BuildContext& context) {
  // Built outside the layout callback, so new constraints alone reuse the same content.
  quillon::ViewRef content = buildContent(context);
  return quillon::makeView<quillon::LayoutBuilder>(
      [this, content](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        maybeFit({constraints.maxWidth, constraints.maxHeight});
        auto viewer = std::make_shared<quillon::InteractiveViewer>(content);
        // The controller belongs to the state, so pan and zoom outlast the viewer, which is made
        // anew on each layout.
        viewer->transformationController = &transformation_;
        viewer->minScale = kMinScale;
        viewer->maxScale = kMaxScale;
        viewer->constrained = false;
        return viewer;
      });
}

quillon::ViewRef EditBoardState::buildContent(quillon::BuildContext& context) {
  const EditBoard& board = view();
  const project::TovikColors& colors = previewPanelColors(context);
  quillon::FlexConfig top;
  top.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  top.mainAxisSize = quillon::MainAxisSize::min;
  quillon::ViewList rows;
  for (const std::vector<ArtboardSpec>& row : layoutBoardRows(board.specs)) {
    quillon::ViewList cells;
    for (const ArtboardSpec& spec : row) {
      auto cell = std::make_shared<ArtboardCell>(spec);
      // Only the artboard with the matching id shows the transient text; the others keep their own
      // source.
      if (board.transientId && *board.transientId == spec.id) cell->sourceOverride = board.transientText;
      cell->deviceSize = board.deviceSize;
      cell->brightness = board.brightness;
      cell->locale = board.locale;
      cell->scopeKey = board.scopeKey;
      cell->readFile = board.readFile;
      cell->projectRoot = board.projectRoot;
      cell->overlayBuilder = board.overlayBuilder;
      cell->artboardRegister = register_;
      cells.push_back(cell);
      // A gap follows each cell, the last one too, so three cells of 393 take 3 × 433 = 1299. The
      // size used for the fit has to count the same gaps and padding, or the board sits off
      // centre.
      cells.push_back(quillon::makeView<quillon::SizedBox>(40.0, std::nullopt));
    }
    rows.push_back(quillon::makeView<quillon::Row>(cells, top));
    rows.push_back(quillon::makeView<quillon::SizedBox>(std::nullopt, 48.0));
  }
  // The dots are painted inside the viewer at a fixed scale of 1, so they move and zoom together
  // with the artboards.
  return quillon::makeView<quillon::CustomPaint>(
      std::make_shared<DottedCanvasPainter>(previewColor(colors.canvasBackground), previewColor(colors.border), 1.0),
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(48), quillon::makeView<quillon::Column>(rows, top)));
}

}  // namespace tovik::editor
