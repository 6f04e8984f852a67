#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <typeindex>
#include <vector>

#include "quillon/views/inherited_scopes.h"

namespace quillon {
namespace {

struct A {};
struct B {};
struct C {};
struct Never {};

InheritedElement* fake(std::uintptr_t n) { return reinterpret_cast<InheritedElement*>(n * 16); }

// Deep chains of scopes, folded every few links, find the nearest element of each type as a
// table copied at every scope would; a type never added is found nowhere, and a scope branching
// off an older one does not see what was added beside it.
TEST(InheritedScopes, TheNearestScopeOfEachTypeIsFoundThroughFoldedChains) {
  const std::vector<std::type_index> types{typeid(A), typeid(B), typeid(A), typeid(C), typeid(A), typeid(B)};
  std::shared_ptr<const InheritedScopes> scopes;
  std::map<std::type_index, InheritedElement*> expected;
  std::vector<std::shared_ptr<const InheritedScopes>> kept;
  std::vector<std::map<std::type_index, InheritedElement*>> keptExpected;
  for (std::uintptr_t depth = 1; depth <= 40; ++depth) {
    const std::type_index type = types[depth % types.size()];
    scopes = InheritedScopes::adding(scopes, type, fake(depth));
    expected[type] = fake(depth);
    kept.push_back(scopes);
    keptExpected.push_back(expected);
    for (const std::type_index each : {std::type_index(typeid(A)), std::type_index(typeid(B)),
                                       std::type_index(typeid(C))}) {
      const auto found = expected.find(each);
      EXPECT_EQ(scopes->find(each), found == expected.end() ? nullptr : found->second) << depth;
    }
    EXPECT_EQ(scopes->find(typeid(Never)), nullptr);
  }
  // A branch from depth 10 sees its own addition and what was there at 10, not what came after.
  const auto branch = InheritedScopes::adding(kept[9], typeid(C), fake(1000));
  EXPECT_EQ(branch->find(typeid(C)), fake(1000));
  EXPECT_EQ(branch->find(typeid(A)), keptExpected[9].at(typeid(A)));
  EXPECT_EQ(branch->find(typeid(B)), keptExpected[9].at(typeid(B)));
  for (std::size_t i = 0; i < kept.size(); ++i)
    for (const auto& [type, element] : keptExpected[i]) EXPECT_EQ(kept[i]->find(type), element) << i;
}

}  // namespace
}  // namespace quillon
