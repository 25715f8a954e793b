/*
 * Checks the SDL side: turning key-down events into the key bytes the program reads, choosing an
 * allowed video driver from the display variables, and refusing to start SDL video without a
 * usable display. Each key case is checked twice, once from keycode and modifiers and once through
 * a whole SDL_Event. SdlEnvironment sets the display variables for one test and then puts them
 * back.
 */
#include "platform/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace zorvat {
namespace {

using SdlKeys = std::vector<unsigned char>;

struct SdlKeyCase {
    const char* name;
    SDL_Keycode sym;
    std::uint16_t mod;
    // One character, or 0 followed by a code for an extended key, or nothing when the key gives no
    // input.
    SdlKeys keys;
};

// gtest prints the case name in failure messages instead of the struct's bytes.
void PrintTo(const SdlKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class SdlKeyTranslation : public ::testing::TestWithParam<SdlKeyCase> {};

TEST_P(SdlKeyTranslation, GivesTheCharacterOrTheScanCode) {
    EXPECT_EQ(keys_from_key_down(GetParam().sym, GetParam().mod), GetParam().keys);
    // The zero-initialised event leaves every field except type, sym and mod at zero.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = GetParam().sym;
    e.key.keysym.mod = GetParam().mod;
    EXPECT_EQ(keys_from_sdl_event(&e), GetParam().keys);
}

// Ctrl with a letter gives its control code (c 3, z 26), and Alt gives 0 followed by a code.
// Keypad keys act as navigation keys without Num Lock and as digits with it. Keys with no code,
// such as F11 or Shift alone, give nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyTranslation,
    ::testing::Values(SdlKeyCase{"letter", SDLK_c, KMOD_NONE, {'c'}},
                      SdlKeyCase{"shifted_letter", SDLK_c, KMOD_LSHIFT, {'C'}},
                      SdlKeyCase{"caps_lock", SDLK_m, KMOD_CAPS, {'M'}},
                      SdlKeyCase{"shifted_digit", SDLK_8, KMOD_RSHIFT, {'*'}},
                      SdlKeyCase{"digit", SDLK_5, KMOD_NONE, {'5'}},
                      SdlKeyCase{"semicolon", SDLK_SEMICOLON, KMOD_NONE, {';'}},
                      SdlKeyCase{"escape", SDLK_ESCAPE, KMOD_NONE, {27}},
                      SdlKeyCase{"enter", SDLK_RETURN, KMOD_NONE, {13}},
                      SdlKeyCase{"keypad_enter", SDLK_KP_ENTER, KMOD_NONE, {13}},
                      SdlKeyCase{"backspace", SDLK_BACKSPACE, KMOD_NONE, {8}},
                      SdlKeyCase{"ctrl_c", SDLK_c, KMOD_LCTRL, {3}},
                      SdlKeyCase{"ctrl_z", SDLK_z, KMOD_RCTRL, {26}},
                      SdlKeyCase{"alt_w", SDLK_w, KMOD_LALT, {0, 17}},
                      SdlKeyCase{"alt_d", SDLK_d, KMOD_RALT, {0, 32}},
                      SdlKeyCase{"alt_m", SDLK_m, KMOD_LALT, {0, 50}},
                      SdlKeyCase{"alt_1", SDLK_1, KMOD_LALT, {0, 120}},
                      SdlKeyCase{"alt_0", SDLK_0, KMOD_LALT, {0, 129}},
                      SdlKeyCase{"home", SDLK_HOME, KMOD_NONE, {0, 71}},
                      SdlKeyCase{"up", SDLK_UP, KMOD_NONE, {0, 72}},
                      SdlKeyCase{"page_up", SDLK_PAGEUP, KMOD_NONE, {0, 73}},
                      SdlKeyCase{"end", SDLK_END, KMOD_NONE, {0, 79}},
                      SdlKeyCase{"down", SDLK_DOWN, KMOD_NONE, {0, 80}},
                      SdlKeyCase{"page_down", SDLK_PAGEDOWN, KMOD_NONE, {0, 81}},
                      SdlKeyCase{"ctrl_end", SDLK_END, KMOD_LCTRL, {0, 117}},
                      SdlKeyCase{"keypad_home_without_numlock", SDLK_KP_7, KMOD_NONE, {0, 71}},
                      SdlKeyCase{"keypad_page_down_without_numlock", SDLK_KP_3, KMOD_NONE, {0, 81}},
                      SdlKeyCase{"keypad_digit_with_numlock", SDLK_KP_3, KMOD_NUM, {'3'}},
                      SdlKeyCase{"f1", SDLK_F1, KMOD_NONE, {0, 59}},
                      SdlKeyCase{"f10", SDLK_F10, KMOD_NONE, {0, 68}},
                      SdlKeyCase{"f11_unknown", SDLK_F11, KMOD_NONE, {}},
                      SdlKeyCase{"shift_alone", SDLK_LSHIFT, KMOD_LSHIFT, {}}));

// SDL also sends the text of a key (for Alt+W, measured): taken as well, it would give the
// key twice.
TEST(SdlKeyEvents, TextAndKeyUpGiveNothing) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = 'w';
    EXPECT_TRUE(keys_from_sdl_event(&text).empty());
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_w;
    // Only key-down events produce keys.
    EXPECT_TRUE(keys_from_sdl_event(&up).empty());
}

TEST(SdlVideoDriver, IsX11WithADisplayElseWaylandElseNone) {
    // A display name wins over a Wayland one, and empty strings count as unset, which gives no
    // driver.
    EXPECT_EQ(allowed_video_driver(":0", "wayland-0"), "x11");
    EXPECT_EQ(allowed_video_driver(nullptr, "wayland-0"), "wayland");
    EXPECT_EQ(allowed_video_driver("", ""), "");
    EXPECT_EQ(allowed_video_driver(nullptr, nullptr), "");
}

// Sets environment variables for the test's length.
class SdlEnvironment {
  public:
    // The old value is copied into a string at once, before setenv or unsetenv changes the
    // environment. A null value removes the variable.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~SdlEnvironment() {
        // Restores in reverse order, so a variable set twice ends with the value it had before the
        // first set.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SdlWindowRefusal, WithoutADisplaySdlIsNeverStarted) {
    SdlEnvironment env;
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    auto window = make_sdl_window();
    int w = -1, h = -1;
    EXPECT_FALSE(window->screen_size(w, h));
    EXPECT_FALSE(window->open(640, 480, "graph"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// SDL would take these drivers at their word and open an invisible window.
TEST(SdlWindowRefusal, AnOtherDriverIsRefusedWithADeadDisplay) {
    for (const char* driver : {"dummy", "offscreen"}) {
        // A new SdlEnvironment for each driver restores the variables at the end of each pass.
        SdlEnvironment env;
        // The display name is set but dead, so only the forced driver could open a window.
        env.set("DISPLAY", ":97");
        env.set("WAYLAND_DISPLAY", nullptr);
        env.set("SDL_VIDEODRIVER", driver);
        auto window = make_sdl_window();
        int w = -1, h = -1;
        EXPECT_FALSE(window->screen_size(w, h)) << driver;
        EXPECT_FALSE(window->open(640, 480, "graph")) << driver;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << driver;
    }
}

}  // namespace
}  // namespace zorvat
