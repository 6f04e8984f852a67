#pragma once

#include <functional>

namespace tovik::language {

class TovikElement;

// Marks every element of the subtree as mounted, as a renderer does before it reads their values,
// each parent before its children. Lookups made meanwhile remember what they found above the
// elements already mounted, so a deep tree mounts in time that grows with its elements alone.
void mountElementTree(TovikElement& element);

// Calls visit for every descendant of element, each parent before its children.
void visitDescendants(const TovikElement& element, const std::function<void(const TovikElement&)>& visit);

}  // namespace tovik::language
