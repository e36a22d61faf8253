/*
 * Builds the key in three steps: accents are folded and everything but a to z dropped, a silent or
 * misleading start is rewritten, then the letters are coded one by one with a look at their
 * neighbours. Vowels leave no mark except as A at the very start, so "disappear" and "dissaper"
 * both give TSPR. The key can be empty, as for an empty word or "why".
 */
#include "spellrun/phonetic_key.h"

namespace {

// The letter under an accented Latin-1 small letter; other bytes stay as they are.
char BaseLetter(unsigned char c) {
    if (c < 0xE0)
        return char(c);
    // Indexed from 0xE0, one entry for each of the 32 codes up to 0xFF; the "/" holds the place of
    // the division sign, which PhoneticKey then drops.
    static constexpr char kBase[] = "aaaaaaaceeeeiiii"  // à-ï
                                    "dnooooo/ouuuuyty"; // ð-ÿ
    return kBase[c - 0xE0];
}

bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

bool IsFrontVowel(char c) {
    return c == 'e' || c == 'i' || c == 'y';
}

} // namespace

std::string PhoneticKey(std::string_view sLowerWord) {
    std::string w;
    w.reserve(sLowerWord.size());
    for (const char c : sLowerWord) {
        const char b = BaseLetter(static_cast<unsigned char>(c));
        if (b >= 'a' && b <= 'z')
            w.push_back(b);
    }
    // Silent or changed first letters.
    if (w.size() > 1) {
        const std::string_view start(w.data(), 2);
        // "knight" becomes "night", so both give NT.
        if (start == "kn" || start == "gn" || start == "pn" || start == "wr" || start == "ae")
            w.erase(0, 1);
        else if (start == "wh")
            w.erase(1, 1);
    }
    if (!w.empty() && w[0] == 'x')
        w[0] = 's';

    // Past the end this gives '\0', which matches no letter, so the rules can look ahead without
    // checking the length.
    const auto at = [&w](size_t i) { return i < w.size() ? w[i] : '\0'; };
    std::string key;
    const auto put = [&key](char c) {
        // Vowels add nothing in between, so equal sounds merge across them too: "dated" gives just
        // T.
        if (key.empty() || key.back() != c)
            key.push_back(c);
    };
    for (size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        const char next = at(i + 1);
        const char prev = i > 0 ? w[i - 1] : '\0';
        // A doubled letter sounds once (but "cc" may be "ks", as in "accept").
        if (c == prev && c != 'c')
            continue;
        switch (c) {
        case 'a':
        case 'e':
        case 'i':
        case 'o':
        case 'u':
            if (i == 0)
                put('A');
            break;
        case 'b':
            // Silent only in a final "mb", as in "thumb".
            if (!(prev == 'm' && i + 1 == w.size()))
                put('B');
            break;
        case 'c':
            if (next == 'i' && at(i + 2) == 'a')
                put('X');
            else if (next == 'h')
                put(prev == 's' ? 'K' : 'X');
            else if (IsFrontVowel(next)) {
                if (prev != 's') // "science"
                    put('S');
            } else
                put('K');
            break;
        case 'd':
            // In "edge" the g that follows gives J again, which put() merges.
            if (next == 'g' && IsFrontVowel(at(i + 2)))
                put('J');
            else
                put('T');
            break;
        case 'g':
            // The length test is needed because '\0' is no vowel either: a final "gh" goes on to
            // K.
            if (next == 'h' && !IsVowel(at(i + 2)) && i + 2 < w.size())
                break; // "night"
            if (next == 'n' && (i + 2 == w.size() || (at(i + 2) == 'e' && at(i + 3) == 'd')))
                break; // "sign", "signed"
            if (IsFrontVowel(next) && prev != 'g')
                put('J');
            else
                put('K');
            break;
        case 'h':
            // After these letters the h was already taken into account by the letter before it.
            if (IsVowel(next) &&
                !(prev == 'c' || prev == 's' || prev == 'p' || prev == 't' || prev == 'g'))
                put('H');
            break;
        case 'k':
            if (prev != 'c')
                put('K');
            break;
        case 'p':
            put(next == 'h' ? 'F' : 'P');
            break;
        case 'q':
            put('K');
            break;
        case 's':
            if (next == 'h' || (next == 'i' && (at(i + 2) == 'o' || at(i + 2) == 'a')))
                put('X');
            else
                put('S');
            break;
        case 't':
            // X stands for "sh" and "ch", the digit 0 for "th"; in "tch" the t is left out and the
            // c gives the X.
            if (next == 'i' && (at(i + 2) == 'o' || at(i + 2) == 'a'))
                put('X');
            else if (next == 'h')
                put('0');
            else if (!(next == 'c' && at(i + 2) == 'h'))
                put('T');
            break;
        case 'v':
            put('F');
            break;
        case 'w':
        case 'y':
            if (IsVowel(next))
                put(char(c - 32));
            break;
        case 'x':
            put('K');
            put('S');
            break;
        case 'z':
            put('S');
            break;
        default: // f j l m n r
            put(char(c - 32));
            break;
        }
    }
    return key;
}
