/*
 * Pins the table of built-in namespaces: the order of the names, lookup by dotted name, and the
 * text of descriptions and signature lines. The expected strings are compared literally, so a
 * change of order or wording in the table has to be made here too.
 */
#include <gtest/gtest.h>

#include "language/namespaces/tovik_namespace.h"

namespace tovik::language {
namespace {

TEST(NamespacesTable, Lookups) {
  std::vector<std::string> names;
  for (const auto& entry : tovikNamespaces()) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"records", "storage", "navigator", "theme", "strings", "input", "file"}));

  const TovikNamespaceMethod* add = tovikNamespaceMethod("records.add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->signature.minArgs, 1);
  EXPECT_EQ(add->signature.maxArgs, 2);
  // Lookup needs both halves of the name and matches case exactly: an empty half, a missing dot,
  // an unknown namespace or a wrong capital gives nullptr.
  for (const char* missing : {"records.", ".add", "records", "nosuch.add", "Records.add", "records.Add"}) {
    EXPECT_EQ(tovikNamespaceMethod(missing), nullptr) << missing;
  }
  EXPECT_EQ(tovikNamespace("Records"), nullptr);
  EXPECT_EQ(tovikNamespace("records")->methodNames(),
            (std::vector<std::string>{"add", "update", "remove", "purge", "removeWhere", "purgeWhere", "clear",
                                      "clearAll"}));
  EXPECT_TRUE(tovikNamespace("records")->description.starts_with(
      "Writes to a `Records` collection. Reads are the `Records` ELEMENT; writes are these methods, because a "
      "TOVIK expression has no assignable left-hand side."));
  EXPECT_EQ((*tovikNamespace("records"))["purge"]->description,
            "HARD delete of one record — gone for good. This is what empties the trash.");
}

TEST(NamespacesTable, SignatureLines) {
  struct Case {
    const char* method;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{{"records.add", "records.add(collection, fields)"},
                                          {"records.update", "records.update(collection, id, patch)"},
                                          {"records.remove", "records.remove(collection, id)"},
                                          {"records.purge", "records.purge(collection, id)"},
                                          {"records.removeWhere", "records.removeWhere(collection, (test){…})"},
                                          {"theme.toggle", "theme.toggle()"}}) {
    std::string dotted = c.method;
    // The part before the first dot, "records" in "records.add", is passed in as the namespace
    // name. The lookup result is dereferenced unchecked, so each method listed above must exist in
    // the table.
    EXPECT_EQ(tovikNamespaceMethod(dotted)->signatureLine(dotted.substr(0, dotted.find('.'))), c.line);
  }
  // Two names for up to three arguments: the unnamed third is shown as arg3, counting from 1.
  TovikNamespaceMethod wide{"m", {}, ""};
  wide.signature.minArgs = 1;
  wide.signature.maxArgs = 3;
  wide.signature.argNames = {"a", "b"};
  EXPECT_EQ(wide.signatureLine("ns"), "ns.m(a, b, arg3)");
  // With no maximum, just the one required argument is spelled out, so b disappears and "…" stands
  // for the rest.
  wide.signature.maxArgs.reset();
  wide.signature.variadic = true;
  EXPECT_EQ(wide.signatureLine("ns"), "ns.m(a, …)");
}

}  // namespace
}  // namespace tovik::language
