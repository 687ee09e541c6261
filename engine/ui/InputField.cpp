/*
 * Edits a line of text held as code points in u_, with text_ as its UTF-8 copy and the range
 * between caret_ and anchor_ as the selection. While the field has focus, Update turns keys, typed
 * text and the IME composition into edits; an edit changes u_ and ends in Changed, which rebuilds
 * text_, refreshes the shown Text and tells the listeners. LateUpdate then scrolls the text so the
 * caret stays in view. A separate caret graphic reads the field's state when it draws, placing
 * everything through CaretLocal.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {
bool Ctrl() { return Input::GetKey(Key::LeftCtrl) || Input::GetKey(Key::RightCtrl); }
bool Shift() { return Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift); }
}  // namespace

std::string InputField::AutomationLabel() const {
  if (!text_.empty()) return text_;
  if (Text* p = placeholder.get()) return p->text;
  return "";
}

// Control characters are dropped for all content types, so pasted lines join into one. In the
// number types a minus passes only as the first kept character with the caret at 0: there "-5"
// stays whole, while "1-5" becomes "15".
std::string InputField::Filter(const std::u32string& in) const {
  std::u32string out;
  for (char32_t c : in) {
    if (c == '\n' || c == '\r' || c == '\t' || c < 32) continue;
    switch (contentType) {
      case ContentType::IntegerNumber:
        if (!((c >= '0' && c <= '9') || (c == '-' && out.empty() && caret_ == 0))) continue;
        break;
      case ContentType::DecimalNumber:
        if (!((c >= '0' && c <= '9') || c == '.' || (c == '-' && out.empty() && caret_ == 0))) continue;
        break;
      case ContentType::Alphanumeric:
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) continue;
        break;
      default: break;
    }
    out.push_back(c);
  }
  return U32ToUtf8(out);
}

void InputField::SetText(const std::string& s, bool notify) {
  std::u32string u = Utf8ToU32(s);
  // Cutting code points rather than bytes keeps a multi-byte character from being split.
  if (characterLimit > 0 && (int)u.size() > characterLimit) u.resize(characterLimit);
  std::string t = U32ToUtf8(u);
  bool changed = t != text_;
  // Text, caret and shown text are all brought up to date before the event, so a listener sees the
  // new state. caret_ and anchor_ are only pulled back inside a shorter text, not moved to its
  // end.
  u_ = u;
  text_ = t;
  caret_ = std::min(caret_, (int)u_.size());
  anchor_ = std::min(anchor_, (int)u_.size());
  Refresh();
  if (changed && notify) onValueChanged.Invoke(text_);
}

// Edits touch u_ alone, so text_ is stale until this runs; each edit that altered u_ must end
// here.
void InputField::Changed() {
  text_ = U32ToUtf8(u_);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::setCaretPosition(int p) {
  // Equal caret and anchor mean no selection. Restarting the blink shows the caret at once.
  caret_ = anchor_ = std::clamp(p, 0, (int)u_.size());
  blinkStart_ = Time::unscaledTime();
}
void InputField::SelectAll() {
  anchor_ = 0;
  caret_ = (int)u_.size();
}
std::string InputField::SelectedText() const {
  // The anchor may lie on either side of the caret. The range excludes b: caret 2 and anchor 5
  // give code points 2, 3 and 4.
  int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
  return U32ToUtf8(u_.substr(a, b - a));
}

// Leaves text_ and the shown text untouched, so that a caller can go on editing; the caller must
// call Changed.
void InputField::DeleteSelection() {
  int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
  if (a == b) return;
  u_.erase(a, b - a);
  caret_ = anchor_ = a;
}

void InputField::Insert(const std::string& utf8) {
  if (readOnly) return;
  std::u32string add = Utf8ToU32(Filter(Utf8ToU32(utf8)));
  bool hadSel = caret_ != anchor_;
  // When nothing passes the filter the selection is kept, as in typing a letter over selected
  // digits in a number field.
  if (add.empty() && !hadSel) return;
  if (add.empty()) return;
  DeleteSelection();
  if (characterLimit > 0) {
    // Measured after the selection is gone, so the replaced characters count as free. With limit
    // 10, a full text and 3 selected, inserting "abcde" adds "abc".
    int room = characterLimit - (int)u_.size();
    if (room <= 0) {
      // The text can still be at its limit here if the limit was lowered after it was set. The
      // selection has been removed all the same, so the change must be announced.
      if (hadSel) Changed();
      return;
    }
    if ((int)add.size() > room) add.resize(room);
  }
  u_.insert(caret_, add);
  caret_ += (int)add.size();
  anchor_ = caret_;
  blinkStart_ = Time::unscaledTime();
  Changed();
}

void InputField::Backspace() {
  if (readOnly) return;
  if (caret_ != anchor_) DeleteSelection();
  else if (caret_ > 0) {
    u_.erase(caret_ - 1, 1);
    anchor_ = --caret_;
  } else return;
  Changed();
}
void InputField::DeleteForward() {
  if (readOnly) return;
  if (caret_ != anchor_) DeleteSelection();
  else if (caret_ < (int)u_.size()) u_.erase(caret_, 1);
  else return;
  Changed();
}

// With select the anchor stays put and the range grows or shrinks around it. Callers may pass
// caret_ - 1 at the start or caret_ + 1 at the end; the clamp absorbs it.
void InputField::MoveCaret(int to, bool select) {
  caret_ = std::clamp(to, 0, (int)u_.size());
  if (!select) anchor_ = caret_;
  blinkStart_ = Time::unscaledTime();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (EventSystem::currentSelected() != gameObject()) EventSystem::SetSelected(gameObject());
  else OnSelect();
}
void InputField::DeactivateInputField() {
  if (EventSystem::currentSelected() == gameObject()) EventSystem::SetSelected(nullptr);
  else OnDeselect();
}

void InputField::OnSelect() {
  // The focused_ test makes a repeated call harmless and keeps StartTextInput paired with the
  // StopTextInput in OnDeselect.
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  composition_.clear();
  blinkStart_ = Time::unscaledTime();
  Input::StartTextInput();
  // Without SDL video there is no window to place the input rectangle in, so focus works without
  // it. The rectangle tells the input method where the text is.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    Rect r = RT(gameObject())->ScreenRect();
    SDL_Rect sr{(int)r.x, (int)r.y, (int)r.w, (int)r.h};
    SDL_SetTextInputRect(&sr);
  }
}
void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared first, so a call coming back in from a listener returns at once and onEndEdit fires
  // once per focus. The composition goes before Refresh, or it would stay in the shown text.
  focused_ = false;
  composition_.clear();
  anchor_ = caret_;
  Input::StopTextInput();
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) DeactivateInputField();
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != PointerEventData::Primary || !IsInteractable()) return;
  // Focus comes with the press (the event system selects the field first).
  int i = IndexAtScreen(e.position);
  MoveCaret(i, Shift());
}
void InputField::OnBeginDrag(PointerEventData& e) {}
void InputField::OnDrag(PointerEventData& e) {
  if (!focused_ || e.button != PointerEventData::Primary) return;
  MoveCaret(IndexAtScreen(e.position), true);
}

void InputField::FocusNext(bool back) {
  Canvas* rc = Canvas::RootCanvasOf(gameObject());
  if (!rc) return;
  std::vector<InputField*> all;
  for (InputField* f : rc->gameObject()->GetComponentsInChildren<InputField>())
    if (f->IsInteractable()) all.push_back(f);
  if (all.size() < 2) return;
  auto it = std::find(all.begin(), all.end(), this);
  if (it == all.end()) return;
  size_t i = it - all.begin();
  size_t n = all.size();
  // Adding n - 1 steps back without going below zero in unsigned arithmetic: with 3 fields, index
  // 0 goes to (0 + 2) % 3 = 2.
  InputField* next = all[back ? (i + n - 1) % n : (i + 1) % n];
  next->ActivateInputField();
  next->SelectAll();
}

void InputField::Update() {
  if (!focused_) return;
  if (EventSystem::currentSelected() != gameObject()) {
    OnDeselect();
    return;
  }
  for (const KeyEvent& k : Input::keyEvents()) {
    // focused_ is tested for each key because Return, Escape or Tab can end the focus in mid-list;
    // the keys after that are then ignored.
    if (!k.down || !focused_) continue;
    switch (k.key) {
      case Key::Backspace: Backspace(); break;
      case Key::Delete: DeleteForward(); break;
      // Without Shift, a selection collapses to its left end instead of moving one step: caret 5
      // and anchor 2 go to 2. Right does the same towards the right end.
      case Key::Left: MoveCaret(caret_ != anchor_ && !Shift() ? std::min(caret_, anchor_) : caret_ - 1, Shift()); break;
      case Key::Right: MoveCaret(caret_ != anchor_ && !Shift() ? std::max(caret_, anchor_) : caret_ + 1, Shift()); break;
      case Key::Home: MoveCaret(0, Shift()); break;
      case Key::End: MoveCaret((int)u_.size(), Shift()); break;
      case Key::Return:
        if (k.repeat) break;
        // Listeners run before the call that ends editing. Skipping key repeats makes a held
        // Return submit once.
        onSubmit.Invoke(text_);
        DeactivateInputField();
        break;
      case Key::Escape:
        if (!k.repeat) DeactivateInputField();
        break;
      case Key::Tab:
        if (k.repeat) break;
        if (!onTab.Empty()) onTab.Invoke(Shift());
        else FocusNext(Shift());
        break;
      case Key::A:
        if (Ctrl()) SelectAll();
        break;
      case Key::C:
      case Key::X:
        if (Ctrl() && caret_ != anchor_ && contentType != ContentType::Password) {
          if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(SelectedText().c_str());
          // A read-only field still copies on Ctrl+X but keeps its text.
          if (k.key == Key::X && !readOnly) {
            DeleteSelection();
            Changed();
          }
        }
        break;
      case Key::V:
        if (Ctrl() && SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
          char* t = SDL_GetClipboardText();
          if (t) {
            // Insert works on its own string copy; the SDL buffer belongs to the caller and has to
            // be given back with SDL_free.
            Insert(t);
            SDL_free(t);
          }
        }
        break;
      default: break;
    }
  }
  if (!focused_) return;
  // Ctrl shortcuts also arrive as text on some systems; skip typed text while Ctrl is held.
  const std::string& typed = Input::textInput();
  if (!typed.empty() && !Ctrl()) Insert(typed);
  const std::string& comp = Input::compositionText();
  if (comp != composition_) {
    composition_ = comp;
    Refresh();
  }
}

// Builds what the Text shows without touching u_: one star per code point for passwords, and the
// composition spliced in at the caret. "abcd" with caret 2 and composition "xy" shows "abxycd".
// Rich text is off so that typed tags appear as plain characters.
void InputField::Refresh() {
  Text* t = textComponent.get();
  if (!t) return;
  t->richText = false;
  std::u32string shown = u_;
  if (contentType == ContentType::Password) shown = std::u32string(u_.size(), U'*');
  if (focused_ && !composition_.empty()) {
    std::u32string c = Utf8ToU32(composition_);
    shown.insert(std::min((size_t)caret_, shown.size()), c);
  }
  t->text = U32ToUtf8(shown);
  if (Text* p = placeholder.get()) p->setEnabled(u_.empty() && composition_.empty());
}

// Reads the Text's last layout, whose positions are in scaled pixels, and divides by the scale to
// get local units. An index inside the text gives the left edge of its slot, the index past the
// end the right edge of the last one. Indices count the shown text, composition included. Returns
// false without a text component.
bool InputField::CaretLocal(int index, float& x, float& top, float& height) const {
  Text* t = textComponent.get();
  if (!t) return false;
  const RichLayout& L = t->lastLayout();
  float s = t->lastScale();
  Vec2 o = t->lastOrigin();
  if (L.lines.empty()) {
    Rect r = RT(t->gameObject())->rect();
    x = r.x;
    // An empty text has no line to measure, so the height comes from the font at its scaled size,
    // and x from the alignment.
    float h = Fonts::LineHeight(std::max(4, (int)std::lround(t->fontSize * s))) / s;
    top = o.y;
    height = h;
    int hAlign = (int)t->alignment % 3;
    if (hAlign == 1) x = r.x + r.w / 2;
    else if (hAlign == 2) x = r.xMax();
    return true;
  }
  int n = (int)L.slots.size();
  index = std::clamp(index, 0, n);
  float px;
  int line;
  if (index < n) {
    px = L.slots[index].x;
    line = L.slots[index].line;
  } else if (n > 0) {
    px = L.slots[n - 1].x + L.slots[n - 1].w;
    line = L.slots[n - 1].line;
  } else {
    px = L.lines[0].offset;
    line = 0;
  }
  line = std::clamp(line, 0, (int)L.lines.size() - 1);
  x = o.x + px / s;
  top = o.y - L.lines[line].top / s;
  height = L.lines[line].height / s;
  return true;
}

int InputField::IndexAtScreen(Vec2 screen) const {
  Text* t = textComponent.get();
  if (!t) return (int)u_.size();
  Vec2 l = RT(t->gameObject())->ScreenToLocal(screen);
  int best = 0;
  float bestD = 1e30f;
  // Tries each caret position, the one after the last character too, and compares horizontal
  // distance only. On a tie the earlier index wins.
  for (int i = 0; i <= (int)u_.size(); ++i) {
    float x, top, h;
    if (!CaretLocal(i, x, top, h)) break;
    float d = std::fabs(l.x - x);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

bool InputField::caretVisible() const {
  if (!focused_) return false;
  float t = Time::unscaledTime() - blinkStart_;
  // Shown for the first half of each 1.06 s: at 0.6 s it is hidden, at 1.2 s (0.14 into the next
  // round) visible.
  return std::fmod(t, 1.06f) < 0.53f;
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  Text* t = textComponent.get();
  if (!t) return;
  // The caret child is drawn right after the text.
  if (!caretGraphic_) {
    GameObject* go = GameObject::Create("Caret", t->gameObject()->parent());
    go->SetSiblingIndex(t->gameObject()->GetSiblingIndex() + 1);
    RT(go)->Fill();
    auto* c = go->AddComponent<InputCaret>();
    c->field = Ref<InputField>(this);
    caretGraphic_ = Ref<InputCaret>(c);
  }
  // Keep the caret inside the visible area: shift the text left when it runs past the right edge.
  RectTransform* trt = RT(t->gameObject());
  RectTransform* area = trt->parentRect();
  if (area && t->horizontalOverflow == Text::HorizontalOverflow::Overflow && (int)t->alignment % 3 == 0) {
    float x, top, h;
    // The caret is drawn behind the composition, so that is the point to keep in view.
    int ci = caret_ + (focused_ ? (int)Utf8Length(composition_) : 0);
    if (CaretLocal(ci, x, top, h)) {
      Rect ar = area->rect();
      // x is in the text's local space; the text's left edge sits at ar.x - scrollX_.
      float visible = x - trt->rect().x - scrollX_;
      float width = ar.w - 4;
      // With width 100 and the caret at 130, the shift grows by 30. A caret left of the area moves
      // the shift back, but not below 0.
      if (visible > width) scrollX_ += visible - width;
      if (visible < 0) scrollX_ = std::max(0.f, scrollX_ + visible);
      if (!focused_) scrollX_ = 0;
      trt->SetAnchors({0, 0}, {1, 1}).SetOffsets({-scrollX_, 0}, {-scrollX_ + 0, 0});
    }
  }
}

void InputCaret::DrawGraphic(RenderContext& ctx, const ScreenMap& map, Rect) {
  InputField* f = field.get();
  if (!f || !f->isFocused()) return;
  Text* t = f->textComponent.get();
  if (!t) return;
  // Same space as the text: map the text's local points.
  Transform::Affine tm = t->transform().WorldMatrix();
  Transform::Affine mine = transform().WorldMatrix();
  // CaretLocal answers in the text's space while map expects this graphic's own, so points go from
  // text to world to here.
  Transform::Affine toMine = mine.Inverse() * tm;
  auto P = [&](Vec2 p) { return map.Apply(toMine.Apply(p)); };
  auto white = Assets::White();
  auto fillLocal = [&](float x0, float y0, float x1, float y1, Color c) {
    Vec2 q[4] = {P({x0, y0}), P({x1, y0}), P({x1, y1}), P({x0, y1})};
    ctx.DrawQuad(white.get(), q, {0.25f, 0.25f, 0.5f, 0.5f}, c);
  };
  float px = 1.f / std::max(0.01f, map.PixelScale());
  int a = std::min(f->caretPosition(), f->selectionAnchor()), b = std::max(f->caretPosition(), f->selectionAnchor());
  if (a != b) {
    for (int i = a; i < b; ++i) {
      float x0, top, h, x1, top1, h1;
      if (!f->CaretLocal(i, x0, top, h) || !f->CaretLocal(i + 1, x1, top1, h1)) break;
      // The next index lies on another line, so its x is no right edge for this box; half a line
      // height stands in.
      if (top1 != top) x1 = x0 + h * 0.5f;
      fillLocal(x0, top - h, x1, top, f->selectionColor);
    }
  }
  int comp = (int)Utf8Length(f->composition());
  if (comp > 0) {
    float x0, top, h, x1, t1, h1;
    if (f->CaretLocal(f->caretPosition(), x0, top, h) && f->CaretLocal(f->caretPosition() + comp, x1, t1, h1))
      fillLocal(x0, top - h + 2 * px, x1, top - h + 4 * px, f->caretColor);
  }
  if (f->caretVisible()) {
    float x, top, h;
    if (f->CaretLocal(f->caretPosition() + comp, x, top, h)) fillLocal(x - px, top - h * 0.9f, x + px * 1.5f, top - h * 0.1f, f->caretColor);
  }
}

}  // namespace eng::ui
