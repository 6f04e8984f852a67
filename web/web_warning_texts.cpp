#include "web/web_warning_texts.h"

namespace tovik::web::warning_texts {

std::string gradientListNotRead(const std::string& name) {
  return "gradient: `" + name + ":[…]` не читается — пишется вложенным объектом: `#" + name +
         " :значение :значение`";
}

std::string positionalCallRefused(const std::string& id) {
  return "вызов «" + id +
         "» с позиционным аргументом: имена объявляет тот, кого зовут, и на сборке их "
         "не видно — передайте именованные";
}

std::string innerPageScroller() {
  return "Скроллер страницы обёрнут в Positioned и выведен из потока: документ не прокручивается, прокрутка "
         "досталась коробке внутри него — липкая шапка уедет, наблюдатели видимости молчат. Снимите обёртку: "
         "скроллер обязан быть непозиционированным ребёнком своего Stack.";
}

std::string actionBodyNotTranslated(const std::string& action) {
  return "Actions \"" + action + "\": тело не удалось перевести — действие не сработает";
}

std::string lifecycleBodyNotTranslated(const std::string& run) {
  return run + ": тело не удалось перевести — оно не выполнится";
}

std::string runBodyNotTranslated(const std::string& element) {
  return element + ": тело `run:` не удалось перевести — оно не выполнится";
}

std::string nothingToRun(const std::string& element) {
  return element + ": нет `run:` — выполнять нечего, содержимое просто нарисовано";
}

std::string handlerNotBuilt(const std::string& reason) {
  return "обработчик не собирается для веба (" + reason + ") — нажатие ничего не сделает";
}

std::string handlerCallsMissingSession() {
  return "обработчик зовёт session.*, а элемента Session на странице нет — нажатие ничего "
         "не сделает";
}

std::string pageNotBuilt(const std::string& error) { return "страница не собралась: " + error; }

std::string duplicateAnchorId(const std::string& id) {
  return "Имя «" + id + "» занято дважды: `key:\"#" + id +
         "\"` стоит на двух узлах. На сайте обе ветки `if:` лежат в документе, "
         "поэтому якорь ведёт в ту, что "
         "записана первой, — как правило, в погашенную. Дайте веткам разные имена.";
}

std::string needsPageVariable(const std::string& element, const std::string& param) {
  return element + ": `" + param + "` ждёт переменную страницы";
}

std::string crossFadeChildUnnamed() {
  return "AnimatedCrossFade показывает детей с `id:first` и `id:second`; ребёнок без такого имени не попадёт "
         "на "
         "страницу.";
}

std::string buildTimeValues(const std::string& element) {
  return element + ": значения взяты при сборке страницы и в браузере не обновляются";
}

std::string cookieSessionParam(const std::string& param) {
  return "Session: `" + param +
         "` в режиме `transport:\"cookie\"` не значит ничего — пару носит браузер, а "
         "не разметка";
}

std::string sessionOverPlainHttp() {
  return "Session: `baseUrl` ведёт на http без шифрования — пароль и токены входа уйдут по сети открытым "
         "текстом; "
         "нужен https";
}

std::string routeDataParam(const std::string& key) {
  return "RouteData " + key +
         ": у страницы сайта нет таблицы маршрутов — параметры пути, extra и fullscreen "
         "называет приложение. Адрес даёт только query";
}

}  // namespace tovik::web::warning_texts
