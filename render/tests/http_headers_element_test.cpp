#include <gtest/gtest.h>

#include "render/builders/widgets/data/tovik_http_headers_builder.h"
#include "render/runtime/hosts/tovik_http_headers_interface.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace http_headers_element_test {

using language::TovikValue;

class RecordingHeaders : public TovikHttpHeadersInterface {
 public:
  void setHeader(const std::string& name, const std::string& value) override { calls.push_back(name + "=" + value); }
  std::vector<std::string> calls;
};

class HttpHeadersElementTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    TovikHttpHeadersBuilder::forgetSentHeaders();
    scopedBuilders_.add({std::make_shared<TovikHttpHeadersBuilder>(headers)});
  }
  void TearDown() override {
    host.reset();
    loop.runUntilIdle();
    HeadlessDocumentTest::TearDown();
  }
  void settle() {
    loop.runUntilIdle();
    host->pump();
  }
  std::shared_ptr<RecordingHeaders> headers = std::make_shared<RecordingHeaders>();
};

TEST_F(HttpHeadersElementTest, LiteralsAreSentOnceAndChangesAgain) {
  show("Column @n: 3\n  HttpHeaders X-Locale: \"en\" X-Five: {n + 2} X-Number: 4\n    Text \"x\"\n", {100, 50});
  settle();
  EXPECT_EQ(headers->calls, (std::vector<std::string>{"X-Locale=en", "X-Five=5"}));
  show("Column\n  HttpHeaders X-Locale: \"en\"\n    Text \"x\"\n", {100, 50});
  settle();
  EXPECT_EQ(headers->calls.size(), 2u) << "the same value is not sent again";
  show("Column\n  HttpHeaders X-Locale: \"de\"\n    Text \"x\"\n", {100, 50});
  settle();
  EXPECT_EQ(headers->calls.back(), "X-Locale=de");
}

TEST_F(HttpHeadersElementTest, VariablesAreFollowedOncePerTurn) {
  show("Column @lang: null @n: 3\n  HttpHeaders X-Lang: $lang X-N: $n\n    Text \"x\"\n", {100, 50});
  settle();
  EXPECT_EQ(headers->calls, std::vector<std::string>{"X-Lang="}) << "none removes the header; a number sends nothing";
  auto* lang = root->children.at(0)->params.find("lang")->objectPtr<language::TovikSubscribeVariable>();
  lang->setValue(TovikValue("a"));
  lang->setValue(TovikValue("b"));
  lang->setValue(TovikValue("c"));
  settle();
  EXPECT_EQ(headers->calls, (std::vector<std::string>{"X-Lang=", "X-Lang=c"}));
}

TEST_F(HttpHeadersElementTest, HostAndLineBreaksAreRefused) {
  show("Column\n  HttpHeaders Host: \"evil.example\" X-Split: \"a\\r\\nX-Injected: 1\" X-Fine: \"ok\"\n    Text \"x\"\n",
       {100, 50});
  settle();
  EXPECT_EQ(headers->calls, std::vector<std::string>{"X-Fine=ok"});
  EXPECT_TRUE(reported("Host", "HttpHeader"));
  EXPECT_FALSE(TovikHttpHeadersBuilder::isAllowedHeader("host", "x"));
  EXPECT_FALSE(TovikHttpHeadersBuilder::isAllowedHeader("X Bad", "x"));
  EXPECT_FALSE(TovikHttpHeadersBuilder::isAllowedHeader("X-A", std::string("a\nb")));
  EXPECT_TRUE(TovikHttpHeadersBuilder::isAllowedHeader("X-A", std::nullopt));
}

}  // namespace http_headers_element_test
}  // namespace tovik::render
