// The error-count graph on a 1024 x 768 canvas: both stages of a 200-value subtable with a
// full list (99 lines and the notice) within 5 milliseconds, glyphs cached; its PNG and SVG
// written within 50 milliseconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "calendar/calendar.h"
#include "dialogue/console.h"
#include "dialogue/keys.h"
#include "dialogue/script_backend.h"
#include "estimate/error_graph.h"
#include "estimate/estimate_state.h"
#include "graphics/graph.h"
#include "graphics/graphics_state.h"
#include "graphics/svg.h"
#include "platform/files.h"
#include "platform/glyphs.h"
#include "platform/png_file.h"

namespace zorvat {
namespace {

// Days whose parameters n (1 + n / 1000) are all apart: every stretch is within reach of the
// least count, so the list fills.
TABLE graph_bench_table() {
    TABLE t;
    t.NAME = "Sun";
    t.ERA = AR;
    DEFAULTINTERCALATION(AR, t.INTERCALATION);
    t.MPD = SXG{1, {}};
    t.INFOLIST[DAY] = INFORECORD{0, MAXNUMVAL, 2, 0, 1, false};
    t.TOTNUMVAL = MAXNUMVAL;
    for (std::int32_t n = 1; n <= MAXNUMVAL; ++n) {
        SXG v;
        REALTOSXG(static_cast<long double>(n) * (1 + n / 1000.0L), v);
        MODERNROUNDINGSXG(v, 2);
        t.CR[static_cast<std::size_t>(n)] = t.MS[static_cast<std::size_t>(n)] = v;
    }
    return t;
}

struct GraphBenchSetup {
    ScriptBackend backend;
    OffscreenWindow window;
    std::unique_ptr<GlyphSource> glyphs = make_system_font_glyphs();
    GraphBenchSetup() {
        set_console_backend(&backend);
        set_graph_key_source({KEYPRESSED, READKEY});
        window.screen_width = 1280;
        window.screen_height = 1024;
        set_graph_window(&window);
        set_graph_glyphs(glyphs.get());
    }
    // Draws both stages and leaves the window open.
    bool draw(const TABLE& t) {
        backend.items = parse_keys(" ").items;
        backend.position = 0;
        // The keys run out at the key loop: the run ends there, as a script's does.
        set_input_ended_handler([](int) { throw 0; });
        try {
            PERFORM_LNE_GRAPH(t, DAY, LNESETTINGS{}, "Modern Rounding");
        } catch (int) {
        }
        return GRAPH.open;
    }
};

void BM_ERROR_GRAPH_BOTH_STAGES(benchmark::State& state) {
    GraphBenchSetup setup;
    const TABLE t = graph_bench_table();
    if (!setup.draw(t) || GRAPH.canvas.width != 1024 || LASTDISPLAYLINE != 100) {
        state.SkipWithError("the fixture should fill the list on a 1024 x 768 canvas");
        return;
    }
    for (auto _ : state) {
        setup.draw(t);
        benchmark::DoNotOptimize(GRAPH.canvas.pixels.data());
    }
    graph::CLOSEGRAPH();
}

void BM_ERROR_GRAPH_PICTURES(benchmark::State& state) {
    GraphBenchSetup setup;
    const TABLE t = graph_bench_table();
    if (!setup.draw(t)) {
        state.SkipWithError("the graph did not open");
        return;
    }
    const std::string base = "/tmp/zorvat-graph-bench-" + std::to_string(getpid());
    for (auto _ : state) {
        if (write_png(GRAPH.canvas, base + ".png") != IO_OK ||
            replace_file(base + ".svg", canvas_svg(GRAPH.canvas, *setup.glyphs)) != IO_OK) {
            state.SkipWithError("the pictures could not be written");
            break;
        }
    }
    std::remove((base + ".png").c_str());
    std::remove((base + ".svg").c_str());
    graph::CLOSEGRAPH();
}

BENCHMARK(BM_ERROR_GRAPH_BOTH_STAGES)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ERROR_GRAPH_PICTURES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvat
