#pragma once

// Canvas component trees as page markup: every component a box over its parent paint box,
// every shape an inline SVG that covers its box, ordinary elements compiled and laid over.

#include <memory>
#include <string>
#include <vector>

#include "web/web_node.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::web {

class WebCompiler;
struct SvgCoordSpace;

enum class PaintRoot { no, yes };

class PaintCompiler {
 public:
  explicit PaintCompiler(WebCompiler& compiler) : compiler_(compiler) {}

  WebNodePtr compileRoot(language::TovikElement& element);
  WebNodePtr compileNode(language::TovikElement& element, PaintRoot root = PaintRoot::no);

  // One shape element as its `svg` node, or null when it draws nothing.
  WebNodePtr paintSvg(language::TovikElement& element);

 private:
  std::vector<WebNodePtr> paintChildren(language::TovikElement& element);
  static StyleMap boxStyle(PaintRoot root);
  WebNodePtr bridged(language::TovikElement& element, PaintRoot root);
  WebNodePtr transparent(language::TovikElement& element, PaintRoot root);
  WebNodePtr stack(language::TovikElement& element, PaintRoot root);
  WebNodePtr padding(language::TovikElement& element, PaintRoot root);
  WebNodePtr colored(language::TovikElement& element, PaintRoot root);
  WebNodePtr gradient(language::TovikElement& element, PaintRoot root);
  WebNodePtr rect(language::TovikElement& element);
  WebNodePtr opacity(language::TovikElement& element, PaintRoot root);
  WebNodePtr transform(language::TovikElement& element, PaintRoot root);
  WebNodePtr clip(language::TovikElement& element, PaintRoot root);
  WebNodePtr repeat(language::TovikElement& element, PaintRoot root);
  WebNodePtr text(language::TovikElement& element);
  WebNodePtr animated(language::TovikElement& element, PaintRoot root);
  std::shared_ptr<language::TovikElement> instantiateTemplate(language::TovikElement& itemTemplate,
                                                              std::int64_t index);

  std::vector<WebNodePtr> svgShapes(language::TovikElement& element, const SvgCoordSpace& space);
  WebNodePtr svgLine(language::TovikElement& element, const SvgCoordSpace& space);
  WebNodePtr svgCircle(language::TovikElement& element, const SvgCoordSpace& space);
  WebNodePtr svgArc(language::TovikElement& element, const SvgCoordSpace& space);
  WebNodePtr svgPolygon(language::TovikElement& element, const SvgCoordSpace& space);
  std::vector<WebNodePtr> svgPoints(language::TovikElement& element, const SvgCoordSpace& space);
  WebNodePtr svgPath(language::TovikElement& element);
  WebNodePtr roundDot(AttributeMap attributes, double radius);
  void wireDraw(language::TovikElement& element, const std::vector<WebNodePtr>& shapes);

  WebCompiler& compiler_;
};

// Whether any of the nodes, or a node below them, is a round dot (an ellipse with an `rx` style).
bool paintHasRoundDot(const std::vector<WebNodePtr>& nodes);

}  // namespace tovik::web
