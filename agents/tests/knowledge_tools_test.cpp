/*
 * Follows a question through the documentation tools, from reading and searching to an answer that
 * is checked against what was read. Reads and searches record the sections they serve in a ledger,
 * and the grounding check accepts a claim only if its section is in that ledger and its quote is
 * in the section. The toolset wraps this for the model, turning arguments into calls and failures
 * into texts the model can act on. The last tests cover the choice of cited sources and the lines
 * the two system prompts share.
 */
#include <gtest/gtest.h>

#include "agents/knowledge/grounding_check.h"
#include "agents/knowledge/knowledge_ops.h"
#include "agents/knowledge/knowledge_toolset.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace knowledge_tools_test {

std::shared_ptr<const DocCorpus> sampleCorpus() {
  return std::make_shared<InMemoryDocCorpus>(std::map<std::string, std::string>{
      {"guide/intro.md", "# Intro\nStart with [forms](../recipes/forms.md#validation).\n"},
      {"recipes/forms.md",
       "# Forms\nForms hold fields.\n## Validation\nEvery field is checked\nbefore it is sent.\n"
       "A rule returns an error text.\n## Layout\nFields stack vertically.\n"},
      {"plain.md", "no headings here\n"},
  });
}

// Builds a claim in the JSON form the answer tool takes. The default text "s" is what the error
// messages then quote as the claim's name.
base::Json claim(const std::string& document, const std::string& section, const std::string& quote,
                 const std::string& text = "s") {
  return {{"text", text}, {"document", document}, {"section", section}, {"quote", quote}};
}

TEST(KnowledgeOpsTest, LinksResolveAgainstTheirDocumentAndFailWithTheirReasons) {
  KnowledgeOps ops(sampleCorpus());
  // From guide/, ".." leads to the root, so the link becomes recipes/forms.md. The anchor finds
  // the section by slug, and the result carries the heading as written.
  EXPECT_EQ(ops.read("../recipes/forms.md#validation", "guide/intro.md"),
            ReadResult(ReadOk{"recipes/forms.md", "Validation",
                              "Every field is checked\nbefore it is sent.\nA rule returns an error text."}));
  // The same link fails from plain.md, which already lies at the root, so ".." would climb out of
  // the corpus.
  EXPECT_EQ(
      ops.read("../recipes/forms.md#validation", "plain.md"),
      ReadResult(ReadFailed{"\"../recipes/forms.md#validation\" escapes the corpus. Only documents listed by "
                            "the outline can be read."}));
  EXPECT_EQ(
      ops.read("https://x.org/a.md"),
      ReadResult(ReadFailed{"\"https://x.org/a.md\" points outside the corpus. Only documents listed by the "
                            "outline can be read."}));
  EXPECT_EQ(ops.read("nope.md"),
            ReadResult(ReadFailed{"\"nope.md\" is not a document in the corpus. Call the "
                                  "outline to see what is."}));
  // The failure lists the headings that do exist, so the caller can pick one without another
  // outline.
  EXPECT_EQ(ops.read("recipes/forms.md", std::nullopt, "Nothing"),
            ReadResult(ReadFailed{
                "No section \"Nothing\" in recipes/forms.md. It has: Forms, Validation, Layout."}));
  EXPECT_EQ(ops.read("plain.md#x"),
            ReadResult(ReadFailed{"No section \"x\" in plain.md. It has: (no headings)."}));
  // An empty anchor serves the whole document; an explicit section wins over the anchor.
  EXPECT_EQ(std::get<ReadOk>(ops.read("plain.md#")).section, std::nullopt);
  EXPECT_EQ(std::get<ReadOk>(ops.read("recipes/forms.md#layout", std::nullopt, "Validation")).section,
            "Validation");
}

TEST(KnowledgeOpsTest, AmbiguousSectionsNameTheirPaths) {
  KnowledgeOps ops(std::make_shared<InMemoryDocCorpus>(
      std::map<std::string, std::string>{{"a.md", "# Guide\n## Intro\nx\n# Other\n## Intro\ny\n"}}));
  // The paths offered are valid section names themselves: "Guide/Intro" finds just one section
  // where the slug finds two.
  EXPECT_EQ(ops.read("a.md#intro"),
            ReadResult(ReadFailed{"\"intro\" names more than one section in a.md. Ask for "
                                  "one of: Guide/Intro, Other/Intro."}));
}

TEST(KnowledgeOpsTest, TheLedgerKeepsOneSourcePerSectionAndGrepServesWhatItHits) {
  KnowledgeOps ops(sampleCorpus());
  (void)ops.read("recipes/forms.md#validation");
  // The search ignores case and names the innermost section, Validation, not its parent Forms.
  // That section was already served by the read above, so the hit adds no second source.
  const auto hits = ops.grep("FIELD IS", 50);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], (GrepHit{"recipes/forms.md", 4, "Validation", "Every field is checked"}));
  (void)ops.read("recipes/forms.md");
  // Reading the whole document is a source of its own, kept without a section beside the earlier
  // one, in the order served.
  ASSERT_EQ(ops.ledger().sources().size(), 2u);
  EXPECT_EQ(ops.ledger().sources()[0].section, "Validation");
  EXPECT_EQ(ops.ledger().sources()[1].section, std::nullopt);

  // A second instance starts with an empty ledger, which shows that a search hit alone is enough
  // to make its section citable.
  KnowledgeOps fresh(sampleCorpus());
  EXPECT_FALSE(fresh.ledger().wasServed("recipes/forms.md", "Layout"));
  (void)fresh.grep("stack vertically", 50);
  EXPECT_TRUE(fresh.ledger().wasServed("recipes/forms.md", "Layout"));
  EXPECT_FALSE(fresh.ledger().wasServed("recipes/forms.md", "Validation"));
  // Lines outside any section hit without serving anything.
  EXPECT_EQ(fresh.grep("no headings", 50),
            (std::vector<GrepHit>{{"plain.md", 1, std::nullopt, "no headings here"}}));
  // Still one source: the earlier hit recorded Layout but not its parent Forms, and the hit in
  // plain.md recorded nothing.
  EXPECT_EQ(fresh.ledger().sources().size(), 1u);
}

TEST(KnowledgeOpsTest, GrepStopsAtItsLimit) {
  std::string text = "# Many\n";
  for (int i = 0; i < 60; ++i) text += "match " + std::to_string(i) + "\n";
  KnowledgeOps ops(std::make_shared<InMemoryDocCorpus>(std::map<std::string, std::string>{{"m.md", text}}));
  // The heading does not contain the word, so the first 50 of the 60 lines are returned, "match 0"
  // to "match 49".
  const auto hits = ops.grep("match", 50);
  ASSERT_EQ(hits.size(), 50u);
  EXPECT_EQ(hits.back().text, "match 49");
  // A limit of 0 is raised to 1.
  EXPECT_EQ(ops.grep("match", 0).size(), 1u);
  // An empty query finds nothing, although the empty string is contained in every line.
  EXPECT_TRUE(ops.grep("", 50).empty());
}

TEST(GroundingCheckTest, EachClaimMustCiteAServedSectionAndQuoteItVerbatim) {
  const auto corpus = sampleCorpus();
  ServedLedger ledger;
  // Filled by hand, so only Validation counts as read. Layout exists in the corpus but has not
  // been served, which sets up the "not read" case.
  ledger.recordSection("recipes/forms.md", "Validation", "");
  auto answerOf = [](std::vector<Claim> claims, std::string inference = "") {
    return KnowledgeAnswer{std::move(claims), std::move(inference), StopReason::answered};
  };
  // Checks a single claim in search mode. The cases below go through the reasons in order: unknown
  // document, unknown section, section not served, empty quote, quote not found.
  auto problems = [&](const Claim& c) {
    return checkGrounding(answerOf({c}), *corpus, ledger, KnowledgeMode::search);
  };
  using Problems = std::vector<std::string>;
  // White space, line feeds included, is flattened on both sides.
  EXPECT_EQ(problems({"ok", {"recipes/forms.md", "validation"}, "checked   before"}), Problems{});
  EXPECT_EQ(problems({"x", {"missing.md", "A"}, "q"}),
            Problems{"Claim \"x\" cites missing.md, which is not a document in the corpus."});
  EXPECT_EQ(problems({"x", {"recipes/forms.md", "Nope"}, "q"}),
            Problems{"Claim \"x\" cites section \"Nope\", which is not in recipes/forms.md."});
  EXPECT_EQ(
      problems({"x", {"recipes/forms.md", "Layout"}, "Fields stack"}),
      Problems{"Claim \"x\" cites \"Layout\" in recipes/forms.md, which was not read in this session. Read a "
               "section before citing it."});
  // The quote is flattened before it is tested, so one made only of white space counts as empty.
  EXPECT_EQ(
      problems({"x", {"recipes/forms.md", "Validation"}, " \n "}),
      Problems{"Claim \"x\" has an empty quote. Quote the sentence in \"Validation\" that carries it."});
  // White space is forgiven but case is not: the section has "Every", not "every". The message
  // then offers lines from the section to copy.
  EXPECT_EQ(
      problems({"x", {"recipes/forms.md", "Validation"}, "every field is checked"}),
      Problems{
          "Claim \"x\" quotes text that does not appear in \"Validation\" of recipes/forms.md. The quote "
          "must be copied from the section, not paraphrased. Lines from that section you can copy:\n"
          "  Every field is checked\n  before it is sent.\n  A rule returns an error text."});

  // An answer without claims is a problem in itself.
  EXPECT_EQ(checkGrounding(answerOf({}), *corpus, ledger, KnowledgeMode::search).size(), 1u);
  // Reasoning in a search answer is reported alone; the claim's missing document is not mentioned
  // until the reasoning is gone.
  EXPECT_EQ(
      checkGrounding(answerOf({{"a", {"missing.md", "A"}, "q"}}, "because"), *corpus, ledger,
                     KnowledgeMode::search),
      Problems{
          "This is a search answer: it may carry only statements quoted from the documentation. Drop the "
          "reasoning, or ask for solve mode."});
  // Reasoning that is only blanks counts as none.
  EXPECT_TRUE(checkGrounding(answerOf({{"a", {"recipes/forms.md", "Validation"}, "error text"}}, " "),
                             *corpus, ledger, KnowledgeMode::search)
                  .empty());
  // In solve mode both claims are checked and each brings its own problem, so one call reports
  // everything there is to correct.
  EXPECT_EQ(
      checkGrounding(answerOf({{"a", {"missing.md", "A"}, "q"}, {"b", {"recipes/forms.md", "Nope"}, "q"}}),
                     *corpus, ledger, KnowledgeMode::solve)
          .size(),
      2u);
}

TEST(KnowledgeToolsetTest, TheToolListAndUnknownNames) {
  std::vector<std::string> names;
  for (const KnowledgeTool& tool : knowledgeTools()) names.push_back(tool.name);
  // The tools are listed by name in alphabetical order, which is why index 0 below is the answer
  // tool.
  EXPECT_EQ(names, (std::vector<std::string>{"answer", "grep", "not_found", "outline", "read"}));
  EXPECT_EQ(base::parseJson(knowledgeTools()[0].inputSchema)["required"], base::Json::array({"claims"}));
  KnowledgeToolset tools(sampleCorpus(), KnowledgeMode::search);
  // An unknown name comes back as an error result that lists the tools, not as an exception, so
  // the model can correct itself.
  EXPECT_EQ(tools.invoke("search", base::Json::object()),
            (KnowledgeToolResult{
                "No tool called \"search\". Available: answer, grep, not_found, outline, read.", true}));
}

TEST(KnowledgeToolsetTest, OutlineListsHeadingsWithTheirLinks) {
  KnowledgeToolset tools(sampleCorpus(), KnowledgeMode::search);
  // Documents are listed by path, with headings indented below and a section's links behind its
  // heading. A document without headings still gets its line.
  EXPECT_EQ(
      tools.invoke("outline", base::Json::object()).text,
      "guide/intro.md\n  # Intro  → ../recipes/forms.md#validation\nplain.md\nrecipes/forms.md\n  # Forms\n"
      "  ## Validation\n  ## Layout");
  // An empty corpus gets a sentence telling the model how to finish, since an empty text would
  // give it nothing to go on.
  KnowledgeToolset empty(std::make_shared<InMemoryDocCorpus>(std::map<std::string, std::string>{}),
                         KnowledgeMode::search);
  EXPECT_EQ(empty.invoke("outline", base::Json::object()).text,
            "The documentation is empty — no documents are configured. Report not_found and say so.");
}

TEST(KnowledgeToolsetTest, ReadAndGrepArgumentsAndTheirErrors) {
  KnowledgeToolset tools(sampleCorpus(), KnowledgeMode::search);
  // One path that can be read is enough for a result that is not an error; the failure of the
  // other is told in its place after the separator.
  const auto both = tools.invoke("read", {{"paths", {"recipes/forms.md#layout", "recipes/forms.md#nope"}}});
  EXPECT_FALSE(both.isError);
  EXPECT_EQ(both.text,
            "recipes/forms.md § Layout\n\nFields stack vertically.\n\n---\n\nNo section \"nope\" in "
            "recipes/forms.md. "
            "It has: Forms, Validation, Layout.");
  EXPECT_TRUE(tools.invoke("read", {{"paths", {"a.md#x", "b.md"}}}).isError);
  // Empty and non-text entries are dropped. The list that remains is empty, which is reported
  // differently from giving neither argument.
  EXPECT_EQ(tools.invoke("read", {{"paths", {"", 3}}}),
            (KnowledgeToolResult{"read needs a \"path\" or a non-empty \"paths\".", true}));
  EXPECT_EQ(tools.invoke("read", base::Json::object()),
            (KnowledgeToolResult{"read needs a \"path\" or \"paths\".", true}));
  EXPECT_EQ(tools.invoke(
                "read", {{"path", "../recipes/forms.md"}, {"from", "guide/intro.md"}, {"section", "Layout"}}),
            (KnowledgeToolResult{"recipes/forms.md § Layout\n\nFields stack vertically.", false}));

  EXPECT_EQ(tools.invoke("grep", {{"query", ""}}), (KnowledgeToolResult{"grep needs a \"query\".", true}));
  EXPECT_EQ(tools.invoke("grep", {{"query", "stack"}, {"limit", 2.5}}),
            (KnowledgeToolResult{"recipes/forms.md:8 § Layout\n  Fields stack vertically.", false}));
  // Finding nothing is an ordinary result, not an error.
  EXPECT_EQ(
      tools.invoke("grep", {{"query", "zebra"}}),
      (KnowledgeToolResult{"No line contains \"zebra\". Try the outline, or a shorter phrase.", false}));
}

TEST(KnowledgeToolsetTest, AnswersAreCheckedAndOnlyAcceptedOnesAreKept) {
  KnowledgeToolset tools(sampleCorpus(), KnowledgeMode::search);
  EXPECT_TRUE(tools.invoke("answer", {{"claims", base::Json::array()}}).isError);
  // Entries that are not objects are dropped, so this ends like the empty list above.
  const auto nonObjects = tools.invoke("answer", {{"claims", {1, "x"}}});
  EXPECT_TRUE(nonObjects.text.starts_with("An answer needs at least one claim"));
  // Layout exists but was not read yet, and nope.md does not exist. Both problems are returned
  // together, in the order of the claims.
  const auto twoBad = tools.invoke(
      "answer",
      {{"claims", {claim("recipes/forms.md", "Layout", "Fields"), claim("nope.md", "A", "q", "t")}}});
  EXPECT_EQ(
      twoBad.text,
      "Claim \"s\" cites \"Layout\" in recipes/forms.md, which was not read in this session. Read a section "
      "before citing it.\nClaim \"t\" cites nope.md, which is not a document in the corpus.\nFix these and "
      "call "
      "answer again.");
  // A refused answer leaves the toolset open, so the model can read and then answer again.
  EXPECT_FALSE(tools.finished());

  (void)tools.invoke("read", {{"path", "recipes/forms.md#layout"}});
  // Accepted now because the read just above put Layout in the ledger; the same section was
  // refused before it.
  EXPECT_EQ(tools.invoke("answer", {{"claims", {claim("recipes/forms.md", "layout", "stack vertically")}}}),
            (KnowledgeToolResult{"Answer accepted.", false}));
  ASSERT_TRUE(tools.answer());
  EXPECT_FALSE(tools.notFound());
  // The slug citation is stored under the heading itself.
  EXPECT_EQ(tools.answer()->claims[0].citation.section, "Layout");

  KnowledgeToolset other(sampleCorpus(), KnowledgeMode::search);
  EXPECT_EQ(other.invoke("not_found", {{"reason", "no mention of charts"}}),
            (KnowledgeToolResult{"Recorded as not found.", false}));
  EXPECT_EQ(other.notFound()->reason, "no mention of charts");
  // As many entries as the corpus has documents, although nothing was read or searched in this
  // toolset before.
  EXPECT_EQ(other.notFound()->searched.size(), 3u);
}

TEST(KnowledgeOutcomeTest, CitedSourcesAreThoseAClaimNames) {
  KnowledgeOutcome outcome;
  outcome.answer = KnowledgeAnswer{{{"s", {"a.md", "A"}, "q"}}, "", StopReason::answered};
  // Four sources against one claim on section A of a.md. Section B falls out, and so does A of
  // b.md, as document and section must both match. The source without a section is a read of the
  // whole document and covers any section cited from it.
  outcome.sources = {
      {"a.md", "A", "x"}, {"a.md", "B", "y"}, {"a.md", std::nullopt, "all"}, {"b.md", "A", "z"}};
  EXPECT_EQ(outcome.citedSources(),
            (std::vector<KnowledgeSource>{{"a.md", "A", "x"}, {"a.md", std::nullopt, "all"}}));
  // Without an answer there are no claims, so the sources that were read do not count as cited.
  outcome.answer.reset();
  EXPECT_TRUE(outcome.citedSources().empty());
}

}  // namespace knowledge_tools_test
}  // namespace tovik::agents

namespace tovik::agents {
namespace knowledge_tools_test {

// Splits the prompt at its line feeds. The one added at the end pushes out the last line, which
// would otherwise stay in the buffer. Blank lines are kept as empty strings, so an index is the
// line's number counted from 0.
std::vector<std::string> promptLines(KnowledgeMode mode) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : knowledgeSystemPrompt(mode) + "\n") {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

TEST(KnowledgePromptTest, BothPromptsShareTheReadingAndRankingLines) {
  const std::vector<std::string> search = promptLines(KnowledgeMode::search);
  const std::vector<std::string> solve = promptLines(KnowledgeMode::solve);
  // These stop the test before the indexing below could run past the end. Adding or removing a
  // prompt line changes the counts and may shift the indices too.
  ASSERT_EQ(search.size(), 26u);
  ASSERT_EQ(solve.size(), 30u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(solve[3 + i], search[2 + i]);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(solve[20 + i], search[15 + i]);
  EXPECT_EQ(search[5], "turn. Then finish in exactly one of two ways:");
  EXPECT_TRUE(search[22].starts_with("The project's own documentation outranks a shared library."));
  EXPECT_EQ(solve.back(), "Do not present something you know as something the documentation says.");
  // Matches the grounding check, which refuses an answer with reasoning in search mode.
  EXPECT_FALSE(allowsInference(KnowledgeMode::search));
  EXPECT_TRUE(allowsInference(KnowledgeMode::solve));
}

}  // namespace knowledge_tools_test
}  // namespace tovik::agents
