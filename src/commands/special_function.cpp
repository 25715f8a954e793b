// SP: a new table made of one or two tables of the internal zij.
#include <array>
#include <memory>
#include <string>

#include "commands/commands.h"
#include "compute/special_functions.h"
#include "data/internal_zij.h"
#include "data/table_dialogues.h"
#include "dialogue/console.h"
#include "dialogue/toolkit.h"

namespace zorvat {
namespace {

struct SpecialDialogue {
    const char* first;
    const char* second;  // nullptr: the function takes one table
    const char* message;
};

// [function - 1]
constexpr std::array<SpecialDialogue, 4> SPECIAL_DIALOGUES{{
    {"First table to add: ", "Second table to add:", "The sum table has number "},
    {"Table to subtract from:", "Table to be subtracted:", "The difference table has number "},
    {"Halve", nullptr, "The reconstructed elongation table has number "},
    {"Table for lunar mean motion:", "Table for solar mean motion:",
     "The reconstructed double elongation table has number "},
}};

// The function chosen at the menu; ESC for none.
char special_menu() {
    write_line("Available Special Functions:");
    write_line("  1  Add two mean motion tables");
    write_line("  2  Subtract two mean motion tables");
    write_line("  3  Halving a Double Elongation table");
    write_line("  4  Reconstructing a Double Elongation table");
    write_text("Which special function?  (1/2/3/4)  ");
    return SELECTUPCHAR(chars_of("1234"), ESC, true);
}

}  // namespace

void SPECIAL_FUNCTION() {
    // Nothing is asked for a table that could not be numbered.
    if (!table_numbers_available(1)) return;
    const char choice = special_menu();
    if (choice < '1' || choice > '4') return;
    const auto f = static_cast<SpecialFunction>(choice - '0');
    const SpecialDialogue& d = SPECIAL_DIALOGUES[static_cast<std::size_t>(choice - '1')];
    bool mc = false;
    const TABLE* TP1 = SELECTTABLE(d.first, mc);
    if (TP1 == nullptr) return;
    const TABLE* TP2 = nullptr;
    if (d.second != nullptr) {
        TP2 = SELECTTABLE(d.second, mc);
        if (TP2 == nullptr) return;
    }
    std::unique_ptr<TABLE> TP = copy_table(*TP1);
    if (!TP) {
        write_line("Insufficient heap memory.");
        return;
    }
    make_special_table(f, *TP, TP2);
    const TABLE* made = INSERTTABLE(std::move(TP));
    write_line(d.message + std::to_string(made->NO) + ".");
}

}  // namespace zorvat
