#pragma once
// Cursor numbers. The shell's cursor loading numbers its table from 0 at every start, so these are fixed.
namespace curio::game {

inline constexpr int CURSOR_NULL = 0;
inline constexpr int CURSOR_DEFAULT = 1;
inline constexpr int CURSOR_LOUPE = 2;
inline constexpr int CURSOR_GET = 3;
inline constexpr int CURSOR_HAND = 4;
inline constexpr int CURSOR_USE = 5;
inline constexpr int CURSOR_DOWN = 6;
inline constexpr int CURSOR_UP = 7;
inline constexpr int CURSOR_LEFT = 8;
inline constexpr int CURSOR_RIGHT = 9;
inline constexpr int CURSOR_FINGER = 10;
inline constexpr int CURSOR_DIALOG_CHARACTER = 11;
inline constexpr int CURSOR_BRUSH = 12;
inline constexpr int BRUSH_BEIGE = 13;
inline constexpr int BRUSH_BLUE = 14;
inline constexpr int BRUSH_BROWN = 15;
inline constexpr int BRUSH_RED = 16;
inline constexpr int BRUSH_WHITE = 17;
inline constexpr int SPELL_EXPLOSION = 18;
inline constexpr int SPELL_FLY = 19;
inline constexpr int SPELL_SLEEP = 20;
inline constexpr int SPELL_HEAL = 21;

}  // namespace curio::game
