/*
 * Turns a validators object into rules by looking up each entry's name in the catalogue, keeping
 * written order and collecting unknown names apart so that one does not stop the rest.
 */
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

TovikFieldValidators TovikValueParser::parseValidators(const TovikValueObject& validators) {
  TovikFieldValidators result;
  for (const std::string& name : validators.namedKeys()) {
    const project::TovikValidator* validator = project::findValidator(name);
    if (validator == nullptr) {
      result.unrecognisedNames.push_back(name);
      continue;
    }
    TovikFieldRule rule;
    rule.validator = validator;
    // A rule written as a plain entry still counts, with no arguments.
    if (auto object = validators.getObject(name)) {
      for (std::size_t i = 0; i < object->positionalCount(); ++i) {
        TovikValue arg = object->positional(i);
        if (arg.isNumber()) {
          // Integers are stored as doubles too, so 3 becomes 3.0.
          rule.args.emplace_back(arg.asDouble());
        } else if (arg.isText()) {
          rule.args.emplace_back(arg.asText());
        } else {
          // Values such as booleans are kept as their text form, so no argument is dropped and
          // positions hold.
          rule.args.emplace_back(language::tovikTextForm(arg));
        }
      }
    }
    result.rules.push_back(std::move(rule));
  }
  return result;
}

}  // namespace tovik::render
