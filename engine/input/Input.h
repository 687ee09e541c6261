// Keyboard, mouse and touch state for the frame, fed from SDL events by the main loop.
// Screen coordinates are window pixels with y pointing down. The mouse acts as the first touch.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Escape, Tab, Return, Space, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash, BackQuote,
  Count
};

struct PointerEvent {
  enum Type { Down, Up, Move, Wheel } type;
  int button = 0;  // 0 primary, 1 secondary, 2 middle
  Vec2 position;
  Vec2 delta;      // movement, or wheel delta for Wheel
};

struct KeyEvent {
  Key key;
  bool down;
  bool repeat;
};

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  enum Phase { Began, Moved, Stationary, Ended } phase = Began;
};

class Input {
 public:
  static bool GetKey(Key k);
  static bool GetKeyDown(Key k);
  static bool GetKeyUp(Key k);
  static bool anyKeyDown();
  static bool GetMouseButton(int b);
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButtonUp(int b);
  static Vec2 mousePosition();
  static Vec2 mouseScrollDelta();
  static int touchCount();
  static Touch GetTouch(int i);

  // This frame's events in arrival order (the UI routes these).
  static const std::vector<PointerEvent>& pointerEvents();
  static const std::vector<KeyEvent>& keyEvents();
  static const std::string& textInput();        // UTF-8 typed this frame
  static const std::string& compositionText();  // IME text being composed
  static void StartTextInput();
  static void StopTextInput();

  static Key KeyFromName(std::string_view name);  // "Escape", "A", "F1", "LeftShift", "Up"...
  static const char* KeyName(Key k);

  // Main loop.
  static void BeginFrame();
  static void HandleEvent(const void* sdlEvent);
  // Direct injection (tests without SDL events).
  static void InjectKey(Key k, bool down);
  static void InjectPointer(PointerEvent e);
  static void InjectText(const std::string& utf8);
  static void Reset();
};

}  // namespace eng
