/*
 * Builds the wording of the screen findings in English and Russian, and joins a pair of texts with
 * its code, severity and node into a `Finding`. A check formats its numbers and labels, passes
 * them to one of the message functions, and hands the result to `findingWithMessages`. The
 * functions keep no state and do not test whether a finding is due. Each returns its texts by
 * position, English first, so a changed fact has to be changed in both.
 */
#include "agent_tools/vision/checks/check_messages.h"

#include <utility>

namespace tovik::agent_tools {

// `messages` is taken by value so that both texts can be moved out of it.
Finding findingWithMessages(std::string code, DiagnosticSeverity severity, const ScreenFactNode& node,
                            FindingMessages messages) {
  return Finding{std::move(code), severity, node, std::move(messages.english), std::move(messages.russian)};
}

// All four parameters are strings, so swapping two of them still compiles. The numbers come
// without a unit: inset "2" and border "4" read "inset 2px" and "a 4px border".
FindingMessages borderGapMessages(const std::string& child, const std::string& inset,
                                  const std::string& container, const std::string& border) {
  return {child + " is inset " + inset + "px inside " + container + ", which draws a " + border +
              "px border — the frame runs through it",
          child + " отступает на " + inset + "px внутри " + container + ", у которого рамка " + border +
              "px — рамка проходит сквозь содержимое"};
}

// An empty text has nothing to quote, so the element's name is all the message needs. The literal
// word "null" has its own message below, because the cause it names is a different one.
FindingMessages emptyTextMessages(const std::string& name) {
  return {name + " renders an empty string — the binding produced nothing",
          name + " рисует пустую строку — привязка не дала значения"};
}

FindingMessages nullTextMessages(const std::string& name) {
  return {name + " shows the text \"null\" — a binding with no fallback",
          name + " показывает слово \"null\" — у привязки нет запасного значения"};
}

// `loop` is the bare id, as the "#" is added here.
FindingMessages layoutLoopMessages(const std::string& loop) {
  return {
      "A LayoutBuilder (#" + loop +
          ") never settles: something below it sizes itself from the value it publishes, so the box grows "
          "and "
          "is measured again. Its size observer was stopped — the page shows the last value, not a live one. "
          "Size the child from the parent, not from the builder's own height (a viewport height is the root "
          "builder's to give).",
      "LayoutBuilder (#" + loop +
          ") не успокаивается: что-то под ним берёт размер из его же значения, коробка растёт и меряется "
          "снова. "
          "Наблюдатель размера остановлен — страница показывает последнее значение, а не живое. Размер "
          "ребёнку "
          "задаёт родитель, а не собственная высота билдера (высоту окна отдаёт корневой билдер)."};
}

FindingMessages notLaidOutMessages(const std::string& name) {
  return {name + " was never laid out — it takes up no space and paints nothing",
          name + " не прошёл разметку — не занимает места и ничего не рисует"};
}

// The area comes as a bare number and gets its "px²" here. The order of the two elements affects
// only the wording.
FindingMessages overlapMessages(const std::string& first, const std::string& second, const std::string& area,
                                const std::string& container) {
  return {first + " and " + second + " cover each other over " + area + "px² — " + container +
              " does not stack its children",
          first + " и " + second + " перекрывают друг друга на " + area + "px² — " + container +
              " не укладывает детей слоями"};
}

// Six strings in a row, so the order at the call matters. Only `at` gets "px" here; the radii and
// `keep` are inserted as given. Radii "4" and "20" with `at` "8" and `keep` "12" read "rounded 4
// inside … rounded 20 at 8px — 12 would keep the corners parallel". The suggested radius is not
// computed here.
FindingMessages radiusParallelMessages(const std::string& child, const std::string& childRadius,
                                       const std::string& outer, const std::string& radius,
                                       const std::string& at, const std::string& keep) {
  return {child + " is rounded " + childRadius + " inside " + outer + " rounded " + radius + " at " + at +
              "px — " + keep + " would keep the corners parallel",
          "У " + child + " скругление " + childRadius + " внутри " + outer + " со скруглением " + radius +
              " при отступе " + at + "px — " + keep + " сохранило бы углы параллельными"};
}

FindingMessages rawTemplateTextMessages(const std::string& name) {
  return {
      name +
          " shows the expression itself — braces are evaluated in a template literal ($\"…${x}…\") or "
          "bare, never inside a plain string, so this reached the screen as characters",
      name +
          " показывает само выражение — оно вычисляется только в шаблоне (`$\"…${x}…\"`) или без кавычек, "
          "поэтому на экран уехали скобки, а не значение"};
}

// The call is quoted as it stands, without escaping, so quotes inside its arguments show up within
// the outer ones.
FindingMessages rawCallTextMessages(const std::string& name, const std::string& text) {
  return {name + " renders the call \"" + text + "\" as text — the expression was never evaluated",
          name + " рисует вызов «" + text + "» текстом — выражение не вычислялось"};
}

FindingMessages rawKeyPathTextMessages(const std::string& name, const std::string& text) {
  return {name + " shows the path \"" + text + "\" instead of its value — the key is not in the catalog",
          name + " показывает сам путь «" + text + "» вместо значения — ключа нет в каталоге"};
}

// `size` must bring its own unit, since none is added. The 44px limit is written into both texts
// rather than passed in, so another limit means editing both.
FindingMessages tapTargetMessages(const std::string& name, const std::string& size) {
  return {name + " is " + size + " — below the 44px a finger needs",
          name + " размером " + size + " — меньше 44px, нужных для нажатия пальцем"};
}

// `more` follows the error with no separator and is closed by a full stop, so it has to be empty
// or start with its own space or punctuation.
FindingMessages webScriptErrorMessages(const std::string& error, const std::string& more) {
  return {
      "The page's script threw: " + error + more +
          ". Nothing reactive runs after that — the frame shows the server seed (the widest band, every "
          "conditional as it was written), not the live page. Fix the error before reading anything else off "
          "this frame.",
      "Скрипт страницы упал: " + error + more +
          ". После этого ничего реактивного не работает — кадр показывает серверный сид (самую широкую "
          "полосу, "
          "каждое условие как написано), а не живую страницу. Сначала ошибка, потом всё остальное на этом "
          "кадре."};
}

FindingMessages offscreenMessages(const std::string& name, OffscreenSide side) {
  const bool sideways = side == OffscreenSide::sideways;
  const std::string where = sideways ? "sideways" : "above or below";
  // The Russian preposition "от" belongs to the sideways phrase alone, which is why it sits here
  // and not in the shared ending.
  const std::string whereRu = sideways ? "сбоку от" : "выше или ниже";
  return {name + " is laid out entirely outside what is visible — " + where + " its container",
          name + " целиком за пределами видимого — " + whereRu + " своего контейнера"};
}

FindingMessages truncatedMessages(const std::string& name, const std::optional<std::int64_t>& maxLines,
                                  const std::string& shown) {
  // The clause carries its own leading space, so the sentence joins up with or without it: "is cut
  // off at maxLines 2:" or "is cut off:". Presence is what counts, so a limit of 0 would be
  // printed too.
  const std::string limit = maxLines ? " at maxLines " + std::to_string(*maxLines) : "";
  const std::string limitRu = maxLines ? " на maxLines " + std::to_string(*maxLines) : "";
  return {name + " is cut off" + limit + ": \"" + shown + "\"",
          name + " обрезан" + limitRu + ": \"" + shown + "\""};
}

FindingMessages renderShakeMessages(std::int64_t shaking) {
  // A count of 1 is put in words, "An element", while 3 gives "3 elements". The advice that
  // follows is the same for any count.
  const bool one = shaking == 1;
  const std::string count = std::to_string(shaking);
  const std::string subject = one ? "An element" : count + " elements";
  const std::string subjectRu = one ? "Элемент" : count + " элементов";
  return {
      subject +
          " move back and forth four or more times a second with nobody touching the page: the layout is "
          "fighting itself — a value that sizes the thing that measures it, or two animations pulling one "
          "box. "
          "Drive one property from one source, and size a child from its parent, not from a value the child "
          "publishes.",
      subjectRu +
          " мечется туда-сюда четыре и больше раз в секунду, хотя страницу никто не трогает: раскладка "
          "дерётся "
          "сама с собой — значение задаёт размер тому, что его меряет, или две анимации тянут одну коробку. "
          "Одно "
          "свойство — из одного источника; размер ребёнку задаёт родитель, а не значение, которое ребёнок "
          "публикует."};
}

// `ratio` and `need` are bare numbers, because ":1" is added here: "3.2" and "4.5" read "contrast
// 3.2:1" and "below the 4.5:1". The required ratio is a parameter because it depends on the text
// size.
FindingMessages contrastMessages(const std::string& name, const std::string& shown, const std::string& ratio,
                                 const std::string& background, const std::string& need) {
  return {name + " \"" + shown + "\" has contrast " + ratio + ":1 against " + background + " — below the " +
              need + ":1 this text size needs",
          name + " \"" + shown + "\" даёт контраст " + ratio + ":1 на фоне " + background + " — ниже " +
              need + ":1, которые нужны тексту такого размера"};
}

FindingMessages zeroSizeMessages(const std::string& name, ZeroSide side) {
  // The Russian adjective changes with its noun, "нулевая высота" but "нулевые обе стороны", so
  // whole phrases are chosen instead of a single word. The wording for both axes stands unless one
  // side is named.
  std::string axis = "both axes", axisRu = "нулевые обе стороны";
  if (side == ZeroSide::height) {
    axis = "zero height";
    axisRu = "нулевая высота";
  } else if (side == ZeroSide::width) {
    axis = "zero width";
    axisRu = "нулевая ширина";
  }
  return {name + " has " + axis + " but something to show — it paints nothing",
          "У " + name + " " + axisRu + ", хотя есть что показать — на экране ничего не появится"};
}

FindingMessages pageOverflowMessages(const std::string& over, const std::string& width,
                                     const std::optional<std::string>& widest) {
  FindingMessages messages{"The page is " + over + "px wider than its " + width +
                               "px viewport — a horizontal scroll for every visitor",
                           "Страница на " + over + "px шире вьюпорта в " + width +
                               "px — горизонтальная прокрутка у каждого посетителя"};
  // The base sentence is complete and has no final full stop, so the widest element can be added
  // after a semicolon, or left out when the caller has none.
  if (widest) {
    messages.english += "; the widest element is " + *widest;
    messages.russian += "; дальше всех вправо уходит " + *widest;
  }
  return messages;
}

// Names only the child that spills furthest. `worstSpill` is a number and is converted here, while
// the two labels arrive ready to print.
FindingMessages rowOverflowMessages(const std::string& row, const std::string& worst, std::int64_t worstSpill,
                                    int counting) {
  FindingMessages messages{
      row + " has no room for " + worst + ", which spills " + std::to_string(worstSpill) + "px outside it",
      row + " не хватает места для " + worst + ": тот выходит за границы на " + std::to_string(worstSpill) +
          "px"};
  // The total is added from 2 upwards, because with a single child the sentence has already named
  // it. The figure includes the worst one: 3 means that child and two others, hence "in all".
  if (counting >= 2) {
    messages.english += ", and " + std::to_string(counting) + " of its children in all";
    messages.russian += ", всего таких детей " + std::to_string(counting);
  }
  return messages;
}

}  // namespace tovik::agent_tools
