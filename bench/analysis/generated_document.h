#pragma once

#include <string>

namespace tovik::analysis::bench {

// Blocks of ten lines: containers, texts with parameters and parameter lines, comments, one typo.
inline std::string generatedDocument(int lines) {
  std::string text = "Column spacing: 8\n";
  int written = 1;
  for (int block = 0; written < lines; ++block) {
    text += "  Row spacing: 4 align: start\n";
    text += "    Text \"Item " + std::to_string(block) + "\" size: 14 color: red\n";
    text += "      padding: 4\n";
    text += "    // a comment line\n";
    text += "    Container width: 100 height: 40\n";
    text += "      Center\n";
    text += "        Text \"Привет 😀\" size: 12\n";
    text += "    SizedBox width: 8\n";
    text += "    Icon \"star\" size: 16\n";
    text += "    Txt \"typo\"\n";
    written += 10;
  }
  return text;
}

}  // namespace tovik::analysis::bench
