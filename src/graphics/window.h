// The window that shows the graph's canvas and gives its keys. The program installs one:
// the desktop window, or the offscreen window of scripted runs and tests.
#pragma once

#include <deque>
#include <string>

#include "graphics/canvas.h"

namespace zorvat {

struct GraphWindow {
    virtual ~GraphWindow() = default;
    // The size of the screen the window would open on; false when there is none to use.
    virtual bool screen_size(int& width, int& height) = 0;
    virtual bool open(int width, int height, const std::string& caption_utf8) = 0;
    virtual void close() = 0;
    virtual void show(const Canvas& canvas) = 0;
    // Takes the events that have come: key bytes (0 and a scan code for an extended key) onto
    // `keys`. True when the user asked to close the window since the last call.
    virtual bool pump(std::deque<unsigned char>& keys) = 0;
    // Waits up to ms milliseconds, less when an event comes.
    virtual void wait(int ms) = 0;
};

// A window that shows nothing: for scripted runs and tests. Its screen size is given; a close
// request is made by request_close.
struct OffscreenWindow final : GraphWindow {
    int screen_width = 800, screen_height = 600;
    bool is_open = false;
    std::string caption;
    bool close_asked = false;
    int shows = 0;

    bool screen_size(int& width, int& height) override {
        width = screen_width;
        height = screen_height;
        return true;
    }
    bool open(int, int, const std::string& caption_utf8) override {
        is_open = true;
        caption = caption_utf8;
        close_asked = false;
        return true;
    }
    void close() override { is_open = false; }
    void show(const Canvas&) override { ++shows; }
    bool pump(std::deque<unsigned char>&) override {
        const bool asked = close_asked;
        close_asked = false;
        return asked;
    }
    void wait(int) override {}
    void request_close() {
        if (is_open) close_asked = true;
    }
};

}  // namespace zorvat
