/*
 * Turns the collected screen nodes into a compact JSON document with short keys. encodeScreenFacts
 * finds each node's parent from the depths, then a NodeWriter writes that node, asking a shared
 * ScreenPaintReader for text and paint. Values that a reader can infer, such as a zero position or
 * a parent directly before its child, are left out to keep the output small. Yes-or-no facts are
 * gathered as letters in one string, which is written last.
 */
#include "render/inspector/screen_facts_encoder.h"

#include <cmath>
#include <cstdint>

#include "base/json/json.h"
#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_view.h"
#include "render/inspector/render_inspector_tag.h"
#include "render/inspector/screen_facts_collector.h"
#include "render/inspector/screen_paint_facts.h"
#include "render/inspector/screen_text_facts.h"

namespace tovik::render {

namespace screen_encode {

constexpr int kWireVersion = 1;
// Counted in UTF-16 units, not bytes; the ellipsis comes on top of it.
constexpr std::size_t kTextUnitLimit = 120;
constexpr double kContrastFloor = 4.5;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int64_t roundedInt(double value) { return static_cast<std::int64_t>(std::round(value)); }

// UTF-8 byte length and UTF-16 length of the code point starting at `lead`; a byte that starts
// no sequence counts as one unit, as it will be written as one replacement character.
std::pair<std::size_t, std::size_t> codePointAt(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t bytes = 1;
  if (lead >= 0xF0 && lead < 0xF8) bytes = 4;
  else if (lead >= 0xE0) bytes = 3;
  else if (lead >= 0xC0) bytes = 2;
  // A sequence cut off by the end of the string falls back to one byte, which also keeps the loop
  // below inside the text.
  if (lead >= 0xF8 || at + bytes > text.size()) bytes = 1;
  for (std::size_t i = 1; i < bytes; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return {1, 1};
  }
  // Only four-byte sequences need a surrogate pair: "é" gives {2, 1}, an emoji such as U+1F600
  // gives {4, 2}.
  return {bytes, bytes == 4 ? 2 : 1};
}

bool isDynamic(const language::TovikValue& value) {
  return value.objectPtr<language::TovikExpressionContext>() || value.objectPtr<language::TovikSubscribeVariable>();
}

// Takes "onTap" but neither "on" nor "once": a capital A to Z must follow the prefix, and the key
// must have a value.
bool isInteractiveKey(const std::string& key, const language::TovikValue& value) {
  return key.size() > 2 && key[0] == 'o' && key[1] == 'n' && key[2] >= 'A' && key[2] <= 'Z' && !value.isNone();
}

bool isInteractive(const language::TovikElement& element) {
  for (const auto& [key, value] : element.params) {
    if (isInteractiveKey(key, value)) return true;
  }
  // Raw parameters count too, so a handler is found even when it is not among the prepared ones.
  for (const auto& [key, value] : element.rawParams) {
    if (key.isText() && isInteractiveKey(key.text(), value)) return true;
  }
  return false;
}

// One expression or subscribed variable among the element's own values is enough to make it not
// literal; children are not looked at.
bool isLiteral(const language::TovikElement& element) {
  if (!element.expressions.empty()) return false;
  for (const language::TovikValue& value : element.positional) {
    if (isDynamic(value)) return false;
  }
  for (const auto& [key, value] : element.params) {
    if (isDynamic(value)) return false;
  }
  return true;
}

base::Json rootSize(const quillon::RenderObject& root) {
  // A box without a size falls through to the view test and, failing that, to [0, 0], so the
  // reader always gets two numbers.
  if (auto* box = dynamic_cast<const quillon::RenderBox*>(&root); box && box->hasSize())
    return base::Json::array({roundedInt(box->size().width), roundedInt(box->size().height)});
  if (auto* view = dynamic_cast<const quillon::RenderView*>(&root))
    return base::Json::array({roundedInt(view->size().width), roundedInt(view->size().height)});
  return base::Json::array({0, 0});
}

base::Json cutTexts(const std::vector<std::string>& texts) {
  base::Json out = base::Json::array();
  for (const std::string& text : texts) out.push_back(screenFactsCutText(text));
  return out;
}

// Writes one node; `parent` is the index of its nearest shallower entry, or -1.
class NodeWriter {
 public:
  NodeWriter(const ScreenNode& node, int parent, ScreenPaintReader& paints)
      : node_(node), parent_(parent), paints_(paints) {}

  // Can be called once per writer, because the flags accumulate and the finished object is moved
  // out.
  base::Json write() {
    out_["i"] = node_.index;
    element_ = node_.tag ? node_.tag->element() : nullptr;
    if (element_ && element_->name) out_["n"] = *element_->name;
    writeParent();
    writeGeometry();
    if (node_.tag && node_.tag->nonVisual()) flags_ += 'v';
    if (node_.offstage) flags_ += 'o';
    if (node_.transformFailed) flags_ += 'x';
    flags_ += node_.kinds;
    if (element_ && isInteractive(*element_)) flags_ += 'a';
    if (element_ && isLiteral(*element_)) flags_ += 'l';
    writeOpacity();
    // Text is read before paint because paintOf takes the text as an input.
    const std::optional<ScreenText> text = paints_.textOf(node_);
    if (text) writeText(*text);
    writePaint(paints_.paintOf(node_, text));
    writeSource();
    // Written after the other steps because most of them can still add a letter.
    if (!flags_.empty()) out_["f"] = flags_;
    return std::move(out_);
  }

 private:
  void writeParent() {
    // A top-level node after the first says so: readers hang an entry without "p" under the
    // entry before it.
    if (node_.depth == 0) {
      if (node_.index > 0) out_["p"] = -1;
      return;
    }
    // With depths 0, 1, 1 the second node leaves "p" out, as its parent is the entry before it,
    // while the third writes "p": 0.
    if (parent_ >= 0 && node_.index != parent_ + 1) out_["p"] = parent_;
  }

  void writeGeometry() {
    // Without bounds the node gets no position, size or clip, only the letter for an empty area.
    if (!node_.bounds) {
      flags_ += 'z';
      return;
    }
    const quillon::Rect& b = *node_.bounds;
    if (roundedInt(b.left) != 0) out_["x"] = roundedInt(b.left);
    if (roundedInt(b.top) != 0) out_["y"] = roundedInt(b.top);
    out_["w"] = roundedInt(b.width());
    out_["h"] = roundedInt(b.height());
    // Tests the unrounded size, so 0.4 gets the letter and 0.5, which rounds to 1, does not.
    if (b.width() < 0.5 || b.height() < 0.5) flags_ += 'z';
    if (node_.clip) {
      const quillon::Rect& c = *node_.clip;
      // Holds left, top, right and bottom edges, unlike the node's own box, which is written as
      // position and size.
      out_["cl"] = base::Json::array({roundedInt(c.left), roundedInt(c.top), roundedInt(c.right), roundedInt(c.bottom)});
    }
  }

  void writeOpacity() {
    // A whole percentage: 0.25 becomes 25, and a missing "op" means fully opaque.
    if (node_.opacity < 1) out_["op"] = roundedInt(node_.opacity * 100);
    if (node_.opacity <= 0) flags_ += 'h';
  }

  void writeText(const ScreenText& text) {
    if (text.icon) {
      out_["ic"] = true;
    } else {
      out_["t"] = screenFactsCutText(text.resolvedText);
      if (!text.furtherTexts.empty()) out_["t2"] = cutTexts(text.furtherTexts);
      // Always three places, colour, size and weight, with null for an unknown one, so that a
      // reader can go by position.
      out_["ts"] = base::Json::array({text.color ? base::Json(ScreenColor::of(*text.color).hex()) : base::Json(),
                                      text.fontSize ? base::Json(roundedInt(*text.fontSize)) : base::Json(),
                                      text.fontWeight ? base::Json(*text.fontWeight) : base::Json()});
    }
    if (text.maxLines) out_["ml"] = *text.maxLines;
    if (text.exceededMaxLines) flags_ += 'c';
  }

  void writePaint(const ScreenPaint& paint) {
    if (paint.background) out_["bg"] = paint.background->hex();
    if (paint.uncertain) flags_ += '?';
    if (paint.borderWidth) out_["bw"] = screenFactsOneDecimal(*paint.borderWidth);
    if (paint.borderRadius) out_["br"] = screenFactsOneDecimal(*paint.borderRadius);
    // Compared before rounding: 4.46 is under the floor and is written, though it shows as 4.5.
    if (paint.contrast && *paint.contrast < kContrastFloor) out_["cr"] = screenFactsOneDecimal(*paint.contrast);
  }

  void writeSource() {
    // A source position needs both file and start; a missing end alone is written as null.
    if (!element_ || !element_->file || !element_->start) return;
    out_["s"] = base::Json::array(
        {*element_->file, *element_->start, element_->end ? base::Json(*element_->end) : base::Json()});
  }

  const ScreenNode& node_;
  int parent_;
  ScreenPaintReader& paints_;
  std::shared_ptr<language::TovikElement> element_;
  base::Json out_ = base::Json::object();
  std::string flags_;
};

}  // namespace screen_encode

std::string screenFactsCutText(const std::string& text) {
  std::size_t units = 0;
  std::size_t at = 0;
  std::size_t cutAt = std::string::npos;
  while (at < text.size()) {
    const auto [bytes, width] = screen_encode::codePointAt(text, at);
    // Remembers the first code point that would pass the limit, so none is split: after 119 units
    // a two-unit emoji is dropped whole.
    if (cutAt == std::string::npos && units + width > screen_encode::kTextUnitLimit) cutAt = at;
    units += width;
    at += bytes;
  }
  // A text of exactly 120 units comes back unchanged.
  if (units <= screen_encode::kTextUnitLimit) return text;
  return text.substr(0, cutAt) + screen_encode::kEllipsis;
}

// Rounds to one decimal with halves going up: 0.25 gives 0.3 and -0.25 gives -0.2. Infinities and
// NaN pass through.
double screenFactsOneDecimal(double value) {
  if (!std::isfinite(value)) return value;
  // value × 10 = scaled + error exactly, so the half test sees the exact product.
  const double scaled = value * 10;
  // Recovers what the multiplication rounded away. The double nearest 0.35 lies just below it;
  // scaled becomes 3.5, the error is slightly negative, and the result is 0.3 rather than 0.4.
  const double error = std::fma(value, 10, -scaled);
  double whole = std::floor(scaled);
  double fraction = (scaled - whole) + error;
  // The error can push the fraction out of [0, 1), for instance when scaled was rounded up to a
  // whole number; one is then borrowed or carried.
  if (fraction < 0) {
    whole -= 1;
    fraction += 1;
  } else if (fraction >= 1) {
    whole += 1;
    fraction -= 1;
  }
  return (fraction >= 0.5 ? whole + 1 : whole) / 10;
}

base::Json encodeScreenFacts(const std::vector<ScreenNode>& nodes, const quillon::RenderObject& root) {
  ScreenPaintReader paints(root);
  base::Json list = base::Json::array();
  // Entries still open for children, shallowest first: the parent is the last one shallower.
  std::vector<const ScreenNode*> open;
  // Nodes must come in walk order. With depths 0, 1, 2, 1 the fourth node closes the third and the
  // second, which leaves the first as its parent.
  for (const ScreenNode& node : nodes) {
    while (!open.empty() && open.back()->depth >= node.depth) open.pop_back();
    const int parent = open.empty() ? -1 : open.back()->index;
    list.push_back(screen_encode::NodeWriter(node, parent, paints).write());
    // Keeps a pointer into the caller's vector, which stays unchanged during the loop.
    open.push_back(&node);
  }
  base::Json document = base::Json::object();
  document["v"] = screen_encode::kWireVersion;
  document["root"] = screen_encode::rootSize(root);
  document["n"] = std::move(list);
  return document;
}

std::string screenFactsJson(quillon::RenderObject& root) {
  return base::writeCompactJson(encodeScreenFacts(collectScreenFacts(root), root));
}

}  // namespace tovik::render
