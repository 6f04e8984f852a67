/*
 * Checks the editor's texts in English and Russian: plural forms, lookup by locale, and sentences
 * built from values. Most tests fetch a language's texts through the two helpers, call a text
 * method with chosen numbers and compare the whole sentence, so a changed word, space or quotation
 * mark fails here. The remaining ones go a level lower, to the plural selector, or a level higher,
 * to the delegate that picks a language from a list of preferences. The git window's texts are a
 * separate set, obtained from the same localization objects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_delegate.h"
#include "editor_ui/l10n/git_window_texts.h"
#include "editor_ui/l10n/plural_forms.h"
#include "quillon/foundation/locale.h"

namespace tovik::editor_ui {
namespace editor_localizations_test {

// Both helpers pass an empty country, so what they return depends on the language code alone.
std::shared_ptr<const EditorLocalizations> english() { return lookupEditorLocalizations({"en", ""}); }
std::shared_ptr<const EditorLocalizations> russian() { return lookupEditorLocalizations({"ru", ""}); }

TEST(EditorLocalizationsPlurals, RussianCursorCountsFollowTheCardinalRules) {
  const auto ru = russian();
  // The last two digits matter before the last one does: 21 and 101 take the form of 1, and 22
  // that of 2, but 11, 14 and 112 take the same form as 5.
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "1 курсор"},    {2, "2 курсора"},    {5, "5 курсоров"},    {11, "11 курсоров"},
      {21, "21 курсор"},  {22, "22 курсора"},  {14, "14 курсоров"},  {112, "112 курсоров"},
      {0, "0 курсоров"},  {101, "101 курсор"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(ru->statusCursors(count), text) << count;
  EXPECT_EQ(english()->statusCursors(1), "1 cursor");
  EXPECT_EQ(english()->statusCursors(0), "0 cursors");
}

TEST(EditorLocalizationsPlurals, MatchCountsNameTheFilesInBothLanguages) {
  // Matches and files choose their forms separately. Zero matches replaces the whole sentence,
  // while zero files is simply counted as "0 files".
  const std::vector<std::tuple<int, int, std::string>> en = {
      {0, 0, "No matches"}, {1, 1, "1 match in 1 file"}, {3, 2, "3 matches in 2 files"}, {2, 0, "2 matches in 0 files"}};
  for (const auto& [m, f, text] : en) EXPECT_EQ(english()->searchResultsMatchCount(m, f), text);
  // After the preposition the file word needs just two forms, one for 1 and 21 and one for 2 and
  // 5, while the match word needs three. With 0 matches the file count of 3 is dropped from the
  // text.
  const std::vector<std::tuple<int, int, std::string>> ru = {{1, 1, "1 совпадение в 1 файле"},
                                                             {3, 2, "3 совпадения в 2 файлах"},
                                                             {5, 5, "5 совпадений в 5 файлах"},
                                                             {21, 21, "21 совпадение в 21 файле"},
                                                             {0, 3, "Совпадений нет"}};
  for (const auto& [m, f, text] : ru) EXPECT_EQ(russian()->searchResultsMatchCount(m, f), text);
}

TEST(EditorLocalizationsPlurals, ExactCountsWinOverTheCategory) {
  const PluralForms forms{.one = "one", .other = "other", .zero = std::string("zero"), .two = std::string("two"),
                          .few = std::string("few")};
  // Russian puts 0 in the many category and English puts 2 in other, so these two lines hold only
  // if the exact zero and two forms are tried before the category.
  EXPECT_EQ(selectPlural(0, "ru", forms), "zero");
  EXPECT_EQ(selectPlural(2, "en", forms), "two");
  EXPECT_EQ(selectPlural(3, "ru", forms), "few");
  // Without a many-form the Russian many category falls back to other.
  EXPECT_EQ(selectPlural(5, "ru", forms), "other");
  // English has no few category, so the few form given here is passed over for 3.
  EXPECT_EQ(selectPlural(3, "en", forms), "other");
  // With no zero form to win, 0 goes through its category, which in English is other.
  EXPECT_EQ(selectPlural(0, "en", {.one = "one", .other = "other"}), "other");
}

// Every counted text of the screens and windows takes the form of its number, in both languages.
TEST(EditorLocalizationsPlurals, CountsOfTheScreensAndWindowsTakeTheirForm) {
  const auto en = english();
  const auto ru = russian();
  using Count = std::string (EditorLocalizations::*)(std::int64_t) const;
  // Rows hold member function pointers, so a new counted text needs just a row here, provided its
  // method is const, takes one std::int64_t and returns a string. The abbreviated Russian word for
  // records is the same in any form.
  const std::vector<std::tuple<Count, std::int64_t, std::string, std::string>> cases = {
      {&EditorLocalizations::projectsCount, 1, "1 project", "1 проект"},
      {&EditorLocalizations::projectsCount, 3, "3 projects", "3 проекта"},
      {&EditorLocalizations::projectsCount, 11, "11 projects", "11 проектов"},
      {&EditorLocalizations::projectsCount, 21, "21 projects", "21 проект"},
      {&EditorLocalizations::brandKitLogosCount, 1, "1 logo", "1 логотип"},
      {&EditorLocalizations::brandKitLogosCount, 5, "5 logos", "5 логотипов"},
      {&EditorLocalizations::helpArticlesCount, 1, "1 article", "1 статья"},
      {&EditorLocalizations::helpArticlesCount, 2, "2 articles", "2 статьи"},
      {&EditorLocalizations::syncFiles, 1, "1 file", "1 файл"},
      {&EditorLocalizations::syncFiles, 24, "24 files", "24 файла"},
      {&EditorLocalizations::inspectorRecordCount, 1, "1 record", "1 зап."},
  };
  for (const auto& [member, n, inEnglish, inRussian] : cases) {
    // The shared pointer is dereferenced first because std::shared_ptr has no ->* operator.
    EXPECT_EQ(((*en).*member)(n), inEnglish);
    EXPECT_EQ(((*ru).*member)(n), inRussian);
  }
  // Only the start is compared, which leaves the rest of the sentence free to change.
  EXPECT_TRUE(en->brandKitsCount(1).starts_with("1 reusable kit —"));
  EXPECT_TRUE(ru->brandKitsCount(2).starts_with("2 переиспользуемых кита —"));
}

// The git window's outcomes count in their form, and its code words read as words.
TEST(EditorLocalizationsGitWindow, OutcomesCountAndCodeWordsAreWords) {
  const GitWindowTexts& en = gitWindowTexts(english().get());
  const GitWindowTexts& ru = gitWindowTexts(russian().get());
  // The count arrives as text here, yet "1" must still select the singular.
  EXPECT_EQ(en.committed("1"), "Committed 1 file");
  EXPECT_EQ(en.committed("4"), "Committed 4 files");
  EXPECT_EQ(en.pushed("1"), "Pushed 1 commit");
  // Only the first number carries the word "key", and it alone decides between key and keys. A
  // zero count for both sides leaves that part out, as the next line shows by contrast.
  EXPECT_EQ(en.keysSummary(1, 2, 0), "1 key mine, 2 theirs");
  EXPECT_EQ(en.keysSummary(3, 1, 1), "3 keys mine, 1 theirs, 1 on both sides");
  EXPECT_EQ(ru.abortQuestion("merge"), "Прервать слияние? Файлы вернутся к тому, какими были до этого.");
  EXPECT_TRUE(ru.abortQuestion("finish").starts_with("Прервать вливание ветки?"));
  EXPECT_TRUE(en.abortQuestion("pull").starts_with("Abort the pull?"));
  EXPECT_EQ(en.remoteRefused("authFailed"), "The remote refused: the sign-in was refused");
  EXPECT_EQ(ru.remoteRefused("badUrl"), "Удалённый репозиторий отказал: адрес не похож на адрес репозитория");
  // A code without wording of its own gets a general phrase, so the raw code does not reach the
  // user.
  EXPECT_EQ(ru.remoteRefused("somethingNew"), "Удалённый репозиторий отказал: что-то пошло не так");
  // The number, not the list in the text, selects the singular or plural wording.
  EXPECT_EQ(ru.leftOut("vendor/lib/", 1), "не вошла папка vendor/lib/: это отдельный репозиторий");
  EXPECT_EQ(en.leftOut("a/, b/", 2), "left out a/, b/: repositories of their own");
  // The reason decides which of the other two arguments are used: a timeout needs the name and the
  // seconds, a missing program just the name, and a missing backend neither.
  EXPECT_EQ(ru.plainMessage("timedOut", "local", "45"), "Простое сообщение: local думал дольше 45 с");
  EXPECT_EQ(en.plainMessage("noBackend", "", ""), "Plain message: no agent is set up to write it");
  EXPECT_EQ(ru.plainMessage("notInstalled", "claude", ""), "Простое сообщение: claude не установлен");
  EXPECT_EQ(en.error("noUpstream", ""), "This branch has no branch on the remote yet: push it first.");
  // For an unknown error the detail is the only useful information, so it has to survive into the
  // text.
  EXPECT_NE(ru.error("unknown", "boom").find("boom"), std::string::npos);
  // Pointers are used because a braced list cannot hold references.
  for (const GitWindowTexts* texts : {&en, &ru})
    EXPECT_EQ(texts->error("needsGit", "hooks").find("needsGit"), std::string::npos) << "no code word";
}

TEST(EditorLocalizationsLookup, LanguagesAreChosenWithoutTheirCountry) {
  const auto ru = lookupEditorLocalizations({"ru", "RU"});
  EXPECT_EQ(ru->localeName, "ru");
  EXPECT_TRUE(ru->isRussian());
  EXPECT_EQ(ru->untitledProject(), "Безымянный проект");
  EXPECT_EQ(lookupEditorLocalizations({"en", "GB"})->localeName, "en");
  // A try block is used in place of EXPECT_THROW because the message is checked as well as the
  // type.
  try {
    (void)lookupEditorLocalizations({"de", "DE"});
    FAIL() << "German has no texts";
  } catch (const std::invalid_argument& error) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Language and country appear in the message joined by an underscore.
    EXPECT_EQ(std::string(error.what()).rfind("EditorLocalizations.delegate failed to load unsupported locale \"de_DE\".",
                                              0),
              0u);
  }
}

TEST(EditorLocalizationsLookup, TheDelegateSupportsTwoLanguagesAndFallsBackToEnglish) {
  const EditorLocalizationsDelegate delegate;
  EXPECT_TRUE(delegate.isSupported({"ru", "UA"}));
  EXPECT_FALSE(delegate.isSupported({"de", ""}));
  EXPECT_FALSE(delegate.isSupported({"iw", ""}));
  // A delegate compared with itself has nothing new to load.
  EXPECT_FALSE(delegate.shouldReload(delegate));
  // Preferences are walked in order and unsupported ones skipped: German is passed over for
  // Russian, and English is used when none of the list is supported.
  EXPECT_EQ(delegate.resolve({{"de", ""}, {"ru", ""}})->localeName, "ru");
  EXPECT_EQ(delegate.resolve({{"de", ""}, {"fr", ""}})->localeName, "en");
}

TEST(EditorLocalizationsValues, TextsWithValuesJoinTheirPieces) {
  const auto en = english();
  const auto ru = russian();
  EXPECT_EQ(en->statusCaret(3, 7), "Ln 3, Col 7");
  EXPECT_EQ(ru->statusCaret(3, 7), "Стр 3, Стб 7");
  // The position is a zero-based index, shown counted from one: index 0 of 4 reads "1 of 4".
  EXPECT_EQ(en->searchBarMatchPosition(0, 4), "1 of 4");
  EXPECT_EQ(ru->codeEditorFileChangedExternally("main.tovik"),
            "\"main.tovik\" был изменён другой программой.\nПерезагрузить? Несохранённые изменения будут потеряны.");
  // The total comes first and the cap second, although the English sentence names them the other
  // way round.
  EXPECT_EQ(en->prePublishDomainsOverCapTitle(5, 3), "Only the first 3 of your 5 domains will be served");
  EXPECT_EQ(ru->prePublishDomainsOverCapTitle(5, 3), "Из 5 доменов будут обслуживаться только первые 3");
  EXPECT_EQ(ru->buildsConfigurationAdded("web"), "Добавлена «web» — загрузите проект, и её можно будет собрать");
  using std::chrono::seconds;
  // Ages are cut down to whole units: 90 seconds still counts as now, and 49 hours is two days
  // with the odd hour dropped.
  EXPECT_EQ(en->chatSessionAge(seconds(90)), "just now");
  EXPECT_EQ(en->chatSessionAge(seconds(59 * 60)), "59m");
  EXPECT_EQ(ru->chatSessionAge(seconds(3 * 3600)), "3 ч");
  EXPECT_EQ(en->chatSessionAge(seconds(49 * 3600)), "2d");
  // One image is written as a word without a digit; the other counts show the number with its
  // plural form.
  EXPECT_EQ(ru->imageGenerationWaiting(1), "Одна картинка на просмотре");
  EXPECT_EQ(ru->imageGenerationWaiting(3), "3 картинки на просмотре");
  EXPECT_EQ(ru->imageGenerationWaiting(7), "7 картинок на просмотре");
  // The attempt is also zero-based, so 0 is shown as attempt 1.
  EXPECT_EQ(en->imageGenerationDrawing(0), "Drawing, attempt 1…");
  EXPECT_EQ(ru->diagnosticsFixAll(4), "Починить все (4)");
}

}  // namespace editor_localizations_test
}  // namespace tovik::editor_ui
