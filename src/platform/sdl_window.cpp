/*
 * Shows the canvas in an SDL window and turns SDL key presses into the program's key bytes. The
 * video subsystem starts only when DISPLAY or WAYLAND_DISPLAY names a driver, and SDL must really
 * use that driver. While SDL starts and while a window is open, a terminal standard error goes to
 * /dev/null. An X connection loss runs a handler that restores standard error, calls the
 * registered hook and exits. Drawing is skipped unless the canvas version changed or a window
 * event marked the window stale. A key becomes one character byte, or 0 followed by a code.
 */
#include "platform/sdl_window.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace zorvat {

namespace {

void (*lost_display_handler)() = nullptr;
// Set by the X handler so that SDL calls on the dead connection are skipped in close() and
// stop_video().
bool display_lost = false;

// Library messages must not land on the terminal's screen: while SDL works, a terminal
// standard error goes to /dev/null.
struct QuietStderr {
    int saved = -1;
    // The guard on `saved` means a second begin() keeps the first saved descriptor. The copy goes
    // to a descriptor numbered 3 or higher with close-on-exec, then standard error is pointed at
    // /dev/null.
    void begin() {
        if (saved >= 0 || !isatty(STDERR_FILENO)) return;
        const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null_fd < 0) return;
        saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (saved >= 0) dup2(null_fd, STDERR_FILENO);
        close(null_fd);
    }
    void end() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }
};

// Points at the open window's QuietStderr so the X handler can restore the terminal's standard
// error before exiting.
QuietStderr* quiet_stderr = nullptr;

// Xlib's own handler prints to the terminal's screen and exits, leaving it raw.
int x_connection_lost(Display*) {
    display_lost = true;
    if (quiet_stderr) quiet_stderr->end();
    // `display_lost` is set first, so any close the hook starts skips SDL. _exit then ends the
    // process without running destructors.
    if (lost_display_handler) lost_display_handler();
    _exit(1);
}

struct SdlWindow final : GraphWindow {
    bool video = false;
    SDL_Window* window = nullptr;
    std::uint64_t shown_version = 0;
    bool stale = true;
    QuietStderr quiet;

    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow() override {
        close();
        stop_video();
    }

    // The hint keeps SDL from installing its own signal handlers. The override priority keeps SDL
    // from choosing a driver of its own.
    bool start_video() {
        if (video) return true;
        const std::string driver =
            allowed_video_driver(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
        if (driver.empty()) return false;
        quiet.begin();
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            quiet.end();
            return false;
        }
        const char* current = SDL_GetCurrentVideoDriver();
        // If SDL came up with a driver other than the one asked for, video is shut down and
        // reported as unavailable.
        if (!current || driver != current) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            quiet.end();
            return false;
        }
        video = true;
        quiet_stderr = &quiet;
        // The handler is installed after SDL's X11 initialisation and only for the x11 driver.
        if (driver == "x11") XSetIOErrorHandler(x_connection_lost);
        quiet.end();
        return true;
    }

    void stop_video() {
        if (!video) return;
        if (!display_lost) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video = false;
        quiet.end();
        quiet_stderr = nullptr;
    }

    bool screen_size(int& width, int& height) override {
        width = height = 0;
        if (!start_video()) return false;
        SDL_DisplayMode mode;
        const bool known = SDL_GetDesktopDisplayMode(0, &mode) == 0;
        if (known) {
            width = mode.w;
            height = mode.h;
        }
        // SDL stays up for the window that follows: starting it again at once can fail.
        return known;
    }

    bool open(int width, int height, const std::string& caption_utf8) override {
        if (!start_video()) return false;
        // Standard error stays redirected while the window is open; stop_video() restores it.
        quiet.begin();
        window = SDL_CreateWindow(caption_utf8.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
        if (!window) {
            stop_video();
            return false;
        }
        stale = true;
        return true;
    }

    void close() override {
        if (window && !display_lost) SDL_DestroyWindow(window);
        window = nullptr;
        stop_video();
    }

    void show(const Canvas& canvas) override {
        // A redraw happens when the canvas version changed since the last one, or when `stale` was
        // set by open() or a window event.
        if (!window || (!stale && canvas.version == shown_version)) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface || SDL_LockSurface(surface) != 0) return;
        Uint32 colors[16];
        // The 16 colours are mapped to the surface's pixel format on every draw. Each canvas pixel
        // then copies BytesPerPixel bytes of its mapped colour.
        for (std::size_t i = 0; i < 16; ++i)
            colors[i] =
                SDL_MapRGB(surface->format, VGA_PALETTE[i].r, VGA_PALETTE[i].g, VGA_PALETTE[i].b);
        // The copy is clipped to the smaller of canvas and surface in each direction.
        const int w = std::min(canvas.width, surface->w), h = std::min(canvas.height, surface->h);
        const int bpp = surface->format->BytesPerPixel;
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < w; ++x)
                std::memcpy(row + x * bpp, &colors[canvas.at(x, y) & 15],
                            static_cast<std::size_t>(bpp));
        }
        SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window);
        shown_version = canvas.version;
        stale = false;
    }

    bool pump(std::deque<unsigned char>& keys) override {
        bool close_asked = false;
        if (!window) return false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT ||
                (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
                close_asked = true;
            else if (e.type == SDL_WINDOWEVENT)
                stale = true;  // exposed, restored, moved: draw again
            // Every polled event goes through the translation; anything but a key press adds no
            // bytes.
            for (const unsigned char b : keys_from_sdl_event(&e))
                keys.push_back(b);
        }
        return close_asked;
    }

    void wait(int ms) override {
        // With a window, an incoming event ends the wait early. Without one, it is a plain delay,
        // with a negative time taken as 0.
        if (window)
            SDL_WaitEventTimeout(nullptr, ms);
        else
            SDL_Delay(static_cast<Uint32>(ms < 0 ? 0 : ms));
    }
};

// The PC scan codes of Alt and a letter, a to z.
constexpr unsigned char ALT_LETTER_SCAN[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Shifted characters of a US keyboard.
char shifted(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    static constexpr const char* plain = "1234567890-=[]\\;',./`";
    static constexpr const char* shift = "!@#$%^&*()_+{}|:\"<>?~";
    // strchr would match the terminating NUL for c == 0, hence the extra test. For example, '2'
    // gives '@' and ';' at index 15 gives ':'.
    if (const char* p = std::strchr(plain, c); p && c != 0) return shift[p - plain];
    return c;
}

struct NavigationKey {
    SDL_Keycode sym, keypad;
    unsigned char scan, ctrl_scan;
};

// Each entry gives the main key and its keypad twin, with the code sent after 0 and the code sent
// when Ctrl is held.
constexpr NavigationKey NAVIGATION[] = {
    {SDLK_HOME, SDLK_KP_7, 71, 119},   {SDLK_UP, SDLK_KP_8, 72, 141},
    {SDLK_PAGEUP, SDLK_KP_9, 73, 132}, {SDLK_LEFT, SDLK_KP_4, 75, 115},
    {SDLK_RIGHT, SDLK_KP_6, 77, 116},  {SDLK_END, SDLK_KP_1, 79, 117},
    {SDLK_DOWN, SDLK_KP_2, 80, 145},   {SDLK_PAGEDOWN, SDLK_KP_3, 81, 118},
    {SDLK_INSERT, SDLK_KP_0, 82, 146}, {SDLK_DELETE, SDLK_KP_PERIOD, 83, 147},
};

}  // namespace

std::string allowed_video_driver(const char* display, const char* wayland_display) {
    // An empty variable counts as unset. X11 is chosen when both are set.
    if (display && *display) return "x11";
    if (wayland_display && *wayland_display) return "wayland";
    return {};
}

std::unique_ptr<GraphWindow> make_sdl_window() {
    return std::make_unique<SdlWindow>();
}

void set_lost_display_handler(void (*handler)()) {
    lost_display_handler = handler;
}

std::vector<unsigned char> keys_from_key_down(std::int32_t sym, std::uint16_t mod) {
    const bool ctrl = (mod & KMOD_CTRL) != 0, alt = (mod & KMOD_ALT) != 0;
    const bool shift = (mod & KMOD_SHIFT) != 0, caps = (mod & KMOD_CAPS) != 0;
    const bool numlock = (mod & KMOD_NUM) != 0;
    for (const NavigationKey& k : NAVIGATION) {
        // With Num Lock on, a keypad key leaves the table and becomes a digit or '.' further down.
        if (sym == k.keypad && numlock) break;  // a digit or the point, below
        if (sym == k.sym || sym == k.keypad) return {0, ctrl ? k.ctrl_scan : k.scan};
    }
    // F1 to F10 give 0 and 59 onward: F3 gives 0, 61.
    if (sym >= SDLK_F1 && sym <= SDLK_F10)
        return {0, static_cast<unsigned char>(59 + (sym - SDLK_F1))};
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {13};
        case SDLK_ESCAPE:
            return {27};
        case SDLK_BACKSPACE:
            return {static_cast<unsigned char>(ctrl ? 127 : 8)};
        case SDLK_TAB:
            if (shift) return {0, 15};
            return {9};
        default:
            break;
    }
    // This relies on SDLK_KP_1 to SDLK_KP_9 being consecutive codes, as the range test does.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return {static_cast<unsigned char>('1' + (sym - SDLK_KP_1))};
    if (sym == SDLK_KP_0) return {'0'};
    if (sym == SDLK_KP_PERIOD) return {'.'};
    if (sym == SDLK_KP_PLUS) return {'+'};
    if (sym == SDLK_KP_MINUS) return {'-'};
    if (sym == SDLK_KP_MULTIPLY) return {'*'};
    if (sym == SDLK_KP_DIVIDE) return {'/'};
    if (sym < 32 || sym > 126) return {};
    const char c = static_cast<char>(sym);
    // Alt is tested before Ctrl, so Ctrl+Alt+letter gives the Alt code. Alt with '3' gives 0, 122,
    // and Alt with '0' gives 0, 129; other Alt keys give nothing.
    if (alt) {
        if (c >= 'a' && c <= 'z') return {0, ALT_LETTER_SCAN[c - 'a']};
        if (c >= '1' && c <= '9') return {0, static_cast<unsigned char>(120 + (c - '1'))};
        if (c == '0') return {0, 129};
        return {};
    }
    if (ctrl) {
        // Ctrl with a letter gives its control byte: Ctrl+C gives 3. Ctrl with other keys gives
        // nothing.
        if (c >= 'a' && c <= 'z') return {static_cast<unsigned char>(c - 'a' + 1)};
        return {};
    }
    char out = shift ? shifted(c) : c;
    // Caps Lock inverts Shift for letters only: 'a' with Caps gives 'A', and with Caps and Shift
    // gives 'a'.
    if (caps && c >= 'a' && c <= 'z') out = shift ? c : shifted(c);
    return {static_cast<unsigned char>(out)};
}

std::vector<unsigned char> keys_from_sdl_event(const void* event) {
    const auto& e = *static_cast<const SDL_Event*>(event);
    if (e.type != SDL_KEYDOWN) return {};
    return keys_from_key_down(e.key.keysym.sym, e.key.keysym.mod);
}

}  // namespace zorvat
