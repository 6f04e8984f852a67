/*
 * Supplies the Russian wording of the editor interface through an immutable class derived from
 * EditorLocalizations, and the factory that hands it out behind a pointer to const. Most overrides
 * return fixed text; the rest splice arguments into a sentence shaped by Russian grammar. Counts
 * are turned into digits by numberRu and then matched to a word form by selectPlural, either
 * directly with whole phrases or by way of countedRu. The class adds no data of its own, so its
 * methods may be called in any order. Results are plain display text: names, paths and error
 * messages go in exactly as passed, neither translated nor escaped.
 */
#include "editor_ui/l10n/editor_localizations_languages.h"
#include "editor_ui/l10n/plural_forms.h"

namespace tovik::editor_ui {
namespace {

// Wraps text in straight double quotes and escapes nothing, so a file name that itself holds a
// quote is shown with it. An empty name comes out as two quotes with nothing between them. The
// messages about files, folders and workspaces use this helper, while kit, configuration and
// launch path messages write «» themselves.
std::string quotedRu(const std::string& text) { return "\"" + text + "\""; }
// Plain decimal digits with no thousands separators: 12345 gives "12345", and a negative value
// keeps its minus sign. Grouping added here would show up in counts, caret positions and chat ages
// alike. guestTreeCount is the one method that calls std::to_string itself.
std::string numberRu(std::int64_t n) { return std::to_string(n); }

// The number and the word of its form by the Russian rule: "1 файл", "3 файла", "5 файлов".
std::string countedRu(std::int64_t n, const std::string& one, const std::string& few, const std::string& many) {
  // The last digit decides the form except in the teens: 21 gives "21 файл" and 22 gives "22
  // файла", but 11 and 12 give "11 файлов" and "12 файлов". The few word is passed as .other too,
  // because Russian keeps that category for fractions ("1,5 файла"), which take the same word; n
  // is an integer. The locale is spelled out since a free function has no localeName to read.
  return numberRu(n) + " " + selectPlural(n, "ru", {.one = one, .other = few, .few = few, .many = many});
}

}  // namespace

// Declares no fields, and its member functions are const, so one object can serve many callers. A
// text shown through the base pointer has to exist in EditorLocalizations first and then get its
// Russian version here; override makes the compiler reject a signature that has drifted from the
// base. Strings are returned by value, so a caller may keep one after the object is gone.
class EditorLocalizationsRu final : public EditorLocalizations {
 public:
  // Hands the locale code to the base. The plural choices made inside the class read the inherited
  // localeName, while countedRu writes the same code out for itself, so the two places have to
  // agree on the language.
  EditorLocalizationsRu() : EditorLocalizations("ru") {}

  // Cyrillic text sits in ordinary narrow strings, so size() counts bytes and not letters: in
  // UTF-8 the five letters here take ten bytes. Code that shortens or pads one of these texts by
  // bytes could cut a letter in half.
  std::string back() const override { return "Назад"; }
  std::string untitledProject() const override { return "Безымянный проект"; }
  std::string saved() const override { return "Сохранено"; }
  std::string skillsAndPlugins() const override { return "Скиллы и плагины"; }
  std::string versionHistory() const override { return "История версий"; }
  std::string git() const override { return "Git"; }
  std::string share() const override { return "Поделиться"; }
  // The word export alone is a C++ keyword and cannot name a method, hence the suffix. deleteLabel
  // is in the same position.
  std::string exportLabel() const override { return "Экспорт"; }
  // The two mode names are repeated inside the tour: tourModesText quotes both, and the developer
  // title and text use the second one in the genitive, "Разработчика". Renaming a mode means
  // editing those sentences as well, with the right case ending.
  std::string modeDesigner() const override { return "Дизайнер"; }
  std::string modeDeveloper() const override { return "Разработчик"; }
  std::string modeDesignerTooltip() const override {
    return "Правите интерфейс прямо на холсте — двигаете блоки, меняете цвета и текст. Код пишется за вас.";
  }
  std::string modeDeveloperTooltip() const override {
    return "Работаете с кодом напрямую: дерево файлов, изменения и коммиты в Git.";
  }
  // Other texts quote these tab names word for word: tourLayoutText names «Слои», «Свойства» and
  // «Дизайн-система», codePanePlaceholder names «Код», and brandKitsCount points to
  // «Дизайн-система». Nothing links the copies, so a renamed tab leaves the user looking for a
  // label that is no longer on screen.
  std::string tabLayers() const override { return "Слои"; }
  std::string tabProperties() const override { return "Свойства"; }
  std::string tabCode() const override { return "Код"; }
  std::string tabDesignSystem() const override { return "Дизайн-система"; }
  std::string previewEmpty() const override { return "Здесь появится сгенерированный UI"; }
  std::string codePanePlaceholder() const override {
    return "Откройте вкладку «Код» слева, чтобы просматривать и редактировать сгенерированный код.";
  }
  std::string selectElementInPreview() const override { return "Выберите элемент в превью"; }
  // notBuiltNotice spells out the same phrase in lower case after a label, so it does not pick up
  // a change made here.
  std::string notBuiltYet() const override { return "Пока не сделано"; }
  std::string chat() const override { return "Чат"; }

  // tourStep and tourOf are bare words with no numbers and no spaces around them. Whoever shows
  // the progress line supplies both, to get something like "Шаг 2 из 4".
  std::string tourStep() const override { return "Шаг"; }
  std::string tourOf() const override { return "из"; }
  std::string tourSkip() const override { return "Пропустить"; }
  std::string tourNext() const override { return "Далее"; }
  std::string tourDone() const override { return "Готово"; }
  std::string tourModesTitle() const override { return "Режимы работы"; }
  std::string tourModesText() const override {
    // The compiler joins adjacent literals with nothing in between, so the space that ends the
    // first piece is what keeps "и" and "Git" apart. The other texts split over two lines depend
    // on their trailing space in the same way.
    return "«Дизайнер» — правьте интерфейс мышкой прямо на холсте: блоки, цвета, текст. «Разработчик» — код, файлы и "
           "Git. Переключайтесь здесь в любой момент.";
  }
  std::string tourLayoutTitle() const override { return "Слои и дизайн-система"; }
  std::string tourLayoutText() const override {
    return "Здесь весь макет: «Слои» — дерево элементов экрана, «Свойства» — настройка выбранного, «Дизайн-система» — "
           "токены и компоненты Brand Kit.";
  }
  std::string tourDeveloperTitle() const override { return "Режим Разработчика"; }
  std::string tourDeveloperText() const override {
    // Written for the moment after the switch: it tells the user that they are now in Developer
    // mode. Shown before the mode has changed, it would be untrue, and the advice to go back with
    // the same switch would make no sense.
    return "Теперь вы в режиме Разработчика: работаете с кодом напрямую — дерево файлов, редактор с подсветкой и Git. "
           "Вернуться — тем же переключателем в любой момент.";
  }
  std::string tourCodeTitle() const override { return "Код и Git"; }
  std::string tourCodeText() const override {
    return "Здесь код проекта: дерево файлов, редактор с подсветкой синтаксиса и вкладка Git — изменения, коммиты и "
           "история.";
  }

  std::string exportProject() const override { return "Экспорт проекта"; }
  std::string exportZipTitle() const override { return "Скачать как ZIP"; }
  std::string exportZipDescription() const override {
    return "Все сгенерированные файлы упакованы в один архив, готов к локальной разработке.";
  }
  std::string exportZipAction() const override { return "Скачать ZIP"; }
  std::string exportDeployDescription() const override {
    return "Публикация напрямую на Vercel, Netlify или другой провайдер.";
  }
  std::string exportDeployAction() const override { return "Подключить провайдер"; }
  std::string exportFigmaTitle() const override { return "Синхронизировать с Figma"; }
  std::string exportFigmaDescription() const override {
    return "Отправить сгенерированный макет в файл Figma как редактируемые фреймы.";
  }
  std::string exportFigmaAction() const override { return "Подключить Figma"; }
  // The same words come from two methods, the next one being exportSpecTitle, so either place can
  // be reworded without touching the other. The class has more such pairs, for example close and
  // tabClose, or previewScreenshotSaved and chatImageSaved. When a term changes everywhere, search
  // for the Russian text and not for the method name.
  std::string exportSpecCard() const override { return "Спека для разработчиков"; }
  std::string exportSpecTitle() const override { return "Спека для разработчиков"; }
  std::string exportSpecDescription() const override {
    return "Сформировать документ с размерами, токенами и ассетами для передачи команде.";
  }
  std::string exportSpecAction() const override { return "Создать спеку"; }
  std::string cancel() const override { return "Отмена"; }
  std::string fileSaveFailed() const override { return "Не удалось сохранить файл"; }
  std::string fileOpenFailed() const override { return "Файл не открыт"; }
  // The label says "close without saving", which is more than dropping the edits: an action under
  // it has to close the file too.
  std::string discardChanges() const override { return "Закрыть без сохранения"; }
  std::string retry() const override { return "Повторить"; }
  // The short form, without a file name. codeEditorFileChangedExternally is the long one, which
  // names the file and warns about lost edits. The next two labels word the choice: keep what is
  // in the editor, or take what is on disk.
  std::string fileChangedExternally() const override { return "Файл изменён извне"; }
  std::string keepMyVersion() const override { return "Оставить мою версию"; }
  std::string reload() const override { return "Перезагрузить"; }
  std::string goToLine() const override { return "Перейти к строке:"; }
  std::string search() const override { return "Поиск"; }
  std::string replace() const override { return "Заменить"; }
  std::string matchCase() const override { return "Учитывать регистр"; }
  std::string useRegularExpression() const override { return "Регулярное выражение"; }
  std::string noMatches() const override { return "Нет совпадений"; }
  std::string regexError() const override { return "Ошибка regex"; }
  std::string skillsInstalled() const override { return "Установленные"; }
  std::string skillsMoreSoon() const override { return "Больше скиллов скоро появится в маркетплейсе."; }

  std::string ok() const override { return "OK"; }
  std::string chatModelFlashSublabel() const override { return "Быстрый ответ"; }
  std::string chatModelProSublabel() const override { return "Дольше, но точнее на сложных правках"; }

  std::string close() const override { return "Закрыть"; }
  std::string chatName() const override { return "Название чата"; }
  std::string chatRenameTitle() const override { return "Переименовать чат"; }
  std::string chatDeleteTitle() const override { return "Удалить чат?"; }
  std::string chatDeleteDetail() const override {
    // Makes two statements about deletion: the session leaves the list, and the Claude transcript
    // stays on disk. If deleting a chat ever removes the transcript as well, this text has to
    // change with it, since the user agrees on the strength of it.
    return "Сессия будет удалена из списка. Транскрипт Claude останется на диске.";
  }
  std::string chatNoHistory() const override { return "Нет истории чатов"; }
  std::string chatUntitledSession() const override { return "Новый чат"; }
  // A lower-case masculine verb, right after a noun such as "чат". With the feminine "сессия" it
  // would have to be "истекла", as accountSessionExpired has it, so it cannot be reused there.
  std::string chatExpired() const override { return "истёк"; }
  std::string chatArchive() const override { return "Архивировать"; }
  std::string chatUnarchive() const override { return "Разархивировать"; }
  std::string chatNewChat() const override { return "Новый чат"; }
  std::string chatHistory() const override { return "История чатов"; }
  std::string chatOutOfCredits() const override { return "Кредиты закончились"; }
  std::string chatGenerationUnavailable() const override { return "Генерация недоступна"; }
  std::string chatTopUp() const override { return "Пополнить"; }
  std::string chatAgentUnavailable() const override { return "AI-агент недоступен"; }
  std::string chatAgentUnavailableDetail() const override {
    return "Редактор работает как обычно. Чтобы пользоваться чатом агента, настройте AI-агента.";
  }
  std::string chatHowToSetUp() const override { return "Как настроить →"; }
  // Says that the message was not sent and that sending it again brings the permission question
  // back, the one worded in trustTitle. Unlike the three refusals that follow, it does not claim
  // that the text is still in the input field.
  std::string chatFolderNotAllowed() const override {
    return "Агент не допущен в эту папку, поэтому сообщение не отправлено. Отправьте ещё раз, чтобы вопрос "
           "повторился.";
  }
  // States that the message is still in the input field, as chatAgentNotSetUp and chatSignInToSend
  // also do. The three therefore fit a path that refuses the send and leaves the field alone;
  // after clearing it, they would send the user looking for text that is gone.
  std::string chatCodingAgentMissing() const override {
    return "Агент для кода не установлен на этом компьютере, поэтому сообщение не отправлено. Оно осталось в "
           "поле ввода.";
  }
  std::string chatAgentNotSetUp() const override {
    return "AI-агент ещё не настроен, поэтому сообщение не отправлено. Оно осталось в поле ввода.";
  }
  // Names two ways out: sign in, so that account credits can be used, or set up the agent with
  // one's own API key. The plain chatAgentNotSetUp gives no such choice, so the two are not
  // interchangeable although both end in a refused message.
  std::string chatSignInToSend() const override {
    return "AI-агент работает на кредитах аккаунта, а вход не выполнен, поэтому сообщение не отправлено. "
           "Войдите или настройте агента на свой API-ключ. Сообщение осталось в поле ввода.";
  }
  std::string chatSetUpAgent() const override { return "Настроить агента"; }
  std::string chatYou() const override { return "Вы"; }
  std::string chatTapToEnlarge() const override { return "Нажмите, чтобы увеличить"; }
  std::string chatCopied() const override { return "Скопировано"; }
  // Carries no attempt number. imageGenerationDrawing is the counterpart that shows one, and both
  // start with the same verb, so a change of wording belongs in both.
  std::string imageGenerationDrawingFirst() const override { return "Рисуем…"; }
  std::string imageGenerationWaitingForYou() const override { return "Генерация изображения — ждём вас"; }
  // The four slash texts hold just a description. The command word itself is left out, which keeps
  // commands independent of the interface language.
  std::string chatSlashClear() const override { return "Начать новый чат"; }
  std::string chatSlashCompact() const override { return "Сжать контекст Claude"; }
  std::string chatSlashContext() const override { return "Показать контекст Claude"; }
  std::string chatSlashCost() const override { return "Показать накопительную стоимость сессии"; }
  std::string chatToolNeedsPermission() const override { return "Этому инструменту нужно ваше разрешение."; }
  // Limits the permission to the current session, whereas chatAlwaysAllow words a lasting one and
  // names the tool. Mixing up the two labels would have the user agree to more, or to less, than
  // they read.
  std::string chatAllowToolForSession() const override { return "Разрешить инструмент на эту сессию"; }
  std::string agentSetupTitle() const override { return "Настройка AI-агента"; }
  std::string agentSetupCodingAgent() const override { return "Агент для кода"; }
  std::string agentSetupCodingReady() const override { return "Установлен и готов к работе."; }
  std::string agentSetupCodingMissing() const override {
    return "Не установлен на этом компьютере. Установите его по инструкции и перезапустите студию.";
  }
  std::string agentSetupGuide() const override { return "Открыть инструкцию ↗"; }
  std::string agentSetupHttpAgent() const override { return "HTTP-агент"; }
  std::string agentSetupHttpWhat() const override {
    return "Отвечает через AI-сервис в интернете, по вашему API-ключу.";
  }
  std::string agentSetupKeyHint() const override { return "API-ключ"; }
  std::string agentSetupUseHttp() const override { return "Включить HTTP-агента"; }
  std::string toolProblems() const override { return "Проблемы"; }
  std::string toolFindInFiles() const override { return "Поиск по файлам"; }
  std::string toolTerminal() const override { return "Терминал"; }
  std::string toolOutline() const override { return "Структура"; }
  std::string editorWelcomeTitle() const override { return "Добро пожаловать"; }
  std::string editorWelcomeHint() const override {
    // The shortcut is plain text here and is not read from any key binding. Changing the key, or
    // using a different one on some platform, means changing this sentence too.
    return "Откройте файл в дереве файлов или нажмите Control+P, чтобы найти его.";
  }
  std::string previewLabel() const override { return "Превью"; }
  std::string previewNextSource() const override { return "Следующий источник"; }
  std::string previewActiveTab() const override { return "Активная вкладка"; }
  std::string previewResponsive() const override { return "Адаптивный"; }
  std::string previewCustomSize() const override { return "Свой размер"; }
  // Lower case, to stand inside a longer line. deviceLandscape is the same word capitalised, to
  // stand alone.
  std::string previewInLandscape() const override { return "ландшафт"; }
  std::string previewAppearanceTooltip() const override { return "Симуляция системной темы (светлая/тёмная)"; }
  std::string previewCycleLocaleTooltip() const override { return "Перебрать системный язык (следующий)"; }
  std::string previewPickLocaleTooltip() const override { return "Симуляция системного языка — выбрать"; }
  std::string previewSourceMenuTooltip() const override { return "Источник превью"; }
  std::string previewScreenshotTooltip() const override { return "Скриншот превью — снять и сохранить PNG"; }
  // Describes one click with two effects: selection mode goes off and the selected element is
  // released. previewSelectTooltip is the wording for the same control while the mode is off.
  std::string previewSelectActiveTooltip() const override {
    return "Выбор активен — нажмите, чтобы выключить и снять выделение";
  }
  std::string previewSelectTooltip() const override { return "Выбрать элемент кликом"; }
  std::string previewRestartTooltip() const override { return "Перезапустить превью (пересоздать движок)"; }
  std::string previewNothingToShow() const override {
    // Gives the cause of an empty preview as two facts together: the source is the open tab, and
    // no tab is open. With a different source it would mislead. previewShowEntryPoint words a way
    // out that needs no open tab.
    return "Показывать нечего: источник — открытая вкладка, а вкладок нет.";
  }
  std::string previewShowEntryPoint() const override { return "Показать точку входа"; }
  std::string previewStarting() const override { return "Запуск preview engine…"; }
  // Has no parameter for a cause, so it merely suggests one in brackets with a question mark.
  // previewScreenshotError is the form to use when there is an actual error text to show.
  std::string previewScreenshotFailed() const override { return "Не удалось снять скриншот (превью не готово?)"; }
  std::string previewOpenInWindowTooltip() const override { return "Открыть в Chrome (отдельное окно)"; }
  std::string previewOpenInBrowserTooltip() const override { return "Открыть в браузере"; }
  // The reason is appended unchanged after the colon, in whatever language it arrives. An empty
  // reason leaves the sentence hanging on ": ". terminalFailed, previewScreenshotError and
  // chatImageSaveFailed are built the same way.
  std::string previewBrowserNotGiven(const std::string& reason) const override {
    return "Не удалось передать браузеру адрес превью: " + reason;
  }
  std::string previewChromeMissing() const override {
    // Quotes previewOpenInBrowserTooltip word for word, and so does webPreviewBrowserMissing. The
    // quoted name is how the user finds the button, so the three strings change together.
    return "Chrome не найден — «Открыть в браузере» или скачать Chrome ↗";
  }
  // The package name chromium stays in Latin lower case because it is what the user would type to
  // install it; translating or capitalising it would make the advice harder to follow.
  std::string webPreviewBrowserMissing() const override {
    return "Встроенному превью не удалось запустить фоновый браузер (Chromium или Chrome). "
           "Установите Chromium (пакет «chromium») или используйте «Открыть в браузере».";
  }
  // For n = 3, notesRu gives "3 замечания" and the result is "Web-рендерер: 3 замечания — страница
  // собрана целиком". This headline tells the user that the page is complete, while
  // webWarningsSkippedHeadline says that it may be empty, so the choice between them depends on
  // whether anything was dropped and not on the number.
  std::string webWarningsCompleteHeadline(std::int64_t n) const override {
    return "Web-рендерер: " + notesRu(n) + " — страница собрана целиком";
  }
  std::string webWarningsSkippedHeadline(std::int64_t n) const override {
    // The number is formatted once and placed inside each candidate, because the forms here are
    // whole phrases; in countedRu it stands outside them. All the candidates are built before
    // selectPlural picks one, which costs a few short strings for each call.
    const std::string k = numberRu(n);
    // The phrase is the object of "пропустил": 1 gives "пропустил 1 элемент", 3 gives "3 элемента"
    // and 5 gives "5 элементов". For this noun the accusative after a number looks like the
    // nominative, so the usual three forms serve.
    return "Web-рендерер пропустил " +
           selectPlural(n, localeName,
                        {.one = k + " элемент", .other = k + " элемента", .few = k + " элемента", .many = k + " элементов"}) +
           " — страница может быть пустой";
  }
  // Opens with a semicolon because it continues another line and is not a sentence of its own: n =
  // 2 gives "; ещё 2 замечания". Shown alone, it would start with stray punctuation.
  std::string webWarningsMoreNotes(std::int64_t n) const override { return "; ещё " + notesRu(n); }
  // The number with the right form of a neuter noun: "1 замечание", "2 замечания", "5 замечаний",
  // and "11 замечаний" despite the final 1. It is shared by webWarningsCompleteHeadline and
  // webWarningsMoreNotes so that they agree. It overrides nothing, so code that holds the base
  // pointer from the factory cannot call it.
  std::string notesRu(std::int64_t n) const {
    const std::string k = numberRu(n);
    return selectPlural(n, localeName,
                        {.one = k + " замечание", .other = k + " замечания", .few = k + " замечания", .many = k + " замечаний"});
  }

  // The singular is not reserved for one cursor: 21 gives "21 курсор", while 2 gives "2 курсора"
  // and 5 gives "5 курсоров". A shortcut that tests for n == 1 would get 21, 31 and 101 wrong.
  std::string statusCursors(std::int64_t n) const override {
    const std::string k = numberRu(n);
    return selectPlural(n, localeName,
                        {.one = k + " курсор", .other = k + " курсора", .few = k + " курсора", .many = k + " курсоров"});
  }
  // m counts matches and f counts files. Both have the same type, so swapped arguments compile and
  // simply give a wrong sentence. The text needs two separate plural choices, one for each number,
  // and the file part is finished first because it goes inside each match phrase.
  std::string searchResultsMatchCount(std::int64_t m, std::int64_t f) const override {
    const std::string fk = numberRu(f);
    // After "в" the noun stands in the prepositional case: "в 1 файле", "в 2 файлах", "в 5
    // файлах". That is why few and many are the same word here, and why countedRu with the
    // nominative set "файл, файла, файлов" cannot be used.
    const std::string files = selectPlural(
        f, localeName, {.one = fk + " файле", .other = fk + " файла", .few = fk + " файлах", .many = fk + " файлах"});
    const std::string mk = numberRu(m);
    // With m = 3 and f = 1 the result is "3 совпадения в 1 файле"; with m = 21 and f = 2 it is "21
    // совпадение в 2 файлах". The .zero phrase leaves the files out, since there are none to speak
    // of. C++ requires designated initializers to follow the order in which the fields are
    // declared, so .zero has to stay between .other and .few.
    return selectPlural(m, localeName,
                        {.one = mk + " совпадение в " + files,
                         .other = mk + " совпадения в " + files,
                         .zero = std::string("Совпадений нет"),
                         .few = mk + " совпадения в " + files,
                         .many = mk + " совпадений в " + files});
  }
  // The count stands in brackets, outside the grammar of the phrase, so no plural form has to be
  // chosen: "Починить все (4)". chatArchiveCount and guestTreeCount rely on the same device.
  std::string diagnosticsFixAll(std::int64_t n) const override { return "Починить все (" + numberRu(n) + ")"; }
  // d is the number of domains in the project and c is how many of them get served: (7, 5) gives
  // "Из 7 доменов будут обслуживаться только первые 5". The arguments share a type, so a swap
  // passes the compiler and turns the meaning round.
  std::string prePublishDomainsOverCapTitle(std::int64_t d, std::int64_t c) const override {
    return "Из " + numberRu(d) + " доменов будут обслуживаться только первые " + numberRu(c);
  }
  // The list arrives as one ready string, so the separators between domains are the caller's
  // business. The method adds the full stop itself; a list that already ends in one would show
  // two.
  std::string prePublishDomainsOverCapDetail(const std::string& list) const override {
    return "Не попадут: " + list + ". Уберите их, иначе сайт будет отвечать на часть своих имён и молчать на остальных.";
  }
  std::string prePublishDomainsWithoutSiteDetail(const std::string& list) const override {
    // Here the list opens the sentence, and no introduction comes before it. The entry kind:
    // website is left as it is because it is configuration text that the user has to write exactly
    // so.
    return list + " обслуживаться не будут. Кастомный домен принадлежит конфигурации с kind: website.";
  }
  // v is the required app version and r is what raised it. r follows "из-за", which calls for the
  // genitive, so a Russian word passed there needs that case, while an identifier reads well
  // unchanged. Both are strings, so only their order tells them apart.
  std::string prePublishRuntimeRiseDetail(const std::string& v, const std::string& r) const override {
    return "Проекту теперь нужна версия приложения " + v + " — из-за " + r +
           ". Пока пользователи не обновятся через стор, эта ревизия до них не доедет.";
  }
  // The newline separates the fact from the question, so the place that shows the text has to
  // allow for more than one line. It also warns that reloading throws away unsaved edits, which
  // has to remain true of the action behind reload.
  std::string codeEditorFileChangedExternally(const std::string& name) const override {
    return quotedRu(name) + " был изменён другой программой.\nПерезагрузить? Несохранённые изменения будут потеряны.";
  }
  // The error goes on a line of its own, which leaves room for a long system message. The name
  // comes first and the error second; both are strings, and a swap would put the error in quotes
  // where the file name belongs. codeEditorOpenFailed keeps the same order and layout.
  std::string codeEditorAutosaveFailed(const std::string& name, const std::string& error) const override {
    return "Автосохранение " + quotedRu(name) + " завершилось с ошибкой:\n" + error;
  }
  std::string codeEditorOpenFailed(const std::string& name, const std::string& error) const override {
    return quotedRu(name) + " не открыт:\n" + error;
  }
  // Gives the upper bound that goes with goToLine, whose text ends in a colon: for 120 lines this
  // is "из 120". The number is shown as passed, so it has to be the last valid line number.
  std::string goToLineOfCount(std::int64_t lines) const override { return "из " + numberRu(lines); }
  // current counts from zero and is shifted for display, while count is shown as it is. With 5
  // matches, 0 gives "1 из 5" and 4 gives "5 из 5"; an index that already counts from one would
  // end at "6 из 5". A current of -1 shows as "0 из 5".
  std::string searchBarMatchPosition(std::int64_t current, std::int64_t count) const override {
    return numberRu(current + 1) + " из " + numberRu(count);
  }
  // Ends in a colon because it doubles as the caption of an input: the user either confirms the
  // replacement or types another name after it.
  std::string fileNameTaken(const std::string& name) const override {
    return quotedRu(name) + " уже существует. Заменить или ввести другое имя:";
  }
  // The quotes mark where the name begins and ends, so a folder whose name has a space at either
  // end can still be recognised before it is deleted. Files have a method of their own, because
  // the noun in the sentence differs.
  std::string fileTreeDeleteFolder(const std::string& name) const override {
    return "Удалить директорию " + quotedRu(name) + "?";
  }
  std::string fileTreeDeleteFile(const std::string& name) const override {
    return "Удалить файл " + quotedRu(name) + "?";
  }
  // Both numbers are printed as passed, with no shift, unlike in searchBarMatchPosition. A caret
  // that counts from zero has to be converted by the caller, or the first line would show as "Стр
  // 0".
  std::string statusCaret(std::int64_t line, std::int64_t column) const override {
    return "Стр " + numberRu(line) + ", Стб " + numberRu(column);
  }
  std::string statusVersion(const std::string& version, const std::string& build) const override {
    return "Версия " + version + " (" + build + ")";
  }
  std::string previewScreenshotSaved(const std::string& path) const override { return "Скриншот сохранён: " + path; }
  std::string notBuiltNotice(const std::string& label) const override { return label + " — пока не сделано"; }
  std::string terminalFailed(const std::string& reason) const override {
    return "Терминал не запустился: " + reason;
  }
  std::string previewScreenshotError(const std::string& error) const override {
    return "Ошибка скриншота: " + error;
  }
  std::string chatImageSaved(const std::string& path) const override { return "Скриншот сохранён: " + path; }
  std::string chatImageSaveFailed(const std::string& error) const override { return "Не удалось сохранить: " + error; }
  std::string chatImageSaveTooltip() const override { return "Нажмите, чтобы сохранить PNG"; }
  // The tool name follows in the form the caller has it and gets no quotes, so it reads as the
  // last word of the label.
  std::string chatAlwaysAllow(const std::string& tool) const override { return "Всегда разрешать " + tool; }
  std::string chatArchiveCount(std::int64_t n) const override { return "Архив (" + numberRu(n) + ")"; }
  // Turns an age into a short label in the largest unit that fits, always rounding down. The units
  // are abbreviations that do not change with the number, which is why no plural choice is made:
  // "1 ч", "3 ч" and "23 ч" share one form.
  std::string chatSessionAge(std::chrono::seconds age) const override {
    // duration_cast cuts off the seconds, so 119 seconds count as 1 minute and 120 seconds as 2.
    // The thresholds that follow compare whole minutes.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(age).count();
    // Covers ages under 120 seconds. A negative age, as when the clock has been set back, also
    // lands here and shows no minus sign. The smallest number of minutes displayed is therefore 2.
    if (minutes < 2) return "только что";
    if (minutes < 60) return numberRu(minutes) + " мин";
    // Integer division drops the remainder: 60 minutes give "1 ч", 119 still give "1 ч", and 1439
    // give "23 ч". The tests have to stay in rising order, since each one relies on the smaller
    // ages having returned already.
    if (minutes < 24 * 60) return numberRu(minutes / 60) + " ч";
    // Starts at 1440 minutes, which give "1 дн"; 2879 minutes are still "1 дн". There is no larger
    // unit, so a chat from a year ago shows as "365 дн".
    return numberRu(minutes / (24 * 60)) + " дн";
  }
  // attempt counts from zero and is shown from one: 1 gives "Рисуем, попытка 2…". A caller that
  // already counts from one would be ahead by one.
  std::string imageGenerationDrawing(std::int64_t attempt) const override {
    return "Рисуем, попытка " + numberRu(attempt + 1) + "…";
  }
  std::string imageGenerationWaiting(std::int64_t n) const override {
    // "Одна" reads only for exactly one; 21, 31, … take the number.
    if (n == 1) return "Одна картинка на просмотре";
    const std::string k = numberRu(n);
    // There is no .many here; .other carries "картинок", the form that 0, 5 and 11 need. This
    // differs from the other phrases, where .other repeats the few form, so copying their pattern
    // would yield "5 картинки". Expected results are "3 картинки на просмотре" and "5 картинок на
    // просмотре".
    return selectPlural(n, localeName,
                        {.one = k + " картинка на просмотре",
                         .other = k + " картинок на просмотре",
                         .few = k + " картинки на просмотре"});
  }
  std::string gitStatus(const std::string& repository, const std::string& branch) const override {
    return "Git: " + repository + " · ветка " + branch;
  }
  // Warns that the address is final, so it should be seen before the project is created and not
  // after. linkAddressNote builds the identical sentence from a slug; a change to one leaves the
  // other as it was.
  std::string platformLinkAddress(const std::string& address) const override {
    return "Адрес: " + address + " · изменить потом нельзя";
  }
  std::string platformLinkTaken(const std::string& suggestion) const override { return "Занят — взять " + suggestion; }
  std::string syncRevision(const std::string& revision) const override { return "Ревизия " + revision; }
  // Joins the revision, inserted as text and never counted, to a counted word: revision "12" with
  // n = 3 gives "Ревизия 12 · 3 файла". syncFiles gives the second half alone for places with no
  // revision to name.
  std::string syncRevisionFiles(const std::string& revision, std::int64_t n) const override {
    return "Ревизия " + revision + " · " + countedRu(n, "файл", "файла", "файлов");
  }
  std::string syncFiles(std::int64_t n) const override { return countedRu(n, "файл", "файла", "файлов"); }
  std::string syncRevisionBuilt(const std::string& revision) const override {
    return "Ревизия " + revision + " уже собрана";
  }
  std::string syncRevisionUploaded(const std::string& revision) const override {
    return "Ревизия " + revision + " загружена";
  }
  std::string syncRevisionRestored(const std::string& revision) const override {
    return "Ревизия " + revision + " восстановлена";
  }
  std::string syncRevisionRestoreFailed() const override { return "Не удалось восстановить ревизию"; }
  // States exactly what a restore touches: the revision's files are written over the working ones,
  // and local files that the revision lacks survive. A restore that also deleted extra files would
  // break what the user was told before confirming.
  std::string syncRestoreDetail(const std::string& revision) const override {
    return "Рабочие файлы будут перезаписаны из ревизии " + revision + ". Лишние локальные файлы сохранятся.";
  }
  // "Добавлена" and "её" are feminine because they refer to the unspoken word "конфигурация". The
  // name in «» is just its title, so its own gender does not matter.
  std::string buildsConfigurationAdded(const std::string& name) const override {
    return "Добавлена «" + name + "» — загрузите проект, и её можно будет собрать";
  }
  // "Добрый" is fixed in the masculine, so partOfDay has to be a masculine noun in lower case,
  // such as homeEvening returns: "Добрый вечер, " and then the name. A neuter word such as "утро"
  // would break the agreement.
  std::string homeGreeting(const std::string& partOfDay, const std::string& userName) const override {
    return "Добрый " + partOfDay + ", " + userName;
  }
  // The teens do not follow their last digit: 4 gives "4 проекта", but 14 gives "14 проектов", and
  // 24 goes back to "24 проекта".
  std::string projectsCount(std::int64_t n) const override { return countedRu(n, "проект", "проекта", "проектов"); }
  std::string brandKitsCount(std::int64_t n) const override {
    // The adjective changes together with the noun, so each form passed to countedRu is the whole
    // pair: "1 переиспользуемый кит", "3 переиспользуемых кита", "5 переиспользуемых китов".
    // Swapping in a different noun means declining the adjective again.
    return countedRu(n, "переиспользуемый кит", "переиспользуемых кита", "переиспользуемых китов") +
           " — применяются к проекту во вкладке «Дизайн-система»";
  }
  std::string brandKitLogosCount(std::int64_t n) const override {
    return countedRu(n, "логотип", "логотипа", "логотипов");
  }
  std::string brandKitDeleteDetail(const std::string& kit) const override {
    // Separates what is lost from what is kept: the kit itself is gone for good, but projects that
    // use it keep the theme already written into them. Deletion must leave those project themes
    // alone for this to hold.
    return "«" + kit + "» будет удалён безвозвратно. Проекты, где он применён, сохранят материализованную тему.";
  }
  // A feminine noun with its own three forms: "21 статья", "22 статьи", "25 статей".
  std::string helpArticlesCount(std::int64_t n) const override { return countedRu(n, "статья", "статьи", "статей"); }
  std::string outputThemeApplied(const std::string& mode) const override {
    // mode is the subject of the feminine "применена", so it needs a feminine word. themeLight,
    // themeDark and outputThemeSystem all fit, as in "Светлая применена ко всем экранам"; a mode
    // name in another gender would not agree.
    return mode + " применена ко всем экранам";
  }
  // when continues the sentence, so it has to start in lower case, as in "Обновлён только что".
  // The participle is masculine and suits "проект" or "кит".
  std::string updatedWhen(const std::string& when) const override { return "Обновлён " + when; }
  // Putting the number after a colon lets one genitive plural stand for any count, "Воркспейсов:
  // 1" as well as "Воркспейсов: 5", with no call to selectPlural.
  std::string workspacesCount(std::int64_t n) const override { return "Воркспейсов: " + numberRu(n); }
  std::string workspaceDeleteDetail(const std::string& name) const override {
    return "Это действие безвозвратно удалит " + quotedRu(name) + " и все его данные.";
  }

  // The extension in brackets is part of the label and sets nothing. If new files get a different
  // extension, the label has to be changed by hand.
  std::string fileTreeNewFile() const override { return "Новый файл (.tovik)"; }
  std::string fileTreeNewFolder() const override { return "Новая директория"; }
  std::string cut() const override { return "Вырезать"; }
  std::string copy() const override { return "Копировать"; }
  std::string selectAll() const override { return "Выделить всё"; }
  std::string paste() const override { return "Вставить"; }
  std::string rename() const override { return "Переименовать"; }
  std::string deleteLabel() const override { return "Удалить"; }
  std::string fileTreeCopyAbsolutePath() const override { return "Скопировать абсолютный путь"; }
  std::string fileTreeCopyPathFromProject() const override { return "Скопировать путь от проекта"; }
  std::string fileTreeCopyFolderName() const override { return "Скопировать имя директории"; }
  std::string fileTreeCopyFileName() const override { return "Скопировать имя файла"; }
  std::string fileTreeCollapseAll() const override { return "Свернуть всё"; }
  std::string openFolder() const override { return "Открыть папку"; }
  // Lower case, as a remark within another line. launchNotAFolderTitle is the full sentence for a
  // heading.
  std::string notAFolder() const override { return "не папка"; }
  std::string fileTreeNewFileTitle() const override { return "Новый файл"; }
  std::string fileTreeFileExistsTitle() const override { return "Файл уже существует"; }
  std::string fileTreeDeleteFolderTitle() const override { return "Удалить директорию"; }
  std::string fileTreeDeleteFileTitle() const override { return "Удалить файл"; }
  std::string fileNameEmpty() const override { return "Имя не может быть пустым"; }
  // The doubled backslash in the source is a single one on screen, so the user reads "/ или \".
  // The text rules out both characters, whatever the separator of the current platform.
  std::string fileNameHasSeparator() const override { return "Имя не может содержать / или \\"; }
  // Speaks of names that are exactly one or two dots, which file systems reserve for the current
  // and the parent folder. A name that merely starts with a dot is not what it describes.
  std::string fileNameIsDots() const override { return "Имя не может быть . или .."; }

  std::string outlineNoData() const override { return "Нет данных"; }
  std::string outlineEmptyFile() const override { return "Пустой файл"; }
  // Headings in capitals are typed that way and not converted at run time, because std::toupper
  // works on single bytes and cannot change a Cyrillic letter that takes two in UTF-8. The search,
  // design system, settings and workspace menu headings follow the same habit.
  std::string outlineHeading() const override { return "СТРУКТУРА"; }

  std::string searchResultsHeading() const override { return "ПОИСК"; }
  std::string searchResultsHint() const override { return "Поиск по файлам"; }
  std::string searchInvalidRegex() const override { return "Ошибка regex"; }
  std::string searchSearching() const override { return "Поиск…"; }

  std::string tabClose() const override { return "Закрыть"; }
  std::string tabCloseOthers() const override { return "Закрыть другие"; }
  std::string tabCloseAll() const override { return "Закрыть все"; }
  std::string tabCloseToTheLeft() const override { return "Закрыть слева"; }
  std::string tabCloseToTheRight() const override { return "Закрыть справа"; }
  std::string tabCloseSaved() const override { return "Закрыть сохранённые"; }
  std::string tabCopyPath() const override { return "Копировать путь"; }
  // Finder is the macOS file manager, so the label makes sense on that platform alone; elsewhere
  // it would name a program that is not there.
  std::string tabRevealInFinder() const override { return "Показать в Finder"; }

  std::string diagnosticsFix() const override { return "Починить"; }
  std::string diagnosticsData() const override { return "Данные"; }
  std::string diagnosticsIgnore() const override { return "Игнорировать"; }
  std::string diagnosticsAll() const override { return "Все"; }
  // An empty list has two causes and two texts. This one says that there are no problems, while
  // diagnosticsNothingMatches says that the filter let none through. Showing this one under an
  // active filter could hide real problems from the user.
  std::string diagnosticsNoProblems() const override { return "Проблем не найдено"; }
  std::string diagnosticsNothingMatches() const override { return "Под фильтр ничего не подходит"; }
  std::string diagnosticsIgnoreReasonTitle() const override { return "Почему игнорируем?"; }
  std::string diagnosticsIgnoreReasonHint() const override {
    return "Например: фирменный акцент, контраст согласован";
  }
  std::string diagnosticsNoReason() const override { return "Без причины"; }

  std::string deviceCycleNext() const override { return "Перебрать устройство (следующее)"; }
  std::string devicePortrait() const override { return "Портрет"; }
  std::string deviceLandscape() const override { return "Ландшафт"; }
  std::string deviceCategoryPhones() const override { return "Телефоны"; }
  std::string deviceCategoryTablets() const override { return "Планшеты"; }
  std::string deviceCategoryTv() const override { return "ТВ"; }

  std::string designSystemChooseKit() const override { return "Выбрать Brand Kit"; }
  std::string designSystemCreateKit() const override { return "Создать Brand Kit"; }
  std::string designSystemDetachKit() const override { return "Отвязать кит"; }
  std::string designSystemKitUpdated() const override { return "Brand Kit обновлён"; }
  std::string refresh() const override { return "Обновить"; }
  std::string themeLight() const override { return "Светлая"; }
  std::string themeDark() const override { return "Тёмная"; }
  std::string designSystemColors() const override { return "ЦВЕТА"; }
  std::string designSystemTypography() const override { return "ТИПОГРАФИКА"; }
  std::string designSystemSpacing() const override { return "ОТСТУПЫ"; }
  std::string designSystemRadii() const override { return "РАДИУСЫ"; }
  std::string designSystemShadows() const override { return "ТЕНИ"; }
  std::string designSystemComponents() const override { return "КОМПОНЕНТЫ"; }
  std::string designSystemFooter() const override {
    return "Дизайн-токены редактора \u2014 единый источник истины для интерфейса. Brand Kit'ы проекта "
           "появятся позже.";
  }

  std::string inspectorTitle() const override { return "Инспектор"; }
  std::string inspectorVariables() const override { return "Переменные"; }
  std::string inspectorNoVariables() const override { return "(нет @-переменных)"; }
  std::string inspectorSavedData() const override { return "Сохранённые данные"; }
  // The sign is part of the string, as are the arrow, plus and reload signs in the sign-in and new
  // build labels. The font has to contain them, and a button that draws an icon of its own would
  // show the mark twice.
  std::string guestPanelClear() const override { return "✕ сбросить"; }
  std::string guestTreeTitle() const override { return "Дерево"; }
  std::string guestTreeNothingRendered() const override { return "(ничего не отрисовано)"; }
  // Three texts tell apart states that all show no data: reading is under way, nothing has been
  // read yet, and the read finished but the app had saved nothing. inspectorPressRefresh fits the
  // second alone, since it asks for an action.
  std::string inspectorReading() const override { return "Читаю…"; }
  std::string inspectorPressRefresh() const override { return "Нажмите обновить, чтобы прочитать"; }
  std::string inspectorNothingSaved() const override { return "Пусто — приложение ничего не сохранило"; }
  std::string inspectorClearCollection() const override { return "Очистить коллекцию"; }
  // Bare state words with no noun, for a place where it is already clear that builds are meant.
  // toolbarBuildQueued and the three methods after it word the same four states with "Сборка" for
  // use on their own.
  std::string buildsQueued() const override { return "В очереди"; }
  std::string buildsBuilding() const override { return "Собирается"; }
  std::string buildsSucceeded() const override { return "Успешно"; }
  std::string buildsFailed() const override { return "Ошибка"; }
  std::string buildsContentUpdate() const override { return "Обновление содержимого"; }
  std::string buildsProjectBuilds() const override { return "Сборки проекта"; }
  std::string buildsAllConfigurations() const override { return "Все конфигурации"; }
  std::string buildsLinkToBuild() const override { return "Привяжите проект к облаку, чтобы собирать"; }
  // Keep the three explanations for an empty build list apart: loading failed, the server offers
  // no history, or there are no builds yet. Trying again may help in the first case, but not in
  // the second.
  std::string buildsLoadFailed() const override { return "Не удалось загрузить сборки"; }
  std::string buildsHistoryUnavailable() const override { return "История сборок недоступна на этом сервере"; }
  std::string buildsNoBuildsYet() const override { return "Сборок пока нет"; }
  // The trailing space is deliberate in effect: a revision can be appended straight after it.
  // syncRevision returns the finished phrase where the revision is at hand.
  std::string buildsRevision() const override { return "Ревизия "; }
  std::string buildsSentToInstalledApps() const override { return "Отправлено в установленные приложения"; }
  std::string buildsPublishedAsSite() const override { return "Опубликовано как сайт"; }
  std::string buildsDownloadArtifact() const override { return "Скачать артефакт"; }
  std::string buildsLinkProject() const override { return "Привязать проект"; }
  std::string buildsConfiguration() const override { return "Конфигурация"; }
  std::string buildsAddGooglePlay() const override { return "Добавить сборку для Google Play"; }
  std::string buildsPublishUpdate() const override { return "Опубликовать обновление"; }
  // Describes a route that skips both a new build and the store check, so it holds for updates
  // that installed apps can already run. When the required app version rises,
  // prePublishRuntimeRiseDetail tells the user that the revision has to wait for an update through
  // the store.
  std::string buildsPublishUpdateDetail() const override { return "Отправляет эту ревизию в уже установленные приложения — без новой сборки и без проверки в сторе."; }
  std::string buildsPublishFailed() const override { return "Отправить не удалось"; }
  std::string buildsLocalChangesFirst() const override { return "Локальные изменения будут загружены"; }
  std::string buildsThisRevisionIsBuilding() const override { return "Эта ревизия собирается"; }
  std::string buildsBeforeBuilding() const override { return "Перед сборкой"; }
  std::string buildsIUnderstand() const override { return "Понимаю"; }
  // The three labels that start here differ in what happens first: a repeated build, a plain one,
  // and one that uploads before building. The last goes with buildsLocalChangesFirst, which tells
  // the user that local changes will be sent.
  std::string buildsBuildAgain() const override { return "Собрать заново"; }
  std::string buildsBuild() const override { return "Собрать"; }
  std::string buildsUploadAndBuild() const override { return "Загрузить и собрать"; }
  // Each of the four refusals that start here names its own remedy: sign in, pay for a plan, free
  // a site slot or upgrade, or switch accounts. Showing the wrong one sends the user off to do
  // something that will not unblock the build.
  std::string buildsSignInNeeded() const override { return "Войдите, чтобы собирать и публиковать этот проект"; }
  std::string buildsPaidPlanNeeded() const override { return "Сборки доступны на платном тарифе. Оплатите подписку, чтобы собирать и публиковать проект."; }
  std::string buildsSiteCapReached() const override { return "Тариф уже держит столько сайтов, сколько позволяет. Снимите с публикации другой проект или перейдите на тариф выше."; }
  std::string buildsOtherAccount() const override { return "Проект принадлежит другому аккаунту. Смените аккаунт, чтобы собирать и публиковать."; }
  std::string buildsOpenPlans() const override { return "Открыть тарифы"; }
  std::string buildsNewBuild() const override { return "＋ Новая сборка"; }
  std::string toolbarSignInAgain() const override { return "↻ Войти снова"; }
  std::string toolbarSignIn() const override { return "→ Войти"; }
  std::string toolbarSyncProject() const override { return "Синхронизировать проект"; }
  std::string toolbarBuildsOfThisProject() const override { return "Сборки этого проекта"; }
  std::string toolbarChangeProjectLink() const override { return "Изменить привязку проекта"; }
  std::string toolbarUnlinkProject() const override { return "Отвязать проект"; }
  std::string toolbarAddAccount() const override { return "Добавить аккаунт"; }
  std::string toolbarSignOut() const override { return "Выйти"; }
  std::string toolbarAccount() const override { return "Аккаунт"; }
  std::string toolbarSyncing() const override { return "Синхронизация…"; }
  std::string toolbarProjectNotLinked() const override { return "Проект не привязан"; }
  std::string toolbarNoRevisionsYet() const override { return "Ещё нет ревизий"; }
  std::string toolbarTooManyRequests() const override { return "Слишком много запросов, попробуйте позже"; }
  std::string toolbarServerError() const override { return "Ошибка сервера"; }
  std::string toolbarBuildQueued() const override { return "Сборка в очереди"; }
  std::string toolbarBuilding() const override { return "Сборка…"; }
  std::string toolbarBuildSucceeded() const override { return "Сборка успешна"; }
  std::string toolbarBuildFailed() const override { return "Сборка не удалась"; }
  std::string historyNoCommittedRevisionsYet() const override { return "Пока нет зафиксированных ревизий"; }
  std::string historyCurrent() const override { return "Текущая"; }
  std::string historyRestore() const override { return "Восстановить"; }
  std::string historyRestoreThisRevision() const override { return "Восстановить эту ревизию?"; }
  // A fragment that ends in a space, so that the suggested slug can follow it. platformLinkTaken
  // returns the same words with the suggestion already in place.
  std::string linkSlugTakenUse() const override { return "Занят — взять "; }
  std::string linkCreateAndLink() const override { return "Создать и привязать"; }
  std::string linkOrganization() const override { return "Организация"; }
  std::string linkProjectLabel() const override { return "Проект"; }
  std::string linkNoProjectsYet() const override { return "В организации пока нет проектов."; }
  std::string linkCreateNewProject() const override { return "Создать новый проект"; }
  std::string linkNameLabel() const override { return "Название"; }
  // The sample keeps to the rules worded further down: acme-shop has 9 characters, uses lower-case
  // Latin letters, and has its hyphen in the middle. A replacement sample should pass them too.
  std::string linkSlugLabel() const override { return "Slug (напр. acme-shop)"; }
  std::string linkSlugHelper() const override { return "Автоматически из имени · глобально уникален · используется в домене приложения"; }
  std::string linkFailedToLoadOrganizations() const override { return "Не удалось загрузить организации"; }
  std::string linkFailedToLoadProjects() const override { return "Не удалось загрузить проекты"; }
  std::string linkDialogTitle() const override { return "Привязать проект к платформе"; }
  // The full stop comes directly after the host, as it does after the address in helpContactNote.
  // Code that turns such text into a link has to leave that dot out.
  std::string linkNoOrganizations(const std::string& consoleHost) const override {
    return "Нет доступных организаций. Создайте организацию в веб-консоли " + consoleHost + ".";
  }
  std::string linkSlugAndNameNeeded() const override { return "Укажите slug и название проекта"; }
  // This text and the next put the accepted length at 3 to 40, both ends included. The numbers are
  // fixed wording, and no argument carries them, so the check and the messages have to be changed
  // together. Workspace addresses have a different upper bound, given in workspaceSlugTooLong.
  std::string linkSlugTooShort() const override { return "Минимум 3 символа"; }
  std::string linkSlugTooLong() const override { return "Максимум 40 символов"; }
  // Saying "латинские" matters to a Russian reader: the Cyrillic "а", "с" and "о" look just like
  // their Latin twins, so a refused slug can seem correct on screen.
  std::string linkSlugBadCharacters() const override { return "Только строчные латинские буквы, цифры и дефисы"; }
  std::string linkSlugBadEdges() const override { return "Не может начинаться или заканчиваться дефисом"; }
  std::string linkSlugReserved() const override { return "Этот slug зарезервирован"; }
  std::string linkSlugTaken() const override { return "Проект с таким slug уже существует"; }
  std::string linkCreateFailed() const override { return "Не удалось создать проект"; }
  std::string linkAddressNote(const std::string& slug) const override {
    return "Адрес: " + slug + " · изменить потом нельзя";
  }
  // Names no version and no cause; those are the arguments of prePublishRuntimeRiseDetail, which
  // is written to stand under this title.
  std::string prePublishRuntimeRiseTitle() const override { return "Эта сборка потребует от пользователей обновить приложение"; }
  std::string prePublishDomainsWithoutSiteTitle() const override { return "Проект не собирает сайт, поэтому его домены никуда не ведут"; }
  std::string buildsArtifactDownloadFailed() const override { return "Не удалось скачать артефакт"; }
  std::string templatesFromTemplateTitle() const override { return "Проект из шаблона"; }
  std::string templatesNoneFound() const override { return "Шаблонов нет — создайте project.json вручную или откройте другую папку."; }
  std::string trustTitle() const override { return "Разрешить агенту работать в этой папке?"; }
  // Lists what consent covers: reading files, changing them and running them. The user decides on
  // the basis of this sentence, so it has to grow whenever the agent is given a further ability in
  // the folder.
  std::string trustWarning() const override { return "Агент сможет читать, менять и выполнять здесь файлы. Открывайте, только если знаете, откуда взялся этот проект."; }
  std::string trustNotNow() const override { return "Не сейчас"; }
  std::string trustAllow() const override { return "Разрешить"; }
  std::string launchNotAFolderTitle() const override { return "Это не папка"; }
  // States outright that the path is a file. It therefore suits a path that exists and is not a
  // folder; for a path that does not exist it would be wrong.
  std::string launchNotAFolderDetail(const std::string& path) const override {
    return "«" + path + "» — файл, а не папка. Откройте папку проекта.";
  }
  std::string openLinkTitle() const override { return "Открыть проект по ссылке?"; }
  std::string openLinkDetail(const std::string& folder) const override {
    // The folder stands on a line of its own between the request and the warning, so it can be
    // read before deciding. It is shown in full, with no shortening here.
    return "Ссылка просит открыть папку:\n" + folder +
           "\nОткройте её, только если доверяете источнику ссылки.";
  }
  std::string openLinkOpen() const override { return "Открыть"; }
  // The abbreviation "зап." stays the same after any number, which spares the choice between
  // "запись", "записи" and "записей".
  std::string inspectorRecordCount(std::int64_t n) const override { return numberRu(n) + " зап."; }
  // Calls std::to_string directly, so a change to the number format in numberRu does not reach
  // this label.
  std::string guestTreeCount(std::int64_t n) const override { return "Дерево (" + std::to_string(n) + ")"; }
  std::string settingsSignInNotRemembered() const override {
    // The sign-in itself worked; what failed is storing it in the system key store. The text thus
    // promises a session that lasts until the restart, unlike settingsNotSignedIn, which reports
    // that there is none.
    return "Этот вход не запомнен: системное хранилище ключей недоступно, после перезапуска войдите снова.";
  }
  std::string settingsSignIn() const override { return "Войти"; }
  std::string settingsNotSignedIn() const override { return "Вход не выполнен"; }
  std::string settingsSecurity() const override { return "Безопасность"; }
  std::string settingsPasswordPlatformAccount() const override { return "Пароль от аккаунта на платформе."; }
  std::string settingsPassword() const override { return "Пароль"; }
  std::string settingsLastChanged3Months() const override { return "Последнее изменение: 3 месяца назад"; }
  std::string settingsChangePassword() const override { return "Изменить пароль"; }
  std::string settingsPlatformSessionPassword() const override {
    return "Сессия на платформе и пароль от неё.";
  }
  std::string settingsDifferentModelsDifferentTasks() const override {
    return "Разные модели для разных задач";
  }
  std::string settingsLocal() const override { return "Локальные"; }
  std::string settingsAvailableModels() const override { return "Доступные модели"; }
  std::string settingsEnableDisableModelsWorkspace() const override {
    return "Включайте и выключайте модели для воркспейса. Радио-кнопка задаёт модель по умолчанию.";
  }
  std::string settingsAutoRouter() const override { return "Авто-роутинг"; }
  std::string settingsTovikAutomaticallyPicksOptimal() const override {
    return "TOVIK автоматически подбирает оптимальную модель под тип задачи — быстрая для итераций, мощная "
           "для сложных layouts. Учитывает скорость, качество и стоимость.";
  }
  std::string settingsModelLimits() const override { return "Лимиты по моделям"; }
  std::string settingsSpendMonthPerModel() const override {
    return "Расход за текущий месяц по каждой модели. Общий бюджет — $50.";
  }
  std::string settingsModels() const override { return "Модели"; }
  std::string settingsEnableModelsSetDefaults() const override {
    return "Включите модели, выберите дефолт, настройте авто-роутинг и лимиты.";
  }
  std::string settingsConnectOwnApiKey() const override { return "Подключить свой API-ключ"; }
  std::string settingsUseOwnProviderKeys() const override {
    return "Используйте собственные ключи провайдеров для снижения затрат";
  }
  std::string settingsChannels() const override { return "Каналы"; }
  std::string settingsGlobalDeliveryToggles() const override { return "Глобальные переключатели доставки."; }
  std::string settingsEmailNotifications() const override { return "Email-уведомления"; }
  // A preposition with a trailing space, ready for the address that comes after it. Trimming the
  // string would run the two together.
  std::string settingsTo() const override { return "На "; }
  std::string settingsBrowserPush() const override { return "Push в браузере"; }
  std::string settingsWhenTovikTabOpen() const override { return "Когда вкладка TOVIK открыта"; }
  std::string settingsEvents() const override { return "События"; }
  std::string settingsChooseWhichEventsReceive() const override {
    return "Отметьте, о каких событиях получать уведомления.";
  }
  std::string settingsNotifications() const override { return "Уведомления"; }
  std::string settingsChooseWhatNotifiedAbout() const override {
    return "Выберите, о чём и куда вам сообщать.";
  }
  std::string settingsEventGenerationDone() const override { return "Генерация завершена"; }
  std::string settingsEventGenerationDoneDetail() const override { return "Когда TOVIK AI закончил сборку"; }
  std::string settingsEventComments() const override { return "Комментарии и упоминания"; }
  std::string settingsEventCommentsDetail() const override { return "Когда вас отметили в проекте"; }
  std::string settingsEventQuota() const override { return "Квота генераций"; }
  // The threshold is written into the sentence and no argument carries it, so moving the point at
  // which the notice goes out means editing this text. homePngJpgPdfFigma fixes its file size
  // limit in the same way, and accountVerificationTooOften its waiting time.
  std::string settingsEventQuotaDetail() const override { return "Когда использовано 80% лимита"; }
  std::string settingsEventProductNews() const override { return "Новости и обновления продукта"; }
  std::string settingsEventProductNewsDetail() const override { return "Дайджест раз в месяц"; }
  std::string settingsTaskUiGeneration() const override { return "Генерация UI"; }
  std::string settingsTaskCarousel() const override { return "Карусель"; }
  std::string settingsTaskChatEdit() const override { return "Чат / правки"; }
  std::string settingsPlatformTitle(const std::string& platformName) const override {
    return "Платформа " + platformName;
  }
  std::string settingsNavHeading() const override { return "НАСТРОЙКИ"; }
  std::string settingsAccountActions() const override { return "Действия с аккаунтом"; }
  std::string settingsSectionInDevelopment() const override { return "Раздел в разработке"; }
  std::string settingsWorkspaces() const override { return "Воркспейсы"; }
  std::string settingsManageTeamsMembersRoles() const override {
    return "Управление командами, участниками и ролями.";
  }
  std::string settingsInterfaceDidNotLoad() const override {
    // Names the folder assets/editor_ui, and brandKitEditorMissing does too, so moving that folder
    // means updating both messages.
    return "Интерфейс не загрузился — проверьте assets/editor_ui";
  }
  std::string settingsPalettesFontsLogosGenerations() const override {
    return "Палитры, шрифты и логотипы для генераций.";
  }
  std::string settingsBrandKitManagementIn() const override {
    // Brand Kit stays in Latin letters and takes its Russian case ending after an apostrophe. A
    // sentence that needs another case has to change the ending, so the name cannot be pasted in
    // as a fixed word.
    return "Управление Brand Kit'ами вынесено в отдельный раздел приложения.";
  }
  std::string settingsGoBrandKits() const override { return "Перейти в Brand Kits"; }
  std::string settingsAccessKeysWebhooksIntegrations() const override {
    return "Ключи доступа и вебхуки для интеграций.";
  }
  std::string settingsApiKeyGenerationWebhook() const override {
    return "Генерация API-ключей и настройка вебхуков появится здесь.";
  }
  std::string settingsCreateApiKey() const override { return "Создать API-ключ"; }
  std::string settingsUnsavedChanges() const override { return "Есть несохранённые изменения"; }
  // A verb, to pair with "Сохранить" in settingsSave. The general cancel returns the noun
  // "Отмена", so the two read differently on a button.
  std::string settingsCancel() const override { return "Отменить"; }
  std::string settingsSave() const override { return "Сохранить"; }
  std::string settingsTitle() const override { return "Настройки"; }
  std::string settingsNavWorkspaces() const override { return "Воркспейсы"; }
  std::string settingsNavBilling() const override { return "Тариф и оплата"; }
  std::string settingsNavBrandKits() const override { return "Brand Kits"; }
  std::string settingsNavApi() const override { return "API"; }
  // Three notices divide up why syncing is off: the session expired, there is no connection, or
  // there is no account. The first two assure the user that work is saved locally; the third,
  // homeSignInSyncProjects, warns that projects stay on this device alone.
  std::string homeSessionExpiredSignIn() const override {
    return "Сессия истекла — войдите снова, чтобы синхронизировать и собирать. Работа сохранена локально.";
  }
  std::string homeSignInAgain() const override { return "Войти снова"; }
  std::string homeYoureOfflineTovikCant() const override {
    return "Нет связи — TOVIK сейчас не может синхронизировать. Работа сохранена локально.";
  }
  std::string homeSignInSyncProjects() const override {
    return "Войдите, чтобы синхронизировать проекты и собирать приложения — без аккаунта они останутся "
           "только на этом устройстве.";
  }
  std::string homeNoBrandKit() const override { return "Без бренд-кита"; }
  std::string homeDropFileHere() const override { return "Перетащите файл сюда"; }
  std::string homePngJpgPdfFigma() const override { return "PNG, JPG, PDF или Figma-экспорт · до 20 МБ"; }
  std::string homePasteLinkFigmaMockup() const override { return "Вставьте ссылку (Figma, URL макета)…"; }
  std::string homeAttach() const override { return "Прикрепить"; }
  std::string homeUploadFilePasteLink() const override {
    return "Загрузите файл или вставьте ссылку — AI учтёт это в генерации.";
  }
  std::string homeOr() const override { return "или"; }
  std::string homeAdd() const override { return "Добавить"; }
  std::string homeAskSomethingDescribeWhat() const override { return "Спросите или опишите, что построить…"; }
  std::string homeShowVariants() const override { return "Показать варианты"; }
  std::string homeGenerate() const override { return "Сгенерировать"; }
  std::string homeSeeAllProjects() const override { return "Все проекты"; }
  std::string homeRecentProjects() const override { return "Недавние проекты"; }
  std::string homeNoProjectsYet() const override { return "Пока нет проектов"; }
  std::string projectsNoMatch() const override { return "Ни один проект не подходит под поиск"; }
  std::string homeWhereShallWeStart() const override { return "С чего начнём?"; }
  std::string homeAskAnythingHandOver() const override {
    return "Спросите о чём угодно, приложите файлы, попросите картинку — или опишите приложение, и мы его "
           "соберём.";
  }
  // Returns "день" just as homeAfternoon does, and not "утро". homeGreeting always starts with the
  // masculine "Добрый", while "утро" is neuter and would need "Доброе". To greet with the morning,
  // the adjective would have to move out of homeGreeting into these words.
  std::string homeMorning() const override { return "день"; }
  std::string homeAfternoon() const override { return "день"; }
  std::string homeEvening() const override { return "вечер"; }
  std::string projectsTitle() const override { return "Проекты"; }
  std::string projectsNewProject() const override { return "Новый проект"; }
  std::string projectsFilterNameBrandKit() const override { return "Фильтр по названию или Brand Kit…"; }
  std::string projectsSort() const override { return "Сортировка:"; }
  std::string projectsGrid() const override { return "Сетка"; }
  std::string projectsList() const override { return "Список"; }
  std::string projectsWorkspace() const override { return "Воркспейс"; }
  std::string projectsOnDevice() const override { return "На этом устройстве"; }
  std::string projectsNameProjectChooseType() const override {
    return "Назовите проект и выберите тип. Детали уточните позже.";
  }
  std::string projectsProjectName() const override { return "Название проекта"; }
  std::string projectsEGAnalyticsDashboard() const override { return "Например: Дашборд аналитики"; }
  std::string projectsProjectType() const override { return "Тип проекта"; }
  std::string projectsUiInterface() const override { return "UI / Интерфейс"; }
  std::string projectsDashboardsLandingPages() const override { return "Дашборды, лендинги"; }
  std::string projectsSlideSeries() const override { return "Серия слайдов"; }
  std::string projectsCreate() const override { return "Создать"; }
  std::string projectsSortByDate() const override { return "По дате"; }
  std::string projectsSortByName() const override { return "По имени"; }
  std::string projectsSortByUsage() const override { return "По использованию"; }
  std::string brandKitsTitle() const override { return "Бренд-киты"; }
  std::string brandKitsAdd() const override { return "Добавить бренд-кит"; }
  std::string brandKitsSearchHint() const override { return "Поиск Brand Kit…"; }
  std::string brandKitSourceFigma() const override { return "Figma"; }
  std::string brandKitSourceJson() const override { return "JSON"; }
  std::string brandKitSourceManual() const override { return "Вручную"; }
  std::string brandKitSourceInstagram() const override { return "Instagram"; }
  std::string brandKitsGridView() const override { return "Сетка"; }
  std::string brandKitsListView() const override { return "Список"; }
  std::string brandKitEdit() const override { return "Редактировать"; }
  std::string brandKitDuplicate() const override { return "Дублировать"; }
  std::string brandKitExportJson() const override { return "Экспорт JSON"; }
  std::string brandKitFontHeadline() const override { return "Заголовок"; }
  std::string brandKitFontBody() const override { return "Текст"; }
  std::string brandKitsEmptyTitle() const override { return "Пока нет Brand Kit’ов"; }
  std::string brandKitsEmptyHint() const override { return "Создайте первый через «Добавить Brand Kit»."; }
  std::string brandKitsNoMatch() const override { return "Нет Brand Kit’ов по выбранному фильтру"; }
  std::string brandKitDeleteTitle() const override { return "Удалить Brand Kit?"; }
  std::string brandKitEditorMissing() const override {
    return "Интерфейс редактора не загрузился. Проверьте, что проект вёрстки (assets/editor_ui) выгружен.";
  }
  std::string brandKitSave() const override { return "Сохранить"; }
  std::string brandKitDeleteKit() const override { return "Удалить кит"; }
  // The three failure texts that start here stop after ": " and leave the cause to be appended by
  // the caller. Most other failure messages in the class take the cause as an argument instead, so
  // these must not be shown by themselves.
  std::string brandKitSaveFailed() const override { return "Не удалось сохранить кит: "; }
  std::string brandKitCreateFailed() const override { return "Не удалось создать кит: "; }
  std::string brandKitDeleteFailed() const override { return "Не удалось удалить кит: "; }
  std::string helpGen() const override { return "Генерация"; }
  std::string helpGenDesc() const override { return "Промпты, модели, итерации и экспорт."; }
  std::string helpBrand() const override { return "Brand Kit"; }
  std::string helpBrandDesc() const override { return "Цвета, шрифты, логотипы и настройка кита."; }
  std::string helpTmpl() const override { return "Шаблоны"; }
  std::string helpTmplDesc() const override { return "Начальные точки для любого типа проекта."; }
  std::string helpWs() const override { return "Воркспейс"; }
  std::string helpWsDesc() const override { return "Команды, участники и управление планом."; }
  std::string helpBilling() const override { return "Оплата"; }
  std::string helpBillingDesc() const override { return "Планы, счета и методы оплаты."; }
  std::string helpApi() const override { return "API и интеграции"; }
  std::string helpApiDesc() const override { return "API-ключи, вебхуки и интеграции."; }
  // The number ties a title to its meta line: helpArticle1Title belongs with helpArticle1Meta, and
  // so on up to 5. Reordering the articles means moving both strings of a pair, or an article ends
  // up under the wrong section and reading time.
  std::string helpArticle1Title() const override { return "Начало работы с AI-генерацией"; }
  std::string helpArticle1Meta() const override { return "Генерация · 5 мин"; }
  std::string helpArticle2Title() const override { return "Настройка первого Brand Kit"; }
  std::string helpArticle2Meta() const override { return "Brand Kit · 8 мин"; }
  std::string helpArticle3Title() const override { return "Приглашение участников в воркспейс"; }
  std::string helpArticle3Meta() const override { return "Воркспейс · 3 мин"; }
  std::string helpArticle4Title() const override { return "Управление подпиской и оплатой"; }
  std::string helpArticle4Meta() const override { return "Оплата · 4 мин"; }
  std::string helpArticle5Title() const override { return "Подключение собственного API-ключа"; }
  std::string helpArticle5Meta() const override { return "API · 6 мин"; }
  std::string helpTopicGen() const override { return "Генерация"; }
  std::string helpTopicBilling() const override { return "Оплата"; }
  std::string helpTopicAccount() const override { return "Аккаунт"; }
  std::string helpTopicOther() const override { return "Другое"; }
  std::string helpSupportCenter() const override { return "Центр поддержки"; }
  std::string helpHeading() const override { return "Чем можем помочь?"; }
  std::string helpLead() const override {
    return "База знаний, гайды по генерации, настройке Brand Kit и ответы на популярные вопросы.";
  }
  std::string helpSearchHint() const override { return "Поиск по статьям…"; }
  std::string helpBrowse() const override { return "Разделы"; }
  std::string helpPopular() const override { return "Популярные статьи"; }
  std::string helpContactTitle() const override { return "Написать в поддержку"; }
  std::string helpContactLead() const override {
    return "Наша команда обычно отвечает в течение одного рабочего дня.";
  }
  std::string helpTopic() const override { return "Тема"; }
  std::string helpMessage() const override { return "Сообщение"; }
  std::string helpMessageHint() const override { return "Опишите вашу проблему или вопрос…"; }
  std::string helpSend() const override { return "Отправить"; }
  std::string helpContactNote(const std::string& supportEmail) const override {
    return "Отправка обращений скоро появится — пока пишите на " + supportEmail + ".";
  }
  std::string styleLibraryTitle() const override { return "Библиотека стилей"; }
  std::string styleLibraryCount() const override { return "0 рецептов"; }
  std::string styleLibraryLead() const override {
    return "Рецепты стилей объединяют палитру, шрифтовую пару, плотность, радиусы и тон — накладываются "
           "поверх Brand Kit.";
  }
  std::string styleLibrarySave() const override { return "Сохранить текущий стиль как рецепт"; }
  std::string styleLibraryNotice() const override {
    return "Библиотека стилей — презентационный экран. Применение рецепта поверх Brand Kit отложено до "
           "следующего этапа.";
  }
  std::string styleLibraryToKits() const override { return "Перейти к Brand Kits"; }
  std::string styleLibraryAll() const override { return "Все"; }
  std::string styleLibraryMine() const override { return "Мои"; }
  std::string styleLibraryTovik() const override { return "TOVIK"; }
  std::string styleLibraryTeam() const override { return "Команда"; }
  std::string styleLibraryAllStyles() const override { return "Все стили"; }
  std::string styleLibraryMinimal() const override { return "Минимализм"; }
  std::string styleLibraryBold() const override { return "Брутальный"; }
  std::string styleLibraryCorporate() const override { return "Корпоративный"; }
  std::string styleLibraryPlayful() const override { return "Игровой"; }
  std::string styleLibraryEditorial() const override { return "Редакционный"; }
  std::string styleLibraryDialogTitle() const override { return "Сохранить стиль как рецепт"; }
  std::string styleLibraryDialogLead() const override {
    return "Зафиксировать текущие настройки стиля — палитру, шрифтовую пару, плотность, радиусы и тон.";
  }
  std::string styleLibraryName() const override { return "Название рецепта"; }
  std::string styleLibraryNamePlaceholder() const override { return "например, Компактный корпоративный"; }
  std::string styleLibraryVisibility() const override { return "Видимость"; }
  std::string styleLibraryPrivate() const override { return "Только я"; }
  std::string styleLibraryCancel() const override { return "Отмена"; }
  std::string styleLibrarySaveRecipe() const override { return "Сохранить рецепт"; }
  std::string workspaceErrorNameTaken() const override { return "Этот адрес уже занят — выберите другой"; }
  std::string workspaceErrorNameInvalid() const override { return "Платформа не приняла имя или адрес"; }
  std::string workspaceErrorSignedOut() const override { return "Сначала войдите в аккаунт"; }
  std::string workspaceErrorForbidden() const override { return "Недостаточно прав для этого действия"; }
  std::string workspaceErrorRateLimited() const override { return "Слишком часто — подождите немного"; }
  // The order in the sentence is the order of work: first hand over ownership, then change the
  // role. The member who pays for the organization cannot be changed the other way round.
  std::string workspaceErrorBillingOwnerProtected() const override {
    return "Этот участник платит за организацию. Сначала передайте владение, потом меняйте его роль";
  }
  // Separates the ways in which an offer of ownership can fail. This one and the next ask for a
  // refresh, because the list on screen is out of date; the third asks to withdraw the earlier
  // offer, so a second one cannot be open at the same time. After a stale offer the user has to
  // make it again.
  std::string workspaceErrorTransferAnswered() const override {
    return "На это предложение уже ответили. Обновите список.";
  }
  std::string workspaceErrorTransferStale() const override {
    return "Пока предложение ждало, состав воркспейса изменился. Обновите список и предложите заново.";
  }
  std::string workspaceErrorTransferAlreadyOffered() const override {
    return "Владение уже кому-то предложено. Сначала отзовите прежнее предложение.";
  }
  std::string workspaceErrorTransferToSelf() const override { return "Вы и так владелец этого воркспейса."; }
  // Blames the connection, so it fits a request that got no answer. A refusal that did come back
  // from the platform belongs to one of the other texts.
  std::string workspaceErrorPlatformUnreachable() const override {
    return "Платформа недоступна — проверьте соединение";
  }
  // Names no cause and suggests trying again, which makes it the text for failures that none of
  // the others describe. Where a particular cause is known, it would hide the real remedy.
  std::string workspaceErrorUnknown() const override { return "Что-то пошло не так — попробуйте ещё раз"; }
  std::string workspaceSlugEmpty() const override { return "Укажите адрес"; }
  // Together with the next text this sets the accepted length at 3 to 63: an address of exactly 63
  // characters passes and one of 64 does not. Project slugs stop at 40, so the two sets of
  // messages cannot be merged.
  std::string workspaceSlugTooShort() const override { return "Адрес короче трёх символов"; }
  std::string workspaceSlugTooLong() const override { return "Адрес длиннее 63 символов"; }
  std::string workspaceSlugBadCharacters() const override { return "Только латиница, цифры и дефис"; }
  std::string workspaceSlugBadEdges() const override {
    return "Адрес не может начинаться или кончаться дефисом";
  }
  std::string workspacesOwner() const override { return "Владелец"; }
  std::string workspacesAdmin() const override { return "Админ"; }
  std::string workspacesViewer() const override { return "Наблюдатель"; }
  std::string workspacesDeleteWorkspaceTitle() const override { return "Удалить воркспейс?"; }
  std::string workspacesDeleteWorkspaceAction() const override { return "Удалить воркспейс"; }
  std::string workspacesRole() const override { return "Роль"; }
  std::string workspacesInvite() const override { return "Пригласить"; }
  std::string workspacesCreateWorkspace() const override { return "Создать воркспейс"; }
  std::string workspacesNoWorkspacesYetCreate() const override {
    return "Пока нет воркспейсов — создайте первый";
  }
  std::string workspacesMembersRoles() const override { return "Участники и роли"; }
  std::string workspacesCurrent() const override { return "Активное"; }
  std::string workspacesSwitch() const override { return "Переключить"; }
  std::string workspacesRenameWorkspace() const override { return "Переименовать воркспейс"; }
  std::string workspacesCouldntLoadMembers() const override { return "Не удалось загрузить участников"; }
  std::string workspacesNoMembersYet() const override { return "Пока нет участников"; }
  std::string workspacesRemove() const override { return "Удалить"; }
  std::string workspacesInvitationSent() const override { return "Приглашение отправлено"; }
  std::string workspacesWorkspaceName() const override { return "Название воркспейса"; }
  std::string workspacesAddress() const override { return "Адрес"; }
  std::string workspacesJoined() const override { return "Вы присоединились к воркспейсу"; }
  // Speaks to the person who has just become the owner. workspacesOwnershipOffered speaks to the
  // one who made the offer and is still waiting, so the two belong to opposite sides of a
  // transfer.
  std::string workspacesNowOwner() const override { return "Вы стали владельцем воркспейса"; }
  std::string workspacesOwnershipOffered() const override { return "Владение предложено — ждём ответа"; }
  std::string accountVerificationSent() const override { return "Письмо отправлено — проверьте почту"; }
  std::string accountVerificationTooOften() const override {
    return "Слишком часто: письмо можно запросить раз в минуту";
  }
  std::string workspacesMenuHeading() const override { return "ВОРКСПЕЙСЫ"; }
  std::string accountGuest() const override { return "Гость"; }
  std::string accountFree() const override { return "Бесплатный"; }
  // Lower case, so it can follow other text on the same line. The neighbouring labels start with a
  // capital and stand alone.
  std::string accountPaymentFailed() const override { return "платёж не прошёл"; }
  std::string accountSessionExpired() const override { return "Сессия истекла"; }
  std::string accountWorkingOffline() const override { return "Работа офлайн"; }
  std::string accountOnline() const override { return "В сети"; }
  std::string accountMenuProfile() const override { return "Профиль"; }
  std::string accountMenuSettings() const override { return "Настройки"; }
  std::string accountMenuRegister() const override { return "Зарегистрироваться"; }
  std::string modelStatusAiOffline() const override { return "AI офлайн"; }
  std::string modelStatusAllModelsOnline() const override { return "Все модели онлайн"; }
  // Reports missing setup, which the user can mend. modelStatusAiOffline is for an agent that
  // cannot be reached, where going through the setup again would not help.
  std::string modelStatusAiNotSetUp() const override { return "AI не настроен"; }
  std::string modelStatusLoadingModel() const override { return "Загрузка модели…"; }
  std::string navHome() const override { return "Главная"; }
  std::string navTemplates() const override { return "Шаблоны"; }
  std::string navPublications() const override { return "Публикации"; }
  std::string navHelp() const override { return "Помощь"; }
  std::string topbarSearch() const override { return "Поиск…"; }
  std::string topbarMarkAllRead() const override { return "Отметить всё прочитанным"; }
  std::string topbarNoNotifications() const override { return "Нет уведомлений"; }
  std::string topbarToggleLightDarkTheme() const override { return "Переключить светлую/тёмную тему"; }
  std::string versionsPageTitle() const override { return "История версий"; }
  std::string versionsPageAll() const override { return "Все"; }
  std::string versionsPageNamed() const override { return "Именованные"; }
  std::string versionsPageAuto() const override { return "Авто"; }
  std::string versionsPagePreview() const override { return "Превью"; }
  std::string versionsPageCompare() const override { return "Сравнить"; }
  std::string versionsPageChanges() const override { return "Изменения"; }
  std::string versionsPageFrom() const override { return "Откуда"; }
  std::string versionsPageTo() const override { return "Куда"; }
  std::string versionsPageAdded() const override { return "+0 добавлено"; }
  std::string versionsPageRemoved() const override { return "-0 удалено"; }
  std::string versionsPageRestoreNote() const override {
    // Says that restoring adds a version made from the snapshot and does not step back to the old
    // one. The warning in syncRestoreDetail is about something else, namely the working files that
    // a restored revision overwrites.
    return "Восстановление создаст новую версию из этого снимка.";
  }
  std::string versionsPageRestore() const override { return "Восстановить эту версию"; }
  std::string versionsPageNameTitle() const override { return "Назвать версию"; }
  std::string versionsPageNameBody() const override {
    return "Дайте снимку понятное имя, чтобы легко найти его позже.";
  }
  std::string versionsPageNameLabel() const override { return "Название версии"; }
  std::string versionsPageNamePlaceholder() const override { return "например, Перед сменой палитры"; }
  std::string versionsPageNameSave() const override { return "Сохранить название"; }
  std::string versionsPageNameCancel() const override { return "Отмена"; }
  std::string versionsPageNameAction() const override { return "Назвать"; }
  std::string outputThemeSystem() const override { return "Системная"; }
  std::string outputThemeAutoSaved() const override { return "Автосохранено"; }
  std::string outputThemeBrandKitAccentTint() const override { return "Акцент Brand Kit"; }
  std::string outputThemeApplyBrandKitAccent() const override {
    return "Применить акцентный цвет Brand Kit к дизайну";
  }
  // Keeps two themes apart: the one chosen here colours the created design, while the look of the
  // editor is set in its own settings. outputThemeLead makes the same point, so both need care if
  // the two are ever tied together.
  std::string outputThemeEditorThemeNote() const override {
    return "Эта тема управляет только созданным дизайном. Тема редактора — в Настройках → Внешний вид.";
  }
  std::string outputThemeTitle() const override { return "Тема вывода"; }
  std::string outputThemeLead() const override {
    return "Управляет цветовой схемой созданного дизайна — независимо от темы редактора.";
  }
  std::string outputThemeThemeVariant() const override { return "Вариант темы"; }
  // Speaks of the current screen alone. outputThemeApplied is the message for all screens, and it
  // also names the mode.
  std::string outputThemeAppliedScreen() const override { return "Применено к этому экрану"; }
  std::string outputThemeDoneScreen() const override { return "Готово — этот экран"; }
  std::string outputThemeApplyAllScreens() const override { return "Применить ко всем экранам"; }
  std::string outputThemeOnAcmeRed() const override { return "Вкл — Acme Red"; }
  std::string outputThemeOff() const override { return "Выкл"; }
  std::string outputThemePropertiesHeading() const override { return "Тема вывода"; }
  std::string outputThemeBrandKitTint() const override { return "Акцент Brand Kit"; }
  std::string outputPreviewProduct() const override { return "Продукт"; }
  std::string outputPreviewPricing() const override { return "Цены"; }
  std::string outputPreviewContact() const override { return "Контакты"; }
  std::string outputPreviewGetStartedFree() const override { return "Начать бесплатно"; }
  std::string outputPreviewAllMetricsBeautifullyOrganized() const override {
    return "Все метрики в одном месте";
  }
  std::string outputPreviewRealTimeDashboardsPowered() const override {
    return "Дашборды в реальном времени на базе TOVIK AI — от запроса до пикселя за секунды.";
  }
  std::string outputPreviewActiveUsers() const override { return "Активные пользователи"; }
  std::string outputPreviewRetention() const override { return "Удержание"; }
  std::string outputPreviewAvgSpend() const override { return "Средний чек"; }
  std::string outputPreviewProPlan() const override { return "Тариф Pro"; }
  std::string outputPreviewUnlimitedGenerationsBrandKit() const override {
    return "Неограниченная генерация, синхронизация Brand Kit и места в команде.";
  }
  std::string outputPreviewUnlimited() const override { return "Без лимитов"; }
  std::string outputPreviewTeamSeats() const override { return "Команда"; }
  // Begins with a slash because it is written to follow a price, as in "… / месяц". On its own it
  // would look cut off.
  std::string outputPreviewMonth() const override { return "/ месяц"; }
  std::string handoffCanvasStartFree() const override { return "Начать бесплатно"; }
  std::string handoffCanvasDesignSpeedThought() const override { return "Дизайн со скоростью мысли"; }
  std::string handoffCanvasGenerateProductionReadyInterfaces() const override {
    return "Генерируйте готовые интерфейсы из текстового запроса — без кода.";
  }
  std::string handoffCanvasForeverFree() const override { return "Навсегда бесплатно"; }
  std::string handoffCanvasPerSeatMo() const override { return "За место / мес."; }
  std::string handoffCanvasBestValue() const override { return "Лучшее предложение"; }
  std::string handoffCanvasClickInspect() const override { return "Нажмите для инспекции"; }
  std::string handoffPageRedlines() const override { return "Размеры"; }
  std::string handoffPageReadyHandoff() const override { return "Готово к передаче"; }
  std::string handoffPageShareLink() const override { return "Поделиться"; }
  std::string handoffPageCssCopiedClipboard() const override { return "CSS скопирован в буфер"; }
  std::string handoffPanelRedlineSpec() const override { return "Редлайн-спецификация"; }
  std::string handoffPanelDownloadSpec() const override { return "Скачать спецификацию"; }
  std::string handoffPanelExportRequiresBackendConnection() const override {
    return "Экспорт требует подключения к серверу — запланировано на следующий этап.";
  }
  std::string handoffPanelCopyCss() const override { return "Скопировать CSS"; }
  std::string handoffPanelInspector() const override { return "Инспектор"; }
  std::string projectStateInCloud() const override { return "В облаке"; }
  std::string projectStateOnDisk() const override { return "На диске"; }
  std::string projectStateLocal() const override { return "Локальный"; }
  // Says that the project leaves the recent list, not that it is deleted. An action under this
  // label has to leave the files where they are; deleteLabel is the word for the other case.
  std::string projectsRemoveFromRecent() const override { return "Убрать из недавних"; }
  std::string projectsDownload() const override { return "Скачать"; }
  std::string templatesUse() const override { return "Использовать"; }
  std::string publicationsUnavailable() const override { return "Не удалось показать экран публикаций."; }
  std::string paletteSpecHandoff() const override { return "Передача спецификации"; }
  std::string paletteNewProject() const override { return "Новый проект"; }
  std::string paletteOpenProject() const override { return "Открыть проект…"; }
  std::string fileChooserOpenFolder() const override { return "Открыть папку"; }
  std::string fileChooserSaveScreenshot() const override { return "Сохранить скриншот"; }
  std::string fileChooserSaveBuild() const override { return "Сохранить сборку"; }
  std::string fileChooserDownloadApp() const override { return "Скачать приложение"; }
  std::string fileChooserLogo() const override { return "Логотип"; }
  std::string fileChooserImages() const override { return "Изображения"; }
  std::string fileChooserFonts() const override { return "Шрифты"; }
  std::string fileChooserIconFonts() const override { return "Шрифты иконок"; }
  // This and the next are one-word headings for narrow columns. settingsEmailNotifications and
  // settingsBrowserPush name the same two channels in full.
  std::string settingsEmailColumn() const override { return "Почта"; }
  std::string settingsPushColumn() const override { return "Пуш"; }
  // Lower case with a trailing space: a fragment to be followed by the list of values, not a line
  // to show alone.
  std::string hoverAllowedValues() const override { return "допустимые значения: "; }
};

// Makes a new object on each call and caches nothing. A caller that wants one instance for the
// whole program has to keep the pointer and pass it around; two calls give equal texts but
// different addresses.
std::shared_ptr<const EditorLocalizations> makeEditorLocalizationsRu() {
  // The object is created as const and converted to a pointer to the base on return, so callers
  // see just the EditorLocalizations interface. The shared pointer remembers the concrete type it
  // was made with, and the last owner to let go destroys the object as that type.
  return std::make_shared<const EditorLocalizationsRu>();
}

}  // namespace tovik::editor_ui
