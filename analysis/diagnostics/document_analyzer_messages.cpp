#include "analysis/diagnostics/document_analyzer_messages.h"

namespace tovik::analysis {

// The Russian sentence also names the consequence, that whatever the import brought will not
// resolve. The path goes into both texts exactly as it was passed.
FindingMessages importNotFoundMessages(const std::string& path) {
  return {"Import '" + path + "' not found.",
          "Импортируемый файл “" + path + "” не найден — всё, что он приносил, не разрешится."};
}

// With n = "3" the texts speak of 3 spaces: one pair makes one level and the third space adds
// none, so the line sits at the depth of 2 spaces.
FindingMessages indentOddMessages(const std::string& n) {
  return {"Indent of " + n + " spaces — depth counts in pairs, so the odd space moves nothing.",
          "Отступ в " + n +
              " пробел(а) — уровень считается парами, лишний пробел ничего не сдвигает: строка встала выше, "
              "чем выглядит."};
}

FindingMessages indentTabMessages() {
  return {"Indented with a tab — a tab is not indentation, it becomes part of the element name.",
          "Отступ табуляцией — таб не отступ вовсе: он попадает в имя элемента, и элемент становится "
          "неизвестным."};
}

FindingMessages detachedRootsMessages(const std::string& n) {
  return {"Indented by " + n + ", yet at the root — depth counts in pairs, so this step is not one.",
          "Строка с отступом в " + n +
              " пробел(а) оказалась в корне — уровень считается парами, и такой шаг шагом не "
              "является: элемент встал рядом с деревом, а не в него, и на экран не попадёт."};
}

// The wording points to a missing import as a possible cause, because one lost file can leave the
// macros it defined unresolved.
FindingMessages unresolvedMacroMessages(const std::string& name) {
  return {"Macro '" + name + "' is not defined (it may come from a missing import).",
          "Макрос “" + name +
              "” не определён — возможно, из-за пропавшего импорта; на его месте не отрисуется ничего."};
}

// `levels` is the limit that would be passed, not the depth reached. The texts say "where", since
// the same macro can still expand at a shallower place.
FindingMessages macroTooDeepMessages(const std::string& name, int levels) {
  const std::string n = std::to_string(levels);
  return {"Macro '" + name + "' is not expanded where it would nest deeper than " + n + " levels.",
          "Макрос “" + name + "” не раскрыт там, где вложенность превысила бы " + n +
              " уровней; на его месте не отрисуется ничего."};
}

FindingMessages macroOverBudgetMessages(const std::string& name, std::size_t elements) {
  const std::string n = std::to_string(elements);
  return {"Macro '" + name + "' is not expanded where its copies would pass the limit of " + n +
              " elements in a document.",
          "Макрос “" + name + "” не раскрыт там, где его копии превысили бы предел в " + n +
              " элементов на документ; на его месте не отрисуется ничего."};
}

// `imports` is the allowed maximum and is worded as "at most", so passing the number of imports
// found would make the sentence wrong.
FindingMessages importOverLimitMessages(const std::string& path, std::size_t imports) {
  const std::string n = std::to_string(imports);
  return {"Import '" + path + "' is not loaded: a document loads at most " + n + " imports.",
          "Импорт “" + path + "” не загружен: документ загружает не больше " + n +
              " импортов — всё, что он приносил, не разрешится."};
}

}  // namespace tovik::analysis
