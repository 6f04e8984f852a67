/*
 * Builds paired English and Russian texts for problems found on object elements and their nested
 * parameters. The functions join their arguments into fixed wording and keep no state; range,
 * severity and reporting are left to the caller. Arguments go in verbatim, with no escaping. A
 * suggestion can arrive in two ways: as a ready note passed by the caller, or as the closest name,
 * which is then worded here.
 */
#include "analysis/validators/object_element_messages.h"

namespace tovik::analysis {

FindingMessages lengthNotNumberMessages(const std::string& key, const std::string& written) {
  return {"Expected a number for '" + key + "', got '" + written + "'",
          "У “" + key + "” ожидается число, а получено “" + written + "”"};
}

// With name "decoration" and variant "box" the advice reads `#decoration box …`. The variant also
// appears in the closing explanation, so the reader learns where the proposed tag came from.
FindingMessages missingVariantTagMessages(const std::string& name, const std::string& variant) {
  return {"`#" + name + "` needs a variant before its fields — write `#" + name + " " + variant +
              " …`. Without it the tag is missing and the render fails ('" + variant +
              "' is the variant those fields belong to).",
          "`#" + name + "` требует вариант перед полями — напишите `#" + name + " " + variant +
              " …`. Без него тег отсутствует и рендер падает (“" + variant +
              "” — это вариант, которому принадлежат перечисленные поля)."};
}

// The index is printed as given, counting from whatever base the caller uses: 0 reads "index 0",
// not "first".
FindingMessages unknownPositionalObjectParamMessages(std::int64_t index, const std::string& parentName) {
  return {"No positional parameter at index " + std::to_string(index) + " on element '" + parentName + "'",
          "У элемента “" + parentName + "” нет позиционного параметра с индексом " + std::to_string(index)};
}

FindingMessages scalarAsObjectMessages(const std::string& key, const std::string& parentName,
                                       const std::string& objectType) {
  // The key is expected without "#", because the advice prints it as a plain `key:…` parameter.
  return {"'" + key + "' on '" + parentName + "' is a " + objectType +
              " value, not a nested object — write it as '" + key + ":…' on the same line",
          "У “" + parentName + "” параметр “" + key + "” — значение (" + objectType +
              "), а не вложенный объект: пишется как “" + key + ":…” на строке самого объекта"};
}

FindingMessages unknownVariantTagMessages(const std::string& tag, const std::string& allowed) {
  return {"Unknown variant tag '" + tag + "'. Allowed: " + allowed,
          "Неизвестный тег варианта “" + tag + "”. Допустимы: " + allowed};
}

// The key comes without its "#", which is added here. Both suggestions are appended directly to
// finished text, so each must bring its own leading space.
FindingMessages unknownNamedObjectParamMessages(const std::string& key, const std::string& parentName,
                                                const std::string& suggestion,
                                                const std::string& suggestionRu) {
  return {"Unknown nested parameter '#" + key + "' on element '" + parentName + "'" + suggestion,
          "У элемента “" + parentName + "” нет вложенного параметра “#" + key + "”" + suggestionRu};
}

FindingMessages unknownNestedParamMessages(const std::string& key,
                                           const std::optional<std::string>& closest) {
  FindingMessages messages{"Unknown nested parameter '" + key + "'",
                           "Неизвестный вложенный параметр “" + key + "”"};
  // Both languages are extended together, so a suggestion cannot show in just one of them.
  if (closest) {
    messages.english += " (did you mean '" + *closest + "'?)";
    messages.russian += " (возможно, имелось в виду “" + *closest + "”?)";
  }
  return messages;
}

// The leading space lets the note follow a finished message directly: "width" gives " (did you
// mean 'width'?)".
FindingMessages didYouMeanNoteMessages(const std::string& name) {
  return {" (did you mean '" + name + "'?)", " (возможно, имелось в виду “" + name + "”?)"};
}

}  // namespace tovik::analysis
