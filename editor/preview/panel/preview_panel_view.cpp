#include <cctype>
#include <cmath>

#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/preview/live_preview_backend.h"
#include "editor/core/project/project_service.h"
#include "editor/edit_canvas/dotted_canvas_painter.h"
#include "editor/edit_canvas/edit_board.h"
#include "editor/edit_canvas/preview_panel_colors.h"
#include "editor/panels_plugins/panel_busy_flags.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/preview/panel/board_overlay_operations.h"
#include "editor/preview/panel/custom_size_row.h"
#include "editor/preview/panel/device_size_selector.h"
#include "editor/preview/panel/preview_cover_builder.h"
#include "editor/preview/panel/preview_guest_view.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor/preview/panel/preview_route_cover.h"
#include "editor/preview/panel/preview_toolbar_facts.h"
#include "editor/preview/panel/preview_toolbar_menus.h"
#include "editor/preview/web/web_preview_browsers.h"
#include "editor/preview/web/web_preview_launcher.h"
#include "editor/preview/web/web_preview_server.h"
#include "editor/preview/web/web_preview_surface.h"
#include "editor/preview/web/web_warnings_headline.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "editor_ui/l10n/preview_stopped_texts.h"
#include "project/manifest/project_manifest.h"
#include "quillon/focus/focus_node.h"
#include "quillon/images/image_provider.h"
#include "quillon/images/image_view.h"
#include "quillon/keys/key_event.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/text_button.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::editor {
namespace {

// The texts of the studio window, else English (a bare panel in a test or a document host).
const editor_ui::EditorLocalizations& previewPanelTexts(quillon::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<editor_ui::EditorLocalizationsScope>();
  if (scope && scope->texts) return *scope->texts;
  static const std::shared_ptr<const editor_ui::EditorLocalizations> english =
      editor_ui::lookupEditorLocalizationsByName("en");
  return *english;
}

quillon::ViewRef previewPanelText(const std::string& text, quillon::Color color, double size = 12) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = color;
  return quillon::makeView<quillon::Text>(text, style);
}

quillon::Color previewCanvasColor(quillon::BuildContext& context) {
  const bool dark = &previewPanelColors(context) == &project::TovikColors::dark;
  return quillon::Color(dark ? 0xFFF4F4FB : 0xFFEEECF8);
}

std::string previewSizeLabel(quillon::Size size) {
  return std::to_string(static_cast<long long>(std::llround(size.width))) + " \u00d7 " +
         std::to_string(static_cast<long long>(std::llround(size.height)));
}

}  // namespace

quillon::ViewRef PreviewPanelWidgetState::build(quillon::BuildContext& context) {
  const project::TovikColors& colors = previewPanelColors(context);
  quillon::ViewList column;
  auto selector = std::make_shared<DeviceSizeSelector>(settings_.preset, settings_.landscape);
  selector->onPresetChanged = [this](const DeviceSizePreset& preset) {
    PreviewSettings next = settings_;
    next.preset = preset;
    if (preset.isResponsive()) next.landscape = false;
    changePreviewSettings(next);
    persistPreviewSettings();
  };
  selector->onLandscapeChanged = [this](bool landscape) {
    PreviewSettings next = settings_;
    next.landscape = landscape;
    changePreviewSettings(next);
    persistPreviewSettings();
  };
  column.push_back(buildToolbar(context, selector));
  column.push_back(quillon::makeView<quillon::SizedBox>(
      std::nullopt, 1.0, quillon::makeView<quillon::ColoredBox>(previewColor(colors.border))));
  if (settings_.preset.isCustom) {
    column.push_back(std::make_shared<CustomSizeRow>(settings_.customWidth, settings_.customHeight,
                                                     [this](quillon::Size size) {
                                                       PreviewSettings next = settings_;
                                                       next.customWidth = size.width;
                                                       next.customHeight = size.height;
                                                       changePreviewSettings(next);
                                                       persistPreviewSettings();
                                                     }));
    column.push_back(quillon::makeView<quillon::SizedBox>(
        std::nullopt, 1.0, quillon::makeView<quillon::ColoredBox>(previewColor(colors.border))));
  }
  const bool boardShown = boardEditor_->editMode() && boardEditor_->boardSpecs();
  column.push_back(
      quillon::makeView<quillon::Expanded>(boardShown ? buildBoard() : buildSizedContent(context)));
  quillon::FlexConfig stretch;
  stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<PreviewToolbarScope>(
      toolbarFacts(),
      quillon::makeView<quillon::ColoredBox>(previewColor(colors.backgroundPage),
                                             quillon::makeView<quillon::Column>(column, stretch)));
}

quillon::ViewRef PreviewPanelWidgetState::buildToolbar(quillon::BuildContext& context,
                                                       quillon::ViewRef selector) {
  quillon::ViewRef native = buildNativeToolbar(context, std::move(selector));
  const auto& load = view().loadMarkup;
  if (!load) return native;
  auto surface = std::make_shared<ChromeSurface>([load] { return load("chrome/preview_toolbar"); },
                                                 [native](quillon::BuildContext&) { return native; },
                                                 "chrome/preview_toolbar.tovik");
  surface->importLoader = load;
  surface->placeholder = quillon::makeView<quillon::SizedBox>(std::nullopt, 44.0);
  surface->onAction = [this](const std::string& action) -> std::optional<bool> {
    return handlePreviewToolbarAction(action,
                                      [this](const std::string& verb) { onPreviewToolbarAction(verb); });
  };
  return surface;
}

quillon::ViewRef PreviewPanelWidgetState::buildNativeToolbar(quillon::BuildContext& context,
                                                             quillon::ViewRef selector) {
  const project::TovikColors& colors = previewPanelColors(context);
  const editor_ui::EditorLocalizations& texts = previewPanelTexts(context);
  const bool attached = currentBackend() != nullptr;
  const quillon::Color text = previewColor(colors.textPrimary);
  const auto button = [&](const std::string& glyph, const std::string& tip, std::function<void()> onTap,
                          quillon::Color colour) -> quillon::ViewRef {
    auto gesture = std::make_shared<quillon::GestureDetector>(quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::symmetric(6, 2), previewPanelText(glyph, colour, 13)));
    gesture->behavior = quillon::HitTestBehavior::opaque;
    gesture->onTap = std::move(onTap);
    return std::make_shared<quillon::Tooltip>(tip, gesture);
  };
  quillon::ViewList parts{previewPanelText(texts.previewLabel(), previewColor(colors.textSecondary)),
                          quillon::makeView<quillon::SizedBox>(8.0, std::nullopt)};
  if (const project::ProjectManifest* manifest = loadedManifest();
      manifest && !manifest->configurations.empty()) {
    parts.push_back(button(
        "\u21c6", texts.previewNextSource(), [this] { cyclePreviewSource(); }, text));
    parts.push_back(previewSourceMenu(*manifest, settings_.previewSource, texts.previewActiveTab(),
                                      texts.previewSourceMenuTooltip(), colors,
                                      [this](const std::optional<std::string>& name) { selectPreviewConfig(name); }));
    parts.push_back(quillon::makeView<quillon::SizedBox>(8.0, std::nullopt));
  }
  parts.push_back(quillon::makeView<quillon::Flexible>(selector));
  if (const project::BuildConfiguration* configuration = effectiveConfiguration();
      configuration && configuration->kind == "website") {
    quillon::BoxDecoration badge;
    badge.color = previewColor(colors.primary);
    badge.borderRadius = quillon::BorderRadius::circular(4);
    parts.push_back(quillon::makeView<quillon::DecoratedBox>(
        badge, quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(5, 1),
                                                   previewPanelText("Web", quillon::Color(0xFFFFFFFF), 11))));
    const auto keyed = [&](const std::string& key, const std::string& glyph, const std::string& tip,
                           std::function<void()> onTap) -> quillon::ViewRef {
      auto gesture = std::make_shared<quillon::GestureDetector>(
          quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(6, 2),
                                              previewPanelText(glyph, text, 13)),
          quillon::makeValueKey(key));
      gesture->behavior = quillon::HitTestBehavior::opaque;
      gesture->onTap = std::move(onTap);
      return std::make_shared<quillon::Tooltip>(tip, gesture);
    };
    parts.push_back(keyed("preview-web-window", "\u29c9", texts.previewOpenInWindowTooltip(),
                          [this] { onPreviewToolbarAction("preview:window"); }));
    parts.push_back(keyed("preview-web-browser", "\u2197", texts.previewOpenInBrowserTooltip(),
                          [this] { onPreviewToolbarAction("preview:browser"); }));
  }
  if (attached) {
    parts.push_back(button(
        settings_.brightness == "dark" ? "\u263e" : "\u2600", texts.previewAppearanceTooltip(),
        [this] {
          onPreviewToolbarAction(settings_.brightness == "dark" ? "preview:brightness:light"
                                                                : "preview:brightness:dark");
        },
        text));
    if (!availableLocales_.empty()) {
      parts.push_back(button("\u21bb", texts.previewCycleLocaleTooltip(), [this] { cyclePreviewLocale(); }, text));
      parts.push_back(previewLocaleMenu(availableLocales_, shownLocale().value_or(""), texts.previewPickLocaleTooltip(),
                                        colors, [this](const std::string& code) { setPreviewLocale(code); }));
    }
  }
  parts.push_back(quillon::spacer());
  if (DiagnosticsHub* hub = view().diagnosticsHub) {
    const int errors = hub->errorCount();
    const int warnings = hub->warningCount();
    if (quillon::ViewRef badge = previewIssuesBadge(errors, warnings, texts.toolProblems(), colors,
                                                    [this] { onPreviewToolbarAction("preview:issues"); }))
      parts.push_back(std::move(badge));
  }
  if (view().studioChrome && attached) parts.push_back(buildModeToggle(context));
  if (capturing_) {
    parts.push_back(
        button("\u2026", texts.previewScreenshotTooltip(), nullptr, previewColor(colors.textMuted)));
  } else {
    parts.push_back(button("\u25a3", texts.previewScreenshotTooltip(),
                           attached ? std::function<void()>([this] { base::detach(captureAndSave()); }) : nullptr,
                           previewColor(attached ? colors.textPrimary : colors.textMuted)));
  }
  if (attached) {
    parts.push_back(button(
        "\u271b", isPickerActive() ? texts.previewSelectActiveTooltip() : texts.previewSelectTooltip(),
        [this] { toggleSelectMode(); },
        previewColor(isPickerActive() ? colors.primary : colors.textPrimary)));
  }
  parts.push_back(button(
      restarting_ ? "\u2026" : "\u27f3", texts.previewRestartTooltip(),
      [this] { onPreviewToolbarAction("preview:restart"); }, text));
  return quillon::makeView<quillon::ColoredBox>(
      previewColor(colors.backgroundSurface),
      quillon::makeView<quillon::SizedBox>(
          std::nullopt, 44.0,
          quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(8, 0),
                                              quillon::makeView<quillon::Row>(parts))));
}

// "Live" and "Edit" side by side (the same words in both languages); the active one sits on the
// elevated colour. Their keys "preview-mode-live" and "preview-mode-edit" name them to scripts.
quillon::ViewRef PreviewPanelWidgetState::buildModeToggle(quillon::BuildContext& context) {
  const project::TovikColors& colors = previewPanelColors(context);
  const bool editing = boardEditor_->editMode();
  const auto segment = [&](const std::string& label, bool active, bool edit) -> quillon::ViewRef {
    quillon::BoxDecoration look;
    if (active) look.color = previewColor(colors.backgroundElevated);
    look.borderRadius = quillon::BorderRadius::circular(5);
    auto face = quillon::makeView<quillon::DecoratedBox>(
        look,
        quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::symmetric(8, 3),
            previewPanelText(label, previewColor(active ? colors.textPrimary : colors.textSecondary), 12)));
    auto gesture = std::make_shared<quillon::GestureDetector>(
        face, quillon::makeValueKey(std::string(edit ? "preview-mode-edit" : "preview-mode-live")));
    gesture->behavior = quillon::HitTestBehavior::opaque;
    gesture->onTap = [this, edit] { boardEditor_->setEditMode(edit); };
    return gesture;
  };
  quillon::BoxDecoration frame;
  frame.border = quillon::Border::all({previewColor(colors.border), 1});
  frame.borderRadius = quillon::BorderRadius::circular(6);
  quillon::FlexConfig row;
  row.mainAxisSize = quillon::MainAxisSize::min;
  return quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::symmetric(6, 0),
      quillon::makeView<quillon::Center>(quillon::makeView<quillon::DecoratedBox>(
          frame, quillon::makeView<quillon::Padding>(
                     quillon::EdgeInsets::all(2),
                     quillon::makeView<quillon::Row>(
                         quillon::ViewList{segment("Live", !editing, false), segment("Edit", editing, true)},
                         row)))));
}

quillon::ViewRef PreviewPanelWidgetState::buildBoard() {
  auto board = std::make_shared<EditBoard>(*boardEditor_->boardSpecs());
  board->transientId = boardEditor_->boardTransientId();
  board->transientText = boardEditor_->boardTransientText();
  board->deviceSize = effectiveSize().value_or(quillon::Size{393, 852});
  board->brightness = settings_.brightness;
  board->locale = effectiveLocale();
  // The studio registers the open project's theme and strings under this key; the artboards
  // read their texts and colours there rather than the studio's own.
  if (render::TovikRuntimeScopePtr scope =
          render::tovikScopeOf(std::string(render::kTovikOpenProjectScopeKey));
      scope && scope->ambientScope)
    board->scopeKey = std::string(render::kTovikOpenProjectScopeKey);
  board->readFile = boardEditor_->boardReader();
  board->projectRoot = boardEditor_->projectFolder().value_or("");
  board->overlayBuilder =
      boardOverlayBuilder_ ? boardOverlayBuilder_ : boardOverlayBuilder(boardEditor_, view().editSelection, view().onOpenSource);
  auto focus = std::make_shared<quillon::Focus>(board);
  focus->focusNode = boardFocusNode_.get();
  focus->autofocus = true;
  focus->debugLabel = "edit-board";
  focus->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) {
    return boardEditor_->onBoardKey(event,
                                    quillon::WidgetsQuillonBinding::instance()->focusManager().keyboard());
  };
  return focus;
}

quillon::ViewRef PreviewPanelWidgetState::buildSizedContent(quillon::BuildContext& context) {
  const std::optional<quillon::Size> device = effectiveSize();
  if (!device) return buildContent(context);
  const project::TovikColors& colors = previewPanelColors(context);
  const bool chrome = view().studioChrome;
  const quillon::Color canvas = previewCanvasColor(context);
  const quillon::Color border = previewColor(colors.border);
  const quillon::Color labelColor = previewColor(colors.textMuted);
  quillon::ViewRef content = buildContent(context);
  const std::string label = previewSizeLabel(*device);
  // In edit mode, until the board is built, the live preview gets the edit overlay.
  const bool liveOverlay = chrome && boardEditor_->editMode() && view().inspectorBus;
  return quillon::makeView<quillon::LayoutBuilder>(
      [=, this](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        const double labelHeight = 24;
        const quillon::Size available{std::max(0.0, constraints.maxWidth - 32),
                                      std::max(0.0, constraints.maxHeight - 32 - labelHeight)};
        const double scale = fitDeviceScale(*device, available);
        const quillon::Size frame{device->width * scale, device->height * scale};
        quillon::BoxDecoration decoration;
        decoration.border = quillon::Border::all({border, 1});
        quillon::ViewRef framed;
        if (chrome) {
          decoration.borderRadius = quillon::BorderRadius::circular(12);
          decoration.boxShadow = {{quillon::Color(0x73000000), {0, 12}, 32, 0}};
          quillon::ViewRef shown = content;
          if (liveOverlay) {
            shown = quillon::makeView<quillon::Stack>(quillon::ViewList{content, buildLiveOverlay(frame)},
                                                      quillon::AlignmentDirectional::topStart(),
                                                      quillon::StackFit::expand);
          }
          framed = quillon::makeView<quillon::DecoratedBox>(
              decoration, quillon::makeView<quillon::ClipRRect>(quillon::BorderRadius::circular(12), shown),
              quillon::DecorationPosition::foreground);
        } else {
          framed = quillon::makeView<quillon::DecoratedBox>(decoration,
                                                            quillon::makeView<quillon::ClipRect>(content),
                                                            quillon::DecorationPosition::foreground);
        }
        quillon::FlexConfig centred;
        centred.mainAxisAlignment = quillon::MainAxisAlignment::center;
        centred.mainAxisSize = quillon::MainAxisSize::max;
        quillon::ViewRef body = quillon::makeView<quillon::Column>(
            quillon::ViewList{
                quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Center>(
                    quillon::makeView<quillon::SizedBox>(frame.width, frame.height, framed))),
                quillon::makeView<quillon::SizedBox>(
                    std::nullopt, labelHeight,
                    quillon::makeView<quillon::Center>(previewPanelText(label, labelColor, 11))),
            },
            centred);
        body = quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(16), body);
        if (!chrome) return body;
        return quillon::makeView<quillon::CustomPaint>(
            std::make_shared<DottedCanvasPainter>(canvas, border, scale), body);
      });
}

quillon::ViewRef PreviewPanelWidgetState::buildContent(quillon::BuildContext& context) {
  const project::TovikColors& colors = previewPanelColors(context);
  const editor_ui::EditorLocalizations& texts = previewPanelTexts(context);
  quillon::FlexConfig centred;
  centred.mainAxisAlignment = quillon::MainAxisAlignment::center;
  centred.mainAxisSize = quillon::MainAxisSize::min;
  if (currentPreviewTarget().nothingToShow) {
    quillon::ViewList parts;
    // What is wrong with the project is said before anything else, even with no tab to show.
    if (const std::optional<PreviewEntryProblem> problem = projectProblem()) {
      parts.push_back(previewPanelText(problem->in(texts), previewColor(colors.error)));
      parts.push_back(quillon::makeView<quillon::SizedBox>(std::nullopt, 12.0));
    }
    parts.push_back(previewPanelText(texts.previewNothingToShow(), previewColor(colors.textSecondary)));
    const std::vector<std::string> names = previewConfigurationNames(loadedManifest());
    if (!names.empty()) {
      parts.push_back(quillon::makeView<quillon::SizedBox>(std::nullopt, 12.0));
      auto button = std::make_shared<quillon::TextButton>(
          previewPanelText(texts.previewShowEntryPoint(), previewColor(colors.primary)));
      button->onPressed = [this, first = names.front()] { selectPreviewConfig(first); };
      parts.push_back(button);
    }
    return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Column>(parts, centred));
  }
  if (webServer_) return buildWebContent(context);
  if (entryProblem_) {
    return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::all(16), previewPanelText(entryProblem_->in(texts), previewColor(colors.error))));
  }
  if (guestStopped_ && !restarting_) {
    const editor_ui::PreviewStoppedTexts& stopped = editor_ui::previewStoppedTexts(texts);
    auto restart = std::make_shared<quillon::TextButton>(
        previewPanelText(stopped.restart, previewColor(colors.primary)),
        quillon::makeValueKey(std::string("preview-stopped-restart")));
    restart->onPressed = [this] { base::detach(hotRestartPreview()); };
    return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::all(16),
        quillon::makeView<quillon::Column>(
            quillon::ViewList{previewPanelText(stopped.stopped, previewColor(colors.textSecondary)),
                              quillon::makeView<quillon::SizedBox>(std::nullopt, 12.0), restart},
            centred)));
  }
  if (!engine_ || restarting_) {
    return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Column>(
        quillon::ViewList{std::make_shared<quillon::CircularProgressIndicator>(),
                          quillon::makeView<quillon::SizedBox>(std::nullopt, 12.0),
                          previewPanelText(texts.previewStarting(), previewColor(colors.textSecondary))},
        centred));
  }
  quillon::ViewRef guest = std::make_shared<PreviewCoverBuilder>(
      std::vector<quillon::Listenable*>{&panelResizeDragNotifier(), &previewLayoutBusyNotifier(),
                                        routeCover_.get()},
      [this](quillon::BuildContext& inner) { return buildGuestWithCover(inner); });
  const std::optional<PreviewEntryProblem> manifest = manifestProblem();
  if (!manifest) return guest;
  // The document in front still shows; what is wrong with the project stays in sight above it.
  quillon::FlexConfig stretch;
  stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{quillon::makeView<quillon::ColoredBox>(
                            previewColor(colors.errorSoft),
                            quillon::makeView<quillon::Padding>(
                                quillon::EdgeInsets::symmetric(8, 4),
                                previewPanelText(manifest->message, previewColor(colors.error)))),
                        quillon::makeView<quillon::Expanded>(guest)},
      stretch);
}

// The served page, in the embedded web view of its address (the site's epoch is its identity).
quillon::ViewRef PreviewPanelWidgetState::buildWebContent(quillon::BuildContext& context) {
  const project::TovikColors& colors = previewPanelColors(context);
  quillon::FlexConfig stretch;
  stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  quillon::ViewList rows;
  const auto banner = [&](const std::string& line) {
    rows.push_back(quillon::makeView<quillon::ColoredBox>(
        previewColor(colors.warningSoft),
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(8, 4),
                                            previewPanelText(line, previewColor(colors.warning)))));
  };
  const editor_ui::EditorLocalizations& texts = previewPanelTexts(context);
  if (chromeMissing_) {
    banner(texts.previewChromeMissing());
    auto download = std::make_shared<quillon::GestureDetector>(rows.back());
    download->behavior = quillon::HitTestBehavior::opaque;
    download->onTap = [] { (void)openInSystemBrowser(WebPreviewLauncher::kChromeDownloadUrl); };
    rows.back() = download;
  }
  if (!webWarnings_.empty()) rows.push_back(buildWebWarningsBanner(colors, texts));
  quillon::ViewRef page;
  if (const std::optional<std::string> address = webTargetUrl(); address && webServer_) {
    // Each start of the site is an epoch of its own (a new port): its view and browser are new too.
    auto surface = std::make_shared<WebPreviewSurface>(
        *address, view().textures, quillon::makeValueKey(WebPreviewSurface::keyFor(webServer_->port())));
    surface->cookie = WebPreviewCookie{webServer_->cookieName(), embeddedWebSession()};
    surface->acceptLanguage = webServer_->defaultAcceptLanguage.value_or("");
    page = surface;
  } else {
    page = quillon::makeView<quillon::Center>(std::make_shared<quillon::CircularProgressIndicator>());
  }
  rows.push_back(quillon::makeView<quillon::Expanded>(page));
  return quillon::makeView<quillon::Column>(rows, stretch);
}

// The edit overlay over the live preview, following the inspector bus's tree and selection.
quillon::ViewRef PreviewPanelWidgetState::buildLiveOverlay(quillon::Size frame) {
  GuestInspectorBus* bus = view().inspectorBus;
  return std::make_shared<PreviewCoverBuilder>(
      std::vector<quillon::Listenable*>{bus}, [this, bus, frame](quillon::BuildContext&) -> quillon::ViewRef {
        auto overlay = std::make_shared<LayoutOverlay>(
            "live", liveOverlayOperations(boardEditor_, view().onOpenSource), view().editSelection);
        overlay->nodes = std::make_shared<const OverlayNodes>(bus->nodes());
        overlay->contentSize = bus->rootSize();
        overlay->viewSize = frame;
        overlay->highlightId = bus->selectedId();
        return overlay;
      });
}

// The page's compile warnings: a warning sign and the headline, then every warning on a line.
quillon::ViewRef PreviewPanelWidgetState::buildWebWarningsBanner(const project::TovikColors& colors,
                                                                 const editor_ui::EditorLocalizations& texts) const {
  const quillon::Color ink = previewColor(colors.warning);
  quillon::TextStyle headline;
  headline.fontSize = 12;
  headline.color = ink;
  headline.fontWeight = quillon::FontWeight{600};
  quillon::TextStyle line;
  line.fontSize = 11;
  line.color = ink;
  line.fontFamily = "monospace";
  quillon::FlexConfig start;
  start.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  quillon::ViewList lines{quillon::makeView<quillon::Text>(webWarningsHeadline(webWarnings_, texts), headline)};
  for (const web::CompileWarning& warning : webWarnings_)
    lines.push_back(quillon::makeView<quillon::Text>(warning.message, line));
  quillon::ViewList row{previewPanelText("\u26a0", ink, 13), quillon::makeView<quillon::SizedBox>(6.0, std::nullopt),
                        quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(lines, start))};
  return quillon::makeView<quillon::ColoredBox>(
      previewColor(colors.warningSoft),
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(8, 4),
                                          quillon::makeView<quillon::Row>(row, start)));
}

quillon::ViewRef PreviewPanelWidgetState::buildGuestWithCover(quillon::BuildContext&) {
  const bool covered = routeCover_->value();
  const bool hasSnapshot = snapshot_ != nullptr;
  const bool layoutCover = (layoutBusy() || layoutSettling_) && !coverYielded_;
  const bool coverWithSnapshot = (layoutCover || frozen_ || covered) && hasSnapshot;
  guestHidden_ = covered || coverWithSnapshot;
  placeholderShown_ = coverWithSnapshot || (revealing_ && hasSnapshot);
  auto guest = std::make_shared<PreviewGuestView>(engine_, view().textures, guestHidden_, guestKey_);
  if (selectMode_) {
    guest->onTap = [this](quillon::Offset position) {
      if (LivePreviewBackend* backend = currentBackend())
        (void)backend->commitSelection({position.dx, position.dy});
    };
  }
  guest->onInput = [this] { yieldCoverToInput(); };
  guest->onShown = [this] { endReveal(); };
  quillon::ViewList layers{guest};
  if (placeholderShown_) {
    // A cover that gives way to input lets the press through to the guest below it.
    layers.push_back(quillon::Positioned::fill(
        quillon::makeView<quillon::IgnorePointer>(previewPlaceholder(), coverYieldsToInput())));
  }
  return quillon::makeView<quillon::Stack>(layers, quillon::AlignmentDirectional::topStart(),
                                           quillon::StackFit::expand);
}

quillon::ViewRef PreviewPanelWidgetState::previewPlaceholder() const {
  if (!snapshotImage_) return quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF000000));
  quillon::ImageConfig stretched;
  stretched.fit = quillon::BoxFit::fill;
  auto image = std::make_shared<quillon::ImageView>(snapshotImage_, stretched);
  image->gaplessPlayback = true;
  return quillon::makeView<quillon::SizedBox>(quillon::kInfinity, quillon::kInfinity, image);
}

}  // namespace tovik::editor
