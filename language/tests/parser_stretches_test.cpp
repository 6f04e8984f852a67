// A large document read in stretches on several threads gives the tree one pass gives, and a
// document that a stretch cannot read as the whole does falls back to one pass.

#include <gtest/gtest.h>

#include <string>

#include "language/elements/tovik_root_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/parser/tovik_element_parser.h"
#include "language/parser/tovik_stretch_parse.h"

namespace tovik::language {
namespace {

// Every element's text form, place, source span and back references, children indented.
void dumpInto(std::string& out, const TovikElement& element, const TovikRootElement& root,
              const TovikElement* parent, int indent) {
  out += std::string(static_cast<std::size_t>(indent) * 2, ' ') + element.toString();
  out += " level=" + std::to_string(element.level);
  if (element.start) out += " start=" + std::to_string(*element.start);
  if (element.end) out += " end=" + std::to_string(*element.end);
  if (element.file()) out += " file=" + *element.file();
  for (const auto& [key, expression] : element.expressions()) {
    if (expression && expression->sourceOffset()) out += " at=" + std::to_string(*expression->sourceOffset());
  }
  if (element.root != &root) out += " FOREIGN-ROOT";
  if (element.parent != parent) out += " WRONG-PARENT";
  out += "\n";
  element.visitChildElements(
      [&](const TovikElementPtr& child) { dumpInto(out, *child, root, &element, indent + 1); });
}

std::string dump(const TovikRootElementPtr& root) {
  std::string out = root->toString() + "\n";
  root->visitChildElements([&](const TovikElementPtr& child) { dumpInto(out, *child, *root, root.get(), 0); });
  out += "pending usages: " + std::to_string(root->pendingUsages.size()) + "\n";
  return out;
}

// Screens of every line kind, with a non-ASCII text so that positions count code points.
std::string screens(std::size_t bytes) {
  std::string text = "// screens\n@Card\n  Box pad: 2\n    child\n";
  for (int n = 0; text.size() < bytes; ++n) {
    const std::string id = std::to_string(n);
    text += "Screen" + id + " @count: 0 title: \"Écran " + id + "\"\n";
    text += "  #style padding: 12 color: \"#334455\"\n";
    text += "  Column gap: 8\n";
    text += "    Text $\"Count is ${count + 1} of " + id + "\"\n";
    text += "    Row items: [1, 2, 3] meta: [k: \"v\", n: 2]\n";
    text += "      Button label: {count > 0 ? \"Reset\" : \"Idle\"} onPressed: (){count = count + 1}\n";
    text += "    Chain\n      Padding all: 4\n      Text $title\n";
    text += "    $Card\n      Text \"inside\"\n";
    if (n % 500 == 0) text += "\n// a comment between screens\n\n";
  }
  return text;
}

constexpr std::size_t kLarge = 2 * 1024 * 1024;

TEST(ParserStretches, ALargeDocumentGivesTheTreeOfOnePass) {
  const std::string text = screens(kLarge);
  const std::optional<std::string> path = "screens.tovik";
  ASSERT_NE(parseInStretches(text, path), nullptr) << "the document is read in stretches";
  const TovikRootElementPtr stretched = TovikElementParser::fromString(text, nullptr, nullptr, path);
  const TovikRootElementPtr whole = TovikElementParser::fromStringInOnePass(text, nullptr, nullptr, path);
  const std::string expected = dump(whole);
  EXPECT_EQ(dump(stretched), expected);
  EXPECT_EQ(stretched->children.size(), whole->children.size());
  EXPECT_NE(expected.find("Macros"), std::string::npos) << "usages expanded across stretches";
}

// What a stretch cannot read as the whole does: the document is read in one pass, and the result
// (tree or error) is that of one pass.
TEST(ParserStretches, WhatAStretchCannotReadFallsBackToOnePass) {
  const std::string body = screens(kLarge);
  const std::string middle = body.substr(0, body.size() / 2);
  const std::string rest = body.substr(body.size() / 2);
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      // A text that runs over lines which look like top-level lines, across every split.
      {"a text across lines", middle + "Note text: \"" + std::string(body.size() / 2, 'a') + "\nScreen x\n\"\n"},
      {"an expression across lines", middle + "Note v: {1 +\nScreen\n+ 2}\n" + rest},
      {"a root parameter late in the document", body + "title: \"late\"\n"},
      {"a packed header", "#packed t: title\n" + body},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TovikRootElementPtr whole = TovikElementParser::fromStringInOnePass(c.text);
    EXPECT_EQ(dump(TovikElementParser::fromString(c.text)), dump(whole));
  }
  EXPECT_EQ(parseInStretches(cases[2].text, std::nullopt), nullptr);
  EXPECT_EQ(parseInStretches(cases[3].text, std::nullopt), nullptr);
}

TEST(ParserStretches, AnErrorLateInTheDocumentIsTheErrorOfOnePass) {
  std::string text = screens(kLarge);
  std::string deep = "Deep\n";
  for (int level = 1; level <= kTovikMaxNestingLevel + 1; ++level) deep += std::string(level * 2, ' ') + "D\n";
  text += deep;
  EXPECT_THROW(TovikElementParser::fromString(text), TovikParseLimitError);
  std::string badNumber = screens(kLarge) + "Anim duration: 1.5s\n";
  EXPECT_THROW(TovikElementParser::fromStringInOnePass(badNumber), TovikNumberFormatError);
  EXPECT_THROW(TovikElementParser::fromString(badNumber), TovikNumberFormatError);
}

// Names of an element's children, in order.
std::string childNames(const TovikElement& element) {
  std::string names;
  element.visitChildElements([&](const TovikElementPtr& child) { names += child->name.value_or("") + ";"; });
  return names;
}

// What others hold of a document read in stretches (an inspector's element, a deep one, a list
// value) outlives it: its drop on several threads leaves them to the one-thread walk.
TEST(ParserStretches, WhatOthersHoldOutlivesADocumentReadInStretches) {
  TovikRootElementPtr root = TovikElementParser::fromString(screens(kLarge));
  TovikElementPtr last = root->children.back();
  TovikElementPtr middle = root->children[root->children.size() / 2];
  // The Column of a middle screen, and the Row inside it, which holds a list.
  TovikElementPtr column;
  middle->visitChildElements([&](const TovikElementPtr& child) {
    if (child->name == "Column") column = child;
  });
  ASSERT_NE(column, nullptr);
  TovikValue items;
  column->visitChildElements([&](const TovikElementPtr& child) {
    if (const TovikValue* found = child->params.find(TovikName("items"))) items = *found;
  });
  ASSERT_TRUE(items.isList());
  const std::string lastChildren = childNames(*last);
  const std::string columnChildren = childNames(*column);

  root.reset();
  // The drop lets go of held elements' parameters but keeps their names and lines.
  EXPECT_EQ(childNames(*last), lastChildren);
  EXPECT_EQ(childNames(*column), columnChildren);
  EXPECT_EQ(last->name.value_or("").rfind("Screen", 0), 0u);
  ASSERT_EQ(items.asList()->items.size(), 3u);
  EXPECT_EQ(tovikTextForm(items.asList()->items[2]), "3");

  // The arenas the threads gave room back to end once the last element made in them goes.
  ASSERT_NE(last->arena(), nullptr);
  const std::weak_ptr<const void> lastArena = last->arena()->lifetime();
  const std::weak_ptr<const void> columnArena = column->arena()->lifetime();
  EXPECT_FALSE(lastArena.expired());
  last.reset();
  column.reset();
  middle.reset();
  EXPECT_TRUE(lastArena.expired());
  EXPECT_TRUE(columnArena.expired());
}

}  // namespace
}  // namespace tovik::language
