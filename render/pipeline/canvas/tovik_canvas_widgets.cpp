#include "render/pipeline/canvas/tovik_canvas_widgets.h"

#include "quillon/views/stack_views.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/register/tovik_placeholder_builder.h"

namespace tovik::render {
namespace {

// The canvas itself is not painted yet: its views show, with a plain note on top.
quillon::ViewRef viewsWithNote(const TovikCanvasComponentPtr& root, quillon::ViewList views) {
  views.push_back(tovikNotBuiltYetView("canvas drawing (" + root->typeName() + ")"));
  return std::make_shared<quillon::Stack>(std::move(views));
}

}  // namespace

quillon::ViewRef TovikSingleChildWidget::build(quillon::BuildContext&) const {
  return viewsWithNote(root_, child_ ? quillon::ViewList{child_} : quillon::ViewList{});
}

quillon::ViewRef TovikMultiChildWidget::build(quillon::BuildContext&) const { return viewsWithNote(root_, views_); }

}  // namespace tovik::render
