/*
 * Supplies the expression functions that convert a value to a number, integer, double, string or
 * flag, and the pair that writes and reads JSON. The five conversions are instances of one class,
 * differing in their names, a plain function pointer and an error phrase, while JSON has a class
 * for each direction. A refused input is reported through args::report and the call returns none.
 * The two register functions hand one shared const instance per name to TovikExpressionContext.
 */
#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"
#include "language/functions/function_args.h"
#include "language/functions/signature_builder.h"
#include "language/values/tovik_coercion.h"
#include "language/values/tovik_json.h"

namespace tovik::language {

namespace {

// The common shape of num, int, double, string and bool: convert, and report a refusal.
class ConversionFunction : public TovikExpressionFunction {
 public:
  using Convert = TovikValue (*)(const TovikValue&);
  // The refusal is the tail of a sentence that call() starts with the offending value, so it has
  // to read on from there: "abc" is not a number.
  ConversionFunction(std::string name, std::string className, Convert convert, std::string refusal)
      : name_(std::move(name)), className_(std::move(className)), convert_(convert), refusal_(std::move(refusal)) {}

  std::string name() const override { return name_; }
  std::string className() const override { return className_; }
  std::optional<TovikFnSignature> signature() const override {
    return makeSignature(1, 1, {"x"}, {TovikArgType::any});
  }
  TovikValue convert(const TovikValue& value) const { return convert_(value); }
  const std::string& refusal() const { return refusal_; }

  TovikValue call(const TovikMap& a) const override {
    const TovikValue& x = args::at(a, 0);
    TovikValue v = convert(x);
    // None is the converter's sign of refusal, but a none input also gives none and is no error,
    // so it passes through without a report.
    if (v.isNone() && !x.isNone()) {
      // Text is quoted as given; other values show their type name first, because their text form
      // alone would not tell what was passed.
      std::string what = x.isText() ? "\"" + x.asText() + "\"" : tovikTypeName(x) + " " + tovikTextForm(x);
      args::report(name_, what + " " + refusal_ + " — returned nothing");
    }
    return v;
  }

 private:
  std::string name_;
  std::string className_;
  Convert convert_;
  std::string refusal_;
};

class JsonEncodeFunction : public TovikExpressionFunction {
 public:
  std::string name() const override { return "jsonEncode"; }
  std::string className() const override { return "JsonEncodeFunction"; }
  std::optional<TovikFnSignature> signature() const override {
    return makeSignature(1, 1, {"value"}, {TovikArgType::any});
  }
  TovikValue call(const TovikMap& a) const override {
    // Success is read from the ok flag, so the value is used only after a good encode and the
    // error only after a failed one.
    TovikJsonResult json = tovikJsonEncode(args::at(a, 0));
    if (json.ok) return json.value;
    args::report(name(), "the value cannot be written as JSON: " + json.error);
    return {};
  }
};

class JsonDecodeFunction : public TovikExpressionFunction {
 public:
  std::string name() const override { return "jsonDecode"; }
  std::string className() const override { return "JsonDecodeFunction"; }
  std::optional<TovikFnSignature> signature() const override {
    return makeSignature(1, 1, {"s"}, {TovikArgType::string});
  }
  TovikValue call(const TovikMap& a) const override {
    const TovikValue& s = args::at(a, 0);
    // None in gives none out without a report; a value that is present but not text is reported
    // below.
    if (s.isNone()) return {};
    if (!s.isText()) {
      args::report(name(), "expected JSON text, got " + tovikTypeName(s) + " — returned nothing");
      return {};
    }
    TovikJsonResult json = tovikJsonDecode(s.asText());
    if (json.ok) return json.value;
    args::report(name(), "the text is not valid JSON: " + json.error);
    return {};
  }
};

}  // namespace

void registerConversionFunctions() {
  // The converters need no state of their own, so a bare function pointer is enough and one const
  // object can serve repeated calls.
  auto reg = [](const char* name, const char* cls, ConversionFunction::Convert convert, const char* refusal) {
    TovikExpressionContext::registerFunction(std::make_shared<const ConversionFunction>(name, cls, convert, refusal));
  };
  reg("num", "NumFunction", TovikCoercion::toNumOrNull, "is not a number");
  reg("int", "IntFunction", TovikCoercion::toIntOrNull, "is not a number");
  reg("double", "DoubleFunction", TovikCoercion::toDoubleOrNull, "is not a number");
  reg("string", "StringFunction", TovikCoercion::toStringOrNull, "has no text form");
  reg("bool", "BoolFunction", TovikCoercion::toBoolOrNull, "is not a flag");
}

void registerJsonFunctions() {
  TovikExpressionContext::registerFunction(std::make_shared<const JsonEncodeFunction>());
  TovikExpressionContext::registerFunction(std::make_shared<const JsonDecodeFunction>());
}

}  // namespace tovik::language
