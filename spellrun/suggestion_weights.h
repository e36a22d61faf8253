#pragma once

// The weight of each feature of a suggestion, in the order of SuggestionFeature. Written by
// bench/suggest/learn_weights.py from the tuning half of the misspellings; do not edit by hand.

#include "spellrun/suggestion_ranker.h"

constexpr SuggestionFeatures kSuggestionWeights = {{
    3.8646f,  // level0
    2.6665f,  // level1
    1.5691f,  // level2
    0.0833f,  // level3
    -0.1697f, // level4
    -0.8445f, // level5
    -1.2683f, // level6
    -1.7132f, // level7
    -2.5110f, // level8
    -1.6768f, // unlisted
    -1.9779f, // distance
    1.3321f,  // one_edit
    0.5797f,  // inserts
    -1.3582f, // deletes
    -1.1511f, // changes
    -0.0484f, // swaps
    0.1616f,  // missed_double
    0.5900f,  // added_double
    -0.0405f, // vowel_for_vowel
    0.5022f,  // neighbour_key
    -2.1130f, // first_letter
    1.4084f,  // same_sound
    -0.5988f, // sound_distance
    0.0559f,  // dictionary_list
    0.9821f,  // dictionary_rank
    -8.2601f, // two_words
    -0.1009f, // length_difference
    -1.0373f, // apostrophe
    -2.3090f, // name
    -0.3007f, // last_letter
    -3.7012f, // possessive
}};
