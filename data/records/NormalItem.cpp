/*
 * Implements the counter's change path, its names and the reward word table.
 */
#include "data/records/NormalItem.h"
#include "data/records/RecordJson.h"

namespace GameScripts::GameData {

std::string_view NormalItem::TypeName(Type t) { return Json::EnumName(t); }

const std::map<std::string, NormalItem::Type>& NormalItem::ItemDic() {
  static const std::map<std::string, Type> dic{{"金", Type::Gold}, {"人", Type::Human}};
  return dic;
}

std::shared_ptr<NormalItem> NormalItem::Create(const std::string& id) { return std::make_shared<NormalItem>(id); }

void NormalItem::value(int v) {
  if (v == count) return;
  count = v;
  // The count is already stored here, so a handler that writes value again nests a complete save
  // and notification inside this one.
  Save();
  onChanged.Invoke(count);
}

}  // namespace GameScripts::GameData

GS_RECORD_CODEC_DEFINE(GameScripts::GameData::NormalItem)
