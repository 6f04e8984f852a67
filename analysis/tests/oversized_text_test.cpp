#include <sys/mman.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/source/source_map.h"

namespace tovik::analysis {
namespace {

// A text one byte longer than a map is made for, in pages reserved but never touched: refusing
// it must not read it.
class OversizedText {
 public:
  OversizedText() {
    void* pages = ::mmap(nullptr, kBytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pages != MAP_FAILED) pages_ = pages;
  }
  ~OversizedText() {
    if (pages_ != nullptr) ::munmap(pages_, kBytes);
  }
  OversizedText(const OversizedText&) = delete;
  OversizedText& operator=(const OversizedText&) = delete;

  [[nodiscard]] bool reserved() const { return pages_ != nullptr; }
  [[nodiscard]] std::string_view text() const { return {static_cast<const char*>(pages_), kBytes}; }

 private:
  static constexpr std::size_t kBytes = SourceMap::kMaxTextBytes + 1;
  void* pages_ = nullptr;
};

TEST(OversizedText, IsRefusedBeforeItIsRead) {
  const OversizedText oversized;
  if (!oversized.reserved()) GTEST_SKIP() << "no address space for the text";
  EXPECT_THROW((void)SourceMap::fromString(oversized.text()), std::length_error);
  EXPECT_THROW((void)TovikDocumentAnalyzer().analyze(oversized.text()), std::length_error);
}

}  // namespace
}  // namespace tovik::analysis
