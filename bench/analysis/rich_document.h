/*
 * Generates a repeatable tovik document for timing the analyzer's rules: a fixed head that defines
 * the `Card` macro and opens a root `Column`, then numbered blocks indented beneath it until the
 * requested length is reached. The same `lines` gives the same text, so callers may generate it
 * separately and still have matching positions.
 */
#pragma once

#include <string>

namespace tovik::analysis::bench {

// Blocks of twenty lines with the material of every rule: a macro and its calls, states,
// expressions and templates, data reads, fonts, images and decorations.
inline std::string richDocument(int lines) {
  std::string text =
      "@Card title: \"Hi\" count: 2\n"
      "  Column\n"
      "    Text {title} size: 14\n"
      "Column spacing: 8\n";
  int written = 4;
  for (int block = 0; written < lines; ++block) {
    // Keeps state names, data names and anchors distinct between blocks, while the macro, image
    // and data paths repeat.
    const std::string n = std::to_string(block);
    text += "  State @count" + n + ":{0}\n";
    text += "    Text {count" + n + " + 1} fontFamily: Inter\n";
    text += "    Text $\"Total ${sum(items" + n + ")} of ${max(1, 2)}\" size: 12\n";
    text += "    Text {x == \"null\" ? \"a\" : \"b\"} color: $theme.colors.primary\n";
    text += "  $Card title: \"Item " + n + "\" count: 3\n";
    text += "  JsonData src: \"data/people.json\" data: @people" + n + "\n";
    text += "    Text id: ready {people" + n + "[0][\"name\"]}\n";
    text += "  Image \"data/images/logo.png\"\n";
    text += "  Container key: #anchor" + n + "\n";
    text += "    #decoration color: red\n";
    text += "      #border all style: solid\n";
    text += "    #padding 4\n";
    text += "    Text \"Привет 😀 {name}\" fontFamily: \"Noto Sans\"\n";
    text += "      #fontFamilyFallback \"Noto Sans\" Roboto\n";
    text += "  // a comment line with a call(x) and a {brace}\n";
    text += "  Row\n";
    text += "    Visibility maintainSize: true\n";
    text += "    Text {map(items" + n + ", (it){it.name})}\n";
    text += "  Button onPressed: (){records.add(\"notes\", title: \"x\")}\n";
    text += "  Text {summ(1)} {goal" + n + "}\n";
    // Must equal the lines appended above. A request for 1000 gives 4 + 50 * 20 = 1004 lines, and
    // one of 4 or fewer gives just the head.
    written += 20;
  }
  return text;
}

}  // namespace tovik::analysis::bench
