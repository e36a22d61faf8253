#pragma once

// The weight of each feature of a suggestion, in the order of SuggestionFeature. Written by
// bench/suggest/learn_weights.py from the tuning half of the misspellings; do not edit by hand.

#include "spellrun/suggestion_ranker.h"

constexpr SuggestionFeatures kSuggestionWeights = {{
    3.6047f,  // level0
    2.1697f,  // level1
    0.7405f,  // level2
    0.1940f,  // level3
    -0.0684f, // level4
    -0.4064f, // level5
    -0.8858f, // level6
    -2.4370f, // level7
    -2.9112f, // unlisted
    -1.9077f, // distance
    1.3162f,  // one_edit
    0.7480f,  // inserts
    -1.3202f, // deletes
    -1.3823f, // changes
    0.0468f,  // swaps
    0.3670f,  // missed_double
    0.8043f,  // added_double
    -0.2424f, // vowel_for_vowel
    0.6362f,  // neighbour_key
    -2.6384f, // first_letter
    0.6756f,  // same_sound
    -1.0464f, // sound_distance
    0.0960f,  // dictionary_list
    0.9832f,  // dictionary_rank
    -7.6995f, // two_words
    -0.2246f, // length_difference
    -1.2861f, // apostrophe
    -1.8161f, // name
    -0.7679f, // last_letter
    -3.2122f, // possessive
}};
