/*
 * Builds the English and Russian wording of data access findings as plain concatenation, with the
 * caller's strings inserted as they are.
 */
#include "analysis/shape/data_shape_messages.h"

namespace tovik::analysis {

FindingMessages listIndexedByNameMessages(const std::string& key) {
  return {"cannot index a list with '" + key + "' — use a numeric index",
          "список нельзя индексировать по “" + key + "” — нужен числовой индекс"};
}

FindingMessages objectIndexedByNumberMessages() {
  return {"cannot index an object with a number — use a field name",
          "объект нельзя индексировать значением типа число — нужно имя поля"};
}

// The data shape validator recognises this error by the English text's opening words, "unknown
// field", so rewording them changes the code it reports.
FindingMessages unknownFieldMessages(const std::string& key) {
  return {"unknown field '" + key + "'", "нет поля “" + key + "”"};
}

FindingMessages scalarIndexedMessages(const std::string& type, const std::string& written) {
  return {"cannot index a " + type + " value with [" + written + "]",
          "значение типа " + type + " нельзя индексировать через [" + written + "]"};
}

// For root users, error "unknown field 'nme'" and available "id, name", the English text is: Data
// 'users': unknown field 'nme' — available: id, name.
FindingMessages dataAccessMessages(const std::string& root, const std::string& error,
                                   const std::string& errorRu, const std::optional<std::string>& available) {
  return {"Data '" + root + "': " + error + (available ? " — available: " + *available : ""),
          "Данные “" + root + "”: " + errorRu + (available ? " — есть: " + *available : "")};
}

}  // namespace tovik::analysis
