#pragma once

// The written forms the lifetime check looks for, found by scanning the text (no regular
// expressions: they are slow and recurse on long input). A word is a run of letters, digits and `_`.
#include <cstddef>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::layers::forms {

// Whether one of the words stands in the text as a whole word.
bool hasWord(std::string_view s, std::initializer_list<std::string_view> words);
// Whether the text's last word, trailing spaces aside, is one of these.
bool endsWithWord(std::string_view s, std::initializer_list<std::string_view> words);
// Whether one of the words stands whole and is followed (spaces aside) by `<`.
bool hasTemplateWord(std::string_view s, std::initializer_list<std::string_view> words);
// Whether the text's first word, leading spaces aside, is one of these.
bool startsWithWord(std::string_view s, std::initializer_list<std::string_view> words);

// Names of locals made from a weak reference (`auto self = weak.lock();`).
std::set<std::string> lockedLocals(std::string_view body);
// Where in the condition a lifetime is asked (a token's `ended()`, a locked local), or npos.
std::size_t lifetimeAsked(std::string_view condition, const std::set<std::string>& locked);
// Whether the text makes a local of `shared_from_this()`.
bool holdsSharedFromThis(std::string_view s);

// Whether the text is a name path alone: `[*&] a.b->c::d()` (a call without arguments at each step).
bool isNamePath(std::string_view s);
// Whether the text reads `this` or a member (a word that starts with a letter and ends in `_`).
bool readsMember(std::string_view s);
// Whether the text awaits the name: `co_await name`, or `co_await std::move(name)`.
bool awaitsName(std::string_view s, std::string_view name);

// The name lists of the `survives-wait(names): why` comments in the text.
std::vector<std::string> acceptedLists(std::string_view s);
// Owners named by `coroutine_traits<R, Owner&, ...>` specialisations, `const Owner` for those of
// `const Owner&`.
std::set<std::string> ownerBoundClasses(std::string_view s);
// Classes just below a `// ... survives-wait(this): why` comment (and more comment lines).
std::set<std::string> keptClasses(std::string_view s);

}  // namespace tovik::layers::forms
