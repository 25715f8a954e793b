// The subtable editor on a scripted backend through a subtable of 200 values in a full
// table: Enter on every entry with scrolling, PgDn and PgUp walks, Ctrl-End, the commit.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "compute/table_editor.h"
#include "data/internal_zij.h"
#include "data/table.h"
#include "dialogue/console.h"
#include "dialogue/keys.h"
#include "dialogue/script_backend.h"

namespace {

using namespace zorvat;

std::unique_ptr<TABLE> full_days_table() {
    auto t = std::make_unique<TABLE>();
    t->INFOLIST[DAY] = {.OFFSET = 0, .NUMVAL = 200, .NUMSEX = 2, .EPOCH = 0, .STEP = 1};
    t->TOTNUMVAL = 200;
    t->MPD.DIGITS[1] = 59;
    for (int i = 1; i <= 200; ++i) {
        SXG v;
        v.DEGREES = i * 59 / 60 % 360;
        v.DIGITS[1] = static_cast<std::int8_t>(i * 59 % 60);
        v.DIGITS[2] = static_cast<std::int8_t>(i * 8 % 60);
        t->MS[static_cast<std::size_t>(i)] = t->CR[static_cast<std::size_t>(i)] = v;
    }
    t->SAVED = true;
    return t;
}

std::string editor_script() {
    std::string keys = "e";
    for (int i = 1; i < 200; ++i)
        keys += "<ret>";
    keys += "<c-home>";
    for (int i = 0; i < 19; ++i)
        keys += "<pgdn>";
    for (int i = 0; i < 19; ++i)
        keys += "<pgup>";
    keys += "<c-end><ret>";
    return keys;
}

void BM_EDITSUBTABLE_KEYS(benchmark::State& state) {
    const std::vector<ScriptItem> script = parse_keys(editor_script()).items;
    ScriptBackend backend;
    set_console_backend(&backend);
    std::size_t keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = full_days_table();
        backend.items = script;
        backend.position = 0;
        state.ResumeTiming();
        EDITSUBTABLE(t.get(), DAY);
        keys += backend.position;
    }
    set_console_backend(nullptr);
    state.counters["cpu_per_key"] = benchmark::Counter(
        static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EDITSUBTABLE_KEYS)->Unit(benchmark::kMillisecond);

}  // namespace
