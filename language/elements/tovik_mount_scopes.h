#pragma once

// What a variable lookup finds above an element, remembered while one walk mounts a tree from
// the top down. A lookup otherwise walks every ancestor, so a document of many elements deep
// under others (a macro copied at each of a thousand levels) cost its elements times its depth
// to mount. Once the walk has mounted an element it is "open" until its subtree is done: its
// parameters and its place no longer change, so what a lookup found from it up holds for every
// later lookup that passes it.

#include <string>
#include <unordered_map>

namespace tovik::language {

class TovikElement;

// Where a lookup from an element up ends: the nearest element holding the name, or none, and
// then the topmost element passed, whose resolvers answer instead.
struct TovikLookupReach {
  const TovikElement* holder = nullptr;
  const TovikElement* top = nullptr;
};

class TovikMountScopes {
 public:
  // The walk has mounted `element` and now goes below it.
  void open(const TovikElement& element);
  // The walk is done with `element`'s subtree.
  void close(const TovikElement& element);
  // The element from `start` up that holds `name`, as a plain walk finds it.
  TovikLookupReach reach(const TovikElement& start, const std::string& name);

 private:
  using Found = std::unordered_map<std::string, TovikLookupReach>;
  std::unordered_map<const TovikElement*, Found> open_;
};

// Whether `element` holds `name` for a lookup (not while preparing that very parameter).
bool tovikHoldsVariable(const TovikElement& element, const std::string& name);

// The reach of a plain walk, with no walk's memory.
TovikLookupReach tovikWalkUp(const TovikElement& start, const std::string& name);

}  // namespace tovik::language
