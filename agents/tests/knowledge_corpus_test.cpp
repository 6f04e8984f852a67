/*
 * Checks where documentation text comes from and how it is cut up. The corpora, whether packed in
 * JSON, read from disk or merged under mounts, answer the same two questions: which paths exist
 * and what a path holds, with nullopt for a path they do not serve. The outline tests then turn
 * Markdown text into sections and look those up by path, heading or slug.
 */
#include <gtest/gtest.h>

#include "agents/knowledge/file_doc_corpus.h"
#include "agents/knowledge/markdown_outline.h"
#include "agents/knowledge/merged_doc_corpus.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace knowledge_corpus_test {

using Paths = std::vector<std::string>;

TEST(KnowledgeCorpusTest, PackedCorporaNeedAnObjectAndKeepNonTextValuesAsText) {
  // Malformed JSON surfaces as the parser's own error; valid JSON with the wrong root, as below,
  // gets the corpus's error.
  EXPECT_THROW((void)InMemoryDocCorpus::fromPacked("{"), base::JsonParseError);
  try {
    (void)InMemoryDocCorpus::fromPacked("[1]");
    FAIL();
  } catch (const PackedCorpusError& error) {
    EXPECT_STREQ(error.what(), "packed corpus: root is not an object");
  }
  // The repeated key keeps its last value, "y", the number is kept as the text "3", and the
  // listing is sorted whatever the order in the object.
  const auto corpus = InMemoryDocCorpus::fromPacked(R"({"b.md":"x","a.md":3,"b.md":"y"})");
  EXPECT_EQ(corpus->documents(), (Paths{"a.md", "b.md"}));
  EXPECT_EQ(corpus->read("a.md"), "3");
  EXPECT_EQ(corpus->read("b.md"), "y");
  EXPECT_EQ(corpus->read("c.md"), std::nullopt);
}

TEST(KnowledgeCorpusTest, FileCorporaListOnlyMarkdownRelativeToTheRoot) {
  base::TempDir dir;
  base::makeDirectories(dir.file("docs/guide"));
  base::writeFileAtomically(dir.file("docs/README.MD"), "# Read me");
  base::writeFileAtomically(dir.file("docs/notes.txt"), "no");
  base::writeFileAtomically(dir.file("docs/guide/intro.md"), "# Intro");
  base::writeFileAtomically(dir.file("top.md"), "# Top");

  // The list mixes a folder, a name that does not exist and a single file. The missing one is
  // passed over without an error.
  const FileDocCorpus folders(dir.path(), {"docs", "missing", "top.md"});
  // The extension matches in either case. README comes before guide because the order is by bytes,
  // where capitals precede small letters.
  EXPECT_EQ(folders.documents(), (Paths{"docs/README.MD", "docs/guide/intro.md", "top.md"}));
  EXPECT_EQ(folders.read("docs/guide/intro.md"), "# Intro");
  // The file exists in a listed folder, but read() serves only what the listing would show.
  EXPECT_EQ(folders.read("docs/notes.txt"), std::nullopt);
  EXPECT_EQ(folders.read("../outside.md"), std::nullopt);

  // A dot stands for the root itself, and the paths carry no "./" in front.
  const FileDocCorpus dot(dir.path() + "/docs", {"."});
  EXPECT_EQ(dot.documents(), (Paths{"README.MD", "guide/intro.md"}));
}

TEST(KnowledgeCorpusTest, AMergedCorpusMountsMembersAndTriesThemInOrder) {
  auto project = std::make_shared<InMemoryDocCorpus>(
      std::map<std::string, std::string>{{"guide.md", "project"}, {"library/forms.md", "shadow"}});
  auto library = std::make_shared<InMemoryDocCorpus>(
      std::map<std::string, std::string>{{"forms.md", "library"}, {"only.md", "lib only"}});
  // Both members offer library/forms.md, the project by its own path and the library through its
  // mount, so the listing shows it once.
  const MergedDocCorpus merged({{project, ""}, {library, "library"}});
  EXPECT_EQ(merged.documents(), (Paths{"guide.md", "library/forms.md", "library/only.md"}));
  // The empty mount is asked first, with the whole path.
  EXPECT_EQ(merged.read("library/forms.md"), "shadow");
  // The project has no such path, so the library is asked for it with the mount removed, as
  // "only.md".
  EXPECT_EQ(merged.read("library/only.md"), "lib only");
  // Without the mount in front, the library's document cannot be reached.
  EXPECT_EQ(merged.read("only.md"), std::nullopt);
}

TEST(MarkdownOutlineTest, SectionsRunToTheNextHeadingOfTheirRankAndDropTrailingBlanks) {
  const auto sections = parseSections("intro text\n# A\n\ntext a\n## B\ntext b\n\n\n# C\n");
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].heading, "A");
  EXPECT_EQ(sections[0].startLine, 1);
  EXPECT_EQ(sections[0].endLine, 5);
  EXPECT_EQ(sections[0].text, "\ntext a\n## B\ntext b");
  EXPECT_EQ(sections[1].path, (Paths{"A", "B"}));
  EXPECT_EQ(sections[1].text, "text b");
  EXPECT_EQ(sections[1].endLine, 5);
  EXPECT_EQ(sections[2].text, "");
  EXPECT_EQ(sections[2].endLine, sections[2].startLine);
}

TEST(MarkdownOutlineTest, HeadingsFollowTheMarkRulesAndIgnoreFencedBlocks) {
  struct Case {
    const char* line;
    const char* heading;  // nullptr: not a heading
    int level;
  };
  // One to six marks must be followed by a space or tab and some text, with at most three spaces
  // in front. Closing marks are dropped, but the one inside "C#" stays because more text follows
  // it.
  const Case cases[] = {
      {"## Setup ##", "Setup", 2}, {"#Setup", nullptr, 0},       {"####### Setup", nullptr, 0},
      {"## ##", nullptr, 0},       {"   ### Deep", "Deep", 3},   {"    # Code", nullptr, 0},
      {"#\tTab", "Tab", 1},        {"# Carriage\r", nullptr, 0}, {"# C# basics", "C# basics", 1},
  };
  for (const Case& c : cases) {
    const auto sections = parseSections(c.line);
    if (!c.heading) {
      EXPECT_TRUE(sections.empty()) << c.line;
      continue;
    }
    ASSERT_EQ(sections.size(), 1u) << c.line;
    EXPECT_EQ(sections[0].heading, c.heading);
    EXPECT_EQ(sections[0].level, c.level);
  }
  // The fence opened with four backticks is not closed by three, so "# still not" remains inside
  // it.
  const auto fenced =
      parseSections("# Real\n````\n# not\n```\n# still not\n````\n~~~\n# nor\n~~~\n# After\n");
  ASSERT_EQ(fenced.size(), 2u);
  EXPECT_EQ(fenced[1].heading, "After");
}

TEST(MarkdownOutlineTest, LinksSkipImagesAndStopAtBlanks) {
  const auto sections = parseSections(
      "# A\nSee [forms](recipes/forms.md#validation \"t\") and "
      "![pic](a.png) or [web]( https://x.org ).\n");
  ASSERT_EQ(sections.size(), 1u);
  // The title after the blank is cut off, the blank before the web address is skipped, and the
  // image is left out.
  EXPECT_EQ(sections[0].links, (std::vector<DocLink>{{"recipes/forms.md#validation"}, {"https://x.org"}}));
}

TEST(MarkdownOutlineTest, FindSectionsTriesPathHeadingAndSlugsInOrder) {
  const auto sections = parseSections("# Guide\n## Intro\n# Other\n## Intro\n# Getting Started — Intro\n");
  EXPECT_EQ(slugifyHeading("Getting Started — Intro"), "getting-started-intro");
  // The last heading only contains the word, and a heading has to match as a whole.
  EXPECT_EQ(findSections(sections, "Intro").size(), 2u);
  const auto byPath = findSections(sections, " Guide/Intro ");
  ASSERT_EQ(byPath.size(), 1u);
  EXPECT_EQ(byPath[0].startLine, 1);
  // The query is slugified too, so it meets the heading whose dash and blanks shrink to single
  // hyphens.
  const auto bySlug = findSections(sections, "getting started intro");
  ASSERT_EQ(bySlug.size(), 1u);
  EXPECT_EQ(bySlug[0].startLine, 4);
  // No heading has this slug by itself; it matches the slug of the path Other/Intro.
  const auto byPathSlug = findSections(sections, "other intro");
  ASSERT_EQ(byPathSlug.size(), 1u);
  EXPECT_EQ(byPathSlug[0].startLine, 3);
  EXPECT_TRUE(findSections(sections, "  ").empty());
  EXPECT_TRUE(findSections(sections, "missing").empty());
}

}  // namespace knowledge_corpus_test
}  // namespace tovik::agents
