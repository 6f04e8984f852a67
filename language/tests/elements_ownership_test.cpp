#include <gtest/gtest.h>
#include <sys/mman.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include <string>
#include <vector>

#include "language/elements/tovik_element_arena.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_ordered_map.h"
#include "language/elements/tovik_region_cache.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/tests/parser_test_support.h"

namespace tovik::language {
namespace {

using testing::dumpInto;

// Keeps every element the parser reports, as the analysis does, and reads them after the parse.
class RecordingObserver : public TovikParseObserver {
 public:
  void onElementParsed(TovikElement& element, std::int64_t, std::int64_t) override {
    seen.push_back(&element);
  }
  std::vector<TovikElement*> seen;
};

// Every name from the element up to the top, which reads each parent on the way.
std::string describeUpwards(const TovikElement& element) {
  std::string out;
  for (const TovikElement* at = &element; at; at = at->parent) out += at->name.value_or("?") + "<";
  return out;
}

// Lines that leave the tree or never enter it (a replaced parameter object and the lines under it,
// containers that took a line's place, a usage's placeholder) stay readable with their parents.
TEST(ElementsOwnership, ReportedLinesAndTheirParentsLiveAsLongAsTheDocument) {
  const char* text =
      "Box\n"
      "  #style a: 1\n"
      "    Text under the first style\n"
      "  #style b: 2\n"
      "  Column\n"
      "    A\n"
      "    B\n"
      "      Inner\n"
      "      Inner2\n"
      "  #{1 + 1}\n"
      "    Lost\n"
      "$Usage\n"
      "  Child\n"
      "[1, 2]\n"
      "  Under a collection line\n";
  RecordingObserver observer;
  auto root = TovikElementParser::fromString(text, &observer);
  ASSERT_GE(observer.seen.size(), 12u);
  for (TovikElement* element : observer.seen) {
    EXPECT_FALSE(describeUpwards(*element).empty());
    EXPECT_FALSE(element->toString().empty());
  }
  // The second style replaced the first; the line under the first still names it as parent.
  auto* box = root->children[0].get();
  EXPECT_EQ(box->params.find("style")->objectPtr<TovikElement>()->toString(), "[#style] params: {b: 2}");
  TovikElement* underFirst = observer.seen[2];
  ASSERT_NE(underFirst->parent, nullptr);
  EXPECT_EQ(underFirst->parent->toString(), "[#style] params: {a: 1}");
}

// Users keep elements across renders (the inspector's selection, the preview's path, a
// structural edit's subtree): what they hold stays whole after the document is dropped.
TEST(ElementsOwnership, HeldElementsOutliveTheirDocument) {
  auto root = TovikElementParser::fromString(
      "@Card $title\n"
      "  Column\n"
      "    Text $title\n"
      "    Icon name: star\n"
      "Screen\n"
      "  #style padding: 4\n"
      "  Row\n"
      "    $Card title: \"One\"\n"
      "    Text {1 + 2}\n",
      nullptr, nullptr, std::string("screens/main.tovik"));
  TovikElementPtr screen = root->children[1];
  TovikElementPtr row = static_cast<TovikSingleChildElement&>(*screen).child;
  TovikElementPtr card = static_cast<TovikMultiElement&>(*row).children[0];
  TovikValue style = *screen->params.find("style");
  auto* column = static_cast<TovikSingleChildElement&>(*card).child.get();
  root.reset();

  // Names, kinds, structure and spans stay; the parameters went with the document, which
  // breaks the reference cycles parameters can form.
  const std::string names = "[Row[]]\n  [Macros]\n    [Column[]]\n      [Text]\n      [Icon]\n  [Text]\n";
  std::string after;
  dumpInto(after, *row, 0);
  EXPECT_EQ(after, names);
  EXPECT_EQ(column->parent, card.get());
  EXPECT_EQ(card->kind(), TovikElementKind::macrosBuilt);
  EXPECT_EQ(screen->file(), std::string("screens/main.tovik"));
  EXPECT_GT(*row->start, *screen->end);
  EXPECT_EQ(style.objectPtr<TovikElement>()->name, "#style");
  EXPECT_EQ(style.objectPtr<TovikElement>()->parent, screen.get());
}

// A document's parameter maps and expressions are made in its arena. Whatever leaves the
// document with them (a map moved to an element of another document, an expression a binding
// kept) holds the arena, so it stays readable after the document and all its elements are gone.
TEST(ElementsOwnership, WhatLeavesTheDocumentKeepsItsArena) {
  auto root = TovikElementParser::fromString("Text label: \"kept\" size: 14 x: {1 + 2}\n");
  std::weak_ptr<const void> arena = root->arena->lifetime();
  TovikElementPtr text = root->children[0];
  ASSERT_EQ(text->arena(), root->arena.get());
  TovikElement::Params params = std::move(text->params);
  ASSERT_EQ(text->expressions().size(), 1u);
  TovikExpressionContextPtr expression = text->expressions().begin()->second;
  root.reset();
  text.reset();
  EXPECT_FALSE(arena.expired());
  params.set("later", TovikValue(1));  // grows where it began
  ASSERT_NE(params.find("label"), nullptr);
  EXPECT_EQ(params.find("label")->asText(), "kept");
  EXPECT_EQ(params.find("size")->asInt(), 14);
  EXPECT_EQ(params.size(), 4u);
  params.clear();
  EXPECT_FALSE(arena.expired());
  EXPECT_EQ(expression->expressionText(), "1 + 2");
  expression.reset();
  EXPECT_TRUE(arena.expired());
}

// What the arena makes finds the arena from its own address: elements, their maps and lists,
// and a map too large for one span of room. Lists an element holds keep the arena past the
// document like its maps do.
TEST(ElementsOwnership, RoomKnowsItsArenaFromItsAddress) {
  std::string wide = "Wide";
  constexpr int kKeys = 80000;  // a map block larger than a span
  for (int i = 0; i < kKeys; ++i) wide += " k" + std::to_string(i) + ": " + std::to_string(i);
  auto root = TovikElementParser::fromString("Row\n  A 1 2\n  B\n" + wide + "\n");
  TovikElementArena* arena = root->arena.get();
  TovikElementPtr row = root->children[0];
  TovikElementPtr a = static_cast<TovikMultiChildElement&>(*row).children[0];
  TovikElementPtr big = root->children[1];
  for (const TovikElement* element : {row.get(), a.get(), big.get()}) EXPECT_EQ(element->arena(), arena);
  EXPECT_EQ(TovikElementArena::of(a->positional.data()), arena);
  EXPECT_EQ(TovikElementArena::of(static_cast<TovikMultiChildElement&>(*row).children.data()), arena);
  EXPECT_EQ(TovikElementArena::of(big->params.storage()), arena);
  ASSERT_EQ(big->params.size(), static_cast<std::size_t>(kKeys));
  EXPECT_EQ(big->params.find("k79999")->asInt(), 79999);
  EXPECT_EQ(std::make_shared<TovikSingleElement>()->arena(), nullptr);

  std::weak_ptr<const void> lifetime = arena->lifetime();
  TovikCompactVector<TovikValue> values = std::move(a->positional);
  root.reset();
  row.reset();
  a.reset();
  big.reset();
  EXPECT_FALSE(lifetime.expired());
  values.push_back(TovikValue(3));  // grows where it began
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[1].asInt(), 2);
  values.clear();
  EXPECT_TRUE(lifetime.expired());
}

// A shared element or expression made in an arena takes its room and its count's (a table
// pointer and two counts) and no more: the count names no arena. Making one inside another
// arena's making scope still makes it in its own, and the last one dropped ends its arena.
TEST(ElementsOwnership, ArenaMadeSharedObjectsCarryNoArenaPointer) {
  constexpr std::size_t kCount = sizeof(void*) + 2 * sizeof(int);
  auto outer = TovikElementArena::make();
  auto arena = TovikElementArena::make();
  std::weak_ptr<const void> lifetime = arena->lifetime();
  TovikElementPtr element;
  {
    TovikElementArena::MakingIn making(*outer);
    element = makeTovikElement<TovikSingleElement>(arena);
    EXPECT_EQ(TovikElementArena::makingIn(), outer.get());
  }
  EXPECT_EQ(element->arena(), arena.get());
  EXPECT_EQ(arena->bytesHeld(), sizeof(TovikSingleElement) + kCount);
  EXPECT_EQ(outer->bytesHeld(), 0u);
  auto expression = TovikExpressionContext::create({}, arena.get());
  EXPECT_EQ(arena->bytesHeld(), sizeof(TovikSingleElement) + sizeof(TovikExpressionContext) + 2 * kCount);
  expression.reset();
  // The record of a copy is made in the element's arena, or on the heap with it.
  auto onTheHeap = std::make_shared<TovikSingleElement>();
  onTheHeap->setOrigin(element);
  element->setOrigin(onTheHeap);
  EXPECT_EQ(arena->bytesHeld(), sizeof(TovikSingleElement) + kCount + sizeof(TovikElementFullExtras));
  onTheHeap.reset();
  EXPECT_TRUE(element->origin().expired());
  arena.reset();
  EXPECT_FALSE(lifetime.expired());
  element.reset();
  EXPECT_TRUE(lifetime.expired());
}

// Keeps the shared cache's regions for `hold` while it lives.
class HeldRegions {
 public:
  HeldRegions(TovikRegionCache& cache, std::chrono::milliseconds hold) : cache_(cache) { cache_.setHold(hold); }
  ~HeldRegions() { cache_.setHold(TovikRegionCache::kDefaultHold); }
  HeldRegions(const HeldRegions&) = delete;
  HeldRegions& operator=(const HeldRegions&) = delete;

 private:
  TovikRegionCache& cache_;
};

// Whether the pages of [memory, memory + bytes) are mapped in this process.
bool isMapped(const void* memory, std::size_t bytes) {
  std::vector<unsigned char> pages((bytes + 4095) / 4096);
  return ::mincore(const_cast<void*>(memory), bytes, pages.data()) == 0;
}

std::string largeDocument() {
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    text += "Row" + std::to_string(i) + " gap: " + std::to_string(i) + " title: \"row " + std::to_string(i) + "\"\n";
    text += "  Text \"cell\" size: 14\n";
  }
  return text;
}

// A large document's full regions serve the next parse instead of going back to the system and
// coming again page by page; what the next document writes there reads back intact.
TEST(ElementsOwnership, ADroppedDocumentsRegionsServeTheNextParse) {
  const std::string text = largeDocument();
  TovikRegionCache& cache = TovikRegionCache::shared();
  // Long enough that no idle release comes between the drop and the next parse.
  const HeldRegions held(cache, std::chrono::hours(1));
  auto first = TovikElementParser::fromString(text);
  const std::size_t before = cache.heldBytes();
  first.reset();
  const std::size_t kept = cache.heldBytes();
  EXPECT_GE(kept, before + 2 * TovikRegionCache::kRegionBytes);
  EXPECT_LE(kept, TovikRegionCache::kHeldBytes);

  auto second = TovikElementParser::fromString(text);
  EXPECT_LT(cache.heldBytes(), kept);
  ASSERT_EQ(second->children.size(), 20000u);
  for (int i : {0, 9999, 19999}) {
    const TovikElement& row = *second->children[static_cast<std::size_t>(i)];
    EXPECT_EQ(*row.name, "Row" + std::to_string(i));
    EXPECT_EQ(row.params.find("gap")->asInt(), i);
    EXPECT_EQ(row.params.find("title")->asText(), "row " + std::to_string(i));
  }
}

// Kept regions go back to the system: once the cache has been idle for its hold, and at once past
// its bound. What goes back is unmapped, so the process no longer holds its pages.
TEST(ElementsOwnership, KeptRegionsGoBackToTheSystemWhenIdleOrPastTheBound) {
  TovikRegionCache& cache = TovikRegionCache::shared();
  {
    const HeldRegions held(cache, std::chrono::hours(1));
    cache.releaseAll();
    std::vector<std::byte*> regions;
    for (std::size_t i = 0; i <= TovikRegionCache::kHeldBytes / TovikRegionCache::kRegionBytes; ++i) {
      bool pagesMade = true;
      regions.push_back(cache.take(&pagesMade));
      EXPECT_FALSE(pagesMade);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(regions.back()) % TovikRegionCache::kRegionAlignment, 0u);
      regions.back()[TovikRegionCache::kRegionBytes - 1] = std::byte{7};
    }
    for (std::byte* region : regions) cache.giveBack(region);
    EXPECT_EQ(cache.heldBytes(), TovikRegionCache::kHeldBytes);
    EXPECT_FALSE(isMapped(regions.back(), TovikRegionCache::kRegionBytes));

    bool pagesMade = false;
    std::byte* again = cache.take(&pagesMade);
    EXPECT_TRUE(pagesMade);
    EXPECT_EQ(again[TovikRegionCache::kRegionBytes - 1], std::byte{7});
    cache.giveBack(again);
    cache.releaseAll();
    EXPECT_FALSE(isMapped(again, TovikRegionCache::kRegionBytes));

    auto document = TovikElementParser::fromString(largeDocument());
    document.reset();
    ASSERT_GT(cache.heldBytes(), 0u);
  }
  const HeldRegions idle(cache, std::chrono::milliseconds(0));
  // The release runs on the cache's own thread; this waits for it without a deadline of its own.
  while (cache.heldBytes() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(cache.heldBytes(), 0u);
}

// Bytes the arena still holds after parsing `text`, watched by an observer or not.
std::size_t heldAfterParse(const std::string& text, bool watched) {
  RecordingObserver observer;
  auto root = TovikElementParser::fromString(text, watched ? &observer : nullptr);
  return root->arena->bytesHeld();
}

// A line that gains a second child is replaced by a container; unless an observer was told of
// it, its room goes back to the arena, so a long editing session's reparses leave no shells.
TEST(ElementsOwnership, AGrownLineLeavesNoShellInTheArena) {
  const std::string one = "Column\n  A\n  B\n";
  const std::size_t shell = heldAfterParse(one, true) - heldAfterParse(one, false);
  ASSERT_GT(shell, 0u);
  std::string many;
  for (int i = 0; i < 500; ++i) many += one;
  EXPECT_EQ(heldAfterParse(many, true) - heldAfterParse(many, false), 500 * shell);
}

// Lines whose parent grows into a container still reach it: under objects, in a `Name{Key}`
// list, displaced objects with their lines, a chain whose last line grows, a usage.
TEST(ElementsOwnership, LinesAroundAGrownParentKeepWorkingParents) {
  const char* text =
      "Box\n"
      "  #style a: 1\n"
      "    Under the first style\n"
      "  #style b: 2\n"
      "  A\n"
      "  Items{Item}\n"
      "    one\n"
      "    two\n"
      "  $Usage\n"
      "  Chain\n"
      "    P\n"
      "    Q\n"
      "      X\n"
      "      Y\n"
      "  #style c: 3\n"
      "  Last\n";
  auto unwatched = TovikElementParser::fromString(text);
  RecordingObserver observer;
  auto watched = TovikElementParser::fromString(text, &observer);
  EXPECT_EQ(testing::dumpTree(*unwatched), testing::dumpTree(*watched));
  const std::string dump = testing::dumpTree(*unwatched);
  EXPECT_NE(dump.find("[Box[]] params: {style: [#style] params: {c: 3}}"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[Items[]{Item}]"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[Last]"), std::string::npos) << dump;
  auto& box = static_cast<TovikMultiElement&>(*unwatched->children[0]);
  for (const TovikElementPtr& child : box.children) {
    EXPECT_EQ(child->parent, &box);
    EXPECT_TRUE(describeUpwards(*child).ends_with("<Box<root<")) << describeUpwards(*child);
  }
  EXPECT_EQ(box.params.find("style")->objectPtr<TovikElement>()->parent, &box);
}

// The document's path is one string, named by every element and expression it stamps.
TEST(ElementsOwnership, TheSourcePathIsSharedNotCopied) {
  auto root = TovikElementParser::fromString("A\n  B x: {1}\nC $\"t\"\n", nullptr, nullptr,
                                             std::string("a/rather/long/path/to/the/document.tovik"));
  auto& a = static_cast<TovikSingleChildElement&>(*root->children[0]);
  const TovikElement& b = *a.child;
  const TovikElement& c = *root->children[1];
  ASSERT_TRUE(a.file() && b.file() && c.file());
  EXPECT_EQ(&*a.file(), &*b.file());
  EXPECT_EQ(&*a.file(), &*c.file());
  ASSERT_EQ(b.expressions().size(), 1u);
  EXPECT_EQ(&*b.expressions().begin()->second->sourceFile(), &*a.file());
  EXPECT_EQ(*c.start, 13);
  EXPECT_FALSE(TovikElementParser::fromString("A\n")->children[0]->file());
}

// An element names its file through its arena; one its arena has no room for, or one made on
// the heap, keeps its own, with the rest of its record, through copies and replacements.
TEST(ElementsOwnership, EveryElementKeepsItsOwnFile) {
  auto root = std::make_shared<TovikRootElement>();
  std::vector<TovikElementPtr> made;
  for (std::size_t i = 0; i < TovikElementArena::kFileSlots + 4; ++i) {
    auto element = makeTovikElement<TovikSingleElement>(root->arena);
    element->mutableRawParams().set(TovikParamKey("k"), TovikValue(static_cast<std::int64_t>(i)), element->arena());
    element->setFile(std::string("screens/") + std::to_string(i));
    made.push_back(std::move(element));
  }
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->file(), "screens/" + std::to_string(i));
    EXPECT_EQ(*made[i]->rawParams().find(TovikParamKey("k")), TovikValue(static_cast<std::int64_t>(i)));
  }
  made.back()->setFile(std::nullopt);
  EXPECT_FALSE(made.back()->file());

  // A line with its own file grows into a container, which takes the file and the record.
  auto& line = static_cast<TovikSingleElement&>(*made[made.size() - 2]);
  root->addChild(made[made.size() - 2]);
  line.addChild(makeTovikElement<TovikSingleElement>(root->arena));
  line.addChild(makeTovikElement<TovikSingleElement>(root->arena));
  const TovikElement& container = *root->children.back();
  EXPECT_EQ(container.kind(), TovikElementKind::multi);
  EXPECT_EQ(container.file(), line.file());
  EXPECT_EQ(container.rawParams().size(), 1u);

  // Copies keep the file of their origin, on the heap and in another document's arena.
  auto loose = std::make_shared<TovikSingleElement>();
  loose->setFile(std::string("lib/loose"));
  CloneContext context;
  EXPECT_EQ(loose->clone(context, nullptr)->file(), "lib/loose");
  auto other = std::make_shared<TovikRootElement>();
  EXPECT_EQ(loose->clone(context, other.get())->file(), "lib/loose");
  EXPECT_EQ(made[3]->clone(context, other.get())->file(), "screens/3");
  EXPECT_EQ(made[3]->clone(context, nullptr)->file(), "screens/3");

  // A copy that grows into a container hands its origin on with its record.
  TovikElementPtr copy = made[3]->clone(context, root.get());
  root->addChild(copy);
  copy->addChild(makeTovikElement<TovikSingleElement>(root->arena));
  copy->addChild(makeTovikElement<TovikSingleElement>(root->arena));
  EXPECT_EQ(root->children.back()->origin().lock(), made[3]);
  EXPECT_EQ(root->children.back()->file(), "screens/3");
}

TEST(ElementsOwnership, OrderedMapKeepsOrderThroughGrowthEraseAndCopy) {
  // Past sixteen keys the map keeps an index; order and lookups must not change.
  for (int count : {1, 2, 3, 16, 17, 18, 40, 100}) {
    TovikOrderedMap<std::string, int> map;
    for (int i = 0; i < count; ++i) map.set("k" + std::to_string(i), i);
    map.set("k0", 100);
    ASSERT_TRUE(map.erase("k0"));
    EXPECT_FALSE(map.erase("k0"));
    TovikOrderedMap<std::string, int> copy = map;
    copy.set("extra", -1);
    EXPECT_EQ(map.size(), static_cast<std::size_t>(count - 1));
    EXPECT_EQ(copy.size(), map.size() + 1);
    int expected = 1;
    for (const auto& [key, value] : map) {
      EXPECT_EQ(key, "k" + std::to_string(expected));
      EXPECT_EQ(value, expected++);
    }
    for (int i = 1; i < count; ++i) {
      ASSERT_NE(copy.find("k" + std::to_string(i)), nullptr) << count;
      // The grown map's own index, carried through every growth, finds the same positions.
      ASSERT_NE(map.find("k" + std::to_string(i)), nullptr) << count;
      EXPECT_EQ(*map.find("k" + std::to_string(i)), i) << count;
    }
    EXPECT_EQ(*copy.find("extra"), -1);
    EXPECT_EQ(map.find("extra"), nullptr);
    TovikOrderedMap<std::string, int> moved = std::move(copy);
    EXPECT_EQ(moved.size(), map.size() + 1);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
  }
}

}  // namespace
}  // namespace tovik::language
