/*
 * Checks the SVG that canvas_svg writes from the drawing record: one element per drawing call, in
 * order, with its colours, dash pattern, rotation and text. svg_parse is a small checker. It walks
 * the tags from <svg> on, keeps the open elements on a stack and decodes character data inside
 * text elements. Each test first sets 640×480 VGA mode.
 */
#include "graphics/svg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "graphics/graph.h"
#include "graphics/graphics_state.h"
#include "support/graph_support.h"

namespace zorvat {
namespace {

struct SvgElement {
    std::string name;
    std::string text;  // character data, entities decoded
};

// A small well-formedness check: tags nest and close, attributes are quoted, only the XML
// entities occur. Gives the elements in document order, or fails the test.
std::vector<SvgElement> svg_parse(const std::string& xml) {
    std::vector<SvgElement> elements;
    std::vector<std::string> open;
    std::size_t i = xml.find("<svg");
    // rfind with position 0 matches only at the start, so the document must open with the XML
    // declaration.
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    auto decode = [&](const std::string& raw) {
        std::string out;
        for (std::size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] != '&') {
                EXPECT_NE(raw[k], '<');
                out.push_back(raw[k]);
                continue;
            }
            // An entity runs from & to the next semicolon, and the scan resumes after it.
            const std::size_t semi = raw.find(';', k);
            const std::string entity = raw.substr(k, semi - k + 1);
            if (entity == "&amp;")
                out += '&';
            else if (entity == "&lt;")
                out += '<';
            else if (entity == "&gt;")
                out += '>';
            else if (entity == "&quot;")
                out += '"';
            else
                ADD_FAILURE() << "entity " << entity;
            k = semi;
        }
        return out;
    };
    while (i != std::string::npos && i < xml.size()) {
        const std::size_t end = xml.find('>', i);
        if (end == std::string::npos) {
            ADD_FAILURE() << "unclosed tag";
            break;
        }
        std::string tag = xml.substr(i + 1, end - i - 1);
        // A closing tag must match the innermost open element, which it then closes.
        if (tag[0] == '/') {
            EXPECT_FALSE(open.empty());
            if (!open.empty()) {
                EXPECT_EQ(tag.substr(1), open.back());
                open.pop_back();
            }
        } else {
            // A trailing slash marks a self-closing element: it is recorded but never pushed as
            // open.
            const bool empty = tag.back() == '/';
            if (empty) tag.pop_back();
            const std::string name = tag.substr(0, tag.find(' '));
            // Attributes: name="value" pairs.
            std::size_t quotes = 0;
            for (const char ch : tag)
                quotes += ch == '"';
            // An odd count means an unclosed attribute value; values are not checked in any other
            // way.
            EXPECT_EQ(quotes % 2, 0u) << tag;
            elements.push_back({name, ""});
            if (!empty) open.push_back(name);
        }
        const std::size_t next = xml.find('<', end);
        const std::string data =
            xml.substr(end + 1, next == std::string::npos ? std::string::npos : next - end - 1);
        // Data up to the next '<' is kept only inside a text element, and it goes to the element
        // recorded last.
        if (!open.empty() && open.back() == "text") elements.back().text = decode(data);
        i = next;
    }
    EXPECT_TRUE(open.empty());
    return elements;
}

class SvgPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::int16_t driver = graph::VGA_DRIVER, mode = graph::MODE_640X480;
        graph::INITGRAPH(driver, mode, "svg");
        ASSERT_EQ(graph::GRAPHRESULT(), graph::GR_OK);
    }
};

TEST_F(SvgPicture, HasOneElementPerOperationInOrder) {
    graph::SETBKCOLOR(1);
    graph::CLEARDEVICE();
    graph::SETFILLSTYLE(graph::SOLID_FILL, 1);
    graph::BAR(0, 0, 639, 479);
    graph::SETCOLOR(14);
    graph::SETLINESTYLE(graph::USER_LINE, 0x4444, 1);
    graph::LINE(30, 38, 630, 38);
    graph::SETTEXTSTYLE(SANS_FONT, 90, 14);
    graph::OUTTEXTXY(10, 200, "argument");
    const std::string svg = canvas_svg(GRAPH.canvas, testing::test_glyphs());
    const std::vector<SvgElement> elements = svg_parse(svg);
    std::vector<std::string> names;
    for (const SvgElement& e : elements)
        names.push_back(e.name);
    // CLEARDEVICE and BAR each give a rect, LINE gives a line and OUTTEXTXY gives a text, all
    // after the root.
    EXPECT_EQ(names, (std::vector<std::string>{"svg", "rect", "rect", "line", "text"}));
    EXPECT_NE(svg.find("width=\"640\" height=\"480\" viewBox=\"0 0 640 480\""), std::string::npos);
    // Colour 1 of the clear and the bar, as written in the file.
    EXPECT_NE(svg.find("fill=\"#0000AA\""), std::string::npos);
    // The pattern 0100 0100 ... from bit 0: off 2, on 1, off 3, ...
    EXPECT_NE(svg.find("stroke-dasharray=\"0 2 1 3 1 3 1 3 1 1\""), std::string::npos);
    // Text set to 90 is rotated by -90 degrees about its anchor at (10, 200).
    EXPECT_NE(svg.find("rotate(-90 10 200)"), std::string::npos);
    // Colour 14 of the line, as its stroke.
    EXPECT_NE(svg.find("stroke=\"#FFFF55\""), std::string::npos);
}

TEST_F(SvgPicture, KeepsANameWithMarkupAndAccents) {
    graph::SETTEXTSTYLE(SANS_FONT, 0, 16);
    graph::SETTEXTJUSTIFY(1, 0);
    // _cp gives the name in the program's code page. The SVG text must decode back to these
    // characters, with &, < and > passing through entities and both spaces kept.
    const std::string name = std::string("Sun & Moon <Toledo>  é"_cp);
    graph::OUTTEXTXY(320, 2, name);
    const std::vector<SvgElement> elements =
        svg_parse(canvas_svg(GRAPH.canvas, testing::test_glyphs()));
    // The root and one text element.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].text, "Sun & Moon <Toledo>  é");
}

}  // namespace
}  // namespace zorvat
