/*
 * Turns a parsed document into the views the preview shows. Each child of the root is filtered by
 * name, mounted and built; a throw from mounting or building becomes a box holding the error text.
 * The route view is composed from that list and drops the app shell mark, which only users of the
 * list itself see.
 */
#include "preview_engine/client/preview_renderable_views.h"

#include <exception>

#include "base/async/exception_text.h"
#include "preview_engine/client/preview_guest_texts.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/pipeline/build/tovik_build_pipeline.h"

namespace tovik::preview_engine {
namespace {

// The blank test also rejects an empty name, so front() has a character to read. The match on
// "import" is exact: "importer" still renders.
bool previewIsRenderableName(const std::optional<std::string>& name) {
  if (!name) return false;
  const size_t first = name->find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  return *name != "import" && name->front() != '@';
}

quillon::ViewRef previewElementErrorBox(const std::string& name, const std::string& error) {
  quillon::TextStyle style;
  style.fontSize = 12;
  style.color = quillon::Color(0xFFFFB4AB);
  return quillon::makeView<quillon::ColoredBox>(
      quillon::Color(0x33FF0000),
      quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::all(8),
          quillon::makeView<quillon::Text>(previewGuestTexts().elementErrorLead + name + "\n" + error,
                                           style)));
}

}  // namespace

// The result can be shorter than the child list, since skipped names and null views leave no
// entry; its indexes are not child indexes.
std::vector<PreviewRenderableView> previewRenderables(const language::TovikRootElementPtr& root) {
  std::vector<PreviewRenderableView> views;
  if (!root) return views;
  for (const language::TovikElementPtr& child : root->children) {
    if (!child || !previewIsRenderableName(child->name)) continue;
    try {
      render::tovikEnsureRootMounted(*child);
      // Built against the register hook when one is installed, else the process-wide one.
      if (quillon::ViewRef view = render::buildWidgetFromTovikElement(child))
        views.push_back({std::move(view), *child->name == "AppMainBuilder"});
    } catch (...) {
      // The mark keeps its default of false here, so an "AppMainBuilder" that failed to build does
      // not count as a shell.
      views.push_back({previewElementErrorBox(*child->name, base::exceptionText(std::current_exception()))});
    }
  }
  return views;
}

quillon::ViewRef previewNothingRenderableView() {
  quillon::TextStyle grey;
  grey.color = quillon::Color(0xFF9E9E9E);
  return quillon::makeView<quillon::Center>(
      quillon::makeView<quillon::Text>(previewGuestTexts().nothingRenderable, grey));
}

quillon::ViewRef previewRouteDocumentView(const language::TovikRootElementPtr& root) {
  quillon::ViewList views;
  for (PreviewRenderableView& renderable : previewRenderables(root))
    views.push_back(std::move(renderable.view));
  if (views.empty()) return previewNothingRenderableView();
  // A lone view skips the column, so it is laid out by the constraints of the route and not by
  // those of a column.
  if (views.size() == 1) return views.front();
  quillon::FlexConfig column;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  column.mainAxisSize = quillon::MainAxisSize::min;
  return quillon::makeView<quillon::Column>(std::move(views), column);
}

}  // namespace tovik::preview_engine
