/*
 * Shows a speech bubble over its parent and holds it for the length of a line. Create builds the
 * nodes: a frame with a tail, the text, and a second frame for a picture. Say then shows either
 * the text or the picture and finishes when the line is over, so a caller can await it. Text goes
 * to one of two targets, richText first and textMesh otherwise, and CreatePlain makes the second
 * kind by moving the reference. SpriteRenderSizeAdapter keeps the frame fitted to whichever text
 * it was given.
 */
#include "story/TalkBox.h"

#include <algorithm>
#include <cmath>

#include "battle/unit/UnitSeams.h"
#include "data/managers/GameData.h"
#include "data/managers/StorageDataManager.h"
#include "data/rules/PlayerRoot.h"
#include "engine/core/Assets.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GlobalScript.h"
#include "foundation/save/PathMgr.h"
#include "foundation/tools/StringTools.h"
#include "foundation/tools/TimeTools.h"
#include "foundation/tools/TweenTools.h"

namespace GameScripts::Game {
using Tools::StringTools;
using Tools::TimeTools;

namespace {
std::string PlayerName() {
  auto* root = GameData::PlayerRoot::Get();
  if (!root || !root->storageDataManager) return "";
  auto& pd = root->storageDataManager->playerData();
  return pd.playerCharacterInfo ? pd.playerCharacterInfo->name : "";
}

// The search resumes behind the inserted text, so a replacement that contains `what` does not
// loop. `what` must not be empty, since an empty word is found at every position.
std::string ReplaceAll(std::string s, const std::string& what, const std::string& with) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
  return s;
}

// Fonts measure in pixels while the mesh is laid out in world units, with characterSize as the
// factor: a maxWidth of 3.2 at 0.01 wraps at 320 pixels, and the measured size is scaled back by
// the same 0.01.
eng::Vec2 MeasureWorld(const eng::TextMesh& t) {
  eng::TextStyle st;
  st.size = t.fontSize;
  st.bold = t.bold;
  st.maxWidth = t.maxWidth > 0 ? t.maxWidth / t.characterSize : 0;
  eng::Vec2 px = eng::Fonts::Measure(t.text, st);
  return {px.x * t.characterSize, px.y * t.characterSize};
}
}  // namespace

void SpriteRenderSizeAdapter::LateUpdate() {
  auto* t = richText.get();
  // Only a changed text triggers a refit here, which lets the frame grow while a line is being
  // typed. A change of maxWidth alone goes unnoticed.
  if (!t || t->text == _textContent) return;
  _textContent = t->text;
  Fit();
}

void SpriteRenderSizeAdapter::Fit() {
  auto* t = richText.get();
  auto* sp = spRen.get();
  if (!t || !sp) return;
  eng::Vec2 size = MeasureWorld(*t);
  float w = std::max(size.x, t->maxWidth > 0 ? std::min(size.x, t->maxWidth) : size.x);
  sp->size = {w + expand.x, size.y + expand.y};
  // The frame grows upwards from its tail (a child of the frame, kept at the tail's point).
  sp->transform().localPosition.y = sp->size.y * 0.5f;
  t->transform().localPosition.y = sp->size.y * 0.5f;
  if (auto* tail = sp->gameObject()->FindChild("tail")) tail->transform().localPosition = {-0.3f, -sp->size.y * 0.5f + 0.06f, 0};
}

// The name comes out of the script text and is used to load a picture, so separators, dot folders
// and control characters are refused. Say shows a refused name as ordinary text, brackets
// included.
bool TalkBox::IsEmojiName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

void TalkBox::Awake() {
  // 0 means the width has not been taken yet. It is kept apart because Say sets maxWidth to 0 for
  // an adaptive line and needs the original for the next one.
  if (_initWidth == 0)
    if (auto* t = richText.get()) _initWidth = t->maxWidth;
}

std::string TalkBox::shownText() const {
  if (auto* t = richText.get()) return t->text;
  if (auto* t = textMesh.get()) return t->text;
  return "";
}

// Each path ends with true, an empty line at once. Rich text and pictures are held for a time
// scaled by timeRatio and ignore hasAni; a plain mesh ignores timeRatio and ends as soon as its
// text is written.
eng::Task<bool> TalkBox::Say(std::string content, bool apdaptWidth, bool showBg, bool hasAni, int timeRatio) {
  // 1.
  if (content.empty()) co_return true;
  eng::Ref<TalkBox> self(this);
  // 2.
  if (_initWidth == 0)
    if (auto* t = richText.get()) _initWidth = t->maxWidth;
  // 3.
  if (auto* b = bg.get()) b->SetActive(showBg);
  eng::TextMesh* text = richText ? richText.get() : textMesh.get();
  if (text) text->maxWidth = apdaptWidth ? 0 : (_initWidth > 0 ? _initWidth : text->maxWidth);
  // 4. The emoji frame.
  if (auto* fitter = emojiSizeFitter.get()) {
    auto name = StringTools::GetRegion(content, "[", "]");
    if (name && IsEmojiName(*name)) {
      // Counted before the wait, from the text still in the box, because the picture line never
      // writes its own.
      size_t held = eng::Utf8Length(shownText());
      auto sprite = co_await PathMgr::LoadEmoji(*name);
      // The box may be destroyed while the picture loads; its members must not be touched then.
      if (!self) co_return true;
      if (auto* v = fitter->view.get()) {
        v->sprite = sprite;
        v->transform().localPosition = {bgBorderPos.x, bgBorderPos.y, 0};
      }
      if (auto* sp = fitter->spRen.get()) {
        sp->gameObject()->SetActive(true);
        sp->transform().localScale = {1, 1, 1};
        // 100 pixels make one unit: a 128 pixel picture gives 1.28 plus the border. Without a
        // sprite only the border size remains.
        eng::Vec2 px = sprite ? eng::Vec2{sprite->rect.w, sprite->rect.h} : eng::Vec2{0, 0};
        sp->size = {px.x / 100 + bgBorderSize.x, px.y / 100 + bgBorderSize.y};
      }
      if (auto* b = bg.get()) b->SetActive(false);
      if (text) text->gameObject()->SetActive(false);
      co_await TimeTools::Wait(TalkHoldMs(held, timeRatio));
      co_return true;
    }
    if (auto* sp = fitter->spRen.get()) sp->gameObject()->SetActive(false);
  }
  if (text) text->gameObject()->SetActive(true);
  // 5.
  std::string shown = ReplaceAll(content, "${player}", PlayerName());
  // 6.
  if (auto* t = richText.get()) {
    t->text = shown;
    // Fitted at once, so the frame does not wait for LateUpdate and also follows a changed
    // maxWidth when the text is the same.
    if (auto* fit = bg ? bg->GetComponent<SpriteRenderSizeAdapter>() : nullptr) fit->Fit();
    co_await TimeTools::Wait(TalkHoldMs(eng::Utf8Length(shown), timeRatio));
    co_return true;
  }
  // 7.
  if (auto* t = textMesh.get()) {
    if (hasAni) co_await Tools::TweenTools::DoText(t, shown, 0.03f);
    else t->text = shown;
    co_return true;
  }
  // 8.
  co_return true;
}

// The text is a child of the box, so it gets the same sign to cancel the mirroring: at -1 the
// box's scale x of 1 becomes -1, the text's is -1 too, and the product 1 keeps the letters
// readable.
void TalkBox::FaceTo(FaceDirection face) {
  float f = (float)(int)face;
  auto& s = transform().localScale;
  s.x = std::fabs(s.x) * f;
  if (auto* t = richText.get()) {
    t->transform().localScale.x = f;
    t->anchor = eng::TextAlign::MiddleCenter;
  }
}

TalkBox* TalkBox::CreatePlain(eng::GameObject* parent, float height, float width) {
  auto* box = Create(parent, height, width);
  auto* go = box->gameObject();
  // The same frame and emoji frame; the text is a plain mesh that types its lines.
  if (auto* rich = box->richText.get()) {
    auto* fit = box->bg ? box->bg->GetComponent<SpriteRenderSizeAdapter>() : nullptr;
    rich->gameObject()->name = "textMesh";
    box->textMesh = box->richText;
    // Say tries richText first, so it has to be empty for lines to reach the plain mesh. The
    // frame's adapter is pointed at textMesh to keep following it.
    box->richText = {};
    if (fit) fit->richText = box->textMesh;
  }
  go->name = "talkBox";
  return box;
}

TalkBox* TalkBox::Create(eng::GameObject* parent, float height, float width) {
  auto* go = eng::GameObject::Create("talkBox", parent);
  go->transform().localPosition = {0, height, 0};
  auto* box = go->AddComponent<TalkBox>();
  auto* bgGo = eng::GameObject::Create("bg", go);
  auto* sp = bgGo->AddComponent<eng::SpriteRenderer>();
  sp->sprite = eng::Assets::LoadSprite("story/talk_bubble.svg", 100, 0.5f, 0.5f, 128, 80);
  // The border keeps the corners unstretched when the sliced frame is resized; the picture frame
  // below shares this sprite and its border.
  if (sp->sprite) sp->sprite->border = {20, 20, 20, 20};
  sp->sliced = true;
  auto* tailGo = eng::GameObject::Create("tail", bgGo);
  auto* tail = tailGo->AddComponent<eng::SpriteRenderer>();
  tail->sprite = eng::Assets::LoadSprite("story/talk_tail.svg", 100, 0.5f, 1.0f, 40, 32);
  tail->sortingLayerName = "Fg";
  tail->sortingOrder = 101;
  sp->sortingLayerName = "Fg";
  sp->sortingOrder = 100;
  auto* textGo = eng::GameObject::Create("richText", go);
  auto* text = textGo->AddComponent<eng::TextMesh>();
  text->fontSize = 30;
  text->characterSize = 0.01f;
  text->color = eng::Color::Rgb(0x3a, 0x27, 0x18);
  text->maxWidth = width;
  text->sortingLayerName = "Fg";
  text->sortingOrder = 101;
  auto* fit = bgGo->AddComponent<SpriteRenderSizeAdapter>();
  fit->spRen = eng::Ref<eng::SpriteRenderer>(sp);
  fit->richText = eng::Ref<eng::TextMesh>(text);
  fit->expand = {0.5f, 0.4f};
  // The emoji frame: a frame and the picture inside it.
  auto* emojiGo = eng::GameObject::Create("emoji", go);
  auto* frame = emojiGo->AddComponent<eng::SpriteRenderer>();
  frame->sprite = sp->sprite;
  frame->sliced = true;
  frame->sortingLayerName = "Fg";
  frame->sortingOrder = 100;
  auto* viewGo = eng::GameObject::Create("view", emojiGo);
  auto* view = viewGo->AddComponent<eng::SpriteRenderer>();
  view->sortingLayerName = "Fg";
  view->sortingOrder = 101;
  auto* adapter = go->AddComponent<SpriteRenderAdapter>();
  adapter->spRen = eng::Ref<eng::SpriteRenderer>(frame);
  adapter->view = eng::Ref<eng::SpriteRenderer>(view);
  emojiGo->SetActive(false);
  box->bg = bgGo->ref();
  box->richText = eng::Ref<eng::TextMesh>(text);
  box->emojiSizeFitter = eng::Ref<SpriteRenderAdapter>(adapter);
  // The emoji pictures are 128 pixels square and drawn from their corner: this puts one in the
  // middle of its frame.
  box->bgBorderPos = {-0.64f, -0.64f};
  // Stored directly, since the component was added before its text existed and Awake could not
  // have read the width then.
  box->_initWidth = width;
  // Handed out inactive: whoever uses the box has to activate it.
  go->SetActive(false);
  return box;
}

void RegisterUnitTalkBoxes() {
  // Units get their bubble through this hook, so it must be registered before one is asked for; a
  // null unit yields null.
  GameUnit::UnitTalk::makeTalkBox = [](eng::GameObject* unit, float height) -> eng::Component* {
    return unit ? TalkBox::Create(unit, height, 3.2f) : nullptr;
  };
}

}  // namespace GameScripts::Game
