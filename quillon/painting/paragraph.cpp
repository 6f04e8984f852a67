#include "quillon/painting/paragraph.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "base/text/utf8.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/painting/canvas.h"
#include "quillon/painting/font_registry.h"
#include "quillon/painting/pango_font_map.h"
#include "quillon/text/shown_utf8_text.h"

namespace quillon {
namespace {

double fromPango(int v) { return double(v) / PANGO_SCALE; }
int toPango(double v) { return int(std::lround(v * PANGO_SCALE)); }

void insertAttr(PangoAttrList* list, PangoAttribute* attr, size_t start, size_t end) {
  attr->start_index = guint(start);
  attr->end_index = guint(end);
  pango_attr_list_insert(list, attr);
}

uint16_t alpha16(Color c) { return uint16_t(c.alpha() * 257); }

// Pango wraps a run it cannot break at a space by shaping the rest of the run again for every
// line, which is quadratic in the run's length. A run this long without white space is cut into
// pieces that Pango shapes apart, by an attribute that changes nothing (font fallback is on by
// default). Pieces end before a mark, so that a letter keeps its accents.
constexpr size_t kLongRunBytes = 1024;
constexpr size_t kRunPieceBytes = 256;

bool isBreakingSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first code point boundary at or after `at` that does not start a mark.
size_t pieceBoundary(const std::string& text, size_t at) {
  while (at < text.size()) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
      ++at;
      continue;
    }
    const gunichar c = g_utf8_get_char_validated(text.data() + at, gssize(text.size() - at));
    if (c == gunichar(-1) || c == gunichar(-2) || (!g_unichar_ismark(c) && c != 0x200D)) return at;
    ++at;
  }
  return at;
}

void splitLongRuns(const std::string& text, PangoAttrList* attrs) {
  size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && isBreakingSpace(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && !isBreakingSpace(text[end])) ++end;
    if (end - start >= kLongRunBytes) {
      for (size_t piece = start; piece < end;) {
        const size_t next = std::min(end, pieceBoundary(text, piece + kRunPieceBytes));
        insertAttr(attrs, pango_attr_fallback_new(TRUE), piece, next);
        piece = next;
      }
    }
    start = end;
  }
}

// Pango keeps about a hundred bytes per byte of text and shapes all of it at every layout, so
// text is cut here: beyond this it could not be laid out within a frame's time and memory. The
// cut keeps whole code points and is reported.
constexpr size_t kMaxParagraphBytes = size_t(1) << 18;

// The longest prefix of `text` within `bytes` that ends on a code point boundary.
size_t codePointPrefix(const std::string& text, size_t bytes) {
  if (bytes >= text.size()) return text.size();
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return bytes;
}

// Pango shapes an item per attribute change, so word spacing as a letter spacing on every space
// costs two items per word. Text that never wraps gets it after shaping instead: the spaces of
// `[start, end)` are widened to `word` from the run's own `letter` spacing (Pango units), as
// the attribute would have widened them.
struct WordSpacingRange {
  size_t start = 0;
  size_t end = 0;
  int letter = 0;
  int word = 0;
};

void insertWordSpacing(PangoAttrList* attrs, const std::string& text, const WordSpacingRange& range) {
  for (size_t i = range.start; i < range.end; ++i)
    if (text[i] == ' ') insertAttr(attrs, pango_attr_letter_spacing_new(range.word), i, i + 1);
}

// How Pango splits a letter spacing between the two sides of a letter.
void splitLetterSpacing(int spacing, int& left, int& right) {
  left = spacing / 2;
  if ((spacing & (PANGO_SCALE - 1)) == 0) left = PANGO_UNITS_ROUND(left);
  right = spacing - left;
}

struct SpanBuilder {
  std::string text;
  PangoAttrList* attrs;
  double scale;
  std::optional<Paint> foreground;
  // Whether any run has letter or word spacing, and the widest such spacing in Pango units.
  bool spaced = false;
  int widestSpacing = 0;
  // Set to keep word spacing out of the attributes, in `words`.
  bool deferWords = false;
  std::vector<WordSpacingRange> words;
  // Whether text was left out, and the length of all of it.
  bool cut = false;
  size_t total = 0;

  void add(const TextSpan& span, const TextStyle& inherited) {
    total += span.text.size();
    const TextStyle style = inherited.merge(span.style);
    const size_t start = text.size();
    // The layout refuses a whole paragraph over one byte that is not UTF-8.
    const std::string shown = base::isValidUtf8(span.text) ? std::string() : shownUtf8Text(span.text);
    const std::string& spanText = shown.empty() ? span.text : shown;
    const size_t kept = codePointPrefix(spanText, kMaxParagraphBytes - std::min(kMaxParagraphBytes, start));
    if (kept < spanText.size()) cut = true;
    text.append(spanText, 0, kept);
    const size_t end = text.size();
    if (end > start) apply(style, start, end);
    for (const TextSpan& child : span.children) add(child, style);
  }

  void apply(const TextStyle& s, size_t start, size_t end) {
    std::string family = s.fontFamily.value_or(kDefaultFontFamily);
    for (const std::string& fallback : s.fontFamilyFallback) family += "," + fallback;
    insertAttr(attrs, pango_attr_family_new(family.c_str()), start, end);
    const double size = s.fontSize.value_or(kDefaultFontSize) * scale;
    insertAttr(attrs, pango_attr_size_new_absolute(toPango(size)), start, end);
    if (s.fontWeight)
      insertAttr(attrs, pango_attr_weight_new(PangoWeight(std::clamp(s.fontWeight->value, 100, 1000))), start, end);
    if (s.fontStyle == FontStyle::italic) insertAttr(attrs, pango_attr_style_new(PANGO_STYLE_ITALIC), start, end);
    if (!s.fontVariations.empty()) {
      std::string variations;
      for (const FontVariation& v : s.fontVariations) {
        if (!variations.empty()) variations += ",";
        variations += v.axis + "=" + std::to_string(v.value);
      }
      PangoFontDescription* desc = pango_font_description_new();
      pango_font_description_set_variations(desc, variations.c_str());
      insertAttr(attrs, pango_attr_font_desc_new(desc), start, end);
      pango_font_description_free(desc);
    }
    if (!s.fontFeatures.empty()) {
      std::string features;
      for (const FontFeature& f : s.fontFeatures) {
        if (!features.empty()) features += ",";
        features += f.tag + "=" + std::to_string(f.value);
      }
      insertAttr(attrs, pango_attr_font_features_new(features.c_str()), start, end);
    }
    const Color color = s.color.value_or(colors::black);
    insertAttr(attrs, pango_attr_foreground_new(uint16_t(color.red() * 257), uint16_t(color.green() * 257),
                                                uint16_t(color.blue() * 257)),
               start, end);
    insertAttr(attrs, pango_attr_foreground_alpha_new(std::max<uint16_t>(1, alpha16(color))), start, end);
    if (s.backgroundColor && !s.backgroundColor->isTransparent()) {
      const Color b = *s.backgroundColor;
      insertAttr(attrs, pango_attr_background_new(uint16_t(b.red() * 257), uint16_t(b.green() * 257),
                                                  uint16_t(b.blue() * 257)),
                 start, end);
      insertAttr(attrs, pango_attr_background_alpha_new(alpha16(b)), start, end);
    }
    const double letter = s.letterSpacing.value_or(0) * scale;
    if (letter != 0) {
      insertAttr(attrs, pango_attr_letter_spacing_new(toPango(letter)), start, end);
      spaced = true;
      widestSpacing = std::max(widestSpacing, toPango(letter));
    }
    if (s.wordSpacing && *s.wordSpacing != 0) {
      spaced = true;
      widestSpacing = std::max(widestSpacing, toPango(letter + *s.wordSpacing * scale));
      // Pango has no word spacing: widen the spaces themselves.
      const WordSpacingRange range{start, end, toPango(letter), toPango(letter + *s.wordSpacing * scale)};
      if (deferWords)
        words.push_back(range);
      else
        insertWordSpacing(attrs, text, range);
    }
    if (s.height && *s.height > 0)
      insertAttr(attrs, pango_attr_line_height_new_absolute(toPango(*s.height * size)), start, end);
    if (s.decoration && !s.decoration->isNone()) {
      const TextDecorationStyle ds = s.decorationStyle.value_or(TextDecorationStyle::solid);
      const Color dc = s.decorationColor.value_or(color);
      auto r = uint16_t(dc.red() * 257), g = uint16_t(dc.green() * 257), b = uint16_t(dc.blue() * 257);
      if (s.decoration->underline) {
        insertAttr(attrs,
                   pango_attr_underline_new(ds == TextDecorationStyle::doubleLine ? PANGO_UNDERLINE_DOUBLE
                                            : ds == TextDecorationStyle::wavy     ? PANGO_UNDERLINE_ERROR
                                                                                  : PANGO_UNDERLINE_SINGLE),
                   start, end);
        insertAttr(attrs, pango_attr_underline_color_new(r, g, b), start, end);
      }
      if (s.decoration->overline) {
        insertAttr(attrs, pango_attr_overline_new(PANGO_OVERLINE_SINGLE), start, end);
        insertAttr(attrs, pango_attr_overline_color_new(r, g, b), start, end);
      }
      if (s.decoration->lineThrough) {
        insertAttr(attrs, pango_attr_strikethrough_new(TRUE), start, end);
        insertAttr(attrs, pango_attr_strikethrough_color_new(r, g, b), start, end);
      }
    }
  }
};

}  // namespace

struct Paragraph::Impl {
  ParagraphStyle style;
  std::string text;
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  SharedOptional<Paint> foreground;
  double layoutWidth = kInfinity;
  // Laying wrapping text out at width 0 costs a whole shaping of it: done when first asked for.
  mutable std::optional<double> minIntrinsic;
  // Wrapping text is laid out at a width and measured unbounded only when asked: a long text costs
  // a whole shaping for each. What its spacing adds to the measure is kept for then.
  mutable std::optional<double> maxIntrinsic;
  bool spaced = false;
  int widestSpacing = 0;
  double measureUnbounded() const;
  // Spaced text whose lines tell the width that keeps them: any with no tab.
  bool measuresFromItsLines() const { return text.find('\t') == std::string::npos; }
  // The measure of unwrapped lines laid out in `lines`, with what their spacing needs.
  int holdingWidth(PangoLayout* lines, int measured) const;
  // Times the text was laid out in lines, each a whole shaping: the layout's own (counted once per
  // change of it, by its serial) and its measures' probes.
  mutable int layouts = 0;
  mutable guint countedSerial = 0;
  void countLayout() const {
    const guint serial = pango_layout_get_serial(layout);
    if (serial == countedSerial) return;
    countedSerial = serial;
    ++layouts;
  }
  // The last layout's lines are those of the text unbounded.
  bool unwrapped = false;
  // Whether every line of the layout ends at a line end of the text or at its end.
  bool endsOnlyAtLineEnds() const {
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
      const auto* line = static_cast<const PangoLayoutLine*>(l->data);
      const size_t end = size_t(line->start_index + line->length);
      if (end < text.size() && text[end] != '\n' && text[end] != '\r') return false;
    }
    return true;
  }
  int shownLines = 0;  // lines within maxLines
  bool exceeded = false;
  // Word spacing still to be applied after each shaping, and the layout serial it was applied at.
  std::vector<WordSpacingRange> words;
  mutable std::optional<guint> widenedSerial;
  // The caret offsets asked for since the layout last changed (its serial): the marks of a line
  // (a caret, problem underlines) ask for the same few at every paint, each a walk of the line.
  static constexpr std::size_t kKeptCarets = 16;
  mutable std::optional<guint> caretsSerial;
  mutable std::vector<std::pair<int, Offset>> carets;

  double widestWord() const;
  // The layout, shaped, with the deferred word spacing applied; every query reads it through this.
  PangoLayout* shaped() const;
  void widenWordSpaces() const;

  ~Impl() {
    if (layout) g_object_unref(layout);
    if (context) g_object_unref(context);
  }

  size_t byteOf(int utf16) const {
    if (utf16 <= 0) return 0;
    return std::min(text.size(), base::byteOffsetOfUtf16Unit(text, size_t(utf16)));
  }
  int utf16Of(size_t byte) const { return int(base::utf16IndexOfByte(text, std::min(byte, text.size()))); }

  // Height of the lines that are shown.
  double shownHeight() const {
    if (!style.maxLines || shownLines >= pango_layout_get_line_count(layout)) {
      PangoRectangle logical;
      pango_layout_get_extents(shaped(), nullptr, &logical);
      return fromPango(logical.height);
    }
    PangoLayoutIter* iter = pango_layout_get_iter(shaped());
    double bottom = 0;
    int index = 0;
    do {
      if (index++ >= shownLines) break;
      int y0, y1;
      pango_layout_iter_get_line_yrange(iter, &y0, &y1);
      bottom = fromPango(y1);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return bottom;
  }
};

namespace {

// The letter spacing a run was shaped with, in Pango units.
int runSpacing(const PangoLayoutRun* run) {
  for (GSList* a = run->item->analysis.extra_attrs; a; a = a->next) {
    const auto* attr = static_cast<const PangoAttribute*>(a->data);
    if (attr->klass->type == PANGO_ATTR_LETTER_SPACING) return reinterpret_cast<const PangoAttrInt*>(attr)->value;
  }
  return 0;
}

// The width, in Pango units, at which the unwrapped lines of `lines` (laid out where no width
// broke them) stay as they are, in quarter pixels past their measure `measured`, read from these
// lines with no layout at another width. Pango breaks a line with the spacing of both its ends
// but leaves out of its measure the half before its first letter and the half after its last:
// a line that can break before its last word needs them back (white space ending the text may
// hang past the width, but not always: it is given them too); one that cannot break does not,
// unless an ellipsis would cut it (`cut`), which every line past the width is.
int widthHoldingLines(PangoLayout* lines, const std::string& text, int measured, bool cut) {
  int count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(lines, &count);
  int needed = measured;
  size_t byte = 0;
  long character = 0;
  PangoLayoutIter* iter = pango_layout_get_iter(lines);
  do {
    const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    if (!line || !line->runs || size_t(line->start_index + line->length) > text.size()) continue;
    character += g_utf8_strlen(text.data() + byte, gssize(size_t(line->start_index) - byte));
    byte = size_t(line->start_index);
    const long first = character;
    const long end = first + g_utf8_strlen(text.data() + byte, line->length);
    bool breaks = cut;
    for (long c = first + 1; c < end && c < count && !breaks; ++c) breaks = attrs[c].is_line_break;
    if (!breaks) continue;
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    int left = 0, right = 0, unused = 0;
    splitLetterSpacing(runSpacing(static_cast<const PangoLayoutRun*>(line->runs->data)), left, unused);
    splitLetterSpacing(runSpacing(static_cast<const PangoLayoutRun*>(g_slist_last(line->runs)->data)), unused, right);
    needed = std::max(needed, logical.width + left + right);
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  const int step = PANGO_SCALE / 4;
  return measured + (needed - measured + step - 1) / step * step;
}

// The same found by layouts at widths near it, for spaced text whose line ends the reading above
// does not model: a tab moves the spacing at its sides. The extra width is found by halving the
// range of quarter-pixel steps; what is missing is at most
// the widest spacing, so the range is first cut at that many steps. Leaves the probe unbounded.
int widthHoldingLinesByLayouts(PangoLayout* probe, int measured, int widestSpacing, bool ellipsis, int& layouts) {
  const int lines = pango_layout_get_line_count(probe);
  const int step = PANGO_SCALE / 4;
  // An ellipsized text keeps its line count but loses its end: that must not happen either.
  if (ellipsis) {
    pango_layout_set_ellipsize(probe, PANGO_ELLIPSIZE_END);
    pango_layout_set_height(probe, -lines);
  }
  auto holds = [&](int steps) {
    pango_layout_set_width(probe, measured + steps * step);
    ++layouts;
    return pango_layout_get_line_count(probe) <= lines && !pango_layout_is_ellipsized(probe);
  };
  // A spacing wider than 64 steps widens the range, so that such text keeps its line too.
  const int cut = std::max(1, (widestSpacing + step - 1) / step);
  int low = 0;
  int high = std::max(64, cut + 1);
  if (!holds(0)) {
    // The fewest steps that hold lie below the cut when it holds, and above it otherwise.
    if (holds(cut)) {
      high = cut;
    } else {
      low = cut;
    }
    // Wider text never takes more lines, so the fewest steps that hold are found by halving.
    while (high - low > 1) {
      const int middle = (low + high) / 2;
      if (holds(middle)) {
        high = middle;
      } else {
        low = middle;
      }
    }
    low = high;
  }
  pango_layout_set_ellipsize(probe, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_height(probe, -1);
  pango_layout_set_width(probe, -1);
  return measured + low * step;
}

// Whether every run of the layout goes left to right. ASCII text in a left-to-right paragraph
// always does, and is not shaped to ask.
bool runsLeftToRight(PangoLayout* layout, const std::string& text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return true;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next)
    for (GSList* r = static_cast<PangoLayoutLine*>(l->data)->runs; r; r = r->next)
      if (static_cast<PangoGlyphItem*>(r->data)->item->analysis.level % 2) return false;
  return true;
}

}  // namespace

int Paragraph::Impl::holdingWidth(PangoLayout* lines, int measured) const {
  return spaced ? widthHoldingLines(lines, text, measured, style.ellipsis) : measured;
}

PangoLayout* Paragraph::Impl::shaped() const {
  if (!words.empty() && widenedSerial != pango_layout_get_serial(layout)) {
    widenWordSpaces();
    widenedSerial = pango_layout_get_serial(layout);
  }
  return layout;
}

// Widens each space as a letter spacing of its own would have: by the difference of the two
// spacings on each side, except at the ends of a line, where Pango leaves out the outer half.
// The lines come from `pango_layout_get_lines`, which lets their glyphs be changed.
void Paragraph::Impl::widenWordSpaces() const {
  auto rangeAt = [this](size_t byte) -> const WordSpacingRange* {
    auto it = std::upper_bound(words.begin(), words.end(), byte,
                               [](size_t at, const WordSpacingRange& range) { return at < range.start; });
    if (it == words.begin()) return nullptr;
    --it;
    return byte < it->end ? &*it : nullptr;
  };
  for (GSList* l = pango_layout_get_lines(layout); l; l = l->next) {
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    for (GSList* r = line->runs; r; r = r->next) {
      auto* run = static_cast<PangoGlyphItem*>(r->data);
      PangoGlyphString* glyphs = run->glyphs;
      for (int first = 0; first < glyphs->num_glyphs;) {
        int last = first;
        while (last + 1 < glyphs->num_glyphs && glyphs->log_clusters[last + 1] == glyphs->log_clusters[first])
          ++last;
        const size_t byte = size_t(run->item->offset + glyphs->log_clusters[first]);
        const WordSpacingRange* range = byte < text.size() && text[byte] == ' ' ? rangeAt(byte) : nullptr;
        if (range) {
          int letterLeft = 0, letterRight = 0, wordLeft = 0, wordRight = 0;
          splitLetterSpacing(range->letter, letterLeft, letterRight);
          splitLetterSpacing(range->word, wordLeft, wordRight);
          if (r != line->runs || first > 0) {
            glyphs->glyphs[first].geometry.width += wordLeft - letterLeft;
            glyphs->glyphs[first].geometry.x_offset += wordLeft - letterLeft;
          }
          if (r->next || last + 1 < glyphs->num_glyphs)
            glyphs->glyphs[last].geometry.width += wordRight - letterRight;
        }
        first = last + 1;
      }
    }
  }
}

// One context per text direction and thread, shared by the paragraphs made there: a context of
// their own per paragraph costs its making and its font lookups every time. The contexts never
// change once made, so no paragraph's layout is disturbed by another's; a new font map (fonts
// were added) gets new ones. The caller owns the reference it is given.
static PangoContext* sharedParagraphContext(TextDirection direction) {
  struct Shared {
    PangoFontMap* fontMap = nullptr;
    PangoContext* contexts[2] = {nullptr, nullptr};
    ~Shared() { release(); }
    void release() {
      for (PangoContext*& context : contexts) {
        if (context) g_object_unref(context);
        context = nullptr;
      }
    }
  };
  thread_local Shared shared;
  PangoFontMap* fontMap = sharedFontMap();
  if (shared.fontMap != fontMap) {
    shared.release();
    shared.fontMap = fontMap;
  }
  const bool rtl = direction == TextDirection::rtl;
  PangoContext*& context = shared.contexts[rtl ? 1 : 0];
  if (!context) {
    context = pango_font_map_create_context(fontMap);
    // Unhinted outlines and metrics, so that layout is the same at every scale and on every machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_base_dir(context, rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  }
  return PANGO_CONTEXT(g_object_ref(context));
}

Paragraph::Paragraph(const TextSpan& text, const ParagraphStyle& style) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.style = style;
  d.context = sharedParagraphContext(style.textDirection);
  d.layout = pango_layout_new(d.context);
  pango_layout_set_auto_dir(d.layout, FALSE);
  const bool rtl = style.textDirection == TextDirection::rtl;
  PangoAlignment alignment = PANGO_ALIGN_LEFT;
  switch (style.textAlign) {
    case TextAlign::left:
      alignment = PANGO_ALIGN_LEFT;
      break;
    case TextAlign::right:
      alignment = PANGO_ALIGN_RIGHT;
      break;
    case TextAlign::center:
      alignment = PANGO_ALIGN_CENTER;
      break;
    case TextAlign::justify:
    case TextAlign::start:
      alignment = rtl ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
      break;
    case TextAlign::end:
      alignment = rtl ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
      break;
  }
  pango_layout_set_alignment(d.layout, alignment);
  pango_layout_set_justify(d.layout, style.textAlign == TextAlign::justify);

  const bool wraps = style.softWrap || style.ellipsis;
  // Text that never wraps takes the wrap mode of its layout now, so that setting it then does not
  // shape it again (wrapping text measures its intrinsic widths under the default mode).
  if (!wraps) pango_layout_set_wrap(d.layout, PANGO_WRAP_WORD_CHAR);
  PangoAttrList* attrs = pango_attr_list_new();
  SpanBuilder builder{"", attrs, style.textScaleFactor, std::nullopt, false};
  builder.deferWords = !wraps && style.textDirection == TextDirection::ltr;
  builder.add(text, style.defaultStyle);
  if (builder.cut) {
    debugPrint("[text] a paragraph of " + std::to_string(builder.total) + " bytes is laid out up to byte " +
               std::to_string(builder.text.size()) + "; the rest is not shown");
  }
  d.text = builder.text;
  splitLongRuns(d.text, attrs);
  d.foreground = style.defaultStyle.merge(text.style).foreground;
  // Tabs move the spacing at their sides: such text keeps word spacing in its attributes.
  if (d.text.find('\t') != std::string::npos) {
    for (const WordSpacingRange& range : builder.words) insertWordSpacing(attrs, d.text, range);
    builder.words.clear();
  }
  pango_layout_set_text(d.layout, d.text.data(), int(d.text.size()));
  pango_layout_set_attributes(d.layout, attrs);
  if (!builder.words.empty()) {
    if (runsLeftToRight(d.layout, d.text)) {
      d.words = std::move(builder.words);
    } else {
      // Spacing moved after shaping follows the line's left and right ends, which a right-to-left run
      // changes.
      PangoAttrList* spaced = pango_attr_list_copy(attrs);
      for (const WordSpacingRange& range : builder.words) insertWordSpacing(spaced, d.text, range);
      pango_layout_set_attributes(d.layout, spaced);
      pango_attr_list_unref(spaced);
    }
  }
  pango_attr_list_unref(attrs);

  d.spaced = builder.spaced;
  d.widestSpacing = builder.widestSpacing;
  if (wraps) return;
  // Text that never wraps stays unbounded: it is measured itself, the shaping kept for its layout.
  PangoRectangle logical;
  pango_layout_get_extents(d.shaped(), nullptr, &logical);
  d.countLayout();
  // Text that never wraps is never laid out at a width, so no width can break it: it only needs
  // room for the spacing after its last letter, which Pango leaves out of the measure.
  d.maxIntrinsic = fromPango(logical.width + (builder.spaced ? builder.widestSpacing : 0));
  d.minIntrinsic = d.maxIntrinsic;
}

double Paragraph::Impl::measureUnbounded() const {
  PangoLayout* probe = pango_layout_copy(layout);
  pango_layout_set_width(probe, -1);
  // Under the mode the text was made with, whatever width it was laid out at since: the measure
  // is of the words, never broken between their letters.
  pango_layout_set_wrap(probe, PANGO_WRAP_WORD);
  pango_layout_set_ellipsize(probe, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_height(probe, -1);
  PangoRectangle logical;
  pango_layout_get_extents(probe, nullptr, &logical);
  ++layouts;
  const int measured = !spaced || measuresFromItsLines()
                           ? holdingWidth(probe, logical.width)
                           : widthHoldingLinesByLayouts(probe, logical.width, widestSpacing, style.ellipsis, layouts);
  g_object_unref(probe);
  return fromPango(measured);
}

double Paragraph::Impl::widestWord() const {
  // Only wrapping text can be narrower than its unwrapped lines; laying it out at width 0 finds its widest word.
  PangoLayout* probe = pango_layout_copy(layout);
  pango_layout_set_ellipsize(probe, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_height(probe, -1);
  pango_layout_set_width(probe, 0);
  pango_layout_set_wrap(probe, PANGO_WRAP_WORD);
  double widest = 0;
  ++layouts;
  PangoLayoutIter* iter = pango_layout_get_iter(probe);
  do {
    PangoRectangle line;
    pango_layout_iter_get_line_extents(iter, nullptr, &line);
    widest = std::max(widest, fromPango(line.width));
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  g_object_unref(probe);
  return widest;
}

Paragraph::~Paragraph() = default;
Paragraph::Paragraph(Paragraph&&) noexcept = default;
Paragraph& Paragraph::operator=(Paragraph&&) noexcept = default;

void Paragraph::layout(double width) {
  Impl& d = *impl_;
  d.layoutWidth = width;
  const bool finite = std::isfinite(width) && width >= 0;
  const bool wraps = d.style.softWrap || d.style.ellipsis;
  pango_layout_set_width(d.layout, finite && wraps ? std::max(0, int(std::ceil(width * PANGO_SCALE))) : -1);
  pango_layout_set_wrap(d.layout, PANGO_WRAP_WORD_CHAR);
  if (d.style.ellipsis && finite) {
    pango_layout_set_ellipsize(d.layout, PANGO_ELLIPSIZE_END);
    // An ellipsis without a line limit cuts the text after its first line.
    pango_layout_set_height(d.layout, d.style.maxLines ? -std::max(1, *d.style.maxLines) : -1);
  } else {
    pango_layout_set_ellipsize(d.layout, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_height(d.layout, -1);
  }
  const int lines = pango_layout_get_line_count(d.layout);
  d.countLayout();
  d.shownLines = d.style.maxLines ? std::min(lines, std::max(1, *d.style.maxLines)) : lines;
  d.exceeded = (d.style.maxLines && lines > *d.style.maxLines) || pango_layout_is_ellipsized(d.layout);
  // Text laid out unbounded, and short text the width did not wrap, lies as it does unbounded: its
  // measure is that of these lines, with no second shaping of it unbounded. Word spacing widens
  // text after its shaping, and spaced text needs more room than its lines measure, so spaced text
  // is measured from its lines with what the spacing at their ends needs.
  d.unwrapped = !finite || !wraps ||
                (d.words.empty() && !d.style.ellipsis && !d.style.maxLines && !d.exceeded && d.endsOnlyAtLineEnds());
  // Text an ellipsis or a line limit did not cut lies so too, for its measure.
  const bool linesUnbounded = d.unwrapped || (d.words.empty() && !d.exceeded && d.endsOnlyAtLineEnds());
  if (linesUnbounded && (!d.spaced || d.measuresFromItsLines()) && !d.exceeded && !d.maxIntrinsic) {
    PangoRectangle logical;
    pango_layout_get_extents(d.layout, nullptr, &logical);
    d.maxIntrinsic = fromPango(d.holdingWidth(d.layout, logical.width));
  }
}

bool Paragraph::liesUnwrapped() const { return impl_->unwrapped; }
int Paragraph::layoutsMade() const { return impl_->layouts; }


double Paragraph::width() const {
  return std::isfinite(impl_->layoutWidth) ? impl_->layoutWidth : longestLine();
}

double Paragraph::height() const { return impl_->shownHeight(); }

double Paragraph::longestLine() const {
  double widest = 0;
  for (const LineMetrics& m : computeLineMetrics()) widest = std::max(widest, m.width);
  return widest;
}

double Paragraph::minIntrinsicWidth() const {
  if (!impl_->minIntrinsic)
    impl_->minIntrinsic = impl_->style.softWrap ? impl_->widestWord() : maxIntrinsicWidth();
  return *impl_->minIntrinsic;
}
double Paragraph::maxIntrinsicWidth() const {
  if (!impl_->maxIntrinsic) impl_->maxIntrinsic = impl_->measureUnbounded();
  return *impl_->maxIntrinsic;
}
double Paragraph::alphabeticBaseline() const { return fromPango(pango_layout_get_baseline(impl_->shaped())); }

double Paragraph::ideographicBaseline() const {
  const auto lines = computeLineMetrics();
  if (lines.empty()) return 0;
  return lines.front().baseline + lines.front().descent;
}

bool Paragraph::didExceedMaxLines() const { return impl_->exceeded; }
int Paragraph::lineCount() const { return impl_->shownLines; }

bool Paragraph::breaksInsideWord() const {
  const Impl& d = *impl_;
  PangoLayout* layout = d.shaped();
  int count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
  const int lines = std::min(pango_layout_get_line_count(layout), d.shownLines);
  for (int at = 1; at < lines; ++at) {
    const PangoLayoutLine* line = pango_layout_get_line_readonly(layout, at);
    if (!line || line->start_index <= 0 || size_t(line->start_index) > d.text.size()) continue;
    const long character = g_utf8_pointer_to_offset(d.text.data(), d.text.data() + line->start_index);
    if (character < count && !attrs[character].is_line_break) return true;
  }
  return false;
}

std::vector<LineMetrics> Paragraph::computeLineMetrics() const {
  const Impl& d = *impl_;
  std::vector<LineMetrics> out;
  PangoLayoutIter* iter = pango_layout_get_iter(d.shaped());
  int number = 0;
  do {
    if (number >= d.shownLines) break;
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    int y0, y1;
    pango_layout_iter_get_line_yrange(iter, &y0, &y1);
    const double baseline = fromPango(pango_layout_iter_get_baseline(iter));
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    LineMetrics m;
    m.lineNumber = number++;
    m.baseline = baseline;
    m.ascent = baseline - fromPango(logical.y);
    m.descent = fromPango(logical.y + logical.height) - baseline;
    m.height = fromPango(y1 - y0);
    m.width = fromPango(logical.width);
    m.left = fromPango(logical.x);
    const size_t end = size_t(line->start_index + line->length);
    m.hardBreak = end >= d.text.size() || d.text[end] == '\n' || d.text[end] == '\r';
    out.push_back(m);
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return out;
}

Offset Paragraph::getOffsetForCaret(int offset) const {
  const Impl& d = *impl_;
  PangoLayout* layout = d.shaped();
  const guint serial = pango_layout_get_serial(layout);
  if (d.caretsSerial != serial) {
    d.carets.clear();
    d.caretsSerial = serial;
  }
  for (const auto& [at, caret] : d.carets)
    if (at == offset) return caret;
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout, int(d.byteOf(offset)), &strong, nullptr);
  const Offset caret{fromPango(strong.x), fromPango(strong.y)};
  if (d.carets.size() < Impl::kKeptCarets) d.carets.emplace_back(offset, caret);
  return caret;
}

double Paragraph::getCaretHeight(int offset) const {
  PangoRectangle strong;
  pango_layout_get_cursor_pos(impl_->shaped(), int(impl_->byteOf(offset)), &strong, nullptr);
  return fromPango(strong.height);
}

std::vector<TextBox> Paragraph::getBoxesForRange(int start, int end) const {
  const Impl& d = *impl_;
  std::vector<TextBox> out;
  const size_t from = d.byteOf(std::min(start, end)), to = d.byteOf(std::max(start, end));
  if (from >= to) return out;
  PangoLayoutIter* iter = pango_layout_get_iter(d.shaped());
  int number = 0;
  do {
    if (number++ >= d.shownLines) break;
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    const size_t ls = size_t(line->start_index), le = ls + size_t(line->length);
    if (le <= from || ls >= to) continue;
    int y0, y1;
    pango_layout_iter_get_line_yrange(iter, &y0, &y1);
    int* ranges = nullptr;
    int count = 0;
    pango_layout_line_get_x_ranges(line, int(std::max(from, ls)), int(std::min(to, le)), &ranges, &count);
    for (int i = 0; i < count; ++i) {
      out.push_back({Rect::fromLTRB(fromPango(ranges[2 * i]), fromPango(y0), fromPango(ranges[2 * i + 1]),
                                    fromPango(y1)),
                     line->resolved_dir == PANGO_DIRECTION_RTL ? TextDirection::rtl : TextDirection::ltr});
    }
    g_free(ranges);
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return out;
}

TextPosition Paragraph::getPositionForOffset(Offset position) const {
  const Impl& d = *impl_;
  int index = 0, trailing = 0;
  pango_layout_xy_to_index(d.shaped(), toPango(position.dx), toPango(position.dy), &index, &trailing);
  size_t byte = size_t(index);
  for (int i = 0; i < trailing && byte < d.text.size(); ++i) {
    base::decodeCodePoint(d.text, byte);
  }
  return {d.utf16Of(byte), trailing > 0 ? TextAffinity::upstream : TextAffinity::downstream};
}

TextRange Paragraph::getWordBoundary(int offset) const {
  const Impl& d = *impl_;
  int count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(d.layout, &count);
  const int cp = int(base::codePointIndexOfByte(d.text, d.byteOf(offset)));
  int start = std::min(cp, count - 1), end = std::min(cp, count - 1);
  while (start > 0 && !attrs[start].is_word_start && !attrs[start].is_word_end) --start;
  while (end < count - 1 && !attrs[end].is_word_end && !(end > cp && attrs[end].is_word_start)) ++end;
  if (end == start && end < count - 1) ++end;
  auto toUtf16 = [&](int codePoint) { return d.utf16Of(base::byteOffsetOfCodePoint(d.text, size_t(codePoint))); };
  return {toUtf16(start), toUtf16(end)};
}

const std::string& Paragraph::plainText() const { return impl_->text; }

Rect Paragraph::drawnBounds() const {
  PangoRectangle ink, logical;
  pango_layout_get_extents(impl_->shaped(), &ink, &logical);
  auto rectOf = [](const PangoRectangle& r) {
    return Rect::fromLTWH(fromPango(r.x), fromPango(r.y), fromPango(r.width), fromPango(r.height));
  };
  Rect drawn = rectOf(logical).expandToInclude(rectOf(ink));
  if (impl_->foreground && impl_->foreground->style == PaintingStyle::stroke)
    drawn = drawn.inflate(std::max(1.0, impl_->foreground->strokeWidth));
  return drawn;
}

void Paragraph::paint(Canvas& canvas, Offset offset) const {
  const Impl& d = *impl_;
  cairo_t* cr = canvas.nativeHandle();
  cairo_save(cr);
  if (d.style.maxLines && d.shownLines < pango_layout_get_line_count(d.layout) && !pango_layout_is_ellipsized(d.layout)) {
    cairo_rectangle(cr, offset.dx - 1e6, offset.dy, 2e6, d.shownHeight());
    cairo_clip(cr);
  }
  cairo_move_to(cr, offset.dx, offset.dy);
  if (d.foreground) {
    pango_cairo_layout_path(cr, d.shaped());
    const Paint& p = *d.foreground;
    cairo_set_source_rgba(cr, p.color.red() / 255.0, p.color.green() / 255.0, p.color.blue() / 255.0,
                          p.color.opacity());
    if (p.style == PaintingStyle::stroke) {
      cairo_set_line_width(cr, p.strokeWidth > 0 ? p.strokeWidth : 1);
      cairo_set_line_join(cr, p.strokeJoin == StrokeJoin::round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  } else {
    pango_cairo_show_layout(cr, d.shaped());
  }
  cairo_restore(cr);
}

}  // namespace quillon
