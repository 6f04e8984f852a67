#pragma once

#include "quillon/painting/paragraph.h"

namespace quillon {

// A range of text chosen by the user, in UTF-16 units. The base stays where the selection
// began; the extent moves as it is extended (it may lie before the base). Negative offsets
// mean there is no selection.
struct TextSelection {
  int baseOffset = -1;
  int extentOffset = -1;
  TextAffinity affinity = TextAffinity::downstream;
  bool isDirectional = false;

  static TextSelection collapsed(int offset, TextAffinity affinity = TextAffinity::downstream) {
    return {offset, offset, affinity, false};
  }
  bool isValid() const { return baseOffset >= 0 && extentOffset >= 0; }
  bool isCollapsed() const { return baseOffset == extentOffset; }
  int start() const { return baseOffset < extentOffset ? baseOffset : extentOffset; }
  int end() const { return baseOffset < extentOffset ? extentOffset : baseOffset; }
  TextPosition base() const { return {baseOffset, affinity}; }
  TextPosition extent() const { return {extentOffset, affinity}; }
  // The same base with the extent moved to `offset`.
  TextSelection extendTo(int offset) const { return {baseOffset, offset, affinity, isDirectional}; }
  bool operator==(const TextSelection&) const = default;
};

}  // namespace quillon
