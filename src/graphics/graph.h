// The operations of the graphics window, as the graph draws and reads keys. They have a
// namespace of their own: the window's READKEY, KEYPRESSED and DELAY are not the console's.
#pragma once

#include <cstdint>
#include <string>

namespace zorvat::graph {

// GRAPHRESULT codes.
inline constexpr std::int16_t GR_OK = 0;
inline constexpr std::int16_t GR_NOT_DETECTED = -2;
inline constexpr std::int16_t GR_FONT_NOT_FOUND = -8;
inline constexpr std::int16_t GR_INVALID_MODE = -10;
inline constexpr std::int16_t GR_ERROR = -11;

// Driver and modes: 16 colours at 640 x 480, 800 x 600 and 1024 x 768.
inline constexpr std::int16_t VGA_DRIVER = 2;
inline constexpr std::int16_t MODE_640X480 = 4;
inline constexpr std::int16_t MODE_800X600 = 6;
inline constexpr std::int16_t MODE_1024X768 = 7;

inline constexpr int SOLID_LINE = 0;
inline constexpr int USER_LINE = 5;
inline constexpr int SOLID_FILL = 1;

// The pixel size of the screen, 0 when there is no screen to open a window on.
std::int32_t SCREENWIDTH();
std::int32_t SCREENHEIGHT();
// Opens the window with a drawing area of the mode's size; the caption is code page 437.
void INITGRAPH(std::int16_t& driver, std::int16_t& mode, const std::string& caption);
std::int16_t GRAPHRESULT();
std::int16_t GETMAXX();
std::int16_t GETMAXY();
void CLOSEGRAPH();
bool CLOSEGRAPHREQUEST();
void CLEARDEVICE();
void SETCOLOR(int color);
void SETBKCOLOR(int color);
void SETFILLSTYLE(int pattern, int color);
void BAR(int x1, int y1, int x2, int y2);
void SETLINESTYLE(int style, std::uint16_t pattern, int thickness);
void LINE(int x1, int y1, int x2, int y2);
void MOVETO(int x, int y);
void LINETO(int x, int y);
void SETTEXTSTYLE(int font, int direction, int size);
void SETTEXTJUSTIFY(int horiz, int vert);
void OUTTEXT(const std::string& text);
void OUTTEXTXY(int x, int y, const std::string& text);
int TEXTWIDTH(const std::string& text);
char READKEY();
bool KEYPRESSED();
void DELAY(int ms);

}  // namespace zorvat::graph
