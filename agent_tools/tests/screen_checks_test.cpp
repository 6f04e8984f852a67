/*
 * Feeds small hand-written screens, in the JSON form the model is read from, to the screen checks
 * and compares the findings as short lines. Most checks go through one table, where a case calls a
 * single check by pointer, so findings of the others cannot mix in. The off-screen check has a
 * test of its own because its result depends on the target. The last two tests cover the list as a
 * whole: its order, and which findings are dropped when they lie inside a row that already
 * overflows.
 */
#include "agent_tools/vision/screen_checks.h"

#include <gtest/gtest.h>

#include "agent_tools/vision/checks/screen_check_functions.h"
#include "base/json/json.h"

namespace tovik::agent_tools {
namespace screen_checks_test {

// One screen and what one check must say about it. The nodes in `facts` that do not turn up in
// `lines` matter just as much: most of them sit right at a limit or carry a flag that excuses
// them, and the comparison fails if they are reported.
struct CheckCase {
  const char* name;
  // A plain function pointer, so a check has to be a free function with this exact signature to be
  // listed here.
  std::vector<Finding> (*check)(const ScreenModel&);
  // In the JSON, `i` is the id that comes back as e<id> and `p` is the parent. A node without `p`
  // hangs under the one before it, and -1 gives it no parent. So in the row case E e6, written
  // without `p`, belongs to Row e5, and the finding names both.
  const char* facts;
  // "e<id> <severity letter> <English>" then, when given, the Russian of the first finding.
  std::vector<std::string> lines;
  // Left empty where the Russian text is not compared, which includes the cases that expect no
  // finding.
  std::string russian;
};

// Turns findings into lines that a failed comparison can print readably, keeping their order. The
// code of a finding is not included, since a case runs one check.
std::vector<std::string> checkLines(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : findings) {
    const char letter = finding.severity == DiagnosticSeverity::error     ? 'E'
                        : finding.severity == DiagnosticSeverity::warning ? 'W'
                                                                          : 'I';
    // For node 2 with an error this gives, for example, "e2 E Text shows the text …", the form
    // used in the table.
    lines.push_back("e" + std::to_string(finding.node.id) + " " + letter + " " + finding.message);
  }
  return lines;
}

// The table is built once, at the first call, and handed out by reference. Its numbers are chosen
// as pairs around a limit, one reported and one not, so changing a threshold in a check should
// break a case here and not pass unseen.
const std::vector<CheckCase>& checkCases() {
  // In the contrast case 3.0 is enough at size 24 but a warning at size 20, where 4.5 is needed;
  // 2.9 at that size is an error. Size 19 in weight 700 counts as large, so 3.5 passes. For
  // overflow, the page is reported for a single pixel (1281 against 1280), while a row lets one
  // pixel go: a child of 102 in a row of 100 is reported, one of 101 is not. B and C both stick
  // out by 9px and the first is named; the total of 3 leaves out the hidden D.
  static const std::vector<CheckCase> cases = {
      {"empty and null texts",
       checkEmptyText,
       R"({"n": [{"i": 0, "n": "Column", "w": 300, "h": 300},
          {"i": 1, "n": "Text", "p": 0, "t": ""}, {"i": 2, "n": "Text", "p": 0, "t": " null "},
          {"i": 3, "n": "Text", "p": 0, "t": "   "}, {"i": 4, "n": "Text", "p": 0, "t": "", "f": "l"},
          {"i": 5, "n": "Text", "p": 0, "t": "null", "f": "h"}, {"i": 6, "n": "Icon", "p": 0, "t": "", "ic": true}]})",
       {"e1 W Text renders an empty string — the binding produced nothing",
        "e2 E Text shows the text \"null\" — a binding with no fallback"},
       "Text рисует пустую строку — привязка не дала значения"},
      {"raw expressions by rule",
       checkRawExpressionText,
       R"({"n": [{"i": 0, "n": "Text", "t": "Hi ${title}"}, {"i": 1, "n": "Text", "t": "records.add", "p": -1},
          {"i": 2, "n": "Text", "t": " strings.home.title ", "p": -1}, {"i": 3, "n": "Text", "t": "theme.logo.png", "p": -1},
          {"i": 4, "n": "Text", "t": "{ $x", "f": "h", "p": -1}, {"i": 5, "n": "Text", "t": "strings.", "p": -1}]})",
       {"e0 E Text shows the expression itself — braces are evaluated in a template literal ($\"…${x}…\") or "
        "bare, "
        "never inside a plain string, so this reached the screen as characters",
        "e1 E Text renders the call \"records.add\" as text — the expression was never evaluated",
        "e2 E Text shows the path \"strings.home.title\" instead of its value — the key is not in the "
        "catalog"},
       "Text показывает само выражение — оно вычисляется только в шаблоне (`$\"…${x}…\"`) или без кавычек, "
       "поэтому "
       "на экран уехали скобки, а не значение"},
      {"only the top of an unlaid subtree",
       checkNotLaidOut,
       R"({"n": [{"i": 0, "n": "Root", "w": 100, "h": 100}, {"i": 1, "n": "Column", "p": 0},
          {"i": 2, "n": "Text", "p": 1}, {"i": 3, "n": "Text", "p": 1}, {"i": 4, "n": "Text", "p": 0, "f": "x"}]})",
       {"e1 E Column was never laid out — it takes up no space and paints nothing"},
       "Column не прошёл разметку — не занимает места и ничего не рисует"},
      {"zero sizes by axis",
       checkZeroSize,
       R"({"n": [{"i": 0, "n": "Column", "w": 300, "h": 300, "bg": "#FFFFFF"},
          {"i": 1, "n": "Text", "p": 0, "w": 120, "h": 0, "t": "a"}, {"i": 2, "n": "Text", "p": 0, "w": 0, "h": 0, "t": "b"},
          {"i": 3, "n": "Divider", "p": 0, "w": 300, "h": 0, "bg": "#FFFFFF"},
          {"i": 4, "n": "Box", "p": 0, "w": 0, "h": 5, "bg": "#FF0000"}, {"i": 5, "n": "Text", "p": 0, "w": 0, "h": 0, "t": "c", "f": "o"}]})",
       {"e1 E Text has zero height but something to show — it paints nothing",
        "e2 E Text has both axes but something to show — it paints nothing",
        "e4 E Box has zero width but something to show — it paints nothing"},
       "У Text нулевая высота, хотя есть что показать — на экране ничего не появится"},
      {"page wider by one pixel, widest named",
       checkOverflow,
       R"({"root": [1280, 900], "dw": 1281, "dwn": 1, "n": [{"i": 0, "n": "Body", "w": 1280, "h": 900},
          {"i": 1, "n": "Table", "w": 1281, "h": 10}]})",
       {"e1 E The page is 1px wider than its 1280px viewport — a horizontal scroll for every visitor; the "
        "widest "
        "element is Table e1"},
       "Страница на 1px шире вьюпорта в 1280px — горизонтальная прокрутка у каждого посетителя; дальше всех "
       "вправо "
       "уходит Table e1"},
      {"page as wide as its viewport, then rows",
       checkOverflow,
       R"({"root": [300, 100], "dw": 300, "n": [{"i": 0, "n": "Row", "w": 100, "h": 20, "f": "F"},
          {"i": 1, "n": "A", "p": 0, "x": 0, "w": 105, "h": 20}, {"i": 2, "n": "B", "p": 0, "x": 0, "w": 109, "h": 20},
          {"i": 3, "n": "C", "p": 0, "x": -9, "w": 10, "h": 20}, {"i": 4, "n": "D", "p": 0, "w": 200, "h": 20, "f": "h"},
          {"i": 5, "n": "Row", "p": -1, "w": 100, "h": 20, "f": "F"}, {"i": 6, "n": "E", "w": 102, "h": 20},
          {"i": 7, "n": "Row", "p": -1, "w": 100, "h": 20, "f": "F"}, {"i": 8, "n": "E", "w": 101, "h": 20},
          {"i": 9, "n": "Row", "p": -1, "w": 100, "h": 20, "f": "FC"}, {"i": 10, "n": "E", "w": 300, "h": 20}]})",
       {"e0 E Row has no room for B e2, which spills 9px outside it, and 3 of its children in all",
        "e5 E Row has no room for E e6, which spills 2px outside it"},
       "Row не хватает места для B e2: тот выходит за границы на 9px, всего таких детей 3"},
      {"page overflow from the first root",
       checkOverflow,
       R"({"root": [300, 100], "dw": 320, "dwn": 77, "n": [{"i": 0, "n": "Body", "w": 300, "h": 100}]})",
       {"e0 E The page is 20px wider than its 300px viewport — a horizontal scroll for every visitor"},
       ""},
      {"layout loop on its node",
       checkLayoutLoop,
       R"({"lp": 2, "lpn": 1, "n": [{"i": 0}, {"i": 1, "n": "LayoutBuilder"}]})",
       {"e1 E A LayoutBuilder (#2) never settles: something below it sizes itself from the value it "
        "publishes, so the "
        "box grows and is measured again. Its size observer was stopped — the page shows the last value, not "
        "a live "
        "one. Size the child from the parent, not from the builder's own height (a viewport height is the "
        "root "
        "builder's to give)."},
       ""},
      {"one shaking element",
       checkRenderShake,
       R"({"sh": 1, "shn": 9, "n": [{"i": 0}]})",
       {"e0 E An element move back and forth four or more times a second with nobody touching the page: the "
        "layout "
        "is fighting itself — a value that sizes the thing that measures it, or two animations pulling one "
        "box. "
        "Drive one property from one source, and size a child from its parent, not from a value the child "
        "publishes."},
       "Элемент мечется туда-сюда четыре и больше раз в секунду, хотя страницу никто не трогает: раскладка "
       "дерётся "
       "сама с собой — значение задаёт размер тому, что его меряет, или две анимации тянут одну коробку. "
       "Одно "
       "свойство — из одного источника; размер ребёнку задаёт родитель, а не значение, которое ребёнок "
       "публикует."},
      {"no shaking", checkRenderShake, R"({"sh": 0, "n": [{"i": 0}]})", {}, ""},
      {"script errors past the harmless one",
       checkWebScriptError,
       R"({"err": ["ResizeObserver loop limit exceeded", "TypeError: x", "b", "c"], "n": [{"i": 0, "n": "Body"}]})",
       {"e0 E The page's script threw: TypeError: x (+2 more). Nothing reactive runs after that — the frame "
        "shows the "
        "server seed (the widest band, every conditional as it was written), not the live page. Fix the "
        "error before "
        "reading anything else off this frame."},
       "Скрипт страницы упал: TypeError: x (+2 more). После этого ничего реактивного не работает — кадр "
       "показывает "
       "серверный сид (самую широкую полосу, каждое условие как написано), а не живую страницу. Сначала "
       "ошибка, "
       "потом всё остальное на этом кадре."},
      {"only harmless script errors",
       checkWebScriptError,
       R"({"err": ["ResizeObserver loop"], "n": [{"i": 0}]})",
       {},
       ""},
      {"cut-off texts clipped to 30",
       checkTruncated,
       R"({"n": [{"i": 0, "n": "Text", "t": "abcdefghijklmnopqrstuvwxyz12345", "ml": 2, "f": "c"},
          {"i": 1, "n": "Text", "t": "short", "f": "c", "p": -1}, {"i": 2, "n": "Text", "t": "x", "f": "ch", "p": -1}]})",
       {"e0 I Text is cut off at maxLines 2: \"abcdefghijklmnopqrstuvwxyz1234…\"",
        "e1 I Text is cut off: \"short\""},
       "Text обрезан на maxLines 2: \"abcdefghijklmnopqrstuvwxyz1234…\""},
      {"contrast by text size",
       checkContrast,
       R"({"vh": 800, "n": [{"i": 0, "n": "Text", "t": "Big", "cr": 3.0, "ts": [null, 24, 400], "bg": "#FFFFFF", "w": 9, "h": 9},
          {"i": 1, "n": "Text", "t": "Mid", "cr": 3.0, "ts": [null, 20, 400], "bg": "#FFFFFF", "w": 9, "h": 9, "p": -1},
          {"i": 2, "n": "Text", "t": "Low", "cr": 2.9, "ts": [null, 20], "bg": "#EEEEEE", "w": 9, "h": 9, "p": -1},
          {"i": 3, "n": "Text", "t": "Bold", "cr": 3.5, "ts": [null, 19, 700], "bg": "#FFFFFF", "w": 9, "h": 9, "p": -1},
          {"i": 4, "n": "Text", "t": "Below", "cr": 1.2, "y": 800, "bg": "#FFFFFF", "w": 9, "h": 9, "p": -1},
          {"i": 5, "n": "Text", "t": "  ", "cr": 1.2, "bg": "#FFFFFF", "w": 9, "h": 9, "p": -1},
          {"i": 6, "n": "Text", "t": "Img", "cr": 1.2, "f": "?", "w": 9, "h": 9, "p": -1}]})",
       {"e1 W Text \"Mid\" has contrast 3.0:1 against #FFFFFF — below the 4.5:1 this text size needs",
        "e2 E Text \"Low\" has contrast 2.9:1 against #EEEEEE — below the 4.5:1 this text size needs"},
       "Text \"Mid\" даёт контраст 3.0:1 на фоне #FFFFFF — ниже 4.5:1, которые нужны тексту такого размера"},
      {"tap targets on a phone",
       checkTapTarget,
       R"({"target": "android", "n": [{"i": 0, "n": "Button", "w": 40, "h": 60, "f": "a"},
          {"i": 1, "n": "Button", "w": 44, "h": 44, "f": "a", "p": -1}, {"i": 2, "n": "Button", "w": 0, "h": 30, "f": "a", "p": -1}]})",
       {"e0 I Button is 40×60 — below the 44px a finger needs"},
       "Button размером 40×60 — меньше 44px, нужных для нажатия пальцем"},
      {"tap targets on the web",
       checkTapTarget,
       R"({"target": "web", "n": [{"i": 0, "n": "Button", "w": 40, "h": 60, "f": "a"}]})",
       {},
       ""},
      {"border gaps",
       checkBorderGap,
       R"({"n": [{"i": 0, "n": "Card", "w": 100, "h": 100, "bw": 2},
          {"i": 1, "n": "Text", "p": 0, "x": 1, "y": 1, "w": 98, "h": 98, "t": "in"},
          {"i": 2, "n": "Card", "p": -1, "w": 100, "h": 100, "bw": 2},
          {"i": 3, "n": "Text", "p": 2, "x": 2, "y": 2, "w": 96, "h": 96, "t": "in"},
          {"i": 4, "n": "Card", "p": -1, "w": 100, "h": 100, "bw": 2.5},
          {"i": 5, "n": "Text", "p": 4, "x": 1, "y": 1, "w": 98, "h": 98, "t": "a"},
          {"i": 6, "n": "Text", "p": 4, "x": 1, "y": 1, "w": 98, "h": 98, "t": "b"}]})",
       {"e1 W Text is inset 1px inside Card e0, which draws a 2px border — the frame runs through it"},
       "Text отступает на 1px внутри Card e0, у которого рамка 2px — рамка проходит сквозь содержимое"},
      {"radii kept parallel, at most three",
       checkRadiusParallel,
       R"({"n": [{"i": 0, "n": "Card", "w": 100, "h": 100, "br": 16},
          {"i": 1, "n": "Box", "p": 0, "x": 4, "y": 4, "w": 92, "h": 92, "br": 12},
          {"i": 2, "n": "Box", "p": 0, "x": 4, "y": 4, "w": 92, "h": 92, "br": 13},
          {"i": 3, "n": "Box", "p": 0, "x": 4, "y": 4, "w": 92, "h": 92, "br": 14},
          {"i": 4, "n": "Box", "p": 0, "x": 4, "y": 4, "w": 92, "h": 92, "br": 10},
          {"i": 5, "n": "Box", "p": 0, "x": 4, "y": 4, "w": 92, "h": 92, "br": 9.5},
          {"i": 6, "n": "Box", "p": 0, "x": 4, "y": 4, "w": 92, "h": 92, "br": 20}]})",
       {"e3 I Box is rounded 14 inside Card e0 rounded 16 at 4px — 12 would keep the corners parallel",
        "e4 I Box is rounded 10 inside Card e0 rounded 16 at 4px — 12 would keep the corners parallel",
        "e5 I Box is rounded 9.5 inside Card e0 rounded 16 at 4px — 12 would keep the corners parallel"},
       "У Box скругление 14 внутри Card e0 со скруглением 16 при отступе 4px — 12 сохранило бы углы "
       "параллельными"},
      {"overlap by area and nesting texts",
       checkOverlap,
       R"({"n": [{"i": 0, "n": "Column", "w": 300, "h": 300},
          {"i": 1, "n": "Text", "p": 0, "x": 0, "y": 0, "w": 10, "h": 10, "t": "A"},
          {"i": 2, "n": "Text", "p": 0, "x": 6, "y": 6, "w": 10, "h": 10, "t": "B"},
          {"i": 3, "n": "Text", "p": 0, "x": 100, "y": 0, "w": 10, "h": 10, "t": "C"},
          {"i": 4, "n": "Text", "p": 0, "x": 107, "y": 5, "w": 10, "h": 10, "t": "D"},
          {"i": 5, "n": "Text", "p": 0, "x": 200, "y": 0, "w": 50, "h": 20, "t": "Save"},
          {"i": 6, "n": "Text", "p": 0, "x": 200, "y": 0, "w": 50, "h": 20, "t": " Save changes"},
          {"i": 7, "n": "Stack", "p": -1, "w": 50, "h": 50, "f": "S"},
          {"i": 8, "n": "Text", "p": 7, "w": 50, "h": 50, "t": "x"}, {"i": 9, "n": "Text", "p": 7, "w": 50, "h": 50, "t": "y"}]})",
       {"e1 W Text e1 and Text e2 cover each other over 16px² — Column does not stack its children"},
       "Text e1 и Text e2 перекрывают друг друга на 16px² — Column не укладывает детей слоями"},
  };
  // In the radius case the inner corner should be 16 - 4 = 12. A radius of 13 is within the
  // tolerance of 1, 14 is not, and the box with 20 stays out because three findings are the limit.
  // In the overlap case A and B share 4×4 = 16px², which is reported, while C and D share 3×5 =
  // 15px², which is not. "Save" over " Save changes" is passed over since one text contains the
  // other, and the children of a Stack are meant to lie on top of each other.
  return cases;
}

// Runs the table with non-fatal expectations, so one failing case does not keep the later ones
// from being checked.
TEST(ScreenChecksTest, EachCheckReportsWhatItsRulesSayInBothLanguages) {
  for (const CheckCase& each : checkCases()) {
    // The expectations below fail on the same source line for all cases; the trace adds the name
    // of the case to the message.
    SCOPED_TRACE(each.name);
    const ScreenModel model = ScreenModel::fromWire(base::parseJson(each.facts));
    const std::vector<Finding> findings = each.check(model);
    // Compares the full list, so an extra finding, a missing one and a changed order all fail.
    EXPECT_EQ(checkLines(findings), each.lines);
    // `front()` needs a finding to exist. If a case expected some and got none, the comparison
    // above has already failed, and this guard keeps the test from reading an empty vector.
    if (!each.russian.empty() && !findings.empty()) {
      EXPECT_EQ(findings.front().messageRu, each.russian);
    }
  }
}

// Uses one screen for two targets, so the difference between the two lists comes from the target
// alone. Most nodes come in groups of a container and a text far to the right of it, and the
// container decides whether that text is reported.
TEST(ScreenChecksTest, OffscreenSkipsWhatAScrollerTransformOrLooseStackExplains) {
  // The text doubles as a format string: `%s` takes the target, so no other percent sign may be
  // written in the JSON. The visible area is 400 by 800, which makes x 500 and y 900 fall outside.
  // The text at x -60 is 50 wide and ends at -10, left of its clip.
  const char* facts = R"({"target": "%s", "root": [400, 800], "n": [
      {"i": 0, "n": "Root", "w": 400, "h": 800},
      {"i": 1, "n": "Text", "p": 0, "x": 500, "w": 50, "h": 20, "t": "right"},
      {"i": 2, "n": "Text", "p": 0, "y": 900, "w": 50, "h": 20, "t": "below"},
      {"i": 3, "n": "Text", "p": 0, "x": -60, "w": 50, "h": 20, "t": "clipped", "cl": [0, 0, 100, 100]},
      {"i": 4, "n": "Text", "p": 0, "x": 10, "w": 50, "h": 20, "t": "on screen"},
      {"i": 5, "n": "List", "p": 0, "w": 400, "h": 800, "f": "VH"},
      {"i": 6, "n": "Text", "x": 900, "w": 50, "h": 20, "t": "scrolled"},
      {"i": 7, "n": "Transform", "p": 0, "w": 400, "h": 800},
      {"i": 8, "n": "Text", "x": 900, "w": 50, "h": 20, "t": "moved"},
      {"i": 9, "n": "Stack", "p": 0, "w": 400, "h": 800, "f": "S"},
      {"i": 10, "n": "Positioned", "x": 900, "w": 50, "h": 20},
      {"i": 11, "n": "Text", "x": 900, "w": 50, "h": 20, "t": "loose"},
      {"i": 12, "n": "Stack", "p": 0, "w": 400, "h": 800, "f": "SC"},
      {"i": 13, "n": "Positioned", "x": 900, "w": 50, "h": 20},
      {"i": 14, "n": "Text", "x": 900, "w": 50, "h": 20, "t": "clipping"},
      {"i": 15, "n": "Text", "p": 0, "x": 900, "w": 50, "h": 20, "t": "x", "f": "x"}]})";
  const auto linesFor = [&](const char* target) {
    // Has to hold the whole JSON with the target filled in. `snprintf` cuts what does not fit, and
    // a cut JSON would no longer parse, so enlarge this when adding many nodes.
    char buffer[4096];
    std::snprintf(buffer, sizeof buffer, facts, target);
    return checkLines(checkOffscreen(ScreenModel::fromWire(base::parseJson(buffer))));
  };
  // Four texts are reported. Those at x 900 under the scrolling List e5, under the Transform e7
  // and in the Stack e9 are not, since their container explains the position. The Stack e12
  // differs from e9 by one more flag letter, C, and that is enough for its text e14 to count as
  // lost.
  EXPECT_EQ(linesFor("ios"),
            (std::vector<std::string>{
                "e1 W Text is laid out entirely outside what is visible — sideways its container",
                "e2 W Text is laid out entirely outside what is visible — above or below its container",
                "e3 W Text is laid out entirely outside what is visible — sideways its container",
                "e14 W Text is laid out entirely outside what is visible — sideways its container"}));
  // On the web the three sideways findings disappear, among them the clipped text e3, and just the
  // one below the container stays.
  EXPECT_EQ(linesFor("web"),
            (std::vector<std::string>{"e2 W Text is laid out entirely outside what is visible — above "
                                      "or below its container"}));
  // Gives neither a target nor a root size, so the 9 by 9 root node is what the text at x 50 lies
  // outside of. Indexing with `[0]` relies on the check reporting it.
  EXPECT_EQ(checkOffscreen(ScreenModel::fromWire(base::parseJson(R"({"n": [{"i": 0, "w": 9, "h": 9},
      {"i": 1, "n": "Text", "x": 50, "w": 5, "h": 5, "t": "a"}]})")))[0]
                .messageRu,
            "Text целиком за пределами видимого — сбоку от своего контейнера");
  // A clip needs four numbers and this one has two. The text itself lies inside the root, so the
  // malformed clip is what makes it throw. Parsing and checking are both inside the macro, and the
  // error may come from either.
  EXPECT_THROW(
      checkOffscreen(ScreenModel::fromWire(base::parseJson(
          R"({"n": [{"i": 0, "w": 9, "h": 9}, {"i": 1, "n": "Text", "w": 5, "h": 5, "t": "a", "cl": [0, 0]}]})"))),
      ScreenFactsError);
}

// The order is part of the contract, as a full run gives its findings check by check. A new check
// has to be entered here at its place in the list.
TEST(ScreenChecksTest, TheListRunsFifteenChecksInTheirOrder) {
  std::vector<std::string> codes;
  for (const ScreenCheck& check : screenChecks()) codes.push_back(check.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"empty_text", "raw_expression_text", "not_laid_out", "zero_size",
                                             "overflow", "layout_loop", "render_shake", "web_script_error",
                                             "truncated", "contrast", "offscreen", "tap_target", "border_gap",
                                             "radius_parallel", "overlap"}));
}

// Builds an overflowing row inside another one. Row e0 ends at 100 while its child row e2 reaches
// 90 + 50 = 140, and the text e3 in that reaches 90 + 80 = 170. The texts e1 and e4 have the same
// zero width, but e1 is inside e0 and e4 stands apart.
TEST(ScreenChecksTest, FindingsInsideAnOverflowingRowAreDropped) {
  const ScreenModel model = ScreenModel::fromWire(base::parseJson(R"({"n": [
      {"i": 0, "n": "Row", "w": 100, "h": 20, "f": "F"},
      {"i": 1, "n": "Text", "p": 0, "w": 0, "h": 20, "t": "a"},
      {"i": 2, "n": "Row", "p": 0, "x": 90, "w": 50, "h": 20, "f": "F"},
      {"i": 3, "n": "Text", "p": 2, "x": 90, "w": 80, "h": 20, "t": "b"},
      {"i": 4, "n": "Text", "p": -1, "w": 0, "h": 20, "t": "c"}]})"));
  std::vector<std::string> kept;
  // Runs the full list of checks first and filters afterwards. The filter needs the model as well
  // as the findings, because a finding does not say by itself which rows its node lies in.
  for (const Finding& finding : suppressCascade(model, runScreenChecks(model)))
    kept.push_back(finding.code + " e" + std::to_string(finding.node.id));
  // The zero width of e1 is dropped as a follow-on of the overflow around it, while e4 keeps its
  // finding. The overflow of e2 stays although e2 lies inside e0, so overflow findings do not
  // cancel each other. `zero_size` precedes `overflow` despite the higher id because findings
  // follow the order of the checks, not of the nodes.
  EXPECT_EQ(kept, (std::vector<std::string>{"zero_size e4", "overflow e0", "overflow e2"}));
}

}  // namespace screen_checks_test
}  // namespace tovik::agent_tools
