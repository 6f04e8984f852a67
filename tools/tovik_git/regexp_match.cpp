// libgit2's regular-expression match leaves its match data behind whenever a text does not match
// (about 20 KB each): every config key a glob iterator skips, so each status of a repository with
// a filter leaked. The engine links with --wrap=git_regexp_match and matches here, freeing on every
// path; libgit2 keeps its compiled pattern (a PCRE2 code) and its answers: 0, not found, invalid.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <git2.h>
#include <pcre2.h>

#include <cstring>
#include <memory>

namespace {

struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

}  // namespace

extern "C" int __wrap_git_regexp_match(pcre2_code* const* regexp, const char* text) {
  const std::unique_ptr<pcre2_match_data, MatchDataFree> data(pcre2_match_data_create(1, nullptr));
  if (!data) {
    git_error_set_str(GIT_ERROR_NOMEMORY, "out of memory");
    return -1;
  }
  const int found = pcre2_match(*regexp, reinterpret_cast<PCRE2_SPTR>(text), std::strlen(text), 0, 0, data.get(),
                                nullptr);
  if (found >= 0) return 0;
  return found == PCRE2_ERROR_NOMATCH ? GIT_ENOTFOUND : GIT_EINVALIDSPEC;
}
