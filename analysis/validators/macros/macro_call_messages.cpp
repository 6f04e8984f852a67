/*
 * Composes the English and Russian texts for findings about macro calls. The functions paste their
 * arguments in unchanged, so counts, kinds and contracts must arrive already formatted for
 * display.
 */
#include "analysis/validators/macros/macro_call_messages.h"

namespace tovik::analysis {

// The name is shown inside backticks as passed, and the caller keeps its leading '$', so the
// reader sees the call as written. The count is the total number of children, not the number of
// extra ones.
FindingMessages macroCallChildrenMessages(const std::string& name, const std::string& count) {
  return {"`" + name + "` is a macro call, and a call takes exactly one child. With " + count +
              " the call itself is replaced by them, so the macro body — and everything it draws "
              "around the content — "
              "disappears. Group them in one `Column`, `Row` or `Stack` and pass that.",
          "`" + name + "` — вызов макроса, а вызов принимает ровно одного ребёнка. При " + count +
              " сам вызов заменяется ими, и тело макроса — вместе со всем, что оно рисует вокруг "
              "содержимого, — "
              "пропадает. Соберите их в один `Column`, `Row` или `Stack` и передайте его."};
}

// Meant for a declaration with at least one positional parameter: declared 1 and passed 3 are both
// totals, and the reader works out that two are dropped.
FindingMessages macroPositionalCountMessages(const std::string& name, const std::string& declared,
                                             const std::string& passed) {
  return {"`" + name + "` declares " + declared + " positional parameter(s) but this passes " + passed +
              "; the extra ones are dropped.",
          "`" + name + "` объявляет позиционных параметров: " + declared + ", а передано " + passed +
              "; лишние отбрасываются."};
}

// Used when the declaration has no positional parameter. The contract goes just before the final
// full stop, so it should not bring its own.
FindingMessages macroPositionalArgMessages(const std::string& name, const std::string& contract) {
  return {
      "`" + name +
          "` declares no positional parameter, so this positional argument is dropped. Pass it by name: " +
          contract + ".",
      "`" + name +
          "` не объявляет позиционных параметров, поэтому этот аргумент отбрасывается. Передайте его по "
          "имени: " +
          contract + "."};
}

// The written default appears next to its kind, for example `12 (a number)`. The kind phrases are
// English and go into the Russian text untranslated.
FindingMessages macroArgTypeMessages(const std::string& name, const std::string& key,
                                     const std::string& written, const std::string& declaredKind,
                                     const std::string& passedKind) {
  return {"`" + name + "` declares '" + key + "' as " + written + " (" + declaredKind + "); this passes " +
              passedKind +
              ". The macro will use the value as given, which is unlikely to be what its body expects.",
          "`" + name + "` объявляет “" + key + "” как " + written + " (" + declaredKind + "), а передано " +
              passedKind + ". Макрос возьмёт значение как есть — вряд ли это то, чего ждёт его тело."};
}

FindingMessages macroUnknownArgMessages(const std::string& name, const std::string& key,
                                        const std::optional<std::string>& closest,
                                        const std::string& contract) {
  // The leading space belongs to the suggestion, so the sentence reads correctly both with it
  // ("defaults; did you mean 'title'? Available: …") and without it ("defaults; Available: …").
  const std::string suggestion = closest ? " did you mean '" + *closest + "'?" : "";
  const std::string suggestionRu = closest ? " возможно, имелось в виду “" + *closest + "”?" : "";
  return {"`" + name + "` has no parameter '" + key +
              "', so the argument is dropped and the macro renders its defaults;" + suggestion +
              " Available: " + contract + ".",
          "У `" + name + "` нет параметра “" + key +
              "”, поэтому аргумент отбрасывается и макрос отрисуется со значениями по умолчанию;" +
              suggestionRu + " Доступны: " + contract + "."};
}

}  // namespace tovik::analysis
