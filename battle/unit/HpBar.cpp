/*
 * Turns two observed integers into a sprite's width, position and visibility. Init measures the
 * bar, subscribes one redraw to both values and draws at once; after that each change comes back
 * through SetBar, which does all the drawing.
 */
#include "battle/unit/HpBar.h"

#include "engine/render/SpriteRenderer.h"

namespace GameScripts::Game::GameUnit {

void HpBar::Init(std::shared_ptr<PropertyControllerInt> hp, std::shared_ptr<PropertyControllerInt> maxHp,
                 eng::Color color) {
  // Measured only on the first Init: SetBar rewrites both width and position, so measuring again
  // on a reused bar could take a shortened bar for the full one.
  if (bar && !inited_) {
    origin = bar->size.x > 0 ? bar->size.x : origin;
    left_ = bar->gameObject()->transform().localPosition.x - origin * 0.5f;
  }
  inited_ = true;
  hp_ = hp;
  maxHp_ = maxHp;
  ChangeColor(color);
  auto redraw = [this](int, int) {
    auto h = hp_.lock();
    auto m = maxHp_.lock();
    if (h && m) SetBar(h->Value(), m->Value());
  };
  if (hp) hp->On(Handler<int, int>(this, "HpBar.hp", redraw));
  if (maxHp) {
    maxHp->ClearEvents();
    maxHp->On(Handler<int, int>(this, "HpBar.maxHp", redraw));
  }
  if (hp && maxHp) SetBar(hp->Value(), maxHp->Value());
}

void HpBar::SetBar(int hp, int maxHp) {
  if (!bar) return;
  // The cast avoids integer division. With origin 2, 30 of 40 gives w = 1.5 and a centre at left_
  // + 0.75; a maximum of 0 gives width 0.
  float w = maxHp != 0 ? (float)hp / (float)maxHp * origin : 0.f;
  bar->size.x = w;
  bar->gameObject()->transform().localPosition.x = left_ + w * 0.5f;  // the bar shrinks towards its left end
  bool show = hp > 0 && hp < maxHp;
  if (gameObject() && gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}

void HpBar::ChangeColor(eng::Color color) {
  if (bar) bar->color = color;
}

bool HpBar::Shown() const { return gameObject() && gameObject()->activeSelf(); }

eng::Color HpBar::CurrentColor() const { return bar ? bar->color : eng::Color::White(); }

}  // namespace GameScripts::Game::GameUnit
