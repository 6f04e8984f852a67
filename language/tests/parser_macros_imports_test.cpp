/*
 * Checks macro definitions (@Name), their usages ($Name), and imports that bring in definitions
 * from other documents. The macro tests parse with fromString, which expands from definitions in
 * the same text. The import tests mostly go through runParse, which drives asyncFromString on an
 * event loop of its own, with FakeLoader serving documents from a map. Observer logs sources,
 * missing imports and unresolved usages in the order they are told.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/tests/parser_test_support.h"

namespace tovik::language {
namespace {

using testing::dumpTree;
using testing::parseAndDump;

struct MacroCase {
  const char* name;
  const char* text;
  const char* tree;
};

TEST(ParserMacros, Expansion) {
  // An expanded usage appears as [Macros] with the copied body below it, while one left alone
  // keeps its [$Name]. The definition stays in the tree beside it. Arguments are held on the
  // [Macros] element and the body keeps its "$title" as written. A positional argument is stored
  // twice: for "@Card $title", the usage $Card "A" holds "A" under 0 and under title.
  const std::vector<MacroCase> cases = {
      {"named argument", "@Card $title\n  Text $title\n$Card title: \"A\"",
       "[@Card] params: {0: \"$title\"}\n  [Text] params: {0: \"$title\"}\n"
       "[Macros] params: {title: \"A\"}\n  [Text] params: {0: \"$title\"}\n"},
      {"positional argument binds the declared name", "@Card $title\n  Text $title\n$Card \"A\"",
       "[@Card] params: {0: \"$title\"}\n  [Text] params: {0: \"$title\"}\n"
       "[Macros] params: {0: \"A\", title: \"A\"}\n  [Text] params: {0: \"$title\"}\n"},
      {"usage children go into the child slot",
       "@Frame\n  Box\n    Slot child\n$Frame\n  Text in",
       "[@Frame]\n  [Box]\n    [Slot] child\n[Macros]\n  [Box]\n    [Slot] child\n      [Text] params: {0: \"in\"}\n"},
      {"without a slot the last container receives them", "@Wrap\n  Outer\n    Inner\n$Wrap\n  Text x",
       "[@Wrap]\n  [Outer]\n    [Inner]\n[Macros]\n  [Outer]\n    [Inner]\n      [Text] params: {0: \"x\"}\n"},
      {"unknown macro stays a placeholder", "$Nope a: 1", "[$Nope] params: {a: 1}\n"},
      {"usage with two child lines is not expanded", "@M\n  X\n$M\n  A\n  B",
       "[@M]\n  [X]\n[$M[]]\n  [A]\n  [B]\n"},
      {"nested usages expand in later passes", "@Inner\n  Leaf\n@Outer\n  Box\n    $Inner\n$Outer",
       "[@Inner]\n  [Leaf]\n[@Outer]\n  [Box]\n    [Macros]\n      [Leaf]\n[Macros]\n  [Box]\n    [Macros]\n      [Leaf]\n"},
      {"usage list with a macro key", "@Item $t\n  Text $t\nList{$Item}\n  a\n  b",
       "[@Item] params: {0: \"$t\"}\n  [Text] params: {0: \"$t\"}\n[List[]{$Item}]\n"
       "  [Macros] params: {0: \"a\", t: \"a\"}\n    [Text] params: {0: \"$t\"}\n"
       "  [Macros] params: {0: \"b\", t: \"b\"}\n    [Text] params: {0: \"$t\"}\n"},
      {"empty body takes the child itself", "@E\n$E\n  Text x", "[@E]\n[Macros]\n  [Text] params: {0: \"x\"}\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseAndDump(c.text), c.tree) << c.name;
  }
}

TEST(ParserMacros, RecursiveMacrosEnd) {
  // A usage inside its own definition is replaced before the body is copied, so the copy
  // holds no usage and expansion ends.
  EXPECT_EQ(parseAndDump("@Loop\n  Box\n    $Loop\n$Loop"),
            "[@Loop]\n  [Box]\n    [Macros]\n      [Box]\n        [Macros]\n"
            "[Macros]\n  [Box]\n    [Macros]\n      [Box]\n        [Macros]\n");
  // Two macros that use each other must also come to an end. The four children are the four
  // unindented lines: both definitions and both usages.
  auto root = TovikElementParser::fromString("@A\n  Box\n    $B\n@B\n  Row\n    $A\n$A\n$B");
  EXPECT_GE(root->children.size(), 4u);
}

TEST(ParserMacros, FanOutIsBounded) {
  // Ten usages per level over eight levels would be 10^8 copies.
  std::string text = "@L0\n  Leaf\n";
  for (int level = 1; level <= 8; ++level) {
    text += "@L" + std::to_string(level) + "\n  Box\n";
    for (int i = 0; i < 10; ++i) text += "    $L" + std::to_string(level - 1) + "\n";
  }
  text += "$L8\n";
  auto root = TovikElementParser::fromString(text);
  // Reaching the bound does not throw: the parse returns a tree in which some usages are still
  // unexpanded, and this flag tells the caller so.
  EXPECT_TRUE(root->hasPendingUsages());
}

TEST(ParserMacros, PlainUsageValueBeatsDefinitionExpression) {
  auto root = TovikElementParser::fromString("@Btn label: {x}\n  Text\n$Btn label: \"go\"\n$Btn");
  // Child 0 is the definition, so the usages start at 1.
  const auto& given = *root->children[1];
  const auto& defaulted = *root->children[2];
  // The definition's expression for label must be gone, not merely joined by the plain value, or
  // the same key would have two sources. The bare usage below has no value of its own and takes
  // the expression over.
  EXPECT_FALSE(given.expressions().contains(TovikParamKey("label")));
  EXPECT_EQ(*given.params.find("label"), TovikValue("go"));
  EXPECT_TRUE(defaulted.expressions().contains(TovikParamKey("label")));
}

TEST(ParserImports, NormalisePath) {
  struct Case {
    const char* importing;
    const char* path;
    const char* expected;
  };
  // A path starting with "./" is taken below the importing path itself, as if that were a folder:
  // from screens/home, "./card" is screens/home/card. "../" drops the last part, and a bare name
  // stands beside the importing document, so "../card" and "card" both give screens/card. Going
  // above the top stops there, as "../../x" from "a" gives "x". A path that begins with a slash is
  // returned as it is, but a leading slash on the importing path is lost.
  const std::vector<Case> cases = {
      {"screens/home", "./card", "screens/home/card"}, {"screens/home", "../card", "screens/card"},
      {"screens/home", "card", "screens/card"},        {"home", "card", "card"},
      {"a", "/abs/x", "/abs/x"},                       {"a", "../../x", "x"},
      {"a/b", "./c/./d/../e", "a/b/c/e"},
      // Importing paths that are not clean are walked as the path is.
      {"/abs/./b", "./c", "abs/b/c"},                  {"a//b/../c", "../d", "a/d"},
      {"./x/..", "./y", "y"},                          {"a/.", "./b", "a/b"},
      {"a/..", "../b", "b"},                           {"a/b/", "./c", "a/b/c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TovikRootElement::normalizePath(c.importing, c.path), c.expected) << c.importing << " " << c.path;
  }
}

struct Observer : TovikParseObserver {
  std::vector<std::string> log;
  void onMissingImport(const std::string& path) override { log.push_back("missing " + path); }
  void onUnresolvedMacro(const std::string& name) override { log.push_back("unresolved " + name); }
  void onSource(const std::string& path, std::string_view) override { log.push_back("source " + path); }
};

// A loader over a map of documents; `async` completes each load from a later task.
struct FakeLoader {
  // A path absent from this map loads as nullopt, which the parser reports as a missing import.
  std::map<std::string, std::string> documents;
  bool async = false;
  // Holds each requested path in order, found or not, so tests can tell how often a document was
  // loaded.
  std::vector<std::string> requests;

  // The returned loader keeps a pointer to this object, so the FakeLoader must outlive the parse
  // that uses it.
  TovikImportLoader loader() {
    return [this](const std::string& path) -> base::Future<std::optional<std::string>> {
      requests.push_back(path);
      std::optional<std::string> text;
      if (auto it = documents.find(path); it != documents.end()) text = it->second;
      if (!async) {
        // The promise is settled before its future is handed back, so the parser meets a result
        // that is ready at once.
        base::Promise<std::optional<std::string>> promise;
        promise.setValue(std::move(text));
        return promise.future();
      }
      // The posted task runs after this call has returned, so it shares ownership of the promise.
      // Posting needs a current event loop, which runParse sets up.
      auto promise = std::make_shared<base::Promise<std::optional<std::string>>>();
      base::EventLoop::current().post([promise, text] { promise->setValue(text); });
      return promise->future();
    };
  }
};

TovikRootElementPtr runParse(FakeLoader& fake, const std::string& text, const std::string& path,
                             Observer* observer = nullptr) {
  // The loop is made before the parse starts because an asynchronous load is posted to the current
  // loop. runUntilIdle then carries out the loads, including those that imported documents ask
  // for, before the result is taken.
  base::EventLoop loop;
  auto future = TovikElementParser::asyncFromString(text, path, fake.loader(), observer);
  loop.runUntilIdle();
  return future.get();
}

TEST(ParserImports, ImportedMacrosExpandOnlyAsynchronously) {
  const std::string main = "import card\n$Card title: \"x\"";
  // The plain parse loads nothing, so the import stays an ordinary line and $Card a placeholder.
  EXPECT_EQ(parseAndDump(main), "[import] params: {0: \"card\"}\n[$Card] params: {title: \"x\"}\n");

  // Loads that are ready at once and loads that finish later take different turns through the
  // parser, yet must give the same tree and log.
  for (bool async : {false, true}) {
    FakeLoader fake;
    fake.async = async;
    // "import card" inside screens/main is looked up as screens/card, so the document is stored
    // under that path.
    fake.documents["screens/card"] = "@Card $title\n  Text $title\naccent: blue";
    Observer observer;
    auto root = runParse(fake, main, "screens/main", &observer);
    EXPECT_EQ(dumpTree(*root),
              "[import] params: {0: \"card\"}\n[Macros] params: {title: \"x\"}\n  [Text] params: {0: \"$title\"}\n"
              "[@Card] params: {0: \"$title\"}\n  [Text] params: {0: \"$title\"}\n")
        << async;
    // A top-level parameter line of the imported document ends up on the importing root, just as
    // its definitions are added after the root's own children.
    EXPECT_EQ(*root->params.find("accent"), TovikValue("blue"));
    EXPECT_EQ(observer.log, (std::vector<std::string>{"source screens/main", "source screens/card"}));
  }
}

// An expansion stands where its usage was, in the using document; the body it copies keeps
// the file of the document that defined the macro.
TEST(ParserImports, ExpandedImportedMacrosKeepTheirDefiningFile) {
  FakeLoader fake;
  fake.documents["screens/card"] = "@Card\n  Column\n    Text a\n    Text b\n";
  auto root = runParse(fake, "import card\nBox\n  $Card\n", "screens/main");
  // The casts below depend on the usage having been replaced, so the test stops here if it was
  // not.
  ASSERT_FALSE(root->hasPendingUsages());
  // Child 0 is the import line. From Box the chain goes to the expansion, then to the copied
  // Column with its two texts.
  const auto& box = static_cast<const TovikSingleChildElement&>(*root->children[1]);
  const auto& built = static_cast<const TovikSingleChildElement&>(*box.child);
  EXPECT_EQ(built.kind(), TovikElementKind::macrosBuilt);
  EXPECT_EQ(box.file(), "screens/main");
  EXPECT_EQ(built.file(), "screens/main");
  ASSERT_TRUE(built.child);
  EXPECT_EQ(built.child->file(), "screens/card");
  for (const TovikElementPtr& text : built.child->childElements()) EXPECT_EQ(text->file(), "screens/card");
}

TEST(ParserImports, CyclesLoadEachPathOnce) {
  for (bool async : {false, true}) {
    FakeLoader fake;
    fake.async = async;
    fake.documents["a"] = "import b\n@A\n  Text a";
    fake.documents["b"] = "import a\nimport a\n@B\n  Text b";
    auto root = runParse(fake, "import a\n$A\n$B", "main");
    // a and b import each other, and b names a twice, yet each is requested once. Both usages
    // still resolve, so skipping a repeated load loses no definitions.
    EXPECT_EQ(fake.requests, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(root->hasPendingUsages());
    FakeLoader self;
    self.async = async;
    self.documents["main"] = "import main";
    runParse(self, "import main", "main");
    // The starting document does not count as already loaded: importing itself requests it once,
    // and the same line in the loaded copy requests nothing more.
    EXPECT_EQ(self.requests, std::vector<std::string>{"main"});
  }
}

// Imports listed together load one under the other: each finds the definitions of the documents
// it was loaded under, nearest first, then those the documents loaded before it gave the topmost.
TEST(ParserImports, ImportedDocumentsFindTheNearestDefinition) {
  for (bool async : {false, true}) {
    FakeLoader fake;
    fake.async = async;
    fake.documents["x"] = "@Card\n  Text x\n";
    fake.documents["y"] = "@FromY\n  Box\n    $Card\n    $FromZ\n";
    fake.documents["z"] = "@FromZ\n  Text z\n";
    auto root = runParse(fake, "import x y z\n@Card\n  Text main\n$FromY\n$Card\n", "main");
    EXPECT_FALSE(root->hasPendingUsages());
    // The children are the import line, main's own @Card, then the two usages. dumpTree prints
    // what lies below the element it is given, so the outer [Macros] does not show in the expected
    // text.
    ASSERT_GE(root->children.size(), 4u);
    // The Card of x, under which y was loaded, and the FromZ that z gave the topmost before y ended.
    EXPECT_EQ(dumpTree(*root->children[2]),
              "[Box[]]\n  [Macros]\n    [Text] params: {0: \"x\"}\n  [Macros]\n    [Text] params: {0: \"z\"}\n")
        << async;
    // In main itself its own Card wins over the one from x.
    EXPECT_EQ(dumpTree(*root->children[3]), "[Text] params: {0: \"main\"}\n") << async;
  }
}

TEST(ParserImports, MissingImportAndUnresolvedUsagesAreReported) {
  FakeLoader fake;
  Observer observer;
  auto root = runParse(fake, "import gone\n$Gone", "main", &observer);
  // The unresolved usage comes last because an import could still have defined it; it is known to
  // be missing only when loading is over.
  EXPECT_EQ(observer.log, (std::vector<std::string>{"source main", "missing gone", "unresolved $Gone"}));
  EXPECT_TRUE(root->hasPendingUsages());

  // Without imports nothing is reported.
  Observer quiet;
  runParse(fake, "$Gone", "main", &quiet);
  EXPECT_EQ(quiet.log, std::vector<std::string>{"source main"});
}

TEST(ParserImports, LoaderFailurePropagates) {
  base::EventLoop loop;
  // A load that fails differs from one that finds nothing: nullopt leads to a notice and a usable
  // tree, while an error passes into the future of the parse, and get() throws it with its own
  // type.
  TovikImportLoader failing = [](const std::string&) -> base::Future<std::optional<std::string>> {
    base::Promise<std::optional<std::string>> promise;
    promise.setError(std::make_exception_ptr(std::runtime_error("disk gone")));
    return promise.future();
  };
  auto future = TovikElementParser::asyncFromString("import x", "main", failing);
  loop.runUntilIdle();
  ASSERT_TRUE(future.hasError());
  EXPECT_THROW(future.get(), std::runtime_error);
}

}  // namespace
}  // namespace tovik::language
