// The table viewer: one key of paging, the page drawn on the console model and the
// terminal renderer's diff of it, as a key costs in the terminal.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "compute/viewer.h"
#include "data/table.h"
#include "dialogue/console.h"
#include "dialogue/keys.h"
#include "platform/terminal_render.h"

namespace {

using namespace zorvat;

// Two subtables of 200 days, the second copy with a few values changed.
std::unique_ptr<TABLE> days_table(int changed_every) {
    auto t = std::make_unique<TABLE>();
    t->INFOLIST[DAY] = {.OFFSET = 0, .NUMVAL = 200, .NUMSEX = 2, .EPOCH = 0, .STEP = 1};
    t->TOTNUMVAL = 200;
    for (int i = 1; i <= 200; ++i) {
        SXG v;
        v.DEGREES = (i * 59) / 60 % 360;
        v.DIGITS[1] = static_cast<std::int8_t>(i * 59 % 60);
        v.DIGITS[2] = static_cast<std::int8_t>(i * 8 % 60);
        if (changed_every > 0 && i % changed_every == 0) v.DIGITS[2] = 0;
        t->MS[static_cast<std::size_t>(i)] = t->CR[static_cast<std::size_t>(i)] = v;
    }
    return t;
}

// PgDn and PgUp in turn, one iteration a key; the screen goes through the renderer as the
// terminal would send it.
struct PagingBackend final : ConsoleBackend {
    benchmark::State* state = nullptr;
    bool pending_scan = false;
    bool down = true;
    Screen shown{};
    std::size_t bytes = 0;

    int read_key_byte() override {
        if (pending_scan) {
            pending_scan = false;
            down = !down;
            return down ? PGUP : PGDN;
        }
        if (!state->KeepRunning()) return ESC;
        pending_scan = true;
        return 0;
    }
    bool key_waiting() override { return true; }
    std::int64_t now_ms() override { return 0; }
    void delay(int) override {}
    void sound(int) override {}
    void nosound() override {}
    void present(const Screen& screen) override {
        bytes += render_screen(shown, screen, false).size();
        shown = screen;
    }
};

void BM_PRINT_PAGE(benchmark::State& state) {
    const auto a = days_table(0);
    const auto b = days_table(7);
    PagingBackend backend;
    backend.state = &state;
    set_console_backend(&backend);
    PRINT(2, a.get(), b.get(), nullptr, false, false, false, true);
    set_console_backend(nullptr);
    state.counters["bytes_per_key"] =
        benchmark::Counter(static_cast<double>(backend.bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PRINT_PAGE);

}  // namespace
