/*
 * Rebuilds SVG markup from a parsed XML tree by copying out only what the lists below allow, so
 * whatever is not named there is left behind. sanitizeSvg parses the text and checks the root,
 * then a Writer walks the tree recursively and appends to one output string. Elements have to pass
 * isDrawingElement, and attributes are tested by namespace, name and value. The Writer carries one
 * flag up from any depth: whether an xlink reference was written, which decides the root's
 * namespace declarations once its children are done.
 */
#include "web/site/svg_sanitizer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string_view>

namespace tovik::web {

namespace {

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kXlinkNamespace = "http://www.w3.org/1999/xlink";

// Lets unique_ptr release the tree with libxml2's own function. Freeing the document also frees
// its nodes, so node pointers are valid only while the document lives.
struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Copies a libxml2 string and reads null as empty, since building a std::string from a null
// pointer is undefined.
std::string text(const xmlChar* value) { return value ? reinterpret_cast<const char*>(value) : ""; }

// Names are matched with their case, as in XML, so "linearGradient" is kept and "lineargradient"
// is not. An element missing here loses its whole subtree, including any listed elements inside
// it.
const std::set<std::string>& drawingElements() {
  static const std::set<std::string> names = {"svg",
                                              "g",
                                              "defs",
                                              "symbol",
                                              "use",
                                              "switch",
                                              "a",
                                              "path",
                                              "rect",
                                              "circle",
                                              "ellipse",
                                              "line",
                                              "polyline",
                                              "polygon",
                                              "text",
                                              "tspan",
                                              "textPath",
                                              "title",
                                              "desc",
                                              "image",
                                              "linearGradient",
                                              "radialGradient",
                                              "stop",
                                              "clipPath",
                                              "mask",
                                              "pattern",
                                              "marker",
                                              "filter",
                                              "feBlend",
                                              "feColorMatrix",
                                              "feComponentTransfer",
                                              "feComposite",
                                              "feConvolveMatrix",
                                              "feDiffuseLighting",
                                              "feDisplacementMap",
                                              "feDistantLight",
                                              "feDropShadow",
                                              "feFlood",
                                              "feFuncA",
                                              "feFuncB",
                                              "feFuncG",
                                              "feFuncR",
                                              "feGaussianBlur",
                                              "feMerge",
                                              "feMergeNode",
                                              "feMorphology",
                                              "feOffset",
                                              "fePointLight",
                                              "feSpecularLighting",
                                              "feSpotLight",
                                              "feTile",
                                              "feTurbulence"};
  return names;
}

// Local names of attributes that have no namespace. Being listed is only the first test: href,
// style and url references are also checked by value in Writer::attribute.
const std::set<std::string>& drawingAttributes() {
  static const std::set<std::string> names = {
      // Presentation.
      "alignment-baseline", "baseline-shift", "clip", "clip-path", "clip-rule", "color",
      "color-interpolation", "color-interpolation-filters", "color-rendering", "direction", "display",
      "dominant-baseline", "fill", "fill-opacity", "fill-rule", "filter", "flood-color", "flood-opacity",
      "font-family", "font-size", "font-size-adjust", "font-stretch", "font-style", "font-variant",
      "font-weight", "image-rendering", "letter-spacing", "lighting-color", "marker-end", "marker-mid",
      "marker-start", "mask", "opacity", "overflow", "paint-order", "pointer-events", "shape-rendering",
      "stop-color", "stop-opacity", "stroke", "stroke-dasharray", "stroke-dashoffset", "stroke-linecap",
      "stroke-linejoin", "stroke-miterlimit", "stroke-opacity", "stroke-width", "text-anchor",
      "text-decoration", "text-rendering", "transform", "transform-origin", "unicode-bidi", "vector-effect",
      "visibility", "word-spacing", "writing-mode", "style",
      // Geometry, structure and filters.
      "id", "class", "version", "lang", "role", "aria-label", "aria-hidden", "focusable", "viewBox",
      "preserveAspectRatio", "width", "height", "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r", "rx", "ry",
      "fx", "fy", "fr", "d", "points", "pathLength", "dx", "dy", "rotate", "textLength", "lengthAdjust",
      "startOffset", "method", "spacing", "side", "offset", "gradientUnits", "gradientTransform",
      "spreadMethod", "patternUnits", "patternContentUnits", "patternTransform", "clipPathUnits", "maskUnits",
      "maskContentUnits", "markerUnits", "markerWidth", "markerHeight", "refX", "refY", "orient",
      "filterUnits", "primitiveUnits", "in", "in2", "result", "stdDeviation", "mode", "operator", "k1", "k2",
      "k3", "k4", "values", "type", "tableValues", "slope", "intercept", "amplitude", "exponent",
      "baseFrequency", "numOctaves", "seed", "stitchTiles", "radius", "scale", "xChannelSelector",
      "yChannelSelector", "kernelMatrix", "kernelUnitLength", "order", "divisor", "bias", "targetX",
      "targetY", "edgeMode", "preserveAlpha", "surfaceScale", "diffuseConstant", "specularConstant",
      "specularExponent", "azimuth", "elevation", "z", "pointsAtX", "pointsAtY", "pointsAtZ",
      "limitingConeAngle", "href"};
  return names;
}

std::string lowered(std::string value) {
  // Takes unsigned char because std::tolower is undefined for most negative values, which bytes of
  // non-ASCII text can be.
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value;
}

// A paint or clip reference may only point into the picture: "url(#id)".
bool referencesStayInside(const std::string& value) {
  const std::string lower = lowered(value);
  // Looks at every "url(" in the value, since one good reference may be followed by a bad one. A
  // value without any passes.
  for (std::size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 4)) {
    // Blanks and an opening quote may stand before the "#": "url( '#a')" passes, while
    // "url(b.svg#a)" fails at the "b" and an unfinished "url(" fails because nothing follows.
    std::size_t next = lower.find_first_not_of(" \t\r\n\f'\"", at + 4);
    if (next == std::string::npos || lower[next] != '#') return false;
  }
  return true;
}

// A style attribute of plain declarations: without quotes and backslashes nothing can hide an
// outside reference or leave the attribute's own rule.
bool isPlainStyle(const std::string& value) {
  // One character outside the set rejects the whole value: "fill:red;stroke-width:2" passes,
  // "fill:red!important" does not because of the "!". Parentheses and "#" are allowed, so url
  // references get through here and are left to referencesStayInside.
  return std::all_of(value.begin(), value.end(),
                     [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) ||
                              std::string_view(" \t\n#%(),.:;_-+").find(c) != std::string_view::npos;
                     }) &&
         lowered(value).find("expression") == std::string::npos;
}

bool isBitmapData(const std::string& value) {
  const std::string lower = lowered(value);
  for (const char* type : {"data:image/png", "data:image/jpeg", "data:image/gif", "data:image/webp"}) {
    const std::string prefix = type;
    // The type has to end right after the prefix, so "data:image/png;base64," matches but
    // "data:image/pngx," does not. A bare prefix with nothing after it is refused.
    if (lower.starts_with(prefix) && lower.size() > prefix.size() &&
        (lower[prefix.size()] == ';' || lower[prefix.size()] == ','))
      return true;
  }
  return false;
}

// The element decides the rule: an image may carry only bitmap data, so even "#id" is refused
// there, and any other element may only point to an id. A link to another page thus loses its href
// while the "a" element itself stays.
bool isKeptHref(const std::string& element, const std::string& value) {
  if (element == "image") return isBitmapData(value);
  return value.starts_with("#");
}

enum class Escape { text, attribute };

// Values arrive with their entities already decoded by the parser, so special characters have to
// be escaped again on the way out. The double quote matters only in attributes, which are written
// between double quotes.
std::string escaped(const std::string& value, Escape form) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"' && form == Escape::attribute)
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

bool isDrawingElement(const xmlNode* node) {
  if (node->type != XML_ELEMENT_NODE) return false;
  // An element without a namespace is accepted, so markup that omits xmlns still works. One with a
  // namespace must be in the SVG one, so an XHTML "a" is refused though its name is listed.
  if (node->ns && text(node->ns->href) != kSvgNamespace) return false;
  return drawingElements().count(text(node->name)) > 0;
}

enum class Depth { root, inner };

class Writer {
 public:
  std::string out;
  // Set when an xlink:href is really written, at any depth; a refused one does not count.
  bool usesXlink = false;

  // Appends the element with its kept attributes and children to out. The local name is written,
  // so a prefix such as "svg:" disappears, and only the root gets an xmlns declaration.
  void element(const xmlNode* node, Depth depth) {
    const bool root = depth == Depth::root;
    const std::string name = text(node->name);
    const std::string declaration = root ? " xmlns=\"" + std::string(kSvgNamespace) + "\"" : std::string();
    std::string attributes = declaration;
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
      attributes += this->attribute(name, attribute);
    }
    // Remembers where this tag begins, before anything is appended, for the insertion at the end.
    const std::size_t start = out.size();
    out += "<" + name + attributes + ">";
    // A title or description is read as HTML inside a page, so it keeps its text only.
    const bool textOnly = name == "title" || name == "desc";
    for (const xmlNode* child = node->children; child; child = child->next) {
      // CDATA becomes plain escaped text. Comments, processing instructions and unexpanded entity
      // references match neither branch and vanish.
      if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
        out += escaped(text(child->content), Escape::text);
      } else if (!textOnly && isDrawingElement(child)) {
        element(child, Depth::inner);
      }
    }
    out += "</" + name + ">";
    // Whether the prefix is used is known only after the children are written, hence the late
    // insertion. The position is just past the xmlns declaration: for the root, start is 0, and 1
    // for the opening bracket, 3 for "svg" and 35 for the declaration give 39.
    if (root && usesXlink) {
      out.insert(start + 1 + name.size() + declaration.size(),
                 " xmlns:xlink=\"" + std::string(kXlinkNamespace) + "\"");
    }
  }

 private:
  // Gives the attribute with a leading blank, or an empty string when it is dropped, so element
  // can append the result without a test.
  std::string attribute(const std::string& element, const xmlAttr* attribute) {
    std::string name = text(attribute->name);
    const std::string space = attribute->ns ? text(attribute->ns->href) : "";
    // xmlNodeGetContent allocates a string that the caller must free, so it is copied into value
    // before xmlFree.
    xmlChar* content = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
    const std::string value = text(content);
    xmlFree(content);
    // Handled before the list test, which refuses any attribute with a namespace. The match is on
    // the namespace address and not on the prefix, so a document that binds another prefix to it
    // still comes out with xlink:href.
    if (space == kXlinkNamespace && name == "href") {
      if (!isKeptHref(element, value)) return {};
      usesXlink = true;
      return " xlink:href=\"" + escaped(value, Escape::attribute) + "\"";
    }
    // A namespaced attribute is dropped even if its local name is listed: lang stays, xml:lang
    // goes.
    if (!space.empty() || !drawingAttributes().count(name)) return {};
    if (name == "href" && !isKeptHref(element, value)) return {};
    if (name == "style" && !isPlainStyle(value)) return {};
    // Applies to every attribute that gets this far, because fill, mask, filter, style and others
    // can all hold url references.
    if (!referencesStayInside(value)) return {};
    return " " + name + "=\"" + escaped(value, Escape::attribute) + "\"";
  }
};

}  // namespace

std::optional<std::string> sanitizeSvg(std::string_view markup) {
  // No entity substitution and no network: a document cannot pull in other files.
  std::unique_ptr<xmlDoc, DocFree> doc(
      xmlReadMemory(markup.data(), static_cast<int>(markup.size()), "inline.svg", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) return std::nullopt;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  // The name is compared as well because isDrawingElement alone would accept any listed element as
  // the root, such as a lone "g".
  if (!root || text(root->name) != "svg" || !isDrawingElement(root)) return std::nullopt;
  Writer writer;
  writer.element(root, Depth::root);
  return writer.out;
}

}  // namespace tovik::web
