/*
 * Turns collected screen nodes into the screen facts document, either as a JSON value or directly
 * as compact text. One `NodeWriter` decides which keys a node gets and in what order, and hands
 * them to a sink: `JsonNodeSink` fills an object, `TextNodeSink` appends characters, so both
 * routes follow the same rules. The caller finds each node's parent from the depths, and for that
 * the nodes must come in walk order. Text and paint are read through a `ScreenPaintReader` made
 * for the root, one for each encoding or added piece.
 */
#include "render/screen_facts/screen_facts_encoder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

#include "base/json/json.h"
#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_view.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_facts_collector.h"
#include "render/screen_facts/screen_paint_facts.h"
#include "render/screen_facts/screen_text_facts.h"

namespace tovik::render {

namespace screen_encode {

constexpr int kWireVersion = 1;
// Counted in UTF-16 units, not bytes. The ellipsis is added on top, so a cut text can reach 121
// units.
constexpr std::size_t kTextUnitLimit = 120;
constexpr double kContrastFloor = 4.5;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// Halves go away from zero, so -2.5 becomes -3, unlike in `screenFactsOneDecimal`. The cast needs
// a finite value within the 64-bit range.
std::int64_t roundedInt(double value) { return static_cast<std::int64_t>(std::round(value)); }

// UTF-8 byte length and UTF-16 length of the code point starting at `lead`; a byte that starts
// no sequence counts as one unit, as it will be written as one replacement character.
std::pair<std::size_t, std::size_t> codePointAt(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t bytes = 1;
  if (lead >= 0xF0 && lead < 0xF8) bytes = 4;
  else if (lead >= 0xE0) bytes = 3;
  else if (lead >= 0xC0) bytes = 2;
  // A lead of 0xF8 or more took the three-byte branch above and is put back to one here. So is a
  // sequence running past the end, which keeps the loop below inside the text.
  if (lead >= 0xF8 || at + bytes > text.size()) bytes = 1;
  for (std::size_t i = 1; i < bytes; ++i) {
    // Only the lead is consumed when a continuation byte is wrong, so the next call starts right
    // after it: E2 41 gives one unit for E2 and then a plain `A`.
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return {1, 1};
  }
  // Four bytes encode a code point above U+FFFF, which UTF-16 writes as a pair of units.
  return {bytes, bytes == 4 ? 2 : 1};
}

bool isDynamic(const language::TovikValue& value) {
  return value.objectPtr<language::TovikExpressionContext>() || value.objectPtr<language::TovikSubscribeVariable>();
}

// Takes "on" followed by an ASCII capital: `onTap` passes, `on` and `once` do not. The length test
// comes first so that `key[2]` exists, and a key set to none does not count.
bool isInteractiveKey(const std::string& key, const language::TovikValue& value) {
  return key.size() > 2 && key[0] == 'o' && key[1] == 'n' && key[2] >= 'A' && key[2] <= 'Z' && !value.isNone();
}

bool isInteractive(const language::TovikElement& element) {
  for (const auto& [key, value] : element.params) {
    if (isInteractiveKey(key, value)) return true;
  }
  // Raw parameters can have keys that are not text, so the kind of the key is tested before its
  // text is read.
  for (const auto& [key, value] : element.rawParams()) {
    if (key.isText() && isInteractiveKey(key.text(), value)) return true;
  }
  return false;
}

// Literal means no expressions on the element and no expression context or subscribed variable
// among its positional and named values; one such value is enough to lose the flag.
bool isLiteral(const language::TovikElement& element) {
  if (!element.expressions().empty()) return false;
  for (const language::TovikValue& value : element.positional) {
    if (isDynamic(value)) return false;
  }
  for (const auto& [key, value] : element.params) {
    if (isDynamic(value)) return false;
  }
  return true;
}

struct RootSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// A box that has no size yet falls through to the view test, and a root that is neither a sized
// box nor a view gives 0 by 0.
RootSize rootSize(const quillon::RenderObject& root) {
  if (auto* box = dynamic_cast<const quillon::RenderBox*>(&root); box && box->hasSize())
    return {roundedInt(box->size().width), roundedInt(box->size().height)};
  if (auto* view = dynamic_cast<const quillon::RenderView*>(&root))
    return {roundedInt(view->size().width), roundedInt(view->size().height)};
  return {};
}

// One value of a node: a whole number, a real, a flag, a text or null.
using Scalar = std::variant<std::int64_t, double, bool, std::string_view, std::nullptr_t>;

base::Json scalarJson(const Scalar& value) {
  return std::visit(
      [](const auto& v) -> base::Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
          // The text is copied, so the JSON value does not depend on the string the view points
          // into.
          return base::Json(std::string(v));
        } else {
          return base::Json(v);
        }
      },
      value);
}

// Builds a node as an ordered JSON object.
class JsonNodeSink {
 public:
  void scalar(const char* key, const Scalar& value) { object_[key] = scalarJson(value); }
  void list(const char* key, std::initializer_list<Scalar> items) { list(key, std::vector<Scalar>(items)); }
  void list(const char* key, const std::vector<Scalar>& items) {
    base::Json array = base::Json::array();
    for (const Scalar& item : items) array.push_back(scalarJson(item));
    object_[key] = std::move(array);
  }
  // Moves the object out, so a sink serves one node.
  base::Json take() { return std::move(object_); }

 private:
  base::Json object_ = base::Json::object();
};

// Plain printable ASCII needs no escape; anything else goes through the JSON writer, so the
// text is byte for byte what the writer makes of it.
void appendJsonText(std::string& out, std::string_view text) {
  // An empty text passes as plain and comes out as two quotes. The cast to unsigned makes the
  // range test independent of whether `char` is signed.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\';
  });
  if (!plain) {
    out += base::writeCompactJson(base::Json(std::string(text)));
    return;
  }
  out.push_back('"');
  out.append(text);
  out.push_back('"');
}

void appendInteger(std::string& out, std::int64_t value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion cannot
  // run out of room and its error code needs no test.
  char digits[24];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  out.append(digits, result.ptr);
}

void appendScalar(std::string& out, const Scalar& value) {
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          appendInteger(out, v);
        } else if constexpr (std::is_same_v<T, double>) {
          // Reals go through the JSON writer so that their digits match those of the document
          // built as objects.
          out += base::writeCompactJson(base::Json(v));
        } else if constexpr (std::is_same_v<T, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::string_view>) {
          appendJsonText(out, v);
        } else {
          out += "null";
        }
      },
      value);
}

// Writes a node straight into the compact text, as the JSON writer would print the object.
class TextNodeSink {
 public:
  // Opens the object at once; the caller must call `close` after the last key, and nothing else
  // may append to `out` in between.
  explicit TextNodeSink(std::string& out) : out_(out) { out_.push_back('{'); }

  // One overload per kind of value, so that the common scalars skip the variant; the keys are
  // views, so that their lengths are known where they are written.
  void scalar(std::string_view key, std::int64_t value) {
    writeKey(key);
    appendInteger(out_, value);
  }
  void scalar(std::string_view key, std::string_view value) {
    writeKey(key);
    appendJsonText(out_, value);
  }
  // The explicit `Scalar` selects the variant overload; passing the bare value would call this
  // same overload again without end.
  void scalar(std::string_view key, bool value) { scalar(key, Scalar(value)); }
  void scalar(std::string_view key, double value) { scalar(key, Scalar(value)); }
  void scalar(std::string_view key, const Scalar& value) {
    writeKey(key);
    appendScalar(out_, value);
  }
  void list(std::string_view key, std::initializer_list<Scalar> items) { writeList(key, items.begin(), items.end()); }
  void list(std::string_view key, const std::vector<Scalar>& items) { writeList(key, items.begin(), items.end()); }
  void close() { out_.push_back('}'); }

 private:
  void writeKey(std::string_view key) {
    // Keys are a letter or two: `,"key":` goes in with one append.
    if (key.size() > kShortKey) return writeLongKey(key);
    // Four characters of key plus a comma, two quotes and a colon fill the buffer exactly, so
    // `kShortKey` and the 4 here belong together. The key is copied without escaping and must
    // therefore be plain text.
    char text[kShortKey + 4];
    std::size_t length = 0;
    if (!first_) text[length++] = ',';
    first_ = false;
    text[length++] = '"';
    std::copy(key.begin(), key.end(), text + length);
    length += key.size();
    text[length++] = '"';
    text[length++] = ':';
    out_.append(text, length);
  }
  void writeLongKey(std::string_view key) {
    if (!first_) out_.push_back(',');
    first_ = false;
    out_.push_back('"');
    out_.append(key);
    out_.append("\":", 2);
  }
  template <typename It>
  void writeList(std::string_view key, It begin, It end) {
    writeKey(key);
    out_.push_back('[');
    for (It it = begin; it != end; ++it) {
      if (it != begin) out_.push_back(',');
      appendScalar(out_, *it);
    }
    out_.push_back(']');
  }

  static constexpr std::size_t kShortKey = 4;

  std::string& out_;
  bool first_ = true;
};

// A missing number becomes null instead of being dropped, so the items after and before it keep
// their places in a list.
Scalar optionalInteger(const std::optional<std::int64_t>& value) {
  return value ? Scalar(*value) : Scalar(nullptr);
}

// Writes one node into `Sink`; `parent` is the index of its nearest shallower entry, or -1.
template <typename Sink>
class NodeWriter {
 public:
  NodeWriter(const ScreenNode& node, int parent, ScreenPaintReader& paints, Sink& sink)
      : node_(node), parent_(parent), paints_(paints), sink_(sink) {}

  // The order of the calls is the order of the keys. Flags gather in `flags_` along the way and go
  // out last, because geometry, opacity, text and paint each may add some. Their letters thus
  // stand in the order of the steps: an offstage node without bounds starts with "zo".
  void write() {
    sink_.scalar("i", std::int64_t(node_.index));
    // Kept in a member for the whole write: the views of the name and the file passed to the sink
    // point into the element.
    element_ = node_.tag ? node_.tag->element() : nullptr;
    if (element_ && element_->name) sink_.scalar("n", std::string_view(*element_->name));
    writeParent();
    writeGeometry();
    if (node_.tag && node_.tag->nonVisual()) flags_ += 'v';
    if (node_.offstage) flags_ += 'o';
    if (node_.transformFailed) flags_ += 'x';
    flags_ += node_.kinds;
    if (element_ && isInteractive(*element_)) flags_ += 'a';
    if (element_ && isLiteral(*element_)) flags_ += 'l';
    writeOpacity();
    const std::optional<ScreenText> text = paints_.textOf(node_);
    if (text) writeText(*text);
    // The paint is read after the text because `paintOf` takes the text found for the node.
    writePaint(paints_.paintOf(node_, text));
    writeSource();
    if (!flags_.empty()) sink_.scalar("f", std::string_view(flags_));
  }

 private:
  void writeParent() {
    // A top-level node after the first says so: readers hang an entry without "p" under the
    // entry before it.
    if (node_.depth == 0) {
      if (node_.index > 0) sink_.scalar("p", std::int64_t(-1));
      return;
    }
    // The parent is left out when it is the entry directly before. With entry 0 at depth 0 and
    // entries 1 and 2 at depth 1, entry 1 writes nothing and entry 2 writes "p":0.
    if (parent_ >= 0 && node_.index != parent_ + 1) sink_.scalar("p", std::int64_t(parent_));
  }

  void writeGeometry() {
    if (!node_.bounds) {
      flags_ += 'z';
    } else {
      const quillon::Rect& b = *node_.bounds;
      // A left or top that rounds to zero is left out, while width and height are written whenever
      // there are bounds.
      if (roundedInt(b.left) != 0) sink_.scalar("x", roundedInt(b.left));
      if (roundedInt(b.top) != 0) sink_.scalar("y", roundedInt(b.top));
      sink_.scalar("w", roundedInt(b.width()));
      sink_.scalar("h", roundedInt(b.height()));
      // Tests the unrounded size, in line with the rounding: 0.4 is written as 0 and flagged, 0.5
      // is written as 1 and is not.
      if (b.width() < 0.5 || b.height() < 0.5) flags_ += 'z';
    }
    // A tag without bounds still sits inside the clips of its ancestors.
    if (node_.clip) {
      const quillon::Rect& c = *node_.clip;
      // Four edges, not a position and a size. The collector does not clamp intersections, so
      // clips spanning 0 to 50 and 80 to 100 give a left of 80 and a right of 50.
      sink_.list("cl", {roundedInt(c.left), roundedInt(c.top), roundedInt(c.right), roundedInt(c.bottom)});
    }
  }

  void writeOpacity() {
    // A percentage, decided on the unrounded value: 0.996 still writes 100, and 0.004 writes 0
    // without the flag 'h', which needs an opacity of zero or less.
    if (node_.opacity < 1) sink_.scalar("op", roundedInt(node_.opacity * 100));
    if (node_.opacity <= 0) flags_ += 'h';
  }

  void writeText(const ScreenText& text) {
    // An icon gets this mark in place of its text, color and font; the line limit and the flag 'c'
    // below apply to both cases.
    if (text.icon) {
      sink_.scalar("ic", true);
    } else {
      const std::string shown = screenFactsCutText(text.resolvedText);
      sink_.scalar("t", std::string_view(shown));
      if (!text.furtherTexts.empty()) {
        // The items are views into these strings, so `cuts` is filled completely before the first
        // view is taken and stays alive until the list is written.
        std::vector<std::string> cuts;
        cuts.reserve(text.furtherTexts.size());
        for (const std::string& further : text.furtherTexts) cuts.push_back(screenFactsCutText(further));
        std::vector<Scalar> items;
        items.reserve(cuts.size());
        for (const std::string& cut : cuts) items.emplace_back(std::string_view(cut));
        sink_.list("t2", items);
      }
      // Named so that the string outlives the view of it in the list. "ts" has three places in
      // every case, with null for what is unknown.
      const std::string color = text.color ? ScreenColor::of(*text.color).hex() : std::string();
      sink_.list("ts", {text.color ? Scalar(std::string_view(color)) : Scalar(nullptr),
                        text.fontSize ? Scalar(roundedInt(*text.fontSize)) : Scalar(nullptr),
                        text.fontWeight ? Scalar(std::int64_t(*text.fontWeight)) : Scalar(nullptr)});
    }
    if (text.maxLines) sink_.scalar("ml", std::int64_t(*text.maxLines));
    if (text.exceededMaxLines) flags_ += 'c';
  }

  void writePaint(const ScreenPaint& paint) {
    if (paint.background) {
      const std::string hex = paint.background->hex();
      sink_.scalar("bg", std::string_view(hex));
    }
    if (paint.uncertain) flags_ += '?';
    if (paint.borderWidth) sink_.scalar("bw", screenFactsOneDecimal(*paint.borderWidth));
    if (paint.borderRadius) sink_.scalar("br", screenFactsOneDecimal(*paint.borderRadius));
    // The exact ratio is compared and only the output is rounded, so 4.46 is reported and reads
    // 4.5, while 4.5 itself is not reported.
    if (paint.contrast && *paint.contrast < kContrastFloor) sink_.scalar("cr", screenFactsOneDecimal(*paint.contrast));
  }

  void writeSource() {
    // Without a file or a start there is no source entry; a missing end alone is written as null.
    if (!element_ || !element_->file() || !element_->start) return;
    sink_.list("s", {std::string_view(*element_->file()), *element_->start, optionalInteger(element_->end)});
  }

  const ScreenNode& node_;
  int parent_;
  ScreenPaintReader& paints_;
  Sink& sink_;
  std::shared_ptr<language::TovikElement> element_;
  std::string flags_;
};

// Runs `writeNode(node, parent)` for every node in order, with the index of its parent entry.
template <typename WriteNode>
void forEachWithParent(const std::vector<ScreenNode>& nodes, WriteNode&& writeNode) {
  // Entries still open for children, shallowest first: the parent is the last one shallower.
  std::vector<const ScreenNode*> open;
  for (const ScreenNode& node : nodes) {
    while (!open.empty() && open.back()->depth >= node.depth) open.pop_back();
    // The parent is given by its own `index`, not by its place in the stack. For depths 0, 1, 2, 1
    // the last node closes the two entries before it and gets the first one as parent.
    writeNode(node, open.empty() ? -1 : open.back()->index);
    open.push_back(&node);
  }
}

}  // namespace screen_encode

// Walks whole code points, so a cut falls between two of them. With 119 ASCII letters followed by
// a four-byte character the sum would be 121, so the cut comes before that character. A text of
// exactly 120 units is returned unchanged.
std::string screenFactsCutText(const std::string& text) {
  std::size_t units = 0;
  std::size_t at = 0;
  std::size_t cutAt = std::string::npos;
  while (at < text.size()) {
    const auto [bytes, width] = screen_encode::codePointAt(text, at);
    // Set once, at the first code point that does not fit; a narrower one later must not move it.
    // Whenever the total passes the limit, this has been set.
    if (cutAt == std::string::npos && units + width > screen_encode::kTextUnitLimit) cutAt = at;
    units += width;
    at += bytes;
  }
  if (units <= screen_encode::kTextUnitLimit) return text;
  return text.substr(0, cutAt) + screen_encode::kEllipsis;
}

double screenFactsOneDecimal(double value) {
  // Infinity and NaN are returned as they are; the subtraction below would turn an infinity into
  // NaN.
  if (!std::isfinite(value)) return value;
  // value × 10 = scaled + error exactly, so the half test sees the exact product.
  const double scaled = value * 10;
  // For 0.15, stored slightly below that value, the product rounds to 1.5, but the error is
  // negative and takes the fraction just under one half. The result is 0.1, where the rounded
  // product alone would give 0.2.
  const double error = std::fma(value, 10, -scaled);
  double whole = std::floor(scaled);
  double fraction = (scaled - whole) + error;
  // The product was rounded up to a whole number, so the exact value lies below it. For 0.3 this
  // gives 2 and a fraction just under 1, which then rounds to 3 and returns 0.3.
  if (fraction < 0) {
    whole -= 1;
    fraction += 1;
  } else if (fraction >= 1) {
    whole += 1;
    fraction -= 1;
  }
  return (fraction >= 0.5 ? whole + 1 : whole) / 10;
}

// Uses the indexes the nodes carry, without renumbering them. The keys are put in as "v", "root",
// "n", the same order as in `ScreenFactsJsonWriter`.
base::Json encodeScreenFacts(const std::vector<ScreenNode>& nodes, const quillon::RenderObject& root) {
  ScreenPaintReader paints(root);
  base::Json list = base::Json::array();
  screen_encode::forEachWithParent(nodes, [&](const ScreenNode& node, int parent) {
    screen_encode::JsonNodeSink sink;
    screen_encode::NodeWriter<screen_encode::JsonNodeSink>(node, parent, paints, sink).write();
    list.push_back(sink.take());
  });
  const screen_encode::RootSize size = screen_encode::rootSize(root);
  base::Json document = base::Json::object();
  document["v"] = screen_encode::kWireVersion;
  document["root"] = base::Json::array({size.width, size.height});
  document["n"] = std::move(list);
  return document;
}

// Writes the head and leaves the "n" array open for `add`; `finish` closes it. The root size is
// read once, here, and later pieces do not change it.
ScreenFactsJsonWriter::ScreenFactsJsonWriter(const quillon::RenderObject& root) {
  const screen_encode::RootSize size = screen_encode::rootSize(root);
  out_ += "{\"v\":";
  screen_encode::appendInteger(out_, screen_encode::kWireVersion);
  out_ += ",\"root\":[";
  screen_encode::appendInteger(out_, size.width);
  out_.push_back(',');
  screen_encode::appendInteger(out_, size.height);
  out_ += "],\"n\":[";
}

void ScreenFactsJsonWriter::add(quillon::RenderObject& root,
                                const std::function<bool(const ScreenNode&)>& keep) {
  std::vector<ScreenNode> nodes = collectScreenFacts(root);
  ScreenPaintReader paints(root);
  // A rough allowance of 96 bytes per node to save reallocations; a longer text simply grows the
  // string.
  out_.reserve(out_.size() + nodes.size() * 96);
  for (ScreenNode& node : nodes) {
    // `keep` sees the index from this piece's walk, before renumbering. A node left out takes no
    // number and opens no entry, so its kept children go under the nearest open entry: depths 0,
    // 1, 2 without the middle one give the last node parent 0.
    if (keep && !keep(node)) continue;
    // Numbered in the whole document; the parent is the last entry still open that is shallower.
    node.index = next_++;
    while (!open_.empty() && open_.back().first >= node.depth) open_.pop_back();
    const int parent = open_.empty() ? -1 : open_.back().second;
    // The open entries last from one call to the next, so a piece can begin in the middle of a
    // subtree and still find parents written by an earlier piece.
    open_.emplace_back(node.depth, node.index);
    if (!first_) out_.push_back(',');
    first_ = false;
    screen_encode::TextNodeSink sink(out_);
    screen_encode::NodeWriter<screen_encode::TextNodeSink>(node, parent, paints, sink).write();
    sink.close();
  }
}

// Takes the text out of the writer, so it is callable only on an rvalue and must be the last call.
std::string ScreenFactsJsonWriter::finish() && {
  out_ += "]}";
  return std::move(out_);
}

std::string screenFactsJson(quillon::RenderObject& root) {
  // Written straight as text: building the JSON objects first costs more than the walk.
  ScreenFactsJsonWriter writer(root);
  // A null function converts to an empty `std::function`, which `add` takes as keeping every node.
  writer.add(root, nullptr);
  return std::move(writer).finish();
}

}  // namespace tovik::render
