/*
 * Turns SDL events into input state that can be polled during a frame, and into lists of the
 * frame's events. HandleEvent translates an SDL event and passes most of them to InjectKey or
 * InjectPointer, the same entry points that callers without SDL use, and these update one shared
 * state that the getters read. BeginFrame has to run before a frame's events are fed in, because
 * it wipes the previous frame's presses, releases, lists, text and wheel.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <array>
#include <cstring>

namespace eng {
namespace {
constexpr int kKeys = (int)Key::Count;
// The held arrays last from press to release; down and up mark changes within the current frame
// only. Key arrays are indexed by the Key value, mouse arrays by 0 left, 1 right, 2 middle.
struct InputState {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, 3> mheld{}, mdown{}, mup{};
  Vec2 mouse, mousePrev, wheel;
  std::vector<PointerEvent> pointer;
  std::vector<KeyEvent> keys;
  std::string text, composition;
};
InputState& S() {
  static InputState s;
  return s;
}

struct KeyName {
  Key key;
  const char* name;
};
// Searched in both directions, by KeyFromName and KeyName. A key added to the enum needs a row
// here, or it has no name and can't be found by one.
const KeyName kNames[] = {
    {Key::A, "A"}, {Key::B, "B"}, {Key::C, "C"}, {Key::D, "D"}, {Key::E, "E"}, {Key::F, "F"}, {Key::G, "G"},
    {Key::H, "H"}, {Key::I, "I"}, {Key::J, "J"}, {Key::K, "K"}, {Key::L, "L"}, {Key::M, "M"}, {Key::N, "N"},
    {Key::O, "O"}, {Key::P, "P"}, {Key::Q, "Q"}, {Key::R, "R"}, {Key::S, "S"}, {Key::T, "T"}, {Key::U, "U"},
    {Key::V, "V"}, {Key::W, "W"}, {Key::X, "X"}, {Key::Y, "Y"}, {Key::Z, "Z"},
    {Key::Num0, "0"}, {Key::Num1, "1"}, {Key::Num2, "2"}, {Key::Num3, "3"}, {Key::Num4, "4"},
    {Key::Num5, "5"}, {Key::Num6, "6"}, {Key::Num7, "7"}, {Key::Num8, "8"}, {Key::Num9, "9"},
    {Key::Escape, "Escape"}, {Key::Tab, "Tab"}, {Key::Return, "Return"}, {Key::Space, "Space"},
    {Key::Backspace, "Backspace"}, {Key::Delete, "Delete"}, {Key::Insert, "Insert"}, {Key::Home, "Home"},
    {Key::End, "End"}, {Key::PageUp, "PageUp"}, {Key::PageDown, "PageDown"},
    {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Up, "Up"}, {Key::Down, "Down"},
    {Key::LeftShift, "LeftShift"}, {Key::RightShift, "RightShift"}, {Key::LeftCtrl, "LeftCtrl"},
    {Key::RightCtrl, "RightCtrl"}, {Key::LeftAlt, "LeftAlt"}, {Key::RightAlt, "RightAlt"},
    {Key::F1, "F1"}, {Key::F2, "F2"}, {Key::F3, "F3"}, {Key::F4, "F4"}, {Key::F5, "F5"}, {Key::F6, "F6"},
    {Key::F7, "F7"}, {Key::F8, "F8"}, {Key::F9, "F9"}, {Key::F10, "F10"}, {Key::F11, "F11"}, {Key::F12, "F12"},
    {Key::Minus, "Minus"}, {Key::Equals, "Equals"}, {Key::Comma, "Comma"}, {Key::Period, "Period"},
    {Key::Slash, "Slash"}, {Key::BackQuote, "BackQuote"},
};

// The range cases rely on both enums listing letters, 1 to 9 and F1 to F12 in the same unbroken
// order: SDL_SCANCODE_C is 2 past A, which gives Key::C. Scancodes stand for key positions, so the
// result doesn't follow the keyboard layout.
Key FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return (Key)((int)Key::A + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return (Key)((int)Key::Num1 + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return (Key)((int)Key::F1 + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    // Zero is apart from the range above because SDL places it after 9, while Key has Num0 before
    // Num1.
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_GRAVE: return Key::BackQuote;
    default: return Key::None;
  }
}
// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle is 2. Other
// buttons give -1, and HandleEvent drops them.
int MouseIndex(uint8_t b) {
  if (b == SDL_BUTTON_LEFT) return 0;
  if (b == SDL_BUTTON_RIGHT) return 1;
  if (b == SDL_BUTTON_MIDDLE) return 2;
  return -1;
}
}  // namespace

// The key is used as an index unchecked, so it must be below Key::Count. Key::None reads false,
// since InjectKey ignores it.
bool Input::GetKey(Key k) { return S().held[(int)k]; }
bool Input::GetKeyDown(Key k) { return S().down[(int)k]; }
bool Input::GetKeyUp(Key k) { return S().up[(int)k]; }
// Mouse button presses count as well as keys.
bool Input::anyKeyDown() {
  for (bool b : S().down)
    if (b) return true;
  for (bool b : S().mdown)
    if (b) return true;
  return false;
}
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mheld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mdown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mup[b]; }
Vec2 Input::mousePosition() { return S().mouse; }
Vec2 Input::mouseScrollDelta() { return S().wheel; }
// The frame of the release still counts as one touch, though the button is no longer held, so that
// callers looping over touches get to see the Ended phase.
int Input::touchCount() { return (S().mheld[0] || S().mup[0]) ? 1 : 0; }
// Built from the left button and the mouse position whatever i is. The delta is the movement since
// BeginFrame, and a press outranks a release or movement in the same frame.
Touch Input::GetTouch(int i) {
  Touch t;
  t.fingerId = 0;
  t.position = S().mouse;
  t.deltaPosition = S().mouse - S().mousePrev;
  if (S().mdown[0]) t.phase = Touch::Began;
  else if (S().mup[0]) t.phase = Touch::Ended;
  else if (t.deltaPosition.SqrLength() > 0) t.phase = Touch::Moved;
  else t.phase = Touch::Stationary;
  return t;
}
const std::vector<PointerEvent>& Input::pointerEvents() { return S().pointer; }
const std::vector<KeyEvent>& Input::keyEvents() { return S().keys; }
const std::string& Input::textInput() { return S().text; }
const std::string& Input::compositionText() { return S().composition; }
void Input::StartTextInput() {
  // Does nothing until SDL's video subsystem is up, as in a run without a window.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}
void Input::StopTextInput() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

Key Input::KeyFromName(std::string_view name) {
  for (auto& kn : kNames)
    if (SDL_strcasecmp(std::string(name).c_str(), kn.name) == 0) return kn.key;
  // Extra spellings that KeyName never returns: Key::Return is named "Return".
  if (name == "Enter") return Key::Return;
  if (name == "Shift") return Key::LeftShift;
  return Key::None;
}
const char* Input::KeyName(Key k) {
  for (auto& kn : kNames)
    if (kn.key == k) return kn.name;
  return "None";
}

// Held keys and buttons, the mouse position and the composition text carry over. Copying mouse to
// mousePrev makes touch deltas start from zero each frame.
void Input::BeginFrame() {
  auto& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.mdown.fill(false);
  s.mup.fill(false);
  s.pointer.clear();
  s.keys.clear();
  s.text.clear();
  s.wheel = {};
  s.mousePrev = s.mouse;
}

// Only a change of the held state sets a down or up flag. Two presses in a row give one down flag
// and two events, the second marked as a repeat; releasing a key that isn't held queues an event
// but sets no up flag.
void Input::InjectKey(Key k, bool down) {
  auto& s = S();
  if (k == Key::None) return;
  bool repeat = down && s.held[(int)k];
  if (down && !s.held[(int)k]) s.down[(int)k] = true;
  if (!down && s.held[(int)k]) s.up[(int)k] = true;
  s.held[(int)k] = down;
  s.keys.push_back({k, down, repeat});
}

// Fills in what the event lacks before queueing it. With the mouse at (10, 10), a move to (14, 10)
// gets delta (4, 0); a wheel event gets the current mouse position, and its delta adds to the
// frame's total.
void Input::InjectPointer(PointerEvent e) {
  auto& s = S();
  if (e.type == PointerEvent::Move) {
    e.delta = e.position - s.mouse;
    s.mouse = e.position;
  } else if (e.type == PointerEvent::Wheel) {
    s.wheel += e.delta;
    e.position = s.mouse;
  } else {
    s.mouse = e.position;
    // Keeps the index inside the three-button arrays; the queued event keeps its own button
    // number.
    int b = std::clamp(e.button, 0, 2);
    if (e.type == PointerEvent::Down) {
      s.mdown[b] = !s.mheld[b];
      s.mheld[b] = true;
    } else {
      if (s.mheld[b]) s.mup[b] = true;
      s.mheld[b] = false;
    }
  }
  s.pointer.push_back(e);
}

void Input::InjectText(const std::string& t) { S().text += t; }

void Input::HandleEvent(const void* ev) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k = FromScancode(e.key.keysym.scancode);
      if (k == Key::None) break;
      // Repeats from the system are queued without InjectKey. If the key isn't marked as held,
      // after a Reset for instance, InjectKey would take the repeat for a new press.
      if (e.type == SDL_KEYDOWN && e.key.repeat) {
        S().keys.push_back({k, true, true});
        break;
      }
      InjectKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEMOTION:
      InjectPointer({PointerEvent::Move, 0, {(float)e.motion.x, (float)e.motion.y}, {}});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = MouseIndex(e.button.button);
      if (b < 0) break;
      InjectPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Down : PointerEvent::Up, b,
                     {(float)e.button.x, (float)e.button.y}, {}});
      break;
    }
    case SDL_MOUSEWHEEL:
      InjectPointer({PointerEvent::Wheel, 0, {}, {(float)e.wheel.x, (float)e.wheel.y}});
      break;
    case SDL_TEXTINPUT:
      S().text += e.text.text;
      // Committed text replaces what was being composed, so the composition ends here.
      S().composition.clear();
      break;
    case SDL_TEXTEDITING:
      S().composition = e.edit.text;
      break;
    default: break;
  }
}

// Held keys are dropped too, without up flags or release events.
void Input::Reset() { S() = InputState{}; }

}  // namespace eng
