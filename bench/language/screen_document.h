#pragma once

// The document the language benchmarks parse: screens with nested layout, parameters, texts,
// expressions, templates and collections, repeated up to the requested size.

#include <cstddef>
#include <string>

namespace tovik::bench {

inline std::string generateScreenDocument(std::size_t bytes) {
  std::string text = "// generated screen document\n";
  int screen = 0;
  while (text.size() < bytes) {
    std::string n = std::to_string(screen++);
    text += "Screen" + n + " @count: 0 title: \"Screen " + n + "\"\n";
    text += "  #style padding: 12 color: \"#334455\"\n";
    text += "  Column gap: 8\n";
    text += "    Text \"Hello, world\" size: 14 weight: bold\n";
    text += "    Text $\"Count is ${count + 1} of " + n + "\"\n";
    text += "    Row align: center items: [1, 2, 3] meta: [k: \"v\", n: 2]\n";
    text += "      Button label: \"Add\" onPressed: (){count = count + 1}\n";
    text += "      Button label: {count > 0 ? \"Reset\" : \"Idle\"} duration: 300ms\n";
    text += "      Icon name: add_circle tint: 0xFF00AA opacity: 0.75\n";
    text += "    Chain\n";
    text += "      Padding all: 4\n";
    text += "      Text $title\n";
  }
  return text;
}

inline constexpr std::size_t kScreenDocumentBytes = 5 * 1024 * 1024;

}  // namespace tovik::bench
