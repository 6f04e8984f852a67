#include "language/parser/tovik_stretch_parse.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "language/parser/tovik_document_lines.h"
#include "language/syntax/tovik_content_iterator.h"

namespace tovik::language {

namespace {

// Below this a stretch costs its thread more than it saves.
constexpr std::size_t kMinStretchBytes = 512 * 1024;
constexpr unsigned kMaxStretches = 6;

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The start of the first line at or after `from` that begins, unindented, with a letter: a
// top-level element line, which in a whole document is read from a fresh state unless something
// before it runs on across lines (checked once the stretch before it is read).
std::size_t topLevelLineAtOrAfter(std::string_view text, std::size_t from) {
  while (from < text.size()) {
    const void* found = std::memchr(text.data() + from - 1, '\n', text.size() - from + 1);
    if (!found) return text.size();
    const std::size_t start = static_cast<const char*>(found) - text.data() + 1;
    if (start < text.size() && isAsciiLetter(text[start])) return start;
    from = start + 1;
  }
  return text.size();
}

// Code points in a stretch: every byte but UTF-8 continuation bytes (10xxxxxx) starts one.
std::int64_t countCodePoints(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::int64_t continuations = 0;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    continuations += std::popcount(word & ~(word << 1) & kHighBits);
  }
  for (; at < text.size(); ++at) continuations += (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  return static_cast<std::int64_t>(text.size()) - continuations;
}

std::vector<std::size_t> stretchStarts(std::string_view text, unsigned stretches) {
  std::vector<std::size_t> starts{0};
  for (unsigned k = 1; k < stretches; ++k) {
    const std::size_t start = topLevelLineAtOrAfter(text, std::max<std::size_t>(text.size() / stretches * k, 1));
    if (start >= text.size() || start <= starts.back()) break;
    starts.push_back(start);
  }
  return starts;
}

unsigned stretchCount(std::size_t bytes) {
  // Asking for the cores reads a system file; a document too short for two stretches, which is
  // nearly every one, is read in one pass without asking.
  const std::size_t bySize = bytes / kMinStretchBytes;
  if (bySize < 2) return static_cast<unsigned>(bySize);
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>({threads, kMaxStretches, bySize}));
}

struct Stretch {
  std::size_t start = 0;
  std::size_t end = 0;
  std::int64_t codePoints = 0;
  TovikRootElementPtr root;
  bool readAsWhole = false;
};

// Whether a top-level line after the stretch goes under its root, as in one pass: the parent of
// a line is looked for up the parse parents of the element the line before left current.
bool nextLineGoesUnderRoot(const TovikElementPtr& last, const TovikRootElement& root) {
  const TovikElement* parent = last.get();
  int steps = 0;
  while (parent->parseDepth >= 0 && parent->parseParent && ++steps <= 4 * kTovikMaxNestingLevel) {
    parent = parent->parseParent;
  }
  return parent == &root;
}

// Reads one stretch into its root; whether it read as it does in the whole document.
bool readStretch(std::string_view text, Stretch& stretch, bool last, TovikRootElement& whole,
                 const std::optional<std::string>& sourcePath) {
  TovikContentIterator reader = TovikContentIterator::fromString(text, stretch.root.get(), nullptr, sourcePath);
  reader.readStretch(stretch.start, stretch.codePoints, last ? std::string_view::npos : stretch.end);
  const bool first = stretch.root.get() == &whole;
  TovikRootElement::RepointMark mark;
  // Each stretch has its own copy of the path, so that stamping it is not a count shared by
  // every thread.
  const TovikElementPtr current = parseDocumentLines(reader, *stretch.root, nullptr, TovikSharedText(sourcePath),
                                                     first, first ? nullptr : &whole, &mark);
  // Later lines intern into the whole document's table: this one's room goes back now, while
  // the other stretches are still being read.
  if (!first) stretch.root->names.clear();
  if (!last && !reader.endedCleanlyAtLimit()) return false;
  if (!last && !nextLineGoesUnderRoot(current, *stretch.root)) return false;
  if (first) return !stretch.root->packed;
  if (!stretch.root->holdsOnlyLines()) return false;
  stretch.root->repointTo(whole, mark);
  return true;
}

}  // namespace

TovikRootElementPtr parseInStretches(std::string_view text, const std::optional<std::string>& sourcePath) {
  const unsigned count = stretchCount(text.size());
  if (count < 2) return nullptr;
  const std::vector<std::size_t> starts = stretchStarts(text, count);
  if (starts.size() < 2) return nullptr;

  std::vector<Stretch> stretches(starts.size());
  for (std::size_t k = 0; k < stretches.size(); ++k) {
    stretches[k].start = starts[k];
    stretches[k].end = k + 1 < starts.size() ? starts[k + 1] : text.size();
    stretches[k].root = std::make_shared<TovikRootElement>();
    stretches[k].root->arena = TovikElementArena::makeLarge();
  }
  TovikRootElement& whole = *stretches.front().root;

  // Each thread counts its stretch's code points, so that each knows where its own starts.
  std::vector<std::int64_t> codePoints(stretches.size(), 0);
  std::atomic<bool> allRead{true};
  std::barrier counted(static_cast<std::ptrdiff_t>(stretches.size()));
  const auto work = [&](std::size_t k) {
    Stretch& stretch = stretches[k];
    codePoints[k] = countCodePoints(text.substr(stretch.start, stretch.end - stretch.start));
    counted.arrive_and_wait();
    for (std::size_t before = 0; before < k; ++before) stretch.codePoints += codePoints[before];
    try {
      stretch.readAsWhole = readStretch(text, stretch, k + 1 == stretches.size(), whole, sourcePath);
    } catch (...) {
      // One pass reads the document again and reports what it finds there.
      stretch.readAsWhole = false;
    }
    if (!stretch.readAsWhole) allRead.store(false, std::memory_order_relaxed);
  };

  std::vector<std::thread> threads;
  threads.reserve(stretches.size() - 1);
  try {
    for (std::size_t k = 1; k < stretches.size(); ++k) threads.emplace_back(work, k);
  } catch (const std::system_error&) {
    // Without a thread for every stretch the ones started finish their steps for nothing.
    allRead.store(false);
    for (std::size_t k = threads.size() + 1; k < stretches.size(); ++k) {
      counted.arrive_and_drop();
    }
  }
  work(0);
  for (std::thread& thread : threads) thread.join();
  if (!allRead.load()) {
    // Later stretches may name the first root already: they go before it.
    while (!stretches.empty()) stretches.pop_back();
    return nullptr;
  }

  std::vector<TovikRootElement*> later;
  for (std::size_t k = 1; k < stretches.size(); ++k) later.push_back(stretches[k].root.get());
  whole.absorb(later);
  return std::move(stretches.front().root);
}

}  // namespace tovik::language
