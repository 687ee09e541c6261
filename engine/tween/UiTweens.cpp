/*
 * Builds UI tweens from the generic getter/setter helpers, then links each to its widget, since
 * the lambdas hold a raw pointer that must not outlive it. A null widget gives a null tween, so
 * callers must check before chaining.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {
template <class C>
TweenPtr Linked(TweenPtr t, C* c) {
  if (t) t->SetLink(static_cast<Component*>(c));
  return t;
}
}  // namespace

TweenPtr DoColor(ui::Graphic* g, Color to, float d) {
  if (!g) return nullptr;
  return Linked(DoColor([g] { return g->color; }, [g](Color c) { g->color = c; }, to, d), g);
}
TweenPtr DoFade(ui::Graphic* g, float a, float d) {
  if (!g) return nullptr;
  // Writes alpha alone, so a tint changed meanwhile survives; DoColor overwrites the whole colour,
  // alpha included.
  return Linked(DoFloat([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, a, d), g);
}
TweenPtr DoFillAmount(ui::Image* img, float to, float d) {
  if (!img) return nullptr;
  // Clamped because eases may overshoot: going from 0 to 1, eased progress 1.1 stores 1.
  return Linked(DoFloat([img] { return img->fillAmount; }, [img](float v) { img->fillAmount = Clamp01(v); }, to, d),
                img);
}
TweenPtr DoAnchorPos(ui::RectTransform* rt, Vec2 to, float d) {
  if (!rt) return nullptr;
  return Linked(DoVector2([rt] { return rt->anchoredPosition(); }, [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, to, d),
                rt);
}
TweenPtr DoFade(ui::CanvasGroup* group, float a, float d) {
  if (!group) return nullptr;
  return Linked(DoFloat([group] { return group->alpha; }, [group](float v) { group->alpha = v; }, a, d), group);
}

}  // namespace eng
