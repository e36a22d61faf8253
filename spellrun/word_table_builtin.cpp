#include "spellrun/word_table.h"

// process-wide: the table's text, built into the program
extern "C" const char lexicant_word_table_begin[];
// process-wide: where the table's text ends
extern "C" const char lexicant_word_table_end[];
// process-wide: the table's index, made when the program is built
extern "C" const uint32_t lexicant_word_index_begin[];
// process-wide: where the index ends
extern "C" const uint32_t lexicant_word_index_end[];

const WordTable& WordTable::BuiltIn() {
    // process-wide: read once, then only read
    static const WordTable table(
        std::string_view(lexicant_word_table_begin,
                         size_t(lexicant_word_table_end - lexicant_word_table_begin)),
        lexicant_word_index_begin, size_t(lexicant_word_index_end - lexicant_word_index_begin));
    return table;
}
