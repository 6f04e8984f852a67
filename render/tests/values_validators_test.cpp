/*
 * Checks how a #validators object becomes an ordered list of rules. The tests parse a small
 * document with ValuesDocument, fetch the object by name and hand it to
 * TovikValueParser::parseValidators. Names that match a validator become rules, and the others are
 * collected apart. The second test also passes a report callback, to see which entries are
 * reported while the object is read.
 */
#include <gtest/gtest.h>

#include "render/tests/values_test_support.h"

namespace tovik::render {
namespace {

using project::ValidatorArgument;
using testing::ValuesDocument;

std::vector<std::string> ruleNames(const TovikFieldValidators& v) {
  std::vector<std::string> names;
  for (const auto& rule : v.rules) names.emplace_back(rule.validator->name);
  return names;
}

TEST(ValuesValidators, RulesInWrittenOrder) {
  ValuesDocument doc(
      "  #validators\n"
      "    #isEmpty\n"
      "    #minLength 3\n"
      "    #match \"password\" \"Passwords differ\"\n");
  auto v = TovikValueParser::parseValidators(doc.object("validators"));
  EXPECT_EQ(ruleNames(v), (std::vector<std::string>{"isEmpty", "minLength", "match"}));
  ASSERT_EQ(v.rules.size(), 3u);
  EXPECT_TRUE(v.rules[0].args.empty());
  // The unquoted 3 arrives as a number, while the quoted words below stay strings.
  EXPECT_EQ(v.rules[1].args, (std::vector<ValidatorArgument>{3.0}));
  EXPECT_EQ(v.rules[2].args,
            (std::vector<ValidatorArgument>{std::string("password"), std::string("Passwords differ")}));
  EXPECT_TRUE(v.unrecognisedNames.empty());
}

TEST(ValuesValidators, UnknownNamesAndPlainEntries) {
  std::vector<std::string> reported;
  TovikValueReportFunction report = [&](const std::string& key, const std::string&, const TovikValue&) {
    reported.push_back(key);
  };
  ValuesDocument doc(
      "  #validators ignored isEmpty:true\n"
      "    #required\n"
      "    #Email\n"
      "    #email\n");
  auto v = TovikValueParser::parseValidators(doc.object("validators", &report));
  // The bare word `ignored` leaves no trace, while isEmpty:true still makes a rule although its
  // key is also reported. Names match by exact case, so Email is unrecognised and email is a rule.
  EXPECT_EQ(ruleNames(v), (std::vector<std::string>{"isEmpty", "email"}));
  EXPECT_EQ(v.unrecognisedNames, (std::vector<std::string>{"required", "Email"}));
  EXPECT_EQ(reported, std::vector<std::string>{"isEmpty"});

  ValuesDocument empty("  #validators\n");
  EXPECT_EQ(TovikValueParser::parseValidators(empty.object("validators")), TovikFieldValidators{});
}

}  // namespace
}  // namespace tovik::render
