/*
 * Checks one text by parsing it, dumping its tree and comparing that dump with the dumps of its
 * formatted and decompressed forms. The first dump is the reference for both comparisons, so the
 * parse has to succeed before the rest runs. Each stage records its flag, and a broken promise
 * ends up as a message in the result instead of an exception.
 */
#include "analysis/format/format_round_trip.h"

#include <exception>
#include <string>

#include "analysis/compression/tovik_compressor.h"
#include "analysis/format/format_provider.h"
#include "analysis/format/tree_equivalence.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::analysis {

namespace {

std::string roundTripDump(std::string_view text) {
  return tree_equivalence::documentDump(*language::TovikElementParser::fromString(text));
}

}  // namespace

FormatRoundTrip checkFormatRoundTrip(std::string_view text) {
  FormatRoundTrip check;
  std::string original;
  try {
    const language::TovikRootElementPtr root = language::TovikElementParser::fromString(text);
    check.macroCopies = language::kTovikMaxExpandedElements - root->remainingExpansionBudget();
    original = tree_equivalence::documentDump(*root);
  } catch (const std::exception&) {
    // An unreadable input breaks no promise: `parsed` stays false and `failure` stays empty.
    return check;
  }
  check.parsed = true;

  std::string formatted;
  try {
    formatted = FormatProvider().format(text);
    check.formatted = true;
  } catch (const FormatError&) {
    // Refusing is the promised answer to a text it cannot re-indent safely.
  } catch (const std::exception& error) {
    // FormatError is caught first because it is a std::exception too; in the other order a refusal
    // would be reported here as a failure.
    check.failure = "format threw on a readable text: " + std::string(error.what());
    return check;
  }
  if (check.formatted) {
    try {
      if (roundTripDump(formatted) != original) {
        check.failure = "format changed the dump";
        return check;
      }
      if (FormatProvider().format(formatted) != formatted) {
        check.failure = "format is not idempotent";
        return check;
      }
    } catch (const std::exception& error) {
      check.failure = "formatted text failed: " + std::string(error.what());
      return check;
    }
  }

  try {
    const std::string plain = TovikCompressor().decompress(text);
    check.decompressed = true;
    // This stage also runs when format refused, since it starts from the input text and not from
    // the formatted one.
    if (roundTripDump(plain) != original) check.failure = "decompress changed the dump";
  } catch (const DecompressError&) {
    // Refusing is the promised answer here too.
  } catch (const std::exception& error) {
    check.failure = "decompressed text failed: " + std::string(error.what());
  }
  return check;
}

}  // namespace tovik::analysis
