#pragma once

#include <QString>

#include <functional>

// The word forms a Hunspell dictionary's affix rules make of its stems: each stem as written,
// with each prefix and suffix its flags allow, a prefix and a suffix together where both allow it,
// and a second suffix or prefix where an affix's own flags continue it. A form is only a
// candidate: the rules' finer conditions (words only in compounds, forbidden words, affixes that
// need another) are not weighed here, so some forms are not words; none the rules make of a
// stem is missing.
struct AffixExpansion {
    // False when the dictionary may accept a word of plain letters that is no form, nor a form
    // in other letter case: the dictionary compounds such words, or has rules this expansion
    // does not follow (letters ignored or converted, a language with letter case rules of its
    // own). Its plain words must then still be asked of Hunspell.
    bool complete = true;
    // True when the dictionary's letter case follows the common rule: a word it accepts in small
    // letters it accepts capitalised and in capitals, as it has no words kept in their case or
    // forbidden, and no language of its own rules.
    bool commonCase = true;
    // The stems read and the forms given.
    qsizetype stems = 0;
    qsizetype forms = 0;
};

// Calls form for every form the dictionary (its .aff and .dic files) makes, possibly more than
// once for one form. Files that cannot be read give no forms and an incomplete expansion.
AffixExpansion ExpandDictionary(const QString& sAffPath, const QString& sDicPath,
                                const std::function<void(const QString&)>& form);

// True when the character is one whose words the expansion answers for (see complete): a letter
// of the Latin alphabet of one byte whose small and capital forms are both of one byte, or an
// ASCII apostrophe. Digits, other scripts and other marks can make compounds, numbers or
// converted letters, which Hunspell alone can tell.
bool PlainWordChar(QChar c);
