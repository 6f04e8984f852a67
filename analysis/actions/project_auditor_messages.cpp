/*
 * Words the project advisories. Each function returns three texts: an English message, an English
 * suggestion, and one Russian text that covers both finding and remedy. They are plain strings
 * told apart by position, so swapping two would still compile and show the wrong text. The
 * arguments are inserted as given; deriving paths and routes is the auditor's work.
 */
#include "analysis/actions/project_auditor_messages.h"

namespace tovik::analysis {

AdvisoryTexts collectionNoFixtureTexts(const std::string& document, const std::string& collection,
                                       const std::optional<std::string>& fields) {
  // `fields` arrives already joined, as in "title, body". The hint brings its own leading dash, so
  // without fields it adds nothing and the sentence still reads on.
  const std::string hint = fields ? " — the schema declares fields: " + *fields : "";
  const std::string hintRu = fields ? " — схема объявляет поля: " + *fields : "";
  return {
      "'" + document + "' shows the '" + collection +
          "' collection, but the project ships no data for it — the screen renders empty until someone adds "
          "the "
          "first record.",
      "Write data/records/" + collection +
          ".fixture.json with a few records (relative dates — \"-3d\", \"today\" — so the demo does not "
          "age)" +
          hint +
          ", or keep it empty on purpose and give the screen a visible empty state. Check the result with "
          "`tovik_records read` — a screenshot cannot tell \"saved\" from \"merely displayed\". "
          "`tovik_records "
          "fill` does NOT count as the fix: it seeds the preview store, not the project, and is gone on a "
          "fresh "
          "checkout.",
      "“" + document + "” показывает коллекцию “" + collection +
          "”, но данных для неё в проекте нет — экран останется пустым, пока кто-нибудь не добавит первую "
          "запись. "
          "Напишите data/records/" +
          collection +
          ".fixture.json с несколькими записями (даты относительные — \"-3d\", \"today\", чтобы "
          "демо не устарело)" +
          hintRu +
          " или оставьте коллекцию пустой намеренно и дайте экрану видимое пустое состояние. Результат "
          "проверяется `tovik_records read` — по скриншоту «сохранено» и «нарисовано» неотличимы. "
          "`tovik_records "
          "fill` починкой не считается: он наполняет хранилище превью, а не проект, и на свежем клоне его "
          "нет."};
}

// Compares site and app behaviour because the auditor runs this check only for website projects.
AdvisoryTexts pageWithoutScrollerTexts(const std::string& path) {
  return {"Page '" + path +
              "' declares no scroller: on the site the document scrolls itself, in the app nothing does.",
          "Put a `CustomScrollView` at the trunk of the page and let the content be its slivers, so the same "
          "markup "
          "works in both renderers.",
          "Страница “" + path +
              "” не объявляет ни одного скроллера: на сайте документ прокручивается сам, а приложению "
              "крутить нечего — "
              "борд правки покажет один экран и overflow. Поставьте на ствол страницы `CustomScrollView`, а "
              "содержимое сделайте его сливерами."};
}

// `file` is derived from the route, not declared anywhere: "/user/:id" in "app/main.tovik" asks
// for "app/user.tovik". Creating exactly that path settles the finding.
AdvisoryTexts routeNoScreenTexts(const std::string& route, const std::string& mainPath,
                                 const std::string& file) {
  return {
      "Route '" + route + "' is declared in " + mainPath + " but its screen '" + file + "' does not exist.",
      "Create '" + file + "', or remove the AppRoute if the route is unused.",
      "Маршрут “" + route + "” объявлен в " + mainPath + ", но его экрана “" + file +
          "” не существует. Создайте “" + file + "” или уберите AppRoute, если маршрут не нужен."};
}

// `route` is a proposal built from the file name, such as "/user" for "app/user.tovik", and not a
// route the project declares.
AdvisoryTexts orphanScreenTexts(const std::string& path, const std::string& mainPath,
                                const std::string& route) {
  return {"Screen '" + path + "' has no route in " + mainPath + ".",
          "Wire an 'AppRoute " + route + "' in " + mainPath + ", or delete the file if it is leftover.",
          "На экран “" + path + "” не ведёт ни один маршрут в " + mainPath + ". Пропишите “AppRoute " +
              route + "” в " + mainPath + " или удалите файл, если он остался от прошлой правки."};
}

// The message names the route as declared, while the sample call uses `view`, the route without
// its ":" segments: "/user/:id" suggests navigator.show("/user"). The auditor's search for quoted
// paths finds such a call, so following the suggestion makes the advisory go away.
AdvisoryTexts unreachableRouteTexts(const std::string& route, const std::string& file,
                                    const std::string& view) {
  return {"Route '" + route + "' ('" + file + "') is not reachable — nothing navigates to it.",
          "Add an action that navigates here (navigator.show(\"" + view +
              "\")), or keep it if it's a deep-link only.",
          "На маршрут “" + route + "” (“" + file +
              "”) ничто не переходит — попасть на него нельзя. Добавьте действие с "
              "navigator.show(\"" +
              view + "\") или оставьте как есть, если это только deep-link."};
}

}  // namespace tovik::analysis
