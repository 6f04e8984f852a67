#pragma once

namespace tovik::language {

class TovikElement;

// What a clone of a macro body reports back: the copy of the line marked `child`, and the
// last single-child or multi element copied so far.
struct CloneContext {
  TovikElement* slot = nullptr;
  TovikElement* lastContainer = nullptr;
};

}  // namespace tovik::language
