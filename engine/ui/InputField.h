// InputField: one line of editable text (names, search words), Chinese included.
//
// A press focuses the field (keyboard focus = EventSystem's selected object) and starts SDL text
// input, so an IME can compose: the composition is shown at the caret, underlined, until it is
// committed. Typed text (eng::Input::textInput(), which automation `type` also fills) is inserted at
// the caret, replacing the selection. Keys: Backspace, Delete, Left/Right (Shift selects), Home/End,
// Ctrl+A (all), Ctrl+C/X/V (clipboard), Return (ends editing, onSubmit), Escape (ends editing), Tab
// (onTab listeners when there are any, else focus moves to the next field of the canvas; Shift+Tab
// back). onValueChanged fires on every change of the text; onEndEdit when the field loses focus.
// Caret and selection positions are code-point indices.
#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Text;
class InputCaret;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // code points, 0 = none
  bool readOnly = false;
  Color caretColor = Color::Rgb(0x3a, 0x27, 0x18);
  Color selectionColor = Color::Rgb(0xd9, 0xb2, 0x5f, 0x90);
  UiEvent<std::string> onValueChanged, onEndEdit, onSubmit;
  UiEvent<bool> onTab;  // argument: Shift held

  const std::string& text() const { return text_; }
  void setText(const std::string& s) { SetText(s, true); }
  void SetTextWithoutNotify(const std::string& s) { SetText(s, false); }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  int caretPosition() const { return caret_; }
  void setCaretPosition(int p);
  int selectionAnchor() const { return anchor_; }
  void SelectAll();
  std::string SelectedText() const;
  const std::string& composition() const { return composition_; }
  std::string AutomationLabel() const override;

  // Edits as typing does (tests call these directly).
  void Insert(const std::string& utf8);
  void Backspace();
  void DeleteForward();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override {}
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Where a caret index sits in the text component's local space (x, line top, line height).
  bool CaretLocal(int index, float& x, float& top, float& height) const;
  // The caret index nearest a screen point.
  int IndexAtScreen(Vec2 screen) const;
  bool caretVisible() const;

 private:
  void SetText(const std::string& s, bool notify);
  void Refresh();
  std::string Filter(const std::u32string& in) const;
  void MoveCaret(int to, bool select);
  void DeleteSelection();
  void Changed();
  void FocusNext(bool back);
  std::u32string u_;  // text in code points
  std::string text_;
  std::string composition_;
  int caret_ = 0, anchor_ = 0;
  bool focused_ = false;
  float blinkStart_ = 0;
  float scrollX_ = 0;  // horizontal shift of the shown text (canvas units)
  Ref<InputCaret> caretGraphic_;
};

// Draws the caret, the selection and the composition underline of an InputField (a child made by
// the field itself, drawn above its text).
class InputCaret : public Graphic {
 public:
  Ref<InputField> field;
  InputCaret() { raycastTarget = false; }

 protected:
  void DrawGraphic(RenderContext& ctx, const ScreenMap& map, Rect local) override;
};

}  // namespace eng::ui
