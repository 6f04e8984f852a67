#pragma once

// A valid interface document of blocks as real documents hold them: each block a State with a
// counter and the page width its layout builder measures, which the block's boxes and texts read
// beside the theme, and buttons that count. Under one scrolled column, up to about `bytes`.

#include <cstddef>
#include <string>

namespace tovik::bench {

inline std::string stateBlockDocument(std::size_t bytes, const std::string& firstElement) {
  std::string text = "SingleChildScrollView\n  Column crossAxisAlignment: stretch spacing: 8\n";
  text += firstElement;
  text.reserve(bytes + 1024);
  for (int block = 0; text.size() < bytes; ++block) {
    const std::string n = std::to_string(block);
    text += "    State @count: 0 @pageWidth: 640\n";
    text += "      LayoutBuilder maxWidth: $pageWidth\n";
    text += "        Column crossAxisAlignment: stretch spacing: 16\n";
    text += "          Container key: header height: {pageWidth < 480 ? null : 120} alignment: centerLeft\n";
    text += "            #padding all {pageWidth < 480 ? 16 : 24}\n";
    text += "            #decoration color:$theme.colors.primary\n";
    text += "            Text \"Block " + n + "\"\n";
    text += "              #style fontSize: {pageWidth < 480 ? 16 : 20} fontWeight: bold color:$theme.colors.onPrimary\n";
    text += "          Wrap spacing: 12 runSpacing: 12\n";
    text += "            Container key: counter width: {pageWidth < 480 ? pageWidth : (pageWidth - 17) / 3}\n";
    text += "              Text key: pressed {\"Pressed \" + count}\n";
    text += "                #style color:$theme.colors.textPrimary\n";
    text += "            ElevatedButton key: addOne onPressed: (){ count = count + 1 }\n";
    text += "              Text \"Add one\"\n";
    text += "            OutlinedButton key: reset onPressed: (){ count = 0 }\n";
    text += "              Text \"Reset\"\n";
  }
  return text;
}

}  // namespace tovik::bench
