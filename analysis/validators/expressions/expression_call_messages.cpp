/*
 * Words the findings about function and namespace calls, each as an English and a Russian text.
 * The callers pass counts and position lists already turned into strings, and the functions here
 * only choose the optional parts and join them. Argument kinds become words through one lookup per
 * language.
 */
#include "analysis/validators/expressions/expression_call_messages.h"

namespace tovik::analysis {
namespace {

using language::TovikArgType;

// `any` has no word: the validator skips parameters that expect it, and it never infers it from a
// literal. Without a default label, a compiler can warn about a kind that is added later and not
// handled.
std::string_view englishKind(TovikArgType kind) {
  switch (kind) {
    case TovikArgType::number:
      return "number";
    case TovikArgType::string:
      return "string";
    case TovikArgType::list:
      return "list";
    case TovikArgType::map:
      return "map";
    case TovikArgType::collection:
      return "list or map";
    case TovikArgType::callback:
      return "callback `(x){…}`";
    case TovikArgType::any:
      break;
  }
  return "";
}

// The words are in the accusative because the sentence puts them after “ожидает”, so they cannot
// be reused as plain labels.
std::string_view russianKind(TovikArgType kind) {
  switch (kind) {
    case TovikArgType::number:
      return "число";
    case TovikArgType::string:
      return "строку";
    case TovikArgType::list:
      return "список";
    case TovikArgType::map:
      return "словарь";
    case TovikArgType::collection:
      return "список или словарь";
    case TovikArgType::callback:
      return "колбэк `(x){…}`";
    case TovikArgType::any:
      break;
  }
  return "";
}

}  // namespace

FindingMessages unknownFunctionMessages(const std::string& name, const std::optional<std::string>& suggestion,
                                        std::string_view foreignLanguage) {
  // The parentheses around the conditional are needed, since `+` binds tighter than `?:`. The
  // suggestion goes into the English text, and the foreign language is named in the Russian one.
  return {"Unknown function '" + name + "'." + (suggestion ? " Did you mean '" + *suggestion + "'?" : ""),
          "Неизвестная функция “" + name + "”: в TOVIK такой нет, и методов " + std::string(foreignLanguage) +
              " здесь не существует."};
}

FindingMessages wrongArityMessages(const std::string& name, const std::string& expected,
                                   const std::string& given,
                                   const std::optional<std::string>& callbackPositions) {
  // Empty when the function takes no callbacks, so the sentence then ends right after the count.
  // With the position "2", a call ends in "got 1 (arg 2 must be a callback `(x){…}`)."
  const std::string callbacks =
      callbackPositions ? " (arg " + *callbackPositions + " must be a callback `(x){…}`)" : "";
  const std::string callbacksRu =
      callbackPositions ? " (аргумент " + *callbackPositions + " должен быть колбэком `(x){…}`)" : "";
  return {"'" + name + "' expects " + expected + " argument(s), got " + given + callbacks + ".",
          "“" + name + "” ожидает аргументов: " + expected + ", а передано " + given + callbacksRu + "."};
}

FindingMessages argTypeMismatchMessages(const std::string& name, language::TovikArgType expected,
                                        language::TovikArgType given,
                                        const std::optional<std::string>& argumentName,
                                        std::size_t position) {
  // `position` is printed as it comes, so the caller must count from 1.
  const std::string argument =
      argumentName ? "'" + *argumentName + "'" : "argument " + std::to_string(position);
  const std::string argumentRu =
      argumentName ? "аргументе “" + *argumentName + "”" : "аргументе " + std::to_string(position);
  return {"'" + name + "' expects a " + std::string(englishKind(expected)) + " for " + argument + ", got a " +
              std::string(englishKind(given)) + ".",
          "“" + name + "” ожидает " + std::string(russianKind(expected)) + " в " + argumentRu +
              ", а передан(а) " + std::string(russianKind(given)) + "."};
}

FindingMessages unknownNamespaceMethodMessages(const std::string& space, const std::string& method,
                                               const std::optional<std::string>& suggestion,
                                               const std::string& available) {
  // Both texts open with the same statement and then get exactly one ending. `available` is read
  // only when there is no suggestion, so a caller with a suggestion may leave it empty.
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
