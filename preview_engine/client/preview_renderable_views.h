#pragma once

#include <vector>

#include "language/elements/tovik_root_element.h"
#include "quillon/views/view.h"

namespace tovik::preview_engine {

// One top-level element's view. `appShell` marks the view an "AppMainBuilder" built: it brings
// its own routes and theme.
struct PreviewRenderableView {
  quillon::ViewRef view;
  bool appShell = false;
};

// The views of a document's top-level elements, in order: an element without a name, an
// import and a macro ("@…") give none; one whose build throws gives a small error box in its
// place, so the others still show.
std::vector<PreviewRenderableView> previewRenderables(const language::TovikRootElementPtr& root);

// The grey, centred "Нет рендерабельных элементов" of a document with no renderable view.
quillon::ViewRef previewNothingRenderableView();

// The renderable views of a route's document: the grey "Нет рендерабельных элементов" when
// there are none, one view alone, or several in a left-aligned column.
quillon::ViewRef previewRouteDocumentView(const language::TovikRootElementPtr& root);

}  // namespace tovik::preview_engine
