/*
 * Holds the fixed table that pairs each value type name with a short summary of what a document
 * writes for it. The table is built on the first call and shared by later ones, so callers see the
 * same rows in the same order throughout the run.
 */
#include "render/values/tovik_value_types.h"

namespace tovik::render {

// The local static is initialised once even when several threads make the first call together, and
// the reference stays valid until static objects are destroyed at exit.
const std::vector<TovikValueTypeSpec>& tovikValueTypes() {
  // Each row sets only name and summary, the first two members of the aggregate, so allowedValues
  // and params stay empty. Reordering the members of TovikValueTypeSpec would shift what these
  // rows fill in. Nothing here checks for duplicates, so look for an existing name before adding a
  // row.
  static const std::vector<TovikValueTypeSpec> types{
      {"dynamic", "Any value: a text, number, boolean, list, map or object."},
      {"Function", "A callback: a callback variable, an action text or an expression that yields one."},
      {"List", "A list of values."},
      {"Map", "A map from texts to values."},
      {"Duration", "A duration such as 300ms or 2s, or a number of milliseconds."},
      {"Curve", "An animation curve by name, such as easeInOut."},
      {"Color", "A colour: #RRGGBB, #AARRGGBB, 0xAARRGGBB or a theme colour name."},
      {"TovikLength", "A length in px, %, vw, vh, svw, svh, lvw, lvh, dvw, dvh, vmin or vmax."},
      {"EdgeInsets", "Insets: one length for all sides, or all, horizontal, vertical, left, top, right, bottom."},
      {"Alignment", "An alignment by name (center, topLeft …) or as x and y between -1 and 1."},
      {"Size", "A width and a height."},
      {"Offset", "An x and a y offset."},
      {"BoxConstraints", "Minimum and maximum widths and heights."},
      {"Radius", "A circular or elliptical corner radius."},
      {"BorderRadius", "Corner radii: one for all corners, or per corner."},
      {"BorderSide", "One side of a border: colour, width and style."},
      {"BoxBorder", "A border around a box: one side for all, or per side."},
      {"OutlinedBorder", "A shape with a border, such as a rounded rectangle, stadium or circle."},
      {"Decoration", "A box decoration: colour, gradient, image, border, radius, shadows and shape."},
      {"Gradient", "A linear, radial or sweep gradient of colours with stops."},
      {"BoxShadow", "A shadow: colour, offset, blur and spread."},
      {"DecorationImage", "An image painted in a box with fit, alignment and repetition."},
      {"ImageProvider", "Where an image comes from: a project asset, a network address or bytes."},
      {"TextStyle", "A text style: colour, size, weight, family, spacing, height and decoration."},
      {"StrutStyle", "The minimum line metrics of a paragraph."},
      {"ButtonStyle", "A button's colours, padding, shape and size, optionally per state."},
      {"InputDecoration", "The label, hint, helper, error, icons and border of a text field."},
      {"InputBorder", "The border of a text field: underline, outline or none."},
      {"ColorScheme", "A set of theme colours, or a seed colour to derive them from."},
      {"Rect", "A rectangle by left, top, width and height."},
      {"ColorFilter", "A colour filter: a blend mode with a colour, or a matrix."},
      {"TextInputType", "The keyboard kind of a text field."},
      {"FieldValidators", "The validation rules of a form field."},
      {"VisualDensity", "How compact controls are laid out."},
      {"Matrix4", "A 4×4 transform matrix as sixteen numbers."},
  };
  // Hands out the shared table without copying it.
  return types;
}

}  // namespace tovik::render
