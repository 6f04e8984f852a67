#include "editor_ui/l10n/editor_localizations_languages.h"
#include "editor_ui/l10n/plural_forms.h"

namespace tovik::editor_ui {
namespace {

std::string quotedRu(const std::string& text) { return "\"" + text + "\""; }
std::string numberRu(std::int64_t n) { return std::to_string(n); }

}  // namespace

class EditorLocalizationsRu final : public EditorLocalizations {
 public:
  EditorLocalizationsRu() : EditorLocalizations("ru") {}

  std::string back() const override { return "Назад"; }
  std::string untitledProject() const override { return "Безымянный проект"; }
  std::string saved() const override { return "Сохранено"; }
  std::string skillsAndPlugins() const override { return "Скиллы и плагины"; }
  std::string versionHistory() const override { return "История версий"; }
  std::string git() const override { return "Git"; }
  std::string share() const override { return "Поделиться"; }
  std::string exportLabel() const override { return "Экспорт"; }
  std::string modeDesigner() const override { return "Дизайнер"; }
  std::string modeDeveloper() const override { return "Разработчик"; }
  std::string modeDesignerTooltip() const override {
    return "Правите интерфейс прямо на холсте — двигаете блоки, меняете цвета и текст. Код пишется за вас.";
  }
  std::string modeDeveloperTooltip() const override {
    return "Работаете с кодом напрямую: дерево файлов, изменения и коммиты в Git.";
  }
  std::string tabLayers() const override { return "Слои"; }
  std::string tabProperties() const override { return "Свойства"; }
  std::string tabCode() const override { return "Код"; }
  std::string tabDesignSystem() const override { return "Дизайн-система"; }
  std::string previewEmpty() const override { return "Здесь появится сгенерированный UI"; }
  std::string codePanePlaceholder() const override {
    return "Откройте вкладку «Код» слева, чтобы просматривать и редактировать сгенерированный код.";
  }
  std::string selectElementInPreview() const override { return "Выберите элемент в превью"; }
  std::string notBuiltYet() const override { return "Пока не сделано"; }
  std::string chat() const override { return "Чат"; }

  std::string tourStep() const override { return "Шаг"; }
  std::string tourOf() const override { return "из"; }
  std::string tourSkip() const override { return "Пропустить"; }
  std::string tourNext() const override { return "Далее"; }
  std::string tourDone() const override { return "Готово"; }
  std::string tourModesTitle() const override { return "Режимы работы"; }
  std::string tourModesText() const override {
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
  std::string exportSpecCard() const override { return "Спека для разработчиков"; }
  std::string exportSpecTitle() const override { return "Спека для разработчиков"; }
  std::string exportSpecDescription() const override {
    return "Сформировать документ с размерами, токенами и ассетами для передачи команде.";
  }
  std::string exportSpecAction() const override { return "Создать спеку"; }
  std::string cancel() const override { return "Отмена"; }
  std::string fileSaveFailed() const override { return "Не удалось сохранить файл"; }
  std::string fileOpenFailed() const override { return "Файл не открыт"; }
  std::string discardChanges() const override { return "Закрыть без сохранения"; }
  std::string retry() const override { return "Повторить"; }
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
  std::string toolProblems() const override { return "Проблемы"; }
  std::string toolFindInFiles() const override { return "Поиск по файлам"; }
  std::string toolTerminal() const override { return "Терминал"; }
  std::string toolOutline() const override { return "Структура"; }
  std::string editorWelcomeTitle() const override { return "Добро пожаловать"; }
  std::string editorWelcomeHint() const override {
    return "Откройте файл в дереве файлов или нажмите Control+P, чтобы найти его.";
  }
  std::string previewLabel() const override { return "Превью"; }
  std::string previewNextSource() const override { return "Следующий источник"; }
  std::string previewActiveTab() const override { return "Активная вкладка"; }
  std::string previewResponsive() const override { return "Адаптивный"; }
  std::string previewCustomSize() const override { return "Свой размер"; }
  std::string previewInLandscape() const override { return "ландшафт"; }
  std::string previewAppearanceTooltip() const override { return "Симуляция системной темы (светлая/тёмная)"; }
  std::string previewCycleLocaleTooltip() const override { return "Перебрать системный язык (следующий)"; }
  std::string previewScreenshotTooltip() const override { return "Скриншот превью — снять и сохранить PNG"; }
  std::string previewSelectActiveTooltip() const override {
    return "Выбор активен — нажмите, чтобы выключить и снять выделение";
  }
  std::string previewSelectTooltip() const override { return "Выбрать элемент кликом"; }
  std::string previewRestartTooltip() const override { return "Hot-restart превью (пересоздать движок)"; }
  std::string previewNothingToShow() const override {
    return "Показывать нечего: источник — открытая вкладка, а вкладок нет.";
  }
  std::string previewShowEntryPoint() const override { return "Показать точку входа"; }
  std::string previewStarting() const override { return "Запуск preview engine…"; }
  std::string previewScreenshotFailed() const override { return "Не удалось снять скриншот (превью не готово?)"; }
  std::string previewOpenInWindowTooltip() const override { return "Открыть в Chrome (отдельное окно)"; }
  std::string previewOpenInBrowserTooltip() const override { return "Открыть в браузере"; }
  std::string previewChromeMissing() const override {
    return "Chrome не найден — «Открыть в браузере» или скачать Chrome ↗";
  }
  std::string webWarningsCompleteHeadline(std::int64_t n) const override {
    return "Web-рендерер: " + notesRu(n) + " — страница собрана целиком";
  }
  std::string webWarningsSkippedHeadline(std::int64_t n) const override {
    const std::string k = numberRu(n);
    return "Web-рендерер пропустил " +
           selectPlural(n, localeName,
                        {.one = k + " элемент", .other = k + " элемента", .few = k + " элемента", .many = k + " элементов"}) +
           " — страница может быть пустой";
  }
  std::string webWarningsMoreNotes(std::int64_t n) const override { return "; ещё " + notesRu(n); }
  std::string notesRu(std::int64_t n) const {
    const std::string k = numberRu(n);
    return selectPlural(n, localeName,
                        {.one = k + " замечание", .other = k + " замечания", .few = k + " замечания", .many = k + " замечаний"});
  }

  std::string statusCursors(std::int64_t n) const override {
    const std::string k = numberRu(n);
    return selectPlural(n, localeName,
                        {.one = k + " курсор", .other = k + " курсора", .few = k + " курсора", .many = k + " курсоров"});
  }
  std::string searchResultsMatchCount(std::int64_t m, std::int64_t f) const override {
    const std::string fk = numberRu(f);
    const std::string files = selectPlural(
        f, localeName, {.one = fk + " файле", .other = fk + " файла", .few = fk + " файлах", .many = fk + " файлах"});
    const std::string mk = numberRu(m);
    return selectPlural(m, localeName,
                        {.one = mk + " совпадение в " + files,
                         .other = mk + " совпадения в " + files,
                         .zero = std::string("Совпадений нет"),
                         .few = mk + " совпадения в " + files,
                         .many = mk + " совпадений в " + files});
  }
  std::string diagnosticsFixAll(std::int64_t n) const override { return "Починить все (" + numberRu(n) + ")"; }
  std::string prePublishDomainsOverCapTitle(std::int64_t d, std::int64_t c) const override {
    return "Из " + numberRu(d) + " доменов будут обслуживаться только первые " + numberRu(c);
  }
  std::string prePublishDomainsOverCapDetail(const std::string& list) const override {
    return "Не попадут: " + list + ". Уберите их, иначе сайт будет отвечать на часть своих имён и молчать на остальных.";
  }
  std::string prePublishDomainsWithoutSiteDetail(const std::string& list) const override {
    return list + " обслуживаться не будут. Кастомный домен принадлежит конфигурации с kind: website.";
  }
  std::string prePublishRuntimeRiseDetail(const std::string& v, const std::string& r) const override {
    return "Проекту теперь нужна версия приложения " + v + " — из-за " + r +
           ". Пока пользователи не обновятся через стор, эта ревизия до них не доедет.";
  }
  std::string codeEditorFileChangedExternally(const std::string& name) const override {
    return quotedRu(name) + " был изменён другой программой.\nПерезагрузить? Несохранённые изменения будут потеряны.";
  }
  std::string codeEditorAutosaveFailed(const std::string& name, const std::string& error) const override {
    return "Автосохранение " + quotedRu(name) + " завершилось с ошибкой:\n" + error;
  }
  std::string codeEditorOpenFailed(const std::string& name, const std::string& error) const override {
    return quotedRu(name) + " не открыт:\n" + error;
  }
  std::string goToLineOfCount(std::int64_t lines) const override { return "из " + numberRu(lines); }
  std::string searchBarMatchPosition(std::int64_t current, std::int64_t count) const override {
    return numberRu(current + 1) + " из " + numberRu(count);
  }
  std::string fileNameTaken(const std::string& name) const override {
    return quotedRu(name) + " уже существует. Заменить или ввести другое имя:";
  }
  std::string fileTreeDeleteFolder(const std::string& name) const override {
    return "Удалить директорию " + quotedRu(name) + "?";
  }
  std::string fileTreeDeleteFile(const std::string& name) const override {
    return "Удалить файл " + quotedRu(name) + "?";
  }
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
  std::string chatAlwaysAllow(const std::string& tool) const override { return "Всегда разрешать " + tool; }
  std::string chatArchiveCount(std::int64_t n) const override { return "Архив (" + numberRu(n) + ")"; }
  std::string chatSessionAge(std::chrono::seconds age) const override {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(age).count();
    if (minutes < 2) return "только что";
    if (minutes < 60) return numberRu(minutes) + " мин";
    if (minutes < 24 * 60) return numberRu(minutes / 60) + " ч";
    return numberRu(minutes / (24 * 60)) + " дн";
  }
  std::string imageGenerationDrawing(std::int64_t attempt) const override {
    return "Рисуем, попытка " + numberRu(attempt + 1) + "…";
  }
  std::string imageGenerationWaiting(std::int64_t n) const override {
    // "Одна" reads only for exactly one; 21, 31, … take the number.
    if (n == 1) return "Одна картинка на просмотре";
    const std::string k = numberRu(n);
    return selectPlural(n, localeName,
                        {.one = k + " картинка на просмотре",
                         .other = k + " картинок на просмотре",
                         .few = k + " картинки на просмотре"});
  }
  std::string gitStatus(const std::string& repository, const std::string& branch) const override {
    return "Git: " + repository + " · ветка " + branch;
  }
  std::string platformLinkAddress(const std::string& address) const override {
    return "Адрес: " + address + " · изменить потом нельзя";
  }
  std::string platformLinkTaken(const std::string& suggestion) const override { return "Занят — взять " + suggestion; }
  std::string syncRevision(const std::string& revision) const override { return "Ревизия " + revision; }
  std::string syncRevisionFiles(const std::string& revision, std::int64_t n) const override {
    return "Ревизия " + revision + " · " + numberRu(n) + " файлов";
  }
  std::string syncFiles(std::int64_t n) const override { return numberRu(n) + " файлов"; }
  std::string syncRevisionBuilt(const std::string& revision) const override {
    return "Ревизия " + revision + " уже собрана";
  }
  std::string syncRevisionUploaded(const std::string& revision) const override {
    return "Ревизия " + revision + " загружена";
  }
  std::string syncRevisionRestored(const std::string& revision) const override {
    return "Ревизия " + revision + " восстановлена";
  }
  std::string syncRestoreDetail(const std::string& revision) const override {
    return "Рабочие файлы будут перезаписаны из ревизии " + revision + ". Лишние локальные файлы сохранятся.";
  }
  std::string buildsConfigurationAdded(const std::string& name) const override {
    return "Добавлена «" + name + "» — загрузите проект, и её можно будет собрать";
  }
  std::string homeGreeting(const std::string& partOfDay, const std::string& userName) const override {
    return "Добрый " + partOfDay + ", " + userName;
  }
  std::string projectsCount(std::int64_t n) const override { return numberRu(n) + " проектов"; }
  std::string brandKitsCount(std::int64_t n) const override {
    return numberRu(n) + " переиспользуемых китов — применяются к проекту во вкладке «Дизайн-система»";
  }
  std::string brandKitLogosCount(std::int64_t n) const override { return numberRu(n) + " логотипа"; }
  std::string brandKitDeleteDetail(const std::string& kit) const override {
    return "«" + kit + "» будет удалён безвозвратно. Проекты, где он применён, сохранят материализованную тему.";
  }
  std::string helpArticlesCount(std::int64_t n) const override { return numberRu(n) + " статей"; }
  std::string outputThemeApplied(const std::string& mode) const override {
    return mode + " применена ко всем экранам";
  }
  std::string updatedWhen(const std::string& when) const override { return "Обновлён " + when; }
  std::string workspacesCount(std::int64_t n) const override { return "Воркспейсов: " + numberRu(n); }
  std::string workspaceDeleteDetail(const std::string& name) const override {
    return "Это действие безвозвратно удалит " + quotedRu(name) + " и все его данные.";
  }

  std::string fileTreeNewFile() const override { return "Новый файл (.tovik)"; }
  std::string fileTreeNewFolder() const override { return "Новая директория"; }
  std::string cut() const override { return "Вырезать"; }
  std::string copy() const override { return "Копировать"; }
  std::string paste() const override { return "Вставить"; }
  std::string rename() const override { return "Переименовать"; }
  std::string deleteLabel() const override { return "Удалить"; }
  std::string fileTreeCopyAbsolutePath() const override { return "Скопировать абсолютный путь"; }
  std::string fileTreeCopyPathFromProject() const override { return "Скопировать путь от проекта"; }
  std::string fileTreeCopyFolderName() const override { return "Скопировать имя директории"; }
  std::string fileTreeCopyFileName() const override { return "Скопировать имя файла"; }
  std::string fileTreeCollapseAll() const override { return "Свернуть всё"; }
  std::string openFolder() const override { return "Открыть папку"; }
  std::string notAFolder() const override { return "не папка"; }
  std::string fileTreeNewFileTitle() const override { return "Новый файл"; }
  std::string fileTreeFileExistsTitle() const override { return "Файл уже существует"; }
  std::string fileTreeDeleteFolderTitle() const override { return "Удалить директорию"; }
  std::string fileTreeDeleteFileTitle() const override { return "Удалить файл"; }
  std::string fileNameEmpty() const override { return "Имя не может быть пустым"; }
  std::string fileNameHasSeparator() const override { return "Имя не может содержать / или \\"; }
  std::string fileNameIsDots() const override { return "Имя не может быть . или .."; }

  std::string outlineNoData() const override { return "Нет данных"; }
  std::string outlineEmptyFile() const override { return "Пустой файл"; }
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
  std::string tabRevealInFinder() const override { return "Показать в Finder"; }

  std::string diagnosticsFix() const override { return "Починить"; }
  std::string diagnosticsData() const override { return "Данные"; }
  std::string diagnosticsIgnore() const override { return "Игнорировать"; }
  std::string diagnosticsAll() const override { return "Все"; }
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
  std::string guestPanelClear() const override { return "✕ сбросить"; }
  std::string guestTreeTitle() const override { return "Дерево"; }
  std::string guestTreeNothingRendered() const override { return "(ничего не отрисовано)"; }
  std::string inspectorReading() const override { return "Читаю…"; }
  std::string inspectorPressRefresh() const override { return "Нажмите обновить, чтобы прочитать"; }
  std::string inspectorNothingSaved() const override { return "Пусто — приложение ничего не сохранило"; }
  std::string inspectorClearCollection() const override { return "Очистить коллекцию"; }
  std::string buildsQueued() const override { return "В очереди"; }
  std::string buildsBuilding() const override { return "Собирается"; }
  std::string buildsSucceeded() const override { return "Успешно"; }
  std::string buildsFailed() const override { return "Ошибка"; }
  std::string buildsContentUpdate() const override { return "Обновление содержимого"; }
  std::string buildsProjectBuilds() const override { return "Сборки проекта"; }
  std::string buildsAllConfigurations() const override { return "Все конфигурации"; }
  std::string buildsLinkToBuild() const override { return "Привяжите проект к облаку, чтобы собирать"; }
  std::string buildsLoadFailed() const override { return "Не удалось загрузить сборки"; }
  std::string buildsHistoryUnavailable() const override { return "История сборок недоступна на этом сервере"; }
  std::string buildsNoBuildsYet() const override { return "Сборок пока нет"; }
  std::string buildsRevision() const override { return "Ревизия "; }
  std::string buildsSentToInstalledApps() const override { return "Отправлено в установленные приложения"; }
  std::string buildsPublishedAsSite() const override { return "Опубликовано как сайт"; }
  std::string buildsDownloadArtifact() const override { return "Скачать артефакт"; }
  std::string buildsLinkProject() const override { return "Привязать проект"; }
  std::string buildsConfiguration() const override { return "Конфигурация"; }
  std::string buildsAddGooglePlay() const override { return "Добавить сборку для Google Play"; }
  std::string buildsPublishUpdate() const override { return "Опубликовать обновление"; }
  std::string buildsPublishUpdateDetail() const override { return "Отправляет эту ревизию в уже установленные приложения — без новой сборки и без проверки в сторе."; }
  std::string buildsPublishFailed() const override { return "Отправить не удалось"; }
  std::string buildsLocalChangesFirst() const override { return "Локальные изменения будут загружены"; }
  std::string buildsThisRevisionIsBuilding() const override { return "Эта ревизия собирается"; }
  std::string buildsBeforeBuilding() const override { return "Перед сборкой"; }
  std::string buildsIUnderstand() const override { return "Понимаю"; }
  std::string buildsBuildAgain() const override { return "Собрать заново"; }
  std::string buildsBuild() const override { return "Собрать"; }
  std::string buildsUploadAndBuild() const override { return "Загрузить и собрать"; }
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
  std::string toolbarFiles() const override { return " файлов"; }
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
  std::string linkSlugTakenUse() const override { return "Занят — взять "; }
  std::string linkCreateAndLink() const override { return "Создать и привязать"; }
  std::string linkOrganization() const override { return "Организация"; }
  std::string linkProjectLabel() const override { return "Проект"; }
  std::string linkNoProjectsYet() const override { return "В организации пока нет проектов."; }
  std::string linkCreateNewProject() const override { return "Создать новый проект"; }
  std::string linkNameLabel() const override { return "Название"; }
  std::string linkSlugLabel() const override { return "Slug (напр. acme-shop)"; }
  std::string linkSlugHelper() const override { return "Автоматически из имени · глобально уникален · используется в домене приложения"; }
  std::string linkFailedToLoadOrganizations() const override { return "Не удалось загрузить организации"; }
  std::string linkFailedToLoadProjects() const override { return "Не удалось загрузить проекты"; }
  std::string linkNoOrganizations(const std::string& consoleHost) const override {
    return "Нет доступных организаций. Создайте организацию в веб-консоли " + consoleHost + ".";
  }
  std::string linkSlugAndNameNeeded() const override { return "Укажите slug и название проекта"; }
  std::string linkSlugTooShort() const override { return "Минимум 3 символа"; }
  std::string linkSlugTooLong() const override { return "Максимум 40 символов"; }
  std::string linkSlugBadCharacters() const override { return "Только строчные латинские буквы, цифры и дефисы"; }
  std::string linkSlugBadEdges() const override { return "Не может начинаться или заканчиваться дефисом"; }
  std::string linkSlugReserved() const override { return "Этот slug зарезервирован"; }
  std::string linkSlugTaken() const override { return "Проект с таким slug уже существует"; }
  std::string linkCreateFailed() const override { return "Не удалось создать проект"; }
  std::string linkAddressNote(const std::string& slug) const override {
    return "Адрес: " + slug + " · изменить потом нельзя";
  }
  std::string prePublishRuntimeRiseTitle() const override { return "Эта сборка потребует от пользователей обновить приложение"; }
  std::string prePublishDomainsWithoutSiteTitle() const override { return "Проект не собирает сайт, поэтому его домены никуда не ведут"; }
  std::string buildsArtifactDownloadFailed() const override { return "Не удалось скачать артефакт"; }
  std::string templatesFromTemplateTitle() const override { return "Проект из шаблона"; }
  std::string templatesNoneFound() const override { return "Шаблонов нет — создайте project.json вручную или откройте другую папку."; }
  std::string trustTitle() const override { return "Разрешить агенту работать в этой папке?"; }
  std::string trustWarning() const override { return "Агент сможет читать, менять и выполнять здесь файлы. Открывайте, только если знаете, откуда взялся этот проект."; }
  std::string trustNotNow() const override { return "Не сейчас"; }
  std::string trustAllow() const override { return "Разрешить"; }
  std::string launchNotAFolderTitle() const override { return "Это не папка"; }
  std::string launchNotAFolderDetail(const std::string& path) const override {
    return "«" + path + "» — файл, а не папка. Откройте папку проекта.";
  }
  std::string openLinkTitle() const override { return "Открыть проект по ссылке?"; }
  std::string openLinkDetail(const std::string& folder) const override {
    return "Ссылка просит открыть папку:\n" + folder +
           "\nОткройте её, только если доверяете источнику ссылки.";
  }
  std::string openLinkOpen() const override { return "Открыть"; }
  std::string inspectorRecordCount(std::int64_t n) const override { return numberRu(n) + " зап."; }
  std::string guestTreeCount(std::int64_t n) const override { return "Дерево (" + std::to_string(n) + ")"; }
};

std::shared_ptr<const EditorLocalizations> makeEditorLocalizationsRu() {
  return std::make_shared<const EditorLocalizationsRu>();
}

}  // namespace tovik::editor_ui
