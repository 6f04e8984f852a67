#pragma once

// Reading C++ sources as text: comments and literals blanked, brackets matched, words found.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tovik::layers::text {

bool isWord(char c);
bool isSpace(char c);
bool isOpener(char c);
bool isCloser(char c);

// The text with comments blanked and literals' contents replaced, lines kept in place.
std::string codeOnly(const std::string& s);

// Index just past the bracket closing the one at `at`.
std::size_t pastGroup(const std::string& s, std::size_t at);
// Index of the bracket opening the one closing at `at`.
std::size_t groupStart(const std::string& s, std::size_t at);
// Index just past the code character before `at` (skipping spaces); 0 when there is none.
std::size_t prevCode(const std::string& s, std::size_t at);
std::size_t nextCode(const std::string& s, std::size_t at);
std::string wordBefore(const std::string& s, std::size_t at);

// Whether the `[` at `at` begins a lambda (not a subscript or an attribute).
bool isLambdaIntroducer(const std::string& s, std::size_t at);
// The end of the operand of a prefix operator whose operand starts at `i`: a postfix expression.
std::size_t operandEnd(const std::string& s, std::size_t i);

int lineAt(const std::string& s, std::size_t at);

// The C++ sources under the root (build folders and hidden folders left out), relative, sorted.
std::vector<std::string> sourceFiles(const std::filesystem::path& sourceRoot);
std::string readFile(const std::filesystem::path& path);

}  // namespace tovik::layers::text
