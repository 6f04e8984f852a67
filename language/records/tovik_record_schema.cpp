/*
 * Turns a schema document into collections of typed fields and ordered migrations, then uses them
 * to bring records into shape. Parsing builds an element tree and mounts it; one walk finds the
 * collections, and another, started inside each, gathers its fields and migrations. A record is
 * then looked up by collection name and its fields are applied in declared order. Applying a
 * collection does not run its migrations: they are only kept sorted, for the caller to apply one
 * by one. Where nothing applies, the caller gets the same record pointer back.
 */
#include "language/records/tovik_record_schema.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "language/elements/tovik_element.h"
#include "language/functions/builtin_functions.h"
#include "language/functions/tovik_local_time.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_coercion.h"

namespace tovik::language {

namespace {

void mountAll(TovikElement& element) {
  element.setMountedToWidgetTree();
  element.visitChildElements([](const TovikElementPtr& child) { mountAll(*child); });
}

// A missing parameter and one stored as none look the same to the caller.
TovikValue param(const TovikElement& element, const std::string& key) {
  const TovikValue* value = element.params.find(key);
  return value ? *value : TovikValue();
}

std::optional<std::string> textParam(const TovikElement& element, const std::string& key) {
  TovikValue value = param(element, key);
  if (value.isNone()) return std::nullopt;
  if (value.isText()) return value.asText();
  return tovikTextForm(value);
}

// Takes an integer, a finite real cut toward zero (2.9 gives 2, -2.9 gives -2) or decimal digits
// with an optional sign. Anything else gives nothing, so each caller picks its own fallback.
std::optional<std::int64_t> integerParam(const TovikElement& element, const std::string& key) {
  TovikValue value = param(element, key);
  if (value.isInt()) return value.asInt();
  if (value.isReal()) {
    double real = value.asReal();
    // The bound sits just under 2^63, about 9.22e18, because casting a real beyond the 64-bit
    // range is undefined.
    if (!std::isfinite(real) || std::fabs(real) >= 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(real));
  }
  if (value.isText()) {
    const std::string& text = value.asText();
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (i >= text.size()) return std::nullopt;
    for (std::size_t j = i; j < text.size(); ++j) {
      if (text[j] < '0' || text[j] > '9') return std::nullopt;
    }
    // Eighteen digits always fit in 64 bits, so stoll cannot throw for range. Leading zeros count
    // toward the eighteen.
    if (text.size() - i > 18) return std::nullopt;
    return std::stoll(text);
  }
  return std::nullopt;
}

// Empty text counts as no name, so fields and collections with an empty name are ignored like
// nameless ones.
std::optional<std::string> firstPositionalText(const TovikElement& element) {
  if (element.positional.empty() || !element.positional[0].isText()) return std::nullopt;
  const std::string& text = element.positional[0].asText();
  if (text.empty()) return std::nullopt;
  return text;
}

// Depth-first search for the first "Each" that carries a callback. The visitor is not stopped
// early, so once something is found the remaining calls return at once. An "Each" without a
// callback is itself searched.
TovikCallbackVariablePtr findEach(const TovikElement& element) {
  TovikCallbackVariablePtr found;
  element.visitChildElements([&](const TovikElementPtr& child) {
    if (found) return;
    if (child->name == "Each" && !child->positional.empty()) {
      if (auto callback = child->positional[0].objectAs<TovikCallbackVariable>()) {
        found = std::move(callback);
        return;
      }
    }
    found = findEach(*child);
  });
  return found;
}

void readCollectionBody(const TovikElement& element, TovikCollectionSchema& collection) {
  element.visitChildElements([&](const TovikElementPtr& child) {
    if (child->name == "Field") {
      if (auto fieldName = firstPositionalText(*child)) {
        TovikFieldSchema field;
        field.name = *fieldName;
        field.type = textParam(*child, "type");
        field.defaultValue = param(*child, "default");
        field.from = textParam(*child, "from");
        collection.fields.push_back(std::move(field));
      }
    } else if (child->name == "Migration") {
      // A migration without a readable "to" is dropped. One without a callback is kept, with a
      // null callback that makes its apply hand the record back.
      if (auto to = integerParam(*child, "to")) collection.migrations.push_back({*to, findEach(*child)});
    } else {
      // Other elements are looked through, so fields and migrations count at any depth, including
      // those inside a "Macros" element left by macro expansion.
      readCollectionBody(*child, collection);
    }
  });
}

void findCollections(const TovikElement& element, TovikRecordSchema& schema) {
  element.visitChildElements([&](const TovikElementPtr& child) {
    if (child->name == "Collection") {
      auto collectionName = firstPositionalText(*child);
      if (!collectionName) return;
      TovikCollectionSchema collection;
      collection.name = *collectionName;
      // A version that is missing or cannot be read as an integer counts as 1.
      collection.version = integerParam(*child, "version").value_or(1);
      readCollectionBody(*child, collection);
      // Ascending by target version; the stable sort keeps migrations with the same target in
      // document order.
      std::stable_sort(collection.migrations.begin(), collection.migrations.end(),
                       [](const TovikMigration& a, const TovikMigration& b) { return a.to < b.to; });
      // A later collection of the same name replaces an earlier one, in the earlier place.
      std::string key = collection.name;
      schema.collections.set(key, std::move(collection));
    } else {
      findCollections(*child, schema);
    }
  });
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  // Years are counted from March, which puts the leap day last. January 1970 therefore belongs to
  // year 1969.
  year -= month <= 2;
  // Rounds down for negative years too: -1 falls in era -1, as year 399 of it.
  std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  std::int64_t yearOfEra = year - era * 400;
  std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era is 400 years, or 146097 days. For 1970-01-01 the era is 4 and the day of era 135080, so
  // 584388 + 135080 - 719468 gives 0.
  return era * 146097 + dayOfEra - 719468;
}

bool isLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// Gives milliseconds since 1970-01-01 UTC, or nothing unless the whole text fits. The year has
// four digits, or a sign and six; a time and a zone may follow the date.
std::optional<std::int64_t> parseTovikIsoDateTime(std::string_view text) {
  std::size_t i = 0;
  // Moves the position only on success, so a failed optional part leaves its characters for the
  // next check.
  auto digits = [&](std::size_t count, std::int64_t& out) {
    if (i + count > text.size()) return false;
    out = 0;
    for (std::size_t j = 0; j < count; ++j) {
      char c = text[i + j];
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    i += count;
    return true;
  };
  auto skip = [&](char c) {
    if (i < text.size() && text[i] == c) {
      ++i;
      return true;
    }
    return false;
  };

  std::int64_t sign = 1;
  std::int64_t year = 0, month = 0, day = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    sign = text[i] == '-' ? -1 : 1;
    ++i;
    if (!digits(6, year)) return std::nullopt;
  } else if (!digits(4, year)) {
    return std::nullopt;
  }
  year *= sign;
  // Dashes come in pairs or not at all: 2024-01-31 and 20240131 pass, 2024-0131 does not.
  bool dashed = skip('-');
  if (!digits(2, month)) return std::nullopt;
  if (dashed && !skip('-')) return std::nullopt;
  if (!digits(2, day)) return std::nullopt;
  if (month < 1 || month > 12) return std::nullopt;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int monthDays = kDays[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
  if (day < 1 || day > monthDays) return std::nullopt;

  std::int64_t hour = 0, minute = 0, second = 0, millis = 0;
  bool hasZone = false;
  std::int64_t zoneOffsetMs = 0;
  if (i < text.size()) {
    if (text[i] != 'T' && text[i] != 't' && text[i] != ' ') return std::nullopt;
    ++i;
    if (!digits(2, hour)) return std::nullopt;
    bool colon = skip(':');
    // Minutes and seconds may be left out, but a colon promises more: "10" is accepted, "10:" and
    // "10:30:" are refused.
    if (digits(2, minute)) {
      bool secondColon = colon ? skip(':') : false;
      if ((!colon || secondColon) && digits(2, second)) {
        if (skip('.') || skip(',')) {
          std::int64_t scale = 100;
          std::size_t fractionDigits = 0;
          while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Digits past the third are read but dropped, so .5 gives 500 and .1239 gives 123.
            if (scale > 0) millis += (text[i] - '0') * scale;
            scale /= 10;
            ++i;
            ++fractionDigits;
          }
          if (fractionDigits == 0) return std::nullopt;
        }
      } else if (secondColon) {
        return std::nullopt;
      }
    } else if (colon) {
      return std::nullopt;
    }
    if (hour > 24 || minute > 59 || second > 59) return std::nullopt;
    if (i < text.size()) {
      skip(' ');
      if (skip('Z') || skip('z')) {
        hasZone = true;
      } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        std::int64_t zoneSign = text[i] == '-' ? -1 : 1;
        ++i;
        std::int64_t zoneHours = 0, zoneMinutes = 0;
        if (!digits(2, zoneHours)) return std::nullopt;
        skip(':');
        if (i < text.size() && !digits(2, zoneMinutes)) return std::nullopt;
        hasZone = true;
        zoneOffsetMs = zoneSign * (zoneHours * 3600000 + zoneMinutes * 60000);
      }
      if (i != text.size()) return std::nullopt;
    }
  }
  std::int64_t wallMs = daysFromCivil(year, static_cast<int>(month), static_cast<int>(day)) * 86400000 +
                        hour * 3600000 + minute * 60000 + second * 1000 + millis;
  // The offset is taken away to reach UTC: 10:00+02:00 becomes 08:00.
  if (hasZone) return wallMs - zoneOffsetMs;
  // Without a zone the text is local time, so the result depends on the local time zone.
  return wallMs - tovikLocalTimeZone().offsetAtLocal(wallMs);
}

// None means the value could not be converted. A field without a type, or with one not listed
// here, passes the value through unchanged.
TovikValue TovikFieldSchema::coerce(const TovikValue& value) const {
  if (!type) return value;
  const std::string& kind = *type;
  if (kind == "number") return TovikCoercion::toNumOrNull(value);
  if (kind == "string" || kind == "markdown") {
    if (value.isText()) return value;
    return TovikCoercion::toStringOrNull(value);
  }
  if (kind == "bool") return TovikCoercion::toBoolOrNull(value);
  if (kind == "date") {
    if (value.isNumber()) return value.isFiniteNumber() ? value : TovikValue();
    if (!value.isText()) return {};
    // Numbers are tried before dates, so text the number conversion accepts never reaches the date
    // parser, even if it is also shaped like a date.
    TovikValue number = TovikCoercion::toNumOrNull(value);
    if (!number.isNone()) return number;
    std::string_view text = value.asText();
    std::size_t first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(" \t\n\r\f\v");
    if (auto millis = parseTovikIsoDateTime(text.substr(first, last - first + 1))) return *millis;
    return {};
  }
  return value;
}

// Works on a copy and leaves the given map's own entries alone. The copy is returned only if a
// field changed something, so an unchanged pointer means an unchanged record.
TovikMapPtr TovikCollectionSchema::apply(const TovikMapPtr& record) const {
  if (!record) return record;
  auto copy = std::make_shared<TovikMap>(*record);
  bool changed = false;
  for (const TovikFieldSchema& field : fields) {
    TovikValue key(field.name);
    const TovikValue* current = copy->find(key);
    if (current && !current->isNone()) {
      TovikValue coerced = field.coerce(*current);
      // A value that cannot be converted stays as it was instead of being lost.
      if (!coerced.isNone() && !(coerced == *current)) {
        copy->set(key, std::move(coerced));
        changed = true;
      }
      continue;
    }
    if (field.from) {
      TovikValue fromKey(*field.from);
      if (const TovikValue* old = copy->find(fromKey); old && !old->isNone()) {
        // Copied out first, because setting the new key changes the map that the found pointer
        // refers into.
        TovikValue moved = *old;
        copy->set(key, std::move(moved));
        copy->erase(fromKey);
        changed = true;
        continue;
      }
    }
    // Only an absent key gets the default; a key present with none keeps it, though the renaming
    // above may still fill it.
    if (!field.defaultValue.isNone() && !current) {
      copy->set(key, field.defaultValue);
      changed = true;
    }
  }
  return changed ? copy : record;
}

// Falls back to the given record when the callback throws or returns something other than a map,
// telling onError if there is one.
TovikMapPtr TovikMigration::apply(const TovikMapPtr& record, const ErrorCallback& onError) const {
  if (!callback) return record;
  try {
    auto arguments = std::make_shared<TovikMap>();
    // Only the first declared argument is bound, to the record or to none when it is null; a
    // callback without arguments is called with an empty map.
    if (!callback->argumentNames().empty()) {
      arguments->set(TovikValue(callback->argumentNames().front()), record ? TovikValue(record) : TovikValue());
    }
    TovikValue result = callback->call(arguments);
    if (result.isMap()) {
      auto fresh = std::make_shared<TovikMap>();
      for (const auto& [key, value] : result.asMap()->entries()) {
        // Top-level keys become text; nested maps are passed on as they are.
        fresh->set(key.isText() ? key : TovikValue(tovikTextForm(key)), value);
      }
      return fresh;
    }
    if (onError) {
      onError(std::make_exception_ptr(std::logic_error("Migration to:" + std::to_string(to) + " returned " +
                                                       tovikTypeName(result) + ", not a record")));
    }
  } catch (...) {
    if (onError) onError(std::current_exception());
  }
  return record;
}

TovikRecordSchema TovikRecordSchema::parse(std::string_view text) {
  // Done before parsing, since the parser builds the expressions found in the text.
  registerBuiltinExpressionFunctions();
  TovikRootElementPtr root;
  try {
    root = TovikElementParser::fromString(text);
    mountAll(*root);
  } catch (...) {
    // Text that fails to parse or mount gives the same result as text that declares no
    // collections.
    return empty();
  }
  TovikRecordSchema schema;
  findCollections(*root, schema);
  return schema;
}

const TovikRecordSchema& TovikRecordSchema::empty() {
  static const TovikRecordSchema schema;
  return schema;
}

const TovikCollectionSchema* TovikRecordSchema::operator[](const std::string& collection) const {
  return collections.find(collection);
}

TovikMapPtr TovikRecordSchema::apply(const std::string& collection, const TovikMapPtr& record) const {
  const TovikCollectionSchema* schema = (*this)[collection];
  return schema ? schema->apply(record) : record;
}

}  // namespace tovik::language
