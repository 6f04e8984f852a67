#include "analysis/validators/expressions/expression_call_messages.h"

namespace tovik::analysis {

FindingMessages unknownFunctionMessages(const std::string& name, const std::optional<std::string>& suggestion,
                                        std::string_view foreignLanguage) {
  return {"Unknown function '" + name + "'." + (suggestion ? " Did you mean '" + *suggestion + "'?" : ""),
          "Неизвестная функция “" + name + "”: в TOVIK такой нет, и методов " + std::string(foreignLanguage) +
              " здесь не существует."};
}

FindingMessages wrongArityMessages(const std::string& name, const std::string& expected,
                                   const std::string& given, const std::string& callbacks,
                                   const std::string& callbacksRu) {
  return {"'" + name + "' expects " + expected + " argument(s), got " + given + callbacks + ".",
          "“" + name + "” ожидает аргументов: " + expected + ", а передано " + given + callbacksRu + "."};
}

FindingMessages argTypeMismatchMessages(const std::string& name, std::string_view expected,
                                        std::string_view expectedRu, const std::string& argument,
                                        const std::string& argumentRu, std::string_view given,
                                        std::string_view givenRu) {
  return {"'" + name + "' expects a " + std::string(expected) + " for " + argument + ", got a " +
              std::string(given) + ".",
          "“" + name + "” ожидает " + std::string(expectedRu) + " в " + argumentRu + ", а передан(а) " +
              std::string(givenRu) + "."};
}

FindingMessages unknownNamespaceMethodMessages(const std::string& space, const std::string& method,
                                               const std::optional<std::string>& suggestion,
                                               const std::string& available) {
  FindingMessages messages{"'" + space + "' has no method '" + method + "'.",
                           "У “" + space + "” нет метода “" + method + "”."};
  if (suggestion) {
    messages.english += " Did you mean '" + *suggestion + "'?";
    messages.russian += " Возможно, имелось в виду “" + *suggestion + "”?";
  } else {
    messages.english += " Available: " + available + ".";
    messages.russian += " Доступны: " + available + ".";
  }
  return messages;
}

}  // namespace tovik::analysis
