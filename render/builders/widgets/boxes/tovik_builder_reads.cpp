/*
 * Shared reads for the box and animation builders, from raw parameter to typed value. The object,
 * length and alignment reads all start from tovikParserValue and treat none as absent before any
 * parsing. The remaining helpers turn an alignment or a missing child into something a view can
 * take.
 */
#include "render/builders/widgets/boxes/tovik_builder_reads.h"

#include "quillon/views/media_query.h"
#include "quillon/views/stateless_view.h"
#include "render/pipeline/build/tovik_build_pipeline.h"

namespace tovik::render {

language::TovikValue tovikParserValue(const TovikParams& params, const language::TovikParamKey& key) {
  language::TovikValue raw = params[key];
  // An element is handed back as it stands; other values go through resolve first.
  if (raw.objectPtr<language::TovikElement>()) return raw;
  return TovikParams::resolve(raw);
}

TovikValueReportFunction tovikReporter(const TovikParams& params) {
  // The parameters are captured by reference, so the returned function must not outlive them.
  return [&params](const std::string& key, const std::string& expected, const language::TovikValue& got) {
    params.reportCoercion(key, got, expected);
  };
}

std::optional<TovikValueObject> tovikObjectParam(const TovikParams& params, const std::string& key,
                                                 const std::string& expectedType,
                                                 const TovikValueReportFunction* report) {
  const language::TovikValue value = tovikParserValue(params, key);
  // Absent and unreadable both end in an empty result, but only an unreadable value is reported,
  // with the expected type.
  if (value.isNone()) return std::nullopt;
  if (auto object = TovikValueObject::of(value, report)) return object;
  params.reportCoercion(key, value, expectedType);
  return std::nullopt;
}

std::optional<TovikLength> tovikLengthParam(const TovikParams& params, const language::TovikParamKey& key) {
  const language::TovikValue value = tovikParserValue(params, key);
  if (value.isNone()) return std::nullopt;
  return TovikValueParser::parseLength(value);
}

std::vector<std::optional<TovikLength>> tovikConstraintsLengths(
    const std::optional<TovikValueObject>& constraints) {
  std::vector<std::optional<TovikLength>> lengths;
  // Without constraints the list is empty; otherwise it has four entries in the order of the loop,
  // so position 1 is the maximum width.
  if (!constraints) return lengths;
  for (const char* bound : {"minWidth", "maxWidth", "minHeight", "maxHeight"})
    lengths.push_back(TovikValueParser::parseLength(constraints->named(bound)));
  return lengths;
}

TovikAlignmentGeometry tovikAlignmentParam(const TovikParams& params, const std::string& key,
                                           const TovikAlignmentGeometry& absent) {
  const language::TovikValue value = tovikParserValue(params, key);
  if (value.isNone()) return absent;
  return TovikValueParser::parseAlignmentGeometry(value);
}

quillon::ViewRef tovikWithAlignment(const TovikAlignmentGeometry& alignment,
                                    const std::function<quillon::ViewRef(quillon::Alignment)>& build) {
  // An alignment that is not directional resolves the same either way, so it is built at once and
  // needs no Builder.
  if (!alignment.isDirectional()) return build(alignment.resolve(quillon::TextDirection::ltr));
  // Both captures are copies because this runs after the function has returned; only then does a
  // context exist to give the direction.
  return quillon::makeView<quillon::Builder>([alignment, build](quillon::BuildContext& context) {
    return build(alignment.resolve(quillon::Directionality::of(context)));
  });
}

quillon::ViewRef tovikChildOrEmpty(const quillon::ViewRef& child) { return child ? child : tovikEmptyBox(); }

}  // namespace tovik::render
