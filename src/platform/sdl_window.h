// The graph's window on the desktop, through SDL2. It runs on the command thread: events are
// taken only while the graph waits (the window's READKEY, KEYPRESSED and DELAY).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/window.h"

namespace zorvat {

// The SDL video driver the environment allows: "x11" with DISPLAY, else "wayland" with
// WAYLAND_DISPLAY, else "" (no display: SDL is not to be touched).
std::string allowed_video_driver(const char* display, const char* wayland_display);

std::unique_ptr<GraphWindow> make_sdl_window();

// Called when the connection to the X display breaks while the window is open: it must end
// the program (Xlib would end it with its own message). The window is not touched again.
void set_lost_display_handler(void (*handler)());

// Key bytes of an SDL event: for a key-down, the character, or 0 and the PC scan code;
// nothing for any other event (text events included, which would double a key). `event`
// points to an SDL_Event.
std::vector<unsigned char> keys_from_sdl_event(const void* event);

// The same for a key-down of the SDL key code `sym` with the modifiers `mod` (KMOD_*).
std::vector<unsigned char> keys_from_key_down(std::int32_t sym, std::uint16_t mod);

}  // namespace zorvat
