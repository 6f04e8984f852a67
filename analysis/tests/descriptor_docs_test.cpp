/*
 * Checks how the Russian translations of descriptor texts are loaded, looked up and reported when
 * unreadable. The table and its warning sink are static, so the fixture resets them around each
 * test. A test writes a file into its own temporary directory, loads it, then asks for
 * translations. The order counts, since the first load settles the table until the next reset.
 */
#include "analysis/metadata/descriptor_docs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"

namespace tovik::analysis {
namespace {

const char* kTranslations = R"({"entries": [
  {"en": "Lays children out in a column.", "ru": "Располагает детей в столбец.", "where": ["Column"]},
  {"en": "No Russian yet.", "ru": ""}
]})";

class DescriptorDocsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DescriptorDocs::resetForTesting();
    // The sink captures this fixture, so TearDown has to replace it before the fixture is
    // destroyed.
    DescriptorDocs::setWarningSink([this](const std::string& line) { warnings.push_back(line); });
  }
  void TearDown() override {
    DescriptorDocs::resetForTesting();
    DescriptorDocs::setWarningSink([](const std::string&) {});
  }
  void load(const DocTranslationSources& sources) {
    // The load must be complete on return, as the tests translate straight away without waiting.
    ASSERT_TRUE(DescriptorDocs::ensureLoaded(sources).isReady());
  }

  base::TempDir dir{"descriptor-docs"};
  std::vector<std::string> warnings;
};

TEST_F(DescriptorDocsTest, TranslatesTrimmedTextsAndLeavesTheRestUnchanged) {
  base::writeFileAtomically(dir.file("ru.json"), kTranslations);
  load({dir.file("ru.json"), "", dir.path()});
  EXPECT_EQ(DescriptorDocs::translate("  Lays children out in a column.\n", "ru"), "Располагает детей в столбец.");
  // Trimming serves the lookup only: an entry with an empty translation gives back the caller's
  // text with its spaces.
  EXPECT_EQ(DescriptorDocs::translate(" No Russian yet. ", "ru"), " No Russian yet. ");
  EXPECT_EQ(DescriptorDocs::translate("Lays children out in a column.", "de"), "Lays children out in a column.");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(DescriptorDocsTest, FallsBackToTheCheckoutFileRelativeToTheWorkingDirectory) {
  base::makeDirectories(dir.file("assets/doc_l10n"));
  base::writeFileAtomically(dir.file("assets/doc_l10n/ru.json"), kTranslations);
  // The first path does not exist, so the second is taken, resolved against the third.
  load({dir.file("missing/ru.json"), "assets/doc_l10n/ru.json", dir.path()});
  EXPECT_EQ(DescriptorDocs::translate("Lays children out in a column.", "ru"), "Располагает детей в столбец.");
}

TEST_F(DescriptorDocsTest, ABrokenCheckoutFileIsReportedAndGivesAnEmptyTable) {
  base::writeFileAtomically(dir.file("ru.json"), "{\"entries\": [");
  load({"", "ru.json", dir.path()});
  ASSERT_EQ(warnings.size(), 1u);
  // rfind with position 0 tests for a prefix; the reason after the colon is left open.
  EXPECT_EQ(warnings[0].rfind("[doc-l10n] не прочитал " + dir.file("ru.json") + ": ", 0), 0u) << warnings[0];
  EXPECT_EQ(DescriptorDocs::translate("Lays children out in a column.", "ru"), "Lays children out in a column.");
}

TEST_F(DescriptorDocsTest, LoadsOnceEvenWhenNothingWasFound) {
  load({"", "ru.json", dir.path()});
  base::writeFileAtomically(dir.file("ru.json"), kTranslations);
  // The file exists by now, but the empty result of the first load stands.
  load({"", "ru.json", dir.path()});
  EXPECT_EQ(DescriptorDocs::translate("Lays children out in a column.", "ru"), "Lays children out in a column.");
}

}  // namespace
}  // namespace tovik::analysis
