#pragma once

// Reads shared by the box, flex and stack builders: table entries, object attributes, words,
// alignments and lengths.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/alignment.h"
#include "quillon/views/view.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

// A value for the value parsers: an object attribute as written, anything else read now.
language::TovikValue tovikParserValue(const TovikParams& params, const language::TovikParamKey& key);

// Forwards what a value parser could not read to the coercion hook, under the entry's own name.
TovikValueReportFunction tovikReporter(const TovikParams& params);

// An object attribute; a plain value in its place is reported as `expectedType` and counts as absent.
std::optional<TovikValueObject> tovikObjectParam(const TovikParams& params, const std::string& key,
                                                 const std::string& expectedType,
                                                 const TovikValueReportFunction* report = nullptr);

// The attribute or positional value parsed as a length; absent or unreadable gives nothing
// (reports are the caller's).
std::optional<TovikLength> tovikLengthParam(const TovikParams& params, const language::TovikParamKey& key);

// The four bounds of a constraints object parsed as lengths, for choosing a length wrapper.
std::vector<std::optional<TovikLength>> tovikConstraintsLengths(
    const std::optional<TovikValueObject>& constraints);

// An alignment attribute; `absent` when the element leaves it out.
TovikAlignmentGeometry tovikAlignmentParam(const TovikParams& params, const std::string& key,
                                           const TovikAlignmentGeometry& absent);

// Makes the view with the alignment resolved; a direction-aware one reads the enclosing
// reading direction through a builder view that carries no key.
quillon::ViewRef tovikWithAlignment(const TovikAlignmentGeometry& alignment,
                                    const std::function<quillon::ViewRef(quillon::Alignment)>& build);

// The child, or a zero-size box in its place.
quillon::ViewRef tovikChildOrEmpty(const quillon::ViewRef& child);

}  // namespace tovik::render
