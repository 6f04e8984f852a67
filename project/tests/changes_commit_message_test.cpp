/*
 * Covers the way from a changed file to a commit message. describeChange reduces the old and new
 * texts of a file to counts, sample keys and a short excerpt; buildCommitPrompt turns such facts
 * into a prompt for a language model; parseCommitReply tidies the answer into a message.
 * fallbackCommitMessage builds a message from the facts alone. The tests fix the exact texts, so a
 * change of wording or layout in these functions shows up here.
 */
#include <gtest/gtest.h>

#include "project/changes/change_facts.h"
#include "project/changes/commit_message.h"

namespace tovik::project {
namespace {

TEST(ChangeFacts, CategoriesOfPaths) {
  // The rows also settle precedence and matching. Backslashes count as separators and the
  // extension ignores case; a hidden folder wins over data/, as in data/.cache/x.json;
  // project.json counts as the project file at the root but not in sub/.
  const std::pair<const char*, const char*> cases[] = {
      {"tovik\\home.tovik", "screens"},  {"tovik/home.TOVIK", "screens"},
      {"tovik/readme.md", "docs"},       {"data/.cache/x.json", "hidden"},
      {".git/config", "hidden"},         {"project.json", "project"},
      {"brandkit.json", "brandkit"},     {"data/strings/app_ru.arb", "translations"},
      {"data/theme/dark.json", "theme"}, {"data/icons/logo.svg", "assets"},
      {"data/images/a.png", "assets"},   {"data/items.json", "data"},
      {"data/items.csv", "other"},       {"sub/project.json", "other"},
  };
  for (const auto& [path, category] : cases) EXPECT_EQ(categoryOfPath(path), category) << path;
}

TEST(ChangeFacts, StringTableKeysSkipMetadata) {
  // The new text comes before the old one, followed by the earlier path and the current path.
  // Swapping the two texts would turn added keys into removed ones.
  const auto facts =
      describeChange("modified", std::string(R"({"hello": "Hi!", "@hello": {"d": 2}, "bye": "Bye"})"),
                     std::string(R"({"hello": "Hi", "@hello": {"d": 1}, "bye": "Bye"})"), std::nullopt,
                     "data/strings/app_en.arb");
  // Both hello and @hello differ, but the count is 1 because keys starting with @ are metadata in
  // a string table.
  EXPECT_EQ(facts.keysChanged, 1);
  EXPECT_EQ(facts.sampleKeys, std::vector<std::string>{"hello"});
  // A file compared by keys carries no line counts and no excerpt.
  EXPECT_EQ(facts.linesAdded + facts.linesRemoved, 0);
  EXPECT_EQ(facts.excerpt, "");
}

// Key a.b goes from 1 to 2 and the list l grows by an item, which makes two changed keys: a list
// is compared as one value and not item by item. The samples name added keys first, then changed,
// then removed.
TEST(ChangeFacts, NestedKeysAreDottedAndListsCountOnce) {
  const auto facts = describeChange(
      "modified", std::string(R"({"a": {"b": 2, "n": 1}, "l": [1, 2], "new": 1})"),
      std::string(R"({"a": {"b": 1, "n": 1}, "l": [1], "gone": 0})"), std::nullopt, "data/x.json");
  EXPECT_EQ(facts.keysAdded, 1);
  EXPECT_EQ(facts.keysChanged, 2);
  EXPECT_EQ(facts.keysRemoved, 1);
  EXPECT_EQ(facts.sampleKeys, (std::vector<std::string>{"new", "a.b", "l", "gone"}));
}

TEST(ChangeFacts, AddedFileGivesTwelveExcerptLines) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "  \n";
  const auto facts = describeChange("added", text, std::nullopt, std::nullopt, "tovik/home.tovik");
  // The count covers the whole file, while the excerpt stops after twelve lines.
  EXPECT_EQ(facts.linesAdded, 20);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits by hand so that an empty last line would be counted too. On the last piece nl is npos,
  // and substr cuts the huge length down to what is left.
  while (start <= facts.excerpt.size()) {
    const std::size_t nl = facts.excerpt.find('\n', start);
    lines.push_back(facts.excerpt.substr(start, nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  ASSERT_EQ(lines.size(), 12u);
  for (const auto& line : lines) EXPECT_EQ(line.rfind("+ ", 0), 0u);
  EXPECT_EQ(lines.back(), "+ line 11");  // trailing whitespace trimmed
}

// Text that does not parse as JSON is compared by lines even under a .json name, with removed
// lines before added ones in the excerpt.
TEST(ChangeFacts, InvalidJsonFallsBackToLinesAndNulMeansBinary) {
  const auto lines =
      describeChange("modified", std::string("{oops\n"), std::string("{}\n"), std::nullopt, "data/x.json");
  EXPECT_EQ(lines.linesAdded, 1);
  EXPECT_EQ(lines.excerpt, "- {}\n+ {oops");
  // The explicit length is needed: built from the bare literal, the string would end at the NUL
  // byte and look like text.
  const auto binary =
      describeChange("modified", std::string("a\0b", 3), std::string("ab"), std::nullopt, "logo.png");
  EXPECT_TRUE(binary.binary);
  EXPECT_EQ(binary.linesAdded + binary.linesRemoved, 0);
}

// The excerpt goes into the prompt, so files whose path suggests a secret must leave it empty.
// Their line counts are still reported, as they reveal no content.
TEST(ChangeFacts, SecretsNeverReachTheExcerpt) {
  const std::optional<std::string> secret = std::string("API_KEY=sk-live-123\n");
  for (const char* path : {".env", "config/.env.local", "keys/server.pem", "deploy/id_ed25519",
                           "auth_token.txt", "secrets.yaml", "android/release.keystore", ".npmrc"}) {
    const auto facts = describeChange("added", secret, std::nullopt, std::nullopt, path);
    EXPECT_EQ(facts.excerpt, "") << path;
    EXPECT_EQ(facts.linesAdded, 1) << path;
  }
  // Renamed from a secret file: the content is still the secret.
  EXPECT_EQ(describeChange("renamed", secret, std::nullopt, std::string(".env"), "notes.txt").excerpt, "");
  // The same text under an ordinary name is quoted, which shows that the empty excerpts above
  // result from the path and not from the content.
  EXPECT_EQ(describeChange("added", secret, std::nullopt, std::nullopt, "notes.txt").excerpt,
            "+ API_KEY=sk-live-123");
  // The word token alone does not decide: design_tokens.tovik is an ordinary screen file,
  // github_token.json is not.
  EXPECT_FALSE(isSecretLikePath("tovik/design_tokens.tovik"));
  EXPECT_TRUE(isSecretLikePath("config/github_token.json"));
}

ChangeFacts fact(std::string path, std::string status, std::string category) {
  ChangeFacts f;
  f.path = std::move(path);
  f.status = std::move(status);
  f.category = std::move(category);
  return f;
}

// Each file line ends in the kind of detail its facts hold: line counts with an indented excerpt,
// key counts with sample keys, or the word binary. The author's note is trimmed at both ends and
// indented by four spaces per line, so its lines cannot be mistaken for entries of the file list.
TEST(CommitPrompt, DescribesEachFile) {
  ChangeFacts screen = fact("tovik/home.tovik", "modified", "screens");
  screen.linesAdded = 2;
  screen.linesRemoved = 1;
  screen.excerpt = "- a\n+ b\n+ c";
  ChangeFacts strings = fact("data/strings/en.arb", "modified", "translations");
  strings.keysAdded = 1;
  strings.keysChanged = 2;
  strings.sampleKeys = {"x", "y", "z"};
  ChangeFacts moved = fact("data/images/b.png", "renamed", "assets");
  moved.origPath = "data/images/a.png";
  moved.binary = true;
  const auto prompt =
      buildCommitPrompt({screen, strings, moved}, "ru-RU", "  Fix the login\nscreen  \n", "Shop");
  EXPECT_NE(prompt.system.find("Write in Russian. First line"), std::string::npos);
  EXPECT_NE(prompt.system.find("starting with \"- \". Say"), std::string::npos);
  EXPECT_EQ(prompt.user,
            "Project: Shop\n"
            "Author's own note about this change:\n"
            "    Fix the login\n"
            "    screen\n"
            "Changed files: 3\n"
            "- tovik/home.tovik (modified, screens): lines +2 -1\n"
            "    - a\n"
            "    + b\n"
            "    + c\n"
            "- data/strings/en.arb (modified, translations): keys +1 ~2 -0 [x, y, z]\n"
            "- data/images/b.png (renamed, assets) from data/images/a.png: binary");
  // A language without a known name appears as its bare code, with the region cut off: pt_BR gives
  // pt. Known codes match in any case.
  EXPECT_NE(buildCommitPrompt({}, "pt_BR", "", "P").system.find("Write in pt. "), std::string::npos);
  EXPECT_NE(buildCommitPrompt({}, "EN", "", "P").system.find("Write in English. "), std::string::npos);
}

// The subject is limited to 72 characters. The long sentence is cut after "welcome", which ends
// exactly at character 72, while 100 letters without a space are cut in mid-word. A wrapping code
// fence, a Subject or ТЕМА label, heading marks, quotes and a final full stop are removed. A fence
// with nothing inside stays as text, and a reply of blank lines gives an empty message.
TEST(CommitReply, CleansTheModelsReply) {
  const std::string longWords =
      "Refresh the onboarding screens with brighter colours and shorter welcome texts for new users today";
  const std::pair<std::string, std::string> cases[] = {
      {"```text\nSubject: Add login screen.\n\n- one\n- two\n```", "Add login screen\n\n- one\n- two"},
      {"  «Обновить тему»  ", "Обновить тему"},
      {"\"Fix typo\"", "Fix typo"},
      {"ТЕМА : Исправить вход", "Исправить вход"},
      {"## Update theme\n\n\nBody line   \nsecond", "Update theme\n\nBody line\nsecond"},
      {"\n   \n\t\n", ""},
      {"```\n```", "```\n\n```"},
      {longWords, "Refresh the onboarding screens with brighter colours and shorter welcome"},
      {std::string(100, 'x'), std::string(72, 'x')},
  };
  for (const auto& [reply, message] : cases) EXPECT_EQ(parseCommitReply(reply), message) << reply;
}

// One file gives a verb for its status and the file name without its folder. Several files give
// their categories, each named once, and a count; the verb is then always the one for an update,
// even where a file was added. Languages other than Russian, such as pt_BR, get the English text.
TEST(CommitFallback, EnglishAndRussian) {
  EXPECT_EQ(fallbackCommitMessage({}, "en"), "Changes");
  EXPECT_EQ(fallbackCommitMessage({}, "ru_RU"), "Изменения");
  EXPECT_EQ(fallbackCommitMessage({fact("tovik/a.tovik", "added", "screens")}, "en"), "Add a.tovik");
  EXPECT_EQ(fallbackCommitMessage({fact("x/b.md", "deleted", "docs")}, "ru-RU"), "Удалено: b.md");
  EXPECT_EQ(fallbackCommitMessage({fact("c.txt", "renamed", "other")}, "en"), "Rename c.txt");
  EXPECT_EQ(fallbackCommitMessage({fact("c.txt", "modified", "other")}, "ru"), "Обновлено: c.txt");
  EXPECT_EQ(
      fallbackCommitMessage(
          {fact("tovik/a.tovik", "modified", "screens"), fact("tovik/b.tovik", "modified", "screens")}, "en"),
      "Update screens\n\nFiles changed: 2");
  EXPECT_EQ(
      fallbackCommitMessage({fact("tovik/a.tovik", "modified", "screens"),
                             fact("data/theme/t.json", "modified", "theme"), fact("z", "added", "other")},
                            "pt_BR"),
      "Update screens, theme, files\n\nFiles changed: 3");
  EXPECT_EQ(fallbackCommitMessage(
                {fact("project.json", "modified", "project"), fact("data/images/a.png", "added", "assets")},
                "ru-RU"),
            "Обновлены настройки проекта, картинки\n\nФайлов изменено: 2");
}

}  // namespace
}  // namespace tovik::project
