#pragma once

#include <optional>

#include "quillon/rendering/render_stack.h"
#include "quillon/views/parent_data_view.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

class Stack : public MultiChildRenderObjectView {
 public:
  explicit Stack(ViewList children, AlignmentDirectional alignment = AlignmentDirectional::topStart(),
                 StackFit fit = StackFit::loose, Clip clip = Clip::hardEdge, KeyRef key = nullptr)
      : MultiChildRenderObjectView(std::move(children), std::move(key)), alignment(alignment), fit(fit), clip(clip) {}
  AlignmentDirectional alignment;
  StackFit fit;
  Clip clip;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& r) const override;
};

class IndexedStack : public MultiChildRenderObjectView {
 public:
  IndexedStack(std::optional<int> index, ViewList children,
               AlignmentDirectional alignment = AlignmentDirectional::topStart(), StackFit fit = StackFit::loose,
               KeyRef key = nullptr)
      : MultiChildRenderObjectView(std::move(children), std::move(key)), index(index), alignment(alignment), fit(fit) {}
  std::optional<int> index;
  AlignmentDirectional alignment;
  StackFit fit;
  Clip clip = Clip::hardEdge;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& r) const override;
};

// Places its child in an enclosing Stack by edges and size.
class Positioned : public ParentDataView {
 public:
  Positioned(StackParentData position, ViewRef child, KeyRef key = nullptr)
      : ParentDataView(std::move(child), std::move(key)), position(position) {}
  static ViewRef fill(ViewRef child) {
    StackParentData p;
    p.left = p.top = p.right = p.bottom = 0.0;
    return std::make_shared<Positioned>(p, std::move(child));
  }
  StackParentData position;
  void applyParentData(RenderObject& renderObject) const override;
};

}  // namespace quillon
