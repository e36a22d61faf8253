#pragma once

// The weight of each feature of a suggestion, in the order of SuggestionFeature. Written by
// bench/suggest/learn_weights.py from the tuning half of the misspellings; do not edit by hand.

#include "spellrun/suggestion_ranker.h"

constexpr SuggestionFeatures kSuggestionWeights = {{
    1.5688f,  // level0
    1.2932f,  // level1
    1.1430f,  // level2
    0.5655f,  // level3
    0.2359f,  // level4
    -0.2518f, // level5
    -0.6235f, // level6
    -1.3273f, // level7
    -1.9414f, // level8
    -0.6624f, // unlisted
    -1.9953f, // distance
    1.2055f,  // one_edit
    0.5269f,  // inserts
    -1.3606f, // deletes
    -1.1613f, // changes
    -0.0003f, // swaps
    0.0943f,  // missed_double
    0.6335f,  // added_double
    -0.0159f, // vowel_for_vowel
    0.3672f,  // neighbour_key
    -2.1980f, // first_letter
    1.3291f,  // same_sound
    -0.8002f, // sound_distance
    0.1128f,  // dictionary_list
    0.9364f,  // dictionary_rank
    -9.5578f, // two_words
    -0.0886f, // length_difference
    -0.9561f, // apostrophe
    -2.6465f, // name
    -0.5085f, // last_letter
    -2.9661f, // possessive
    0.2564f,  // uses
    -0.6185f, // unused
}};
