// The battle map templates. Every map is 60 x 7.6 units of field (a playing rectangle of 60 x 9.3, to
// hold the hit boxes of units standing on the field's top) under a 10.8 units high camera
// rectangle; its battle areas are two overlapping groups (x 0-40 and 20-60), each with three rows
// (middle, lower, upper band; the middle band weighs most). The anchors put the player's side on the left
// and the enemy on the right. Each style has its own parallax art (assets/battle/maps/<style>/,
// written by tools/battlemaps/gen_maps.py), scenery props and a spawner of drifting sky scenery.
#include "battle/map/MapTemplates.h"

#include <string>
#include <vector>

#include "battle/map/AutoOrder.h"
#include "battle/map/GameMap.h"
#include "engine/core/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GameConfig.h"

namespace GameScripts::Game {

namespace {

constexpr float kPpu = 40;  // the layers' raster size, px per world unit
constexpr float kFieldW = 60, kFieldH = 7.6f, kCamH = 10.8f;
// Units stand with their feet on the field and their hit box (1.7 high) above them; the playing
// rectangle, which holds every hit box, is as much higher than the field so that feet reach its top.
constexpr float kBodyH = 1.7f;
// Two groups of battle areas, one a side, each reaching two thirds over the field: a unit is given
// an area of the group it stands in (the first that holds it, so the player's group wins in the
// middle third), and an idle soldier walks to a point of that area. Each side's soldiers thus spread
// from their own edge into the middle, where the two sides' areas overlap and they meet.
constexpr int kGroups = 2;
constexpr const char* kFieldLayer = "Background";
constexpr float kGroupW = 40, kGroupStep = 20;

struct Prop {
  const char* art;
  float x, y;
};

struct Style {
  const char* style;               // folder name and the part after "Map_"
  std::vector<int> bandWeights;    // lower, middle, upper
  std::vector<Prop> props;
  const char* drift;               // the spawner's scenery art (empty: none)
};

const std::vector<Style>& Styles() {
  static const std::vector<Style> s = {
      {"平原", {2, 3, 2}, {{"rock", 5, 1}, {"bush", 17, 6.8f}, {"banner", 2.5f, 4.5f}, {"bush", 33, 0.6f}, {"rock", 44, 6.9f}, {"banner", 57.5f, 4.5f}}, "drift"},
      {"山林", {2, 2, 1}, {{"bush", 4, 6.9f}, {"bush", 12, 0.5f}, {"rock", 26, 6.8f}, {"bush", 38, 0.7f}, {"bush", 49, 6.9f}, {"rock", 56, 1}}, "drift"},
      {"关隘", {1, 3, 1}, {{"rock", 6, 6.8f}, {"rock", 20, 0.6f}, {"banner", 29, 6.6f}, {"rock", 41, 0.8f}, {"rock", 53, 6.7f}}, ""},
      {"城池", {2, 3, 2}, {{"banner", 3, 4.6f}, {"banner", 15, 6.6f}, {"rock", 30, 0.5f}, {"banner", 45, 6.6f}, {"banner", 57, 4.6f}}, ""},
      {"江边", {1, 3, 2}, {{"bush", 7, 6.9f}, {"rock", 21, 6.7f}, {"bush", 36, 6.9f}, {"rock", 50, 6.8f}}, "drift"},
      {"沙漠", {2, 2, 2}, {{"rock", 9, 6.8f}, {"rock", 24, 0.5f}, {"rock", 40, 6.9f}, {"banner", 55, 4.6f}}, ""},
  };
  return s;
}

std::string Art(const Style& st, const std::string& name) {
  return std::string("battle/maps/") + st.style + "/" + name + ".svg";
}

// A sprite of the map's art, rasterised at kPpu, pivot at its bottom-left corner.
eng::SpriteRenderer* Layer(eng::GameObject* parent, const std::string& name, const std::string& art, float w, float h,
                           int order) {
  auto* go = eng::GameObject::Create(name, parent);
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->sprite = eng::Assets::LoadSprite(art, kPpu, 0.f, 0.f, (int)(w * kPpu), (int)(h * kPpu));
  // The field's art lies on the bottom sorting layer, under the units' shadows and side rings.
  sr->sortingLayerName = kFieldLayer;
  sr->sortingOrder = order;
  return sr;
}

eng::GameObject* Anchor(eng::GameObject* parent, const char* name, float x, float y) {
  auto* go = eng::GameObject::Create(name, parent);
  go->transform().localPosition = {x, y, 0};
  return go;
}

eng::GameObject* Build(const Style& st, eng::GameObject* parent) {
  auto* root = eng::GameObject::Create(std::string("Map_") + st.style, parent);
  auto* map = root->AddComponent<GameMap>();
  map->width = kFieldW;
  map->height = kFieldH + kBodyH;
  map->cameraWidth = kFieldW;
  map->cameraHeight = kCamH;
  const float bands[4] = {0.3f, 2.7f, 5.1f, 7.5f};
  // The middle band is each group's first area: the generals, who stand in the first area of a
  // group (their lane index is the group of the battle context's place), hold the middle of the
  // field rather than its bottom edge under the heads-up controls.
  const int bandOrder[3] = {1, 0, 2};
  for (int g = 0; g < kGroups; ++g) {
    BattleAreaGroup group;
    for (int b : bandOrder)
      group.areas.push_back(
          {{g * kGroupStep, bands[b], kGroupW, bands[b + 1] - bands[b]}, st.bandWeights[(size_t)b]});
    map->battleAreaGroups.push_back(group);
  }
  map->selfPlayerPos = Anchor(root, "selfPlayerPos", 6, 3.9f)->ref();
  map->selfPos = Anchor(root, "selfPos", 9, 3.9f)->ref();
  map->enemyPlayerPos = Anchor(root, "enemyPlayerPos", 54, 3.9f)->ref();
  map->enemyPos = Anchor(root, "enemyPos", 51, 3.9f)->ref();

  // Parallax: the sky moves with the camera, the field stays in the world.
  auto* bg = eng::GameObject::Create("scrollLayer", root);
  auto* scroll = bg->AddComponent<ScrollLayer>();
  struct L {
    const char* name;
    float w, ratio, y;
    int order;
  };
  const L layers[] = {{"sky", 22, 1.f, 0, -32000}, {"far", 34, 0.8f, 0.4f, -31900}, {"mid", 48, 0.5f, 0.2f, -31800},
                      {"near", 58, 0.2f, 0, -31700}};
  for (const auto& l : layers) {
    auto* sr = Layer(bg, l.name, Art(st, l.name), l.w, kCamH, l.order);
    sr->transform().localPosition.y = l.y;
    scroll->layers.push_back({eng::Ref<eng::SpriteRenderer>(sr), l.ratio});
  }
  map->scrollLayer = eng::Ref<ScrollLayer>(scroll);
  auto* ground = Layer(root, "ground", Art(st, "ground"), 62, kCamH, -31600);
  ground->transform().localPosition = {-1, 0, 0};

  // Scenery on the field, sorted by height like the units.
  auto* scenery = eng::GameObject::Create("scenery", root);
  for (const auto& p : st.props) {
    float w = std::string(p.art) == "banner" ? 1.f : 1.6f;
    float h = std::string(p.art) == "banner" ? 2.4f : (std::string(p.art) == "rock" ? 1.f : 1.2f);
    auto* go = eng::GameObject::Create(p.art, scenery);
    go->transform().localPosition = {p.x, p.y, 0};
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Assets::LoadSprite(Art(st, p.art), kPpu, 0.5f, 0.05f, (int)(w * kPpu), (int)(h * kPpu));
    auto* order = go->AddComponent<AutoOrder>();
    order->isStatic = true;
    order->ren = eng::Ref<eng::SpriteRenderer>(sr);
  }
  if (*st.drift) {
    auto* sp = eng::GameObject::Create("objectSpawner", root);
    auto* spawner = sp->AddComponent<ObjectSpawner>();
    spawner->spawnTemplate = std::string("MapDrift_") + st.style;
    spawner->interval = 6;
    spawner->areas = {{-4, 8.2f, 2, 0.8f}, {-6, 9.2f, 2, 0.8f}, {-5, 7.9f, 2, 0.6f}};
    spawner->generateRangePerCount = {1, 3};
  }
  return root;
}

}  // namespace

void RegisterMapTemplates() {
  auto& names = Config::GameConfig::Instance().gameMapTemplates;
  for (const auto& st : Styles()) {
    std::string name = std::string("Map_") + st.style;
    eng::Templates::Register(name, [&st](eng::GameObject* parent) { return Build(st, parent); });
    bool listed = false;
    for (auto& n : names) listed = listed || n == name;
    if (!listed) names.push_back(name);
    if (*st.drift) {
      eng::Templates::Register(std::string("MapDrift_") + st.style, [&st](eng::GameObject* parent) {
        auto* go = eng::GameObject::Create("drift", parent);
        auto* sr = go->AddComponent<eng::SpriteRenderer>();
        sr->sprite = eng::Assets::LoadSprite(Art(st, st.drift), kPpu, 0.5f, 0.5f, 48, 24);
        sr->sortingLayerName = kFieldLayer;
        sr->sortingOrder = -31650;
        auto* d = go->AddComponent<SceneryDrift>();
        d->velocity = {1.5f, 0.05f};
        d->life = 50;
        return go;
      });
    }
  }
}

}  // namespace GameScripts::Game
