/*
 * Builds the sentences that tell an author what the web build refuses, drops or will do
 * differently on a site. Each public function writes the same message in English and in Russian,
 * puts its arguments into both, and lets either() return one of them. Nothing is stored here and
 * no order of calls matters: the language is asked for again on each call, so a text already
 * returned stays in the language it was made in. A change of meaning in one wording has to be made
 * in the other too.
 */
#include "web/web_warning_texts.h"

#include "quillon/services/app_lifecycle.h"

namespace tovik::web::warning_texts {
namespace {

// The author reads these in the studio's language, chosen from the same preferred languages.
bool russian() { return quillon::AppLifecycle::preferredLanguageAmong({"en", "ru"}) == "ru"; }

// Both texts are taken by value and are complete before the choice is made; the chosen one is
// moved out and the other is discarded. An answer other than "ru" gives English, so English is
// also the fallback.
std::string either(std::string english, std::string inRussian) {
  return russian() ? std::move(inRussian) : std::move(english);
}

}  // namespace

// A sentence tail, not a whole message: it starts in lower case, or with a dash in Russian,
// because the caller puts the parameter and its value in front.
std::string notALength() {
  return either(
      "is not a length. A number means pixels; with a unit it is written as a text: \"100svh\" (the window's "
      "height), \"50%\" (a share of the parent), \"20vmin\".",
      "— не длина. Число значит пиксели; с единицей пишут строкой: \"100svh\" (высота окна), \"50%\" (доля "
      "родителя), \"20vmin\".");
}

// Also a tail to be joined after the value. It is separate from notALength() because a percentage
// is a valid length elsewhere, and that text even offers "50%" as an example.
std::string percentGap() {
  return either(
      "is a percentage in a gap, which counts from the container's own size, not the parent's, and so is not "
      "taken. A gap is written as a number or a window unit.",
      "— процент в зазоре считается от собственного размера контейнера, а не от родителя, и потому не "
      "принимается. Зазор пишут числом или единицей окна.");
}

// The name goes in twice, once in the form that was refused and once in the form to write: "stops"
// gives `stops:[…]` and then `#stops :value :value`.
std::string gradientListNotRead(const std::string& name) {
  return either("gradient: `" + name + ":[…]` is not read — it is written as a nested object: `#" + name +
                    " :value :value`",
                "gradient: `" + name + ":[…]` не читается — пишется вложенным объектом: `#" + name +
                    " :значение :значение`");
}

// The id is placed inside quotes that belong to the sentence, straight in English and angled in
// Russian, so it is passed bare.
std::string positionalCallRefused(const std::string& id) {
  return either("the call of \"" + id +
                    "\" has a positional argument: the callee declares the names, and the build cannot see "
                    "them — pass named ones",
                "вызов «" + id +
                    "» с позиционным аргументом: имена объявляет тот, кого зовут, и на сборке их "
                    "не видно — передайте именованные");
}

// The literals are joined with no separator, so each piece that ends mid-sentence must keep its
// trailing space.
std::string innerPageScroller() {
  return either(
      "The page's scroller is wrapped in a Positioned and taken out of the flow: the document does not "
      "scroll, "
      "a box inside it does — a sticky header moves away and visibility observers stay silent. Remove the "
      "wrapper: the scroller must be an unpositioned child of its Stack.",
      "Скроллер страницы обёрнут в Positioned и выведен из потока: документ не прокручивается, прокрутка "
      "досталась коробке внутри него — липкая шапка уедет, наблюдатели видимости молчат. Снимите обёртку: "
      "скроллер обязан быть непозиционированным ребёнком своего Stack.");
}

// The word "Actions" and the quotes are added here, so only the action's own name is passed.
std::string actionBodyNotTranslated(const std::string& action) {
  return either("Actions \"" + action + "\": the body could not be translated — the action will not work",
                "Actions \"" + action + "\": тело не удалось перевести — действие не сработает");
}

// Unlike the action text, this adds no label: the argument opens the sentence and must identify
// the body by itself.
std::string lifecycleBodyNotTranslated(const std::string& run) {
  return either(run + ": the body could not be translated — it will not run",
                run + ": тело не удалось перевести — оно не выполнится");
}

std::string runBodyNotTranslated(const std::string& element) {
  return either(element + ": the `run:` body could not be translated — it will not run",
                element + ": тело `run:` не удалось перевести — оно не выполнится");
}

// For an element with no `run:` at all, while runBodyNotTranslated() is for one whose body exists
// but was not translated.
std::string nothingToRun(const std::string& element) {
  return either(element + ": no `run:` — there is nothing to run, the content is only drawn",
                element + ": нет `run:` — выполнять нечего, содержимое просто нарисовано");
}

// The reason is inserted unchanged into either wording, so it should already be in the studio's
// language or the sentence comes out mixed.
std::string handlerNotBuilt(const std::string& reason) {
  return either("the handler cannot be built for the web (" + reason + ") — a tap will do nothing",
                "обработчик не собирается для веба (" + reason + ") — нажатие ничего не сделает");
}

std::string handlerCallsMissingSession() {
  return either("the handler calls session.*, but the page has no Session element — a tap will do nothing",
                "обработчик зовёт session.*, а элемента Session на странице нет — нажатие ничего "
                "не сделает");
}

// The error closes the sentence as it stands, with no translation and no full stop added.
std::string pageNotBuilt(const std::string& error) {
  return either("the page was not built: " + error, "страница не собралась: " + error);
}

// The id comes without its "#", which the text adds: "top" is shown as `key:"#top"`, while "#top"
// would show two signs.
std::string duplicateAnchorId(const std::string& id) {
  return either(
      "The name \"" + id + "\" is taken twice: `key:\"#" + id +
          "\"` stands on two nodes. On a site both branches of an `if:` are in the document, so the "
          "anchor leads to the one written first — as a rule, the hidden one. Give the branches "
          "different names.",
      "Имя «" + id + "» занято дважды: `key:\"#" + id +
          "\"` стоит на двух узлах. На сайте обе ветки `if:` лежат в документе, "
          "поэтому якорь ведёт в ту, что "
          "записана первой, — как правило, в погашенную. Дайте веткам разные имена.");
}

// Both arguments are strings, so swapping them still compiles: the element comes first and the
// parameter second, inside the backquotes.
std::string needsPageVariable(const std::string& element, const std::string& param) {
  return either(element + ": `" + param + "` takes a page variable",
                element + ": `" + param + "` ждёт переменную страницы");
}

std::string crossFadeChildUnnamed() {
  return either(
      "AnimatedCrossFade shows the children with `id:first` and `id:second`; a child without such a name "
      "does "
      "not reach the page.",
      "AnimatedCrossFade показывает детей с `id:first` и `id:second`; ребёнок без такого имени не попадёт "
      "на страницу.");
}

std::string buildTimeValues(const std::string& element) {
  return either(element + ": the values are taken when the page is built and do not update in the browser",
                element + ": значения взяты при сборке страницы и в браузере не обновляются");
}

std::string cookieSessionParam(const std::string& param) {
  return either(
      "Session: `" + param +
          "` means nothing with `transport:\"cookie\"` — the browser carries the pair, not the markup",
      "Session: `" + param +
          "` в режиме `transport:\"cookie\"` не значит ничего — пару носит браузер, а "
          "не разметка");
}

// The address itself is not repeated in the message, only the name of the parameter that holds it.
std::string sessionOverPlainHttp() {
  return either(
      "Session: `baseUrl` leads to http without encryption — the password and the sign-in tokens would cross "
      "the network in the clear; https is needed",
      "Session: `baseUrl` ведёт на http без шифрования — пароль и токены входа уйдут по сети открытым "
      "текстом; нужен https");
}

// The key follows "RouteData" after a space and without quotes: "extra" gives "RouteData extra: a
// site page has no route table".
std::string routeDataParam(const std::string& key) {
  return either(
      "RouteData " + key +
          ": a site page has no route table — path parameters, extra and fullscreen are named by the "
          "app. The address gives only query",
      "RouteData " + key +
          ": у страницы сайта нет таблицы маршрутов — параметры пути, extra и fullscreen "
          "называет приложение. Адрес даёт только query");
}

}  // namespace tovik::web::warning_texts
