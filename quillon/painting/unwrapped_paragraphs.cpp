/*
 * Keeps a per-thread cache of paragraphs laid out without a width limit, dropping the least
 * recently used when full. The list owns the entries in order of use, and the index maps a hash to
 * list iterators; both must change together. A lookup hashes the text and style, compares the
 * candidates in full, and either moves the match to the front or shapes a new paragraph.
 */
#include "quillon/painting/unwrapped_paragraphs.h"

#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace quillon {
namespace {

constexpr std::size_t kKeptUnwrappedParagraphs = 512;

void hashInto(std::size_t& hash, std::size_t value) { hash = (hash ^ value) * 1099511628211u; }

// The texts and the fields that tell runs of code and labels apart; equal spans hash alike.
void hashSpan(std::size_t& hash, const TextSpan& span) {
  // Fields left out here, such as the font family, only cause collisions, which the full
  // comparison in the lookup settles. A field may be hashed only if equality compares it too, or
  // equal spans could miss each other.
  hashInto(hash, std::hash<std::string>{}(span.text));
  hashInto(hash, span.style.color ? span.style.color->value : 1u);
  hashInto(hash, std::hash<double>{}(span.style.fontSize.value_or(-1)));
  hashInto(hash, span.style.fontWeight ? std::size_t(span.style.fontWeight->value) : 0u);
  hashInto(hash, std::hash<double>{}(span.style.letterSpacing.value_or(-1)));
  hashInto(hash, span.children.size());
  for (const TextSpan& child : span.children) hashSpan(hash, child);
}

struct UnwrappedParagraph {
  TextSpan text;
  ParagraphStyle style;
  std::shared_ptr<const Paragraph> paragraph;
};

struct UnwrappedParagraphs {
  std::list<UnwrappedParagraph> kept;  // most recently used first
  std::unordered_multimap<std::size_t, std::list<UnwrappedParagraph>::iterator> index;
  int shaped = 0;
};

UnwrappedParagraphs& unwrappedParagraphs() {
  // One cache per thread, so no lock is needed.
  thread_local UnwrappedParagraphs paragraphs;
  return paragraphs;
}

std::size_t unwrappedParagraphHash(const TextSpan& text, const ParagraphStyle& style) {
  std::size_t hash = 14695981039346656037u;
  hashSpan(hash, text);
  hashInto(hash, std::size_t(style.textDirection));
  hashInto(hash, std::size_t(style.textAlign));
  hashInto(hash, std::size_t(style.maxLines.value_or(-1)));
  hashInto(hash, std::hash<double>{}(style.textScaleFactor));
  return hash;
}

}  // namespace

// An ellipsis depends on the available width even when wrapping is off.
bool paragraphNeverWraps(const ParagraphStyle& style) { return !style.softWrap && !style.ellipsis; }

std::shared_ptr<const Paragraph> unwrappedParagraph(const TextSpan& text, const ParagraphStyle& style) {
  UnwrappedParagraphs& cache = unwrappedParagraphs();
  const std::size_t hash = unwrappedParagraphHash(text, style);
  const auto [first, last] = cache.index.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (it->second->style != style || it->second->text != text) continue;
    // Splicing relinks the node without copying it, so the iterator stored in the index stays
    // valid.
    cache.kept.splice(cache.kept.begin(), cache.kept, it->second);
    return cache.kept.front().paragraph;
  }
  if (cache.kept.size() >= kKeptUnwrappedParagraphs) {
    const auto oldest = std::prev(cache.kept.end());
    // Entries do not store their hash, so it is computed again from the oldest one. This has to
    // come before pop_back, which destroys the entry and invalidates its iterator.
    const auto [from, to] = cache.index.equal_range(unwrappedParagraphHash(oldest->text, oldest->style));
    for (auto it = from; it != to; ++it) {
      // Others may share the hash, so the index entry is found by its iterator.
      if (it->second == oldest) {
        cache.index.erase(it);
        break;
      }
    }
    cache.kept.pop_back();
  }
  auto paragraph = std::make_shared<Paragraph>(text, style);
  paragraph->layout(kInfinity);
  ++cache.shaped;
  cache.kept.push_front({text, style, std::move(paragraph)});
  cache.index.emplace(hash, cache.kept.begin());
  // The caller shares ownership, so a paragraph in use outlives its eviction.
  return cache.kept.front().paragraph;
}

int unwrappedParagraphsShaped() { return unwrappedParagraphs().shaped; }

}  // namespace quillon
