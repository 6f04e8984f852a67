/*
 * Builds the descriptions of the parameters that canvas elements take: a summary, one row per
 * parameter with its type, default and allowed words, and the slots for children. Each table
 * function keeps a static table, filled on the first call and returned by reference, and the
 * builders hand out its address. The seven shapes put their own rows before one shared set for
 * paint, coordinates and size. The area painters pass their own fallbacks when they read a
 * parameter, so a default changed here must be changed there too.
 */
#include "render/builders/components/tovik_component_param_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {
namespace {

// Each table with a child copies this list when it is first asked for. The list is set up during
// static initialisation, so no table function may be called from another file's static
// initialiser, which could run before it.
const std::vector<TovikChildSlot> kComponentOneChild = {{std::nullopt, false}};

// The arguments come by value and are moved into the table, so the caller's shared slot list is
// copied once and stays whole. The last field is false for the tables made here; the "State" view,
// which takes names of any kind, needs true and builds its table directly.
TovikParamTable componentTable(std::string summary, std::vector<TovikParamSpec> rows,
                               std::vector<TovikChildSlot> slots) {
  return TovikParamTable{std::move(summary), std::move(rows), std::move(slots), false};
}

// These are the only words the "blendMode" row offers. The first twelve, up to xor, are the
// Porter-Duff operators; the last four work on the colour as a whole, not channel by channel. The
// row has no default, so leaving it out differs from naming "srcOver".
std::vector<std::string> componentBlendModeWords() {
  return {"clear",      "src",       "dst",       "srcOver",    "dstOver",   "srcIn",      "dstIn",     "srcOut",
          "dstOut",     "srcATop",   "dstATop",   "xor",        "plus",      "modulate",   "screen",    "overlay",
          "darken",     "lighten",   "colorDodge", "colorBurn", "hardLight", "softLight", "difference", "exclusion",
          "multiply",   "hue",       "saturation", "color",     "luminosity"};
}

// The paint, coordinate and size rows every shape shares; `colorMeans` says what "color" paints.
std::vector<TovikParamSpec> componentShapeRows(const char* colorMeans, std::vector<TovikParamSpec> own) {
  // The shape's own rows stay in front and the 17 shared ones follow, so the line, with four of
  // its own, ends up with 21. Nothing here looks for duplicates: a new row for a shape needs a
  // name that the shared list does not use, such as "width" or "draw".
  std::vector<TovikParamSpec> rows = std::move(own);
  // colorMeans is set into the middle of the first sentence, so it must read well there. "stroke"
  // gives "Colour of the stroke when its own is not given."; the arc's longer phrase ends in a
  // comma for the same reason.
  std::vector<TovikParamSpec> shared = {
      tovikParamSpec("color", "Color?", std::nullopt, std::string("Colour of the ") + colorMeans + " when its own is not given."),
      tovikParamSpec("fill", "Color?", std::nullopt, "Fill colour."),
      tovikParamSpec("stroke", "Color?", std::nullopt, "Stroke colour."),
      tovikParamSpec("strokeWidth", "double", "0", "Stroke width in pixels; a stroke colour alone strokes one pixel."),
      tovikParamSpec("cap", "String", "butt", "Ends of the stroke.", {"butt", "round", "square"}),
      tovikParamSpec("join", "String", "miter", "Corners of the stroke.", {"miter", "round", "bevel"}),
      tovikParamSpec("gradientFrom", "Color?", std::nullopt, "First colour of a linear gradient over the area."),
      tovikParamSpec("gradientTo", "Color?", std::nullopt, "Second colour of the gradient."),
      tovikParamSpec("gradientAngle", "double", "0", "Direction of the gradient in degrees; 0 runs left to right."),
      tovikParamSpec("blur", "double", "0", "Blur of fill and stroke in pixels."),
      tovikParamSpec("blendMode", "String?", std::nullopt, "How the shape blends with what lies below.",
                     componentBlendModeWords()),
      tovikParamSpec("antiAlias", "bool", "true", "Smooth edges."),
      tovikParamSpec("draw", "double", "1", "Portion of the stroke drawn, from 0 to 1."),
      tovikParamSpec("units", "String?", std::nullopt, "\"px\" places coordinates in pixels, else in parts of the area.",
                     {"px"}),
      tovikParamSpec("viewBox", "List?", std::nullopt, "Width and height the relative coordinates span."),
      tovikParamSpec("width", "double?", std::nullopt, "Width in an unbounded area; 100 without it."),
      tovikParamSpec("height", "double?", std::nullopt, "Height in an unbounded area; 100 without it.")};
  rows.insert(rows.end(), shared.begin(), shared.end());
  return rows;
}

}  // namespace

// The three wider insets have no default, so that one left out can be told from one set to 0; the
// four sides can simply fall to 0. By the order the rows describe, horizontal 10 with left 4
// insets both sides by 10, and all 8 overrides both.
const TovikParamTable& tovikPaddingComponentTable() {
  // The static is built once, on the first call, and lives until the program ends. The builders
  // return its address, so the table must not become a local value.
  static const TovikParamTable table = componentTable(
      "Insets its child on the canvas.",
      {tovikParamSpec("all", "double?", std::nullopt, "Inset on every side; wins over the others."),
       tovikParamSpec("horizontal", "double?", std::nullopt, "Inset on the left and right."),
       tovikParamSpec("vertical", "double?", std::nullopt, "Inset at the top and bottom."),
       tovikParamSpec("left", "double", "0", "Inset on the left, without horizontal or vertical."),
       tovikParamSpec("right", "double", "0", "Inset on the right, without horizontal or vertical."),
       tovikParamSpec("top", "double", "0", "Inset at the top, without horizontal or vertical."),
       tovikParamSpec("bottom", "double", "0", "Inset at the bottom, without horizontal or vertical.")},
      kComponentOneChild);
  return table;
}

// TovikColored repeats these defaults when it paints: a radius of 0 and an empty colour when none
// is given.
const TovikParamTable& tovikColoredComponentTable() {
  static const TovikParamTable table = componentTable(
      "Fills its whole area with a colour, under its child.",
      {tovikParamSpec("color", "Color?", std::nullopt, "The fill; transparent without it."),
       tovikParamSpec("radius", "double", "0", "Corner radius in pixels.")},
      kComponentOneChild);
  return table;
}

// The colours are "from" and "to" here, but "gradientFrom" and "gradientTo" on the shapes, whose
// "fill" and "stroke" rows sit beside them. The paint method falls back to 0 for both angle and
// radius, as the rows say.
const TovikParamTable& tovikGradientComponentTable() {
  static const TovikParamTable table = componentTable(
      "Fills its whole area with a linear gradient, under its child.",
      {tovikParamSpec("from", "Color?", std::nullopt, "First colour; transparent without it."),
       tovikParamSpec("to", "Color?", std::nullopt, "Second colour; transparent without it."),
       tovikParamSpec("angle", "double", "0", "Direction in degrees; 0 runs left to right, 90 top to bottom."),
       tovikParamSpec("radius", "double", "0", "Corner radius in pixels.")},
      kComponentOneChild);
  return table;
}

// Has no rows because the "*State" builder ignores its parameters. The table for the "State" view,
// at the end, is a different one.
const TovikParamTable& tovikStateComponentTable() {
  static const TovikParamTable table =
      componentTable("Passes layout, paint and hit testing straight to its child.", {}, kComponentOneChild);
  return table;
}

// Empty of rows for the same reason: TovikStack is made without the parameters.
const TovikParamTable& tovikStackComponentTable() {
  static const TovikParamTable table =
      componentTable("Lays its children over one another in document order.", {}, kComponentOneChild);
  return table;
}

// "radius" belongs to "rrect" and "d" to "path" alone. There are no "units" or "viewBox" rows as
// on the shapes, so the path is given in parts of the area: 0.5 is the middle, 100 pixels into an
// area 200 wide.
const TovikParamTable& tovikClipComponentTable() {
  static const TovikParamTable table = componentTable(
      "Clips its child to a shape of its area.",
      {tovikParamSpec("shape", "String", "rect", "The clip; any other word clips to the rectangle.",
                      {"rect", "rrect", "circle", "path"}),
       tovikParamSpec("radius", "double", "0", "Corner radius of \"rrect\"."),
       tovikParamSpec("d", "String?", std::nullopt, "Path of \"path\", from 0 to 1 across the area.")},
      kComponentOneChild);
  return table;
}

// "scaleX" and "scaleY" have no default, so that each can fall back to "scale" by itself: scale 2
// with scaleY 1 doubles the width only. Shifts are parts of the size, not pixels, so translateX
// 0.5 on a width of 200 moves the child by 100.
const TovikParamTable& tovikTransformComponentTable() {
  static const TovikParamTable table = componentTable(
      "Rotates, scales and shifts the painting of its child.",
      {tovikParamSpec("origin", "List?", std::nullopt, "Pivot as parts of the width and height; the centre without it."),
       tovikParamSpec("rotate", "double", "0", "Rotation in degrees, clockwise."),
       tovikParamSpec("scale", "double", "1", "Scale of both axes."),
       tovikParamSpec("scaleX", "double?", std::nullopt, "Horizontal scale; scale without it."),
       tovikParamSpec("scaleY", "double?", std::nullopt, "Vertical scale; scale without it."),
       tovikParamSpec("translateX", "double", "0", "Shift as a part of the width."),
       tovikParamSpec("translateY", "double", "0", "Shift as a part of the height.")},
      kComponentOneChild);
  return table;
}

// The default of 1 leaves the child as it is.
const TovikParamTable& tovikOpacityComponentTable() {
  static const TovikParamTable table = componentTable(
      "Paints its child partly transparent.",
      {tovikParamSpec("value", "double", "1", "Opacity from 0 (not painted) to 1.")}, kComponentOneChild);
  return table;
}

// The four defaults run from the top left corner to the bottom right when coordinates are parts of
// the area. The empty slot list, here and on the other shapes, means that a shape takes no child.
const TovikParamTable& tovikLineComponentTable() {
  static const TovikParamTable table = componentTable(
      "A straight line.",
      componentShapeRows("stroke", {tovikParamSpec("x1", "double", "0", "Start x."),
                                    tovikParamSpec("y1", "double", "0", "Start y."),
                                    tovikParamSpec("x2", "double", "1", "End x."),
                                    tovikParamSpec("y2", "double", "1", "End y.")}),
      {});
  return table;
}

// The defaults cover the whole area. "radius" is in pixels even when the other four are parts of
// the area, so the corners keep their size when the area grows.
const TovikParamTable& tovikRectComponentTable() {
  static const TovikParamTable table = componentTable(
      "A rectangle, rounded when it has a radius.",
      componentShapeRows("fill", {tovikParamSpec("x", "double", "0", "Left edge."),
                                  tovikParamSpec("y", "double", "0", "Top edge."),
                                  tovikParamSpec("w", "double", "1", "Width."),
                                  tovikParamSpec("h", "double", "1", "Height."),
                                  tovikParamSpec("radius", "double", "0", "Corner radius in pixels.")}),
      {});
  return table;
}

// The defaults give the largest centred circle that fits: in an area of 200 by 100, r 0.5 of the
// shorter side is 50 pixels, around the point 100, 50.
const TovikParamTable& tovikCircleComponentTable() {
  static const TovikParamTable table = componentTable(
      "A circle.",
      componentShapeRows("fill", {tovikParamSpec("cx", "double", "0.5", "Centre x."),
                                  tovikParamSpec("cy", "double", "0.5", "Centre y."),
                                  tovikParamSpec("r", "double", "0.5", "Radius, as a part of the shorter side.")}),
      {});
  return table;
}

// "value" has no default, so "sweep" counts when it is left out; with neither, the sweep is 0. The
// default start of -90 is twelve o'clock, so value 0.25 sweeps 90 degrees and ends at three
// o'clock.
const TovikParamTable& tovikArcComponentTable() {
  static const TovikParamTable table = componentTable(
      "An arc of a circle: a pie when filled, a ring segment when stroked.",
      componentShapeRows("fill, or of the stroke with a strokeWidth,",
                         {tovikParamSpec("value", "double?", std::nullopt, "Sweep as a part of a full turn; wins over sweep."),
                          tovikParamSpec("sweep", "double", "0", "Sweep in degrees, clockwise."),
                          tovikParamSpec("startAngle", "double", "-90", "Start in degrees; 0 is three o'clock."),
                          tovikParamSpec("useCenter", "bool", "false", "Close the stroked arc through the centre."),
                          tovikParamSpec("cx", "double", "0.5", "Centre x."),
                          tovikParamSpec("cy", "double", "0.5", "Centre y."),
                          tovikParamSpec("r", "double", "0.5", "Radius, as a part of the shorter side.")}),
      {});
  return table;
}

// The two ways to write the points are the ones pointListOfParam reads. Setting "closed" to false
// gives the polyline.
const TovikParamTable& tovikPolygonComponentTable() {
  static const TovikParamTable table = componentTable(
      "A polygon or polyline through points.",
      componentShapeRows("fill", {tovikParamSpec("points", "List?", std::nullopt, "Points as x, y, ... or [x, y] pairs."),
                                  tovikParamSpec("closed", "bool", "true", "Join the last point to the first.")}),
      {});
  return table;
}

// "values" counts only when there are no points, and "dotRadius" only in the "scatter" mode. Here
// "color" stands for the stroke, while for the polygon it stands for the fill.
const TovikParamTable& tovikPointsComponentTable() {
  static const TovikParamTable table = componentTable(
      "A series of points drawn as a line, an area or dots.",
      componentShapeRows("stroke",
                         {tovikParamSpec("points", "List?", std::nullopt, "Points as x, y, ... or [x, y] pairs."),
                          tovikParamSpec("values", "List?", std::nullopt,
                                         "Numbers spread from left to right, the largest at the top, without points."),
                          tovikParamSpec("mode", "String", "line", "How the series is drawn.", {"line", "area", "scatter"}),
                          tovikParamSpec("dotRadius", "double", "3", "Dot radius of \"scatter\" in pixels.")}),
      {});
  return table;
}

// This path has the shared "units" and "viewBox" rows, which the path of "*Clip" lacks. "nonZero"
// is listed as a word, though by the row's text leaving it out means the same.
const TovikParamTable& tovikPathComponentTable() {
  static const TovikParamTable table = componentTable(
      "A free path.",
      componentShapeRows("stroke", {tovikParamSpec("d", "String", "", "Path data: M, L, H, V, C, Q, A and Z commands."),
                                    tovikParamSpec("fillRule", "String?", std::nullopt,
                                                   "\"evenOdd\" fills by the even-odd rule, else non-zero.",
                                                   {"evenOdd", "nonZero"})}),
      {});
  return table;
}

// "count" comes first, then "values", then "over": count 3 with a list of five elements gives
// three iterations. None has a default, so that the next one can take its turn. The child slot
// holds the template.
const TovikParamTable& tovikRepeatComponentTable() {
  static const TovikParamTable table = componentTable(
      "Paints its template once per iteration; index and count are visible to its expressions.",
      {tovikParamSpec("count", "int?", std::nullopt, "Number of iterations; wins over values and over."),
       tovikParamSpec("values", "List?", std::nullopt, "A list giving one iteration per element."),
       tovikParamSpec("over", "List?", std::nullopt, "The same as values, without values.")},
      kComponentOneChild);
  return table;
}

// There are two ways to use it: "of" follows a value, and "controller" counts only without it,
// with "from" and "to" as its ends. "curve" is the one row in these tables that may be null and
// still has a default.
const TovikParamTable& tovikAnimatedComponentTable() {
  static const TovikParamTable table = componentTable(
      "Moves a variable smoothly towards a source value whenever the source changes.",
      {tovikParamSpec("value", "dynamic", std::nullopt, "The variable it drives."),
       tovikParamSpec("of", "dynamic", std::nullopt, "The value to follow."),
       tovikParamSpec("controller", "dynamic", std::nullopt,
                      "Without of: a number between from and to, or forward, reverse, stop, pause, reset, "
                      "fromStartToEnd or fromEndToStart."),
       tovikParamSpec("duration", "int", "400", "Length of a run in milliseconds."),
       tovikParamSpec("curve", "String?", "easeOut", "Curve of a run."),
       tovikParamSpec("from", "double", "0.0", "Value of the controller at its start."),
       tovikParamSpec("to", "double", "1.0", "Value of the controller at its end."),
       tovikParamSpec("lerp", "Function?", std::nullopt, "Computes a value between from and to at t.")},
      kComponentOneChild);
  return table;
}

// The text is given by position 0 and not by name, which no other table here does. It takes no
// child and none of the shared shape rows.
const TovikParamTable& tovikTextComponentTable() {
  static const TovikParamTable table = componentTable(
      "A single text on the canvas.",
      {tovikPositionalParam(0, "String", "The text."),
       tovikParamSpec("color", "Color?", std::nullopt, "Colour of the text; black without it.")},
      {});
  return table;
}

// Has no rows because the names are chosen by whoever writes the element; the final true lets them
// through. componentTable cannot be used, since it sets that field to false.
const TovikParamTable& tovikStateViewTable() {
  // Its parameters are the reactive variables it declares for its subtree, of any name.
  static const TovikParamTable table{
      "Declares the reactive variables its subtree reads (`@name: value`) and gives back its child "
      "unchanged.",
      {},
      kComponentOneChild,
      true};
  return table;
}

}  // namespace tovik::render
