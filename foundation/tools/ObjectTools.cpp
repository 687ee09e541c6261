#include "foundation/tools/ObjectTools.h"

#include <filesystem>
#include <unordered_map>

namespace GameScripts::Tools {

namespace {
struct Cache {
  std::unordered_map<std::string, std::shared_ptr<eng::Sprite>> strong;
  ObjectTools::GameSpriteFinder finder;
};
Cache& C() {
  static Cache c;
  return c;
}
}  // namespace

void ObjectTools::SetGameSpriteFinder(GameSpriteFinder f) { C().finder = std::move(f); }

eng::Task<std::shared_ptr<eng::Sprite>> ObjectTools::LoadNewSprite(const std::string& filePath, eng::Vec2 pivot,
                                                                   float pixelsPerUnit) {
  auto& c = C();
  if (auto it = c.strong.find(filePath); it != c.strong.end() && it->second && it->second->texture)
    return eng::Task<std::shared_ptr<eng::Sprite>>::FromResult(it->second);
  std::string name = std::filesystem::path(filePath).stem().string();
  std::shared_ptr<eng::Sprite> src = c.finder ? c.finder(name) : nullptr;
  if (!src || !src->texture) return eng::Task<std::shared_ptr<eng::Sprite>>::FromResult(nullptr);
  auto tex = src->texture;
  auto s = eng::Sprite::Create(tex, eng::Rect{0, 0, (float)tex->width, (float)tex->height}, pivot, pixelsPerUnit,
                               src->name);
  c.strong[filePath] = s;
  return eng::Task<std::shared_ptr<eng::Sprite>>::FromResult(s);
}

size_t ObjectTools::SpriteCacheSize() { return C().strong.size(); }

}  // namespace GameScripts::Tools
