#pragma once

#include <string>
#include <string_view>

namespace tovik::editor {

// Replace the columns [start, end) of one line with `text`.
struct CompletionEdit {
  int start = 0;
  int end = 0;
  std::string text;

  bool operator==(const CompletionEdit&) const = default;
};

// One UTF-16 unit of [A-Za-z0-9_*$@#{:]: typing it asks for completion at once.
bool isCompletionTriggerChar(std::string_view text);
// A space or a tab: completion opens after a quiet moment.
bool isIdleCompletionChar(std::string_view text);
// [a-zA-Z0-9_$@#]: part of the prefix an accepted item replaces.
bool isCompletionPrefixChar(char16_t unit);

// The edit that puts `insertText` in place of the typed prefix [start, end) of `lineText`. A
// nested item after other text goes on a new line indented two spaces deeper than the line.
CompletionEdit computeCompletionEdit(int end, const std::string& insertText, const std::string& lineText, bool nested,
                                     int start);

}  // namespace tovik::editor
