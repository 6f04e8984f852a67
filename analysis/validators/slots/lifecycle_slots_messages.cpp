/*
 * Words the advice to add loading, error and ready slots to an element whose subtree reads its
 * async data. The variable is passed without "@", which the text adds, and is named twice in each
 * language: as the published data and as what is null before loading.
 */
#include "analysis/validators/slots/lifecycle_slots_messages.h"

namespace tovik::analysis {

FindingMessages lifecycleSlotsSuggestedMessages(const std::string& name, const std::string& variable) {
  return {
      "'" + name + "' publishes async data '@" + variable +
          "' that its subtree reads, but has no id:loading/error/ready slot — on the pre-load frame '@" +
          variable +
          "' is null. Add id:loading/error/ready children (Mechanism 2) so the ready subtree mounts only "
          "once the "
          "data is present.",
      "“" + name + "” публикует асинхронные данные “@" + variable +
          "”, которые читает его поддерево, но не имеет слотов id:loading/error/ready — на кадре до загрузки "
          "“@" +
          variable +
          "” равен null. Добавьте детей id:loading/error/ready, чтобы готовое поддерево монтировалось только "
          "после "
          "появления данных."};
}

}  // namespace tovik::analysis
