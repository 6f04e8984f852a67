/*
 * Builds a captioned, framed artboard in two passes. The first build shows the document alone;
 * once the artboard reports its tree through onTree, setState rebuilds the cell with the overlay
 * on top. The tree and size live in the state, so they outlast a rebuild with a new configuration
 * until the next report replaces them.
 */
#include "editor/edit_canvas/artboard_cell.h"

#include "editor/edit_canvas/artboard_import_loader.h"
#include "editor/edit_canvas/in_process_artboard.h"
#include "editor/edit_canvas/preview_panel_colors.h"
#include "quillon/foundation/key.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"
#include "render/register/tovik_register.h"

namespace tovik::editor {

// The base class is initialised before the member, so spec.id is read for the key before the
// parameter is moved from. Inside this list the argument spec is the parameter, not the member.
ArtboardCell::ArtboardCell(ArtboardSpec spec) : StatefulView(quillon::makeValueKey(spec.id)), spec(std::move(spec)) {}

std::unique_ptr<quillon::State> ArtboardCell::createState() const { return std::make_unique<ArtboardCellState>(); }

std::string artboardDirname(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "screens/home.tovik" gives "screens"; "home.tovik" and "/home.tovik" both give the empty
  // folder.
  if (slash == std::string::npos || slash == 0) return "";
  return path.substr(0, slash);
}

quillon::ViewRef ArtboardCellState::build(quillon::BuildContext& context) {
  // The board's canvas is light in both themes, so its captions take the light palette's text.
  quillon::TextStyle captionStyle;
  captionStyle.fontSize = 11;
  captionStyle.fontWeight = quillon::FontWeight{600};
  captionStyle.color = previewColor(project::TovikColors::light.textSecondary);
  quillon::FlexConfig start;
  start.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  start.mainAxisSize = quillon::MainAxisSize::min;
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{
          quillon::makeView<quillon::Padding>(
              quillon::EdgeInsets::fromLTRB(4, 0, 0, 8),
              quillon::makeView<quillon::KeyedSubtree>(quillon::makeView<quillon::Text>(view().spec.label, captionStyle),
                                                       quillon::makeValueKey(std::string("artboard-caption")))),
          buildFrame(context),
      },
      start);
}

quillon::ViewRef ArtboardCellState::buildFrame(quillon::BuildContext& context) {
  const ArtboardCell& cell = view();
  const project::TovikColors& colors = previewPanelColors(context);
  // An override that is set wins even when its text is empty, and the path stays that of the
  // artboard's own document.
  auto artboard = std::make_shared<InProcessArtboard>(cell.sourceOverride.value_or(cell.spec.source), cell.spec.path);
  artboard->pin = cell.spec.pin;
  artboard->brightness = cell.brightness;
  artboard->locale = cell.locale;
  artboard->scopeKey = cell.scopeKey;
  artboard->importLoader = tovikImportLoader(artboardDirname(cell.spec.path), cell.readFile, cell.projectRoot);
  artboard->artboardRegister = cell.artboardRegister;
  artboard->onTree = [this](const std::vector<InspectorTreeNode>& tree, quillon::Size size) { onTree(tree, size); };
  quillon::ViewList layers{artboard};
  // The overlay needs a report and a builder, and a builder that returns null leaves the artboard
  // uncovered. The one reported size is passed for both size arguments.
  if (tree_ && treeSize_ && cell.overlayBuilder) {
    if (quillon::ViewRef overlay = cell.overlayBuilder(cell.spec.id, *tree_, *treeSize_, *treeSize_))
      layers.push_back(quillon::Positioned::fill(overlay));
  }
  quillon::BoxDecoration decoration;
  decoration.color = previewColor(colors.backgroundPage);
  decoration.border = quillon::Border::all({previewColor(colors.border), 1});
  decoration.borderRadius = quillon::BorderRadius::circular(12);
  decoration.boxShadow = {{previewColor(colors.shadowPop), {0, 12}, 32, 0}};
  // The clip uses the decoration's radius of 12, so the document's corners stay within the rounded
  // frame. The shadow belongs to the outer box, where the clip does not cut it off.
  return quillon::makeView<quillon::SizedBox>(
      cell.deviceSize.width, cell.deviceSize.height,
      quillon::makeView<quillon::DecoratedBox>(
          decoration, quillon::makeView<quillon::ClipRRect>(
                          quillon::BorderRadius::circular(12),
                          quillon::makeView<quillon::Stack>(layers, quillon::AlignmentDirectional::topStart(),
                                                            quillon::StackFit::expand))));
}

void ArtboardCellState::onTree(const std::vector<InspectorTreeNode>& tree, quillon::Size size) {
  // A report that arrives once the cell has left the view tree is dropped before setState.
  if (!mounted()) return;
  setState([&] {
    tree_ = tree;
    treeSize_ = size;
  });
}

}  // namespace tovik::editor
