#pragma once

#include <string>
#include <string_view>

// How a word sounds, roughly, as a short key of consonant sounds: words that sound alike share a
// key ("disappear" and "dissaper", "guaranteed" and "guarrented"), so that a slip made by ear
// still finds the word meant. The word is given in small letters, one byte a letter (Latin-1);
// letters with accents count as the letter under them.
std::string PhoneticKey(std::string_view sLowerWord);
