/*
 * Words the findings about variable reads that do not give the expected value, in English and
 * Russian. Each text says what the reader will see on screen and how to get the value instead. The
 * longer mixes of names and braces go through fmt, the others are joined with `+`.
 */
#include "analysis/validators/expressions/expression_variable_messages.h"

#include "fmt/format.h"

namespace tovik::analysis {

// `read` is the token without its "$". For "items[0]" the text quotes `$items[0]` as the faulty
// form and offers `{items[0]}` in its place, adding the sign and the braces itself.
FindingMessages dollarSubscriptMessages(const std::string& read) {
  return {"`$" + read +
              "` does not read an element: the `$` form takes the whole token as a variable NAME (it follows "
              "dots, not "
              "brackets), so nothing matches \"" +
              read +
              "\" and the value is null — the widget renders EMPTY, with no error. Subscripts belong in an "
              "expression: `{" +
              read + "}`.",
          "“$" + read +
              "” не читает элемент: форма “$” берёт весь токен как ИМЯ переменной (следует за точками, но не "
              "за "
              "скобками), поэтому “" +
              read +
              "” ничему не соответствует и значение равно null — виджет рисует ПУСТОТУ, без ошибки. Индекс "
              "пишется в выражении: “{" +
              read + "}”."};
}

// `line` is the line of the declaration, not of the read, and it is printed in the English text;
// the Russian one says only that the declaration is in this file.
FindingMessages variableOutOfScopeMessages(const std::string& name, std::int64_t line) {
  return {
      "'" + name + "' is declared on line " + std::to_string(line) +
          ", but a declaration is visible only to its CHILDREN — this read is on a sibling branch, so it "
          "renders "
          "the text \"" +
          name +
          "\" instead of the value. Nest this element under the declaration (or move the declaration up so "
          "it wraps both).",
      "Переменная “" + name +
          "” объявлена в этом файле, но НЕ в той ветке: объявление видно только поддереву под собой, "
          "поэтому здесь "
          "отрисуется текст “" +
          name + "”, без ошибки."};
}

FindingMessages functionReadAsVariableMessages(const std::string& name) {
  // In a fmt string a doubled brace prints one brace, so `{{{0}}}` is a literal "{", the name and
  // a literal "}": for "map" it prints `{map}`. Dropping one brace of a pair breaks the format
  // string.
  return {
      fmt::format(
          "'{0}' is a built-in function and `{{{0}}}` does not call it; no variable '{0}' is declared "
          "here either, so this renders the text \"{0}\". Call it (`{0}(…)`) or name the variable "
          "something else.",
          name),
      fmt::format("“{0}” — встроенная функция, и “{{{0}}}” её не вызывает; переменной “{0}” здесь тоже не "
                  "объявлено, поэтому на экран попадёт текст “{0}”. Вызовите её — “{0}(…)” — или назовите "
                  "переменную иначе.",
                  name)};
}

FindingMessages unknownVariableMessages(const std::string& name) {
  // `{0}` is numbered so that one argument can fill several places; for "total", `@{0}:…` prints
  // `@total:…`. The name is passed as an argument and not joined into the format string, so braces
  // inside it are printed as they are.
  return {
      fmt::format(
          "Unknown variable '{0}' — nothing in this file declares it, so the expression will render the "
          "text \"{0}\" instead of a value. Declare it (`@{0}:…`) or read it from a scope this file can "
          "see; a route screen does not inherit the router's variables.",
          name),
      fmt::format("Неизвестная переменная “{0}”: в этом файле её ничто не объявляет, поэтому вместо значения "
                  "отрисуется текст “{0}”. Объявите её (“@{0}:…”) или читайте из области, которую этот файл "
                  "видит: экран маршрута не наследует переменные роутера.",
                  name)};
}

}  // namespace tovik::analysis
