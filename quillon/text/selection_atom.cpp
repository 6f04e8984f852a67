/*
 * Passes the atom's text to its render object and tints the whole box while selected.
 */
#include "quillon/text/selection_atom.h"

#include "quillon/painting/canvas.h"

namespace quillon {

std::unique_ptr<RenderObject> SelectionAtom::createRenderObject(BuildContext&) const {
  auto atom = std::make_unique<RenderSelectionAtom>();
  atom->setText(text);
  return atom;
}

void SelectionAtom::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  static_cast<RenderSelectionAtom&>(renderObject).setText(text);
}

void RenderSelectionAtom::setSelected(std::optional<Color> color) {
  // Dragging sets the same colour again and again; only a change costs a repaint.
  if (color == selected_) return;
  selected_ = color;
  markNeedsPaint();
}

void RenderSelectionAtom::paint(PaintingContext& context, Offset offset) {
  RenderProxyBox::paint(context, offset);
  // Drawn after the child, so the colour needs transparency for the picture to show through.
  if (selected_) context.canvas().drawRect(Rect::fromOffsetSize(offset, size()), Paint::fill(*selected_));
}

}  // namespace quillon
