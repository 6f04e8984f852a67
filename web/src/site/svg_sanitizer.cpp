/*
 * Parses SVG markup with libxml2, removes unwanted nodes and attributes from the tree in place,
 * and writes the root element back as text. Markup that does not parse, or whose root is not
 * `svg`, gives nullopt.
 */
#include "web/src/site/svg_sanitizer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <memory>
#include <vector>

namespace tovik::web {

namespace {

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct BufferFree {
  void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};

// A null name gives an empty string, which matches none of the names compared against it.
std::string lowered(const xmlChar* text) {
  std::string out;
  for (const xmlChar* c = text; c && *c; ++c) out += static_cast<char>(std::tolower(*c));
  return out;
}

// Browsers skip white space and control characters before a URL scheme.
bool isScriptUrl(const xmlChar* value) {
  // Such bytes are dropped everywhere, not only in front: "java\tscript:x" becomes "javascript:x"
  // and matches at position 0.
  std::string compact;
  for (const xmlChar* c = value; c && *c; ++c) {
    if (*c <= 0x20) continue;
    compact += static_cast<char>(std::tolower(*c));
  }
  return compact.rfind("javascript:", 0) == 0 || compact.rfind("vbscript:", 0) == 0;
}

void clean(xmlNode* node) {
  for (xmlNode* child = node->children; child;) {
    // Read before the child may be freed, because its `next` pointer goes with it.
    xmlNode* next = child->next;
    if (child->type == XML_ELEMENT_NODE && lowered(child->name) == "script") {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else if (child->type == XML_ENTITY_REF_NODE || child->type == XML_PI_NODE) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else if (child->type == XML_ELEMENT_NODE) {
      clean(child);
    }
    child = next;
  }
  if (node->type != XML_ELEMENT_NODE) return;
  // Removal waits until the walk is over: xmlRemoveProp frees the attribute whose `next` the loop
  // still has to read.
  std::vector<xmlAttr*> unsafe;
  for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
    if (lowered(attribute->name).rfind("on", 0) == 0 || isScriptUrl(value)) unsafe.push_back(attribute);
    // xmlNodeGetContent returns a newly allocated string that the caller must free.
    xmlFree(value);
  }
  for (xmlAttr* attribute : unsafe) xmlRemoveProp(attribute);
}

}  // namespace

std::optional<std::string> sanitizeSvg(std::string_view markup) {
  // No entity substitution and no network: a document cannot pull in other files.
  std::unique_ptr<xmlDoc, DocFree> doc(
      xmlReadMemory(markup.data(), static_cast<int>(markup.size()), "inline.svg", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) return std::nullopt;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || lowered(root->name) != "svg") return std::nullopt;
  clean(root);
  std::unique_ptr<xmlBuffer, BufferFree> buffer(xmlBufferCreate());
  // A negative count means the dump failed, so a half-written buffer is never returned.
  if (xmlNodeDump(buffer.get(), doc.get(), root, 0, 0) < 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                     static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

}  // namespace tovik::web
