/*
 * Turns a Hunspell .aff and .dic pair into plain word forms, handed one at a time to a callback,
 * and judges how far those forms can be relied on. ExpandDictionary drives it: Rules::Read parses
 * the affix rules first, then Rules::Expand walks the stems and applies those rules through
 * expandStem. The order matters, because the encoding, flag style, aliases and affix classes that
 * Read stores decide how a stem line is decoded and understood. Two verdicts, complete and
 * commonCase, start true and are lowered by whatever the expansion cannot reproduce; nothing
 * raises them again. Compounds are not built here, but signs that plain ones could exist lower
 * complete.
 */
#include "spellrun/affix_expansion.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using Flag = uint;
using Flags = std::vector<Flag>;

// How flags are written in the file: one character per flag, two characters per flag, or decimal
// numbers parted by commas. parseFlags brings the three styles to one unsigned number, so the rest
// of the code compares flags without knowing the style.
enum class FlagKind { Char, Long, Num };

// One place of an affix's condition: any character, or one of (or none of) a set.
struct ConditionPart {
    // Tested before the set, so chars and negated do not matter when this is true.
    bool any = false;
    bool negated = false;
    QString chars;
    // The inequality turns the answer round for a negated set: with "[^ae]", 't' is not contained,
    // and false != true accepts it, while 'a' gives true != true and is refused.
    bool Matches(QChar c) const { return any || chars.contains(c) != negated; }
};

// One row of an affix class. Strip and condition are both tested against the word before the
// change; the strip is then cut off and add put in its place. With strip "y", add "ied" and
// condition "[^aeiou]y", "try" becomes "tried", while "play" is refused because 'a' is in the
// negated set.
struct Affix {
    QString strip;
    QString add;
    // Looked up among both the suffixes and the prefixes, so a suffix can call for a prefix and
    // the other way round.
    Flags next; // the affix's own flags: affixes that may follow it
    std::vector<ConditionPart> condition;
};

// The rows that share one flag. A stem bearing the flag is tried against each row, and more than
// one may apply.
struct AffixClass {
    bool prefix = false;
    bool cross = false; // combines with an affix of the other side
    std::vector<Affix> entries;
};

// The directives of an .aff file that change what a plain word of letters is accepted as
// beyond its stems and affixes are weighed on their own; any other one makes the expansion
// incomplete.
const QSet<QString>& KnownDirectives() {
    // Being listed means that Read does not lower the verdicts for the name alone; many of these
    // are then passed over without further action. A name added here therefore needs its effect on
    // plain words weighed first, or complete may stay true wrongly.
    static const QSet<QString> known{
        QStringLiteral("SET"),
        QStringLiteral("FLAG"),
        QStringLiteral("TRY"),
        QStringLiteral("KEY"),
        QStringLiteral("REP"),
        QStringLiteral("MAP"),
        QStringLiteral("PHONE"),
        QStringLiteral("WORDCHARS"),
        QStringLiteral("NOSUGGEST"),
        QStringLiteral("MAXNGRAMSUGS"),
        QStringLiteral("NOSPLITSUGS"),
        QStringLiteral("ONLYMAXDIFF"),
        QStringLiteral("MAXDIFF"),
        QStringLiteral("SUGSWITHDOTS"),
        QStringLiteral("MAXCPDSUGS"),
        QStringLiteral("KEEPCASE"),
        QStringLiteral("FORBIDDENWORD"),
        QStringLiteral("NEEDAFFIX"),
        QStringLiteral("PSEUDOROOT"),
        QStringLiteral("CIRCUMFIX"),
        QStringLiteral("SUBSTANDARD"),
        QStringLiteral("WARN"),
        QStringLiteral("FORBIDWARN"),
        QStringLiteral("LEMMA_PRESENT"),
        QStringLiteral("FULLSTRIP"),
        QStringLiteral("COMPLEXPREFIXES"),
        QStringLiteral("AF"),
        QStringLiteral("AM"),
        QStringLiteral("LANG"),
        QStringLiteral("NAME"),
        QStringLiteral("VERSION"),
        QStringLiteral("HOME"),
        QStringLiteral("ICONV"),
        QStringLiteral("OCONV"),
        QStringLiteral("BREAK"),
        QStringLiteral("IGNORE"),
        QStringLiteral("PFX"),
        QStringLiteral("SFX"),
        QStringLiteral("ONLYINCOMPOUND"),
        QStringLiteral("COMPOUNDMIN"),
        QStringLiteral("COMPOUNDRULE"),
        QStringLiteral("COMPOUNDFLAG"),
        QStringLiteral("COMPOUNDBEGIN"),
        QStringLiteral("COMPOUNDMIDDLE"),
        QStringLiteral("COMPOUNDEND"),
        QStringLiteral("COMPOUNDLAST"),
        QStringLiteral("COMPOUNDFIRST"),
        QStringLiteral("COMPOUNDROOT"),
        QStringLiteral("COMPOUNDPERMITFLAG"),
        QStringLiteral("COMPOUNDFORBIDFLAG"),
        QStringLiteral("COMPOUNDMORESUFFIXES"),
        QStringLiteral("COMPOUNDWORDMAX"),
        QStringLiteral("COMPOUNDSYLLABLE"),
        QStringLiteral("SYLLABLENUM"),
        QStringLiteral("CHECKCOMPOUNDDUP"),
        QStringLiteral("CHECKCOMPOUNDREP"),
        QStringLiteral("CHECKCOMPOUNDCASE"),
        QStringLiteral("CHECKCOMPOUNDTRIPLE"),
        QStringLiteral("CHECKCOMPOUNDPATTERN"),
        QStringLiteral("SIMPLIFIEDTRIPLE"),
        QStringLiteral("FORCEUCASE"),
        QStringLiteral("ONLYROOT"),
    };
    return known;
}

// The directives that are tables, their first line the count of their rows.
const QSet<QString>& TableDirectives() {
    // PFX and SFX are absent because they have a header line for each flag, not one for the
    // directive; Read recognises those headers by the flag being new. A name here must be in
    // KnownDirectives too, since that test comes first.
    static const QSet<QString> tables{
        QStringLiteral("AF"),           QStringLiteral("AM"),
        QStringLiteral("ICONV"),        QStringLiteral("OCONV"),
        QStringLiteral("BREAK"),        QStringLiteral("REP"),
        QStringLiteral("MAP"),          QStringLiteral("PHONE"),
        QStringLiteral("COMPOUNDRULE"), QStringLiteral("CHECKCOMPOUNDPATTERN"),
    };
    return tables;
}

// Flags that make a word a part of a compound.
const QSet<QString>& CompoundDirectives() {
    // Read gathers the flags these name into m_compoundFlags, together with those used in
    // COMPOUNDRULE patterns.
    static const QSet<QString> compound{
        QStringLiteral("COMPOUNDFLAG"),   QStringLiteral("COMPOUNDBEGIN"),
        QStringLiteral("COMPOUNDMIDDLE"), QStringLiteral("COMPOUNDEND"),
        QStringLiteral("COMPOUNDLAST"),   QStringLiteral("COMPOUNDFIRST"),
    };
    return compound;
}

// False for empty text.
bool HasPlainChar(const QString& s) {
    return std::any_of(s.begin(), s.end(), PlainWordChar);
}

// True for empty text, so an affix that strips nothing passes the compound check at the end of
// Read.
bool AllPlain(const QString& s) {
    return std::all_of(s.begin(), s.end(), PlainWordChar);
}

// Hunspell names 8-bit encodings without the dash Qt wants ("ISO8859-1").
QByteArray QtEncodingName(QByteArray name) {
    // "ISO8859-1" becomes "ISO-8859-1"; a name that already has the dash does not match the test
    // and comes back unchanged.
    if (name.startsWith("ISO8859"))
        name.insert(3, '-');
    return name;
}

// Reads the whole file as Latin-1, which maps each byte to the character of the same value. No
// byte is lost, so toLatin1() on the result restores the original bytes for the real decoding. On
// failure to open, ok is false and the text empty.
QString DecodeFile(const QString& sPath, bool& ok) {
    QFile file(sPath);
    ok = file.open(QIODevice::ReadOnly);
    if (!ok)
        return {};
    QByteArray bytes = file.readAll();
    // A UTF-8 byte order mark would otherwise stick to the first word of the file and keep a
    // directive there from being recognised.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes.isEmpty() ? QString() : QString::fromLatin1(bytes); // decoded again by the caller
}

// Holds the parsed affix file and applies it to the stems. Read must succeed before Expand is
// called, and the verdicts are final when Expand has returned, as it can still lower complete.
class Rules {
public:
    bool Read(const QString& sAffPath);
    void Expand(const QString& sDicPath, const std::function<void(const QString&)>& form,
                AffixExpansion& result);
    bool complete = true;
    // Lowered by directives and languages that make letter case, or the acceptance of a word,
    // depend on more than the usual rules.
    bool commonCase = true;

private:
    Flags parseFlags(const QString& s) const;
    Flags flagsOf(const QString& s) const; // an alias number or flags written out
    std::vector<ConditionPart> parseCondition(const QString& s) const;
    static bool suffixApplies(const Affix& a, const QString& w);
    static bool prefixApplies(const Affix& a, const QString& w);
    // Cuts by length without looking at the text, so suffixApplies must have accepted the word
    // first.
    static QString withSuffix(const Affix& a, const QString& w) {
        return w.left(w.size() - a.strip.size()) + a.add;
    }
    // Like withSuffix, relies on the caller having checked that the word starts with the strip.
    static QString withPrefix(const Affix& a, const QString& w) {
        return a.add + w.mid(a.strip.size());
    }
    void expandStem(const QString& stem, const Flags& flags,
                    const std::function<void(const QString&)>& form, qsizetype& count) const;

    FlagKind m_flagKind = FlagKind::Char;
    // In file order; alias number 1 stands at index 0.
    std::vector<Flags> m_aliases;
    // Prefixes and suffixes are kept in separate maps, so the same flag can be looked up on either
    // side without one class hiding the other.
    std::map<Flag, AffixClass> m_prefixes;
    std::map<Flag, AffixClass> m_suffixes;
    QSet<Flag> m_compoundFlags;
    // Used when the file has no SET line. It matches the way DecodeFile reads, so the text then
    // needs no second decoding.
    QByteArray m_encoding = "ISO-8859-1";
    bool m_utf8 = false;
};

// Goes through the file twice: once to find the encoding, then over the decoded text for the
// rules. Returns false when the file cannot be opened; a rule it cannot honour lowers a verdict
// instead and reading goes on.
bool Rules::Read(const QString& sAffPath) {
    bool ok = false;
    const QString latin = DecodeFile(sAffPath, ok);
    if (!ok)
        return false;
    // The encoding is named in the file itself, in ASCII.
    QString text = latin;
    // The first SET line with a value settles the encoding and ends the search. simplified() also
    // drops the carriage return of a Windows line end, which would otherwise become part of the
    // name.
    for (const QString& line : latin.split(QLatin1Char('\n'))) {
        const QStringList parts = line.simplified().split(QLatin1Char(' '));
        if (parts.size() >= 2 && parts[0] == QLatin1String("SET")) {
            m_encoding = QtEncodingName(parts[1].toLatin1());
            m_utf8 = m_encoding.compare("UTF-8", Qt::CaseInsensitive) == 0;
            QStringDecoder decoder(m_encoding.constData());
            // An encoding Qt does not know leaves the text as Latin-1. Plain ASCII rules still
            // work, but accented letters may be misread, so complete is lowered.
            if (decoder.isValid())
                text = decoder.decode(latin.toLatin1());
            else
                complete = false;
            break;
        }
    }
    // Set aside until the loop is over, when the flag style is settled.
    QStringList compoundRules;
    // Names of the tables whose count line has been passed.
    QSet<QString> counted;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QStringList t = raw.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (t.isEmpty() || t[0].startsWith(QLatin1Char('#')))
            continue;
        const QString& name = t[0];
        if (!KnownDirectives().contains(name)) {
            complete = false;
            commonCase = false;
            continue;
        }
        if (name == QLatin1String("KEEPCASE") || name == QLatin1String("FORBIDDENWORD"))
            commonCase = false;
        // A table's first line counts its rows.
        if (TableDirectives().contains(name) && !counted.contains(name)) {
            // Without this skip, "AF 2" would be stored as an alias and push the real rows one
            // number up, giving stems the wrong flags.
            counted.insert(name);
            continue;
        }
        if (name == QLatin1String("FLAG") && t.size() >= 2) {
            // Takes effect from here on: flags on earlier lines have already been parsed in the
            // single-character style, so FLAG has to stand above the lines that use flags.
            if (t[1] == QLatin1String("long"))
                m_flagKind = FlagKind::Long;
            else if (t[1] == QLatin1String("num"))
                m_flagKind = FlagKind::Num;
        } else if (name == QLatin1String("AF") && t.size() >= 2) {
            // Parsed with parseFlags and not flagsOf, since a row spells its flags out; in numeric
            // style a row "12" would otherwise be taken for an alias number.
            m_aliases.push_back(parseFlags(t[1]));
        } else if ((name == QLatin1String("ICONV") || name == QLatin1String("IGNORE")) &&
                   t.size() >= 2) {
            // A converted or ignored plain letter makes words the forms do not hold.
            if (HasPlainChar(t[1]))
                complete = false;
        } else if (name == QLatin1String("BREAK") && t.size() >= 2) {
            // The anchors '^' and '$' are not part of the text to break at. "^-" is left as "-",
            // which has no plain character and does no harm to completeness.
            QString pattern = t[1];
            pattern.remove(QLatin1Char('^')).remove(QLatin1Char('$'));
            if (HasPlainChar(pattern))
                complete = false;
        } else if (name == QLatin1String("LANG") && t.size() >= 2) {
            // Languages whose letter case or compounds Hunspell treats by rules of their own.
            for (const char* own : {"tr", "az", "crh", "nl", "hu", "de"})
                if (t[1].startsWith(QLatin1String(own)))
                    complete = commonCase = false;
        } else if (CompoundDirectives().contains(name) && t.size() >= 2) {
            // parseFlags returns a list, though such a directive commonly names a single flag.
            for (const Flag f : parseFlags(t[1]))
                m_compoundFlags.insert(f);
        } else if (name == QLatin1String("COMPOUNDRULE") && t.size() >= 2) {
            compoundRules << t[1];
        } else if ((name == QLatin1String("PFX") || name == QLatin1String("SFX")) &&
                   t.size() >= 4) {
            const Flags classFlags = parseFlags(t[1]);
            // Happens when the text yields no flag in the current style, such as one lone
            // character in the two-character style; front() on the empty list would be undefined.
            if (classFlags.empty())
                continue;
            auto& classes = name == QLatin1String("PFX") ? m_prefixes : m_suffixes;
            const Flag flag = classFlags.front();
            const auto found = classes.find(flag);
            // The first line for a flag is the header, such as "SFX D Y 4": it creates the class
            // and sets cross from the "Y". Later lines with the same flag are rows, whose third
            // field is the strip. The row count is not used.
            if (found == classes.end()) {
                AffixClass c;
                c.prefix = name == QLatin1String("PFX");
                c.cross = t[2] == QLatin1String("Y");
                classes.emplace(flag, c);
                continue;
            }
            Affix a;
            // "0" stands for nothing, in the strip here and in the added text below.
            a.strip = t[2] == QLatin1String("0") ? QString() : t[2];
            const qsizetype slash = t[3].indexOf(QLatin1Char('/'));
            // In "s/XY" the added text is "s" and the flags are XY. The "0" test comes after the
            // cut so that "0/XY", which adds nothing but still passes flags on, is understood as
            // well.
            a.add = slash < 0 ? t[3] : t[3].left(slash);
            if (a.add == QLatin1String("0"))
                a.add.clear();
            // May be an alias number, so the AF table has to be read before the affixes that refer
            // to it.
            if (slash >= 0)
                a.next = flagsOf(t[3].mid(slash + 1));
            // A row without a condition is treated as ".", which accepts whatever the strip
            // allows.
            a.condition = parseCondition(t.size() >= 5 ? t[4] : QStringLiteral("."));
            found->second.entries.push_back(a);
        }
    }
    // The flags of compound rules: in long or numeric flags each is in parentheses.
    for (const QString& rule : compoundRules) {
        // Single-character flags stand bare in the rule, with '*' and '?' as repeat signs: "ab*c?"
        // yields a, b and c.
        if (m_flagKind == FlagKind::Char) {
            for (const QChar c : rule)
                if (c != QLatin1Char('*') && c != QLatin1Char('?'))
                    m_compoundFlags.insert(c.unicode());
        } else {
            // Position of the open parenthesis, or -1 outside a pair. "(12)*(7)" yields 12 and 7;
            // what lies between the pairs is passed over.
            qsizetype open = -1;
            for (qsizetype i = 0; i < rule.size(); ++i) {
                if (rule[i] == QLatin1Char('('))
                    open = i;
                else if (rule[i] == QLatin1Char(')') && open >= 0) {
                    for (const Flag f : parseFlags(rule.mid(open + 1, i - open - 1)))
                        m_compoundFlags.insert(f);
                    open = -1;
                }
            }
        }
    }
    // An affix that makes its word a compound part, or strips a character of a compound part
    // that is no plain letter, could make a plain compound.
    if (!m_compoundFlags.isEmpty())
        for (const auto* classes : {&m_prefixes, &m_suffixes})
            for (const auto& [flag, c] : *classes)
                for (const Affix& a : c.entries)
                    if (!AllPlain(a.strip) ||
                        std::any_of(a.next.begin(), a.next.end(),
                                    [this](Flag f) { return m_compoundFlags.contains(f); }))
                        complete = false;
    return true;
}

// Reads flags in the current style, so the result depends on the FLAG line having been seen. Order
// and repeats are kept, and empty text gives no flags.
Flags Rules::parseFlags(const QString& s) const {
    Flags flags;
    switch (m_flagKind) {
    case FlagKind::Char:
        for (const QChar c : s)
            flags.push_back(c.unicode());
        break;
    case FlagKind::Long:
        // Packs two UTF-16 units into one number: "Aa" becomes 0x410061. A last character without
        // a partner is dropped.
        for (qsizetype i = 0; i + 1 < s.size(); i += 2)
            flags.push_back((Flag(s[i].unicode()) << 16) | s[i + 1].unicode());
        break;
    case FlagKind::Num:
        // "12,7" gives 12 and 7. Text that is no number gives 0, which is what toUInt returns on
        // failure.
        for (const QString& n : s.split(QLatin1Char(','), Qt::SkipEmptyParts))
            flags.push_back(n.trimmed().toUInt());
        break;
    }
    return flags;
}

// With an alias table, a whole number is an index into it and not a flag, even in numeric style; a
// number outside the table gives no flags. Text that is no number, the empty text of a stem
// without flags included, goes to parseFlags.
Flags Rules::flagsOf(const QString& s) const {
    if (!m_aliases.empty()) {
        bool number = false;
        const int alias = s.toInt(&number);
        if (number)
            return alias >= 1 && size_t(alias) <= m_aliases.size() ? m_aliases[size_t(alias - 1)]
                                                                   : Flags();
    }
    return parseFlags(s);
}

// Makes one part for each character position the condition covers, so the number of parts is the
// length of word it needs: "[^aeiou]y" gives two.
std::vector<ConditionPart> Rules::parseCondition(const QString& s) const {
    std::vector<ConditionPart> parts;
    // No parts rather than one "any" part, so the condition does not demand a character.
    if (s == QLatin1String("."))
        return parts;
    for (qsizetype i = 0; i < s.size(); ++i) {
        ConditionPart part;
        if (s[i] == QLatin1Char('.')) {
            part.any = true;
        } else if (s[i] == QLatin1Char('[')) {
            // Leaves i on the closing bracket, which the loop then steps over. An unclosed set
            // runs to the end of the text.
            qsizetype j = i + 1;
            if (j < s.size() && s[j] == QLatin1Char('^')) {
                part.negated = true;
                ++j;
            }
            while (j < s.size() && s[j] != QLatin1Char(']'))
                part.chars += s[j++];
            i = j;
        } else {
            part.chars = s[i];
        }
        parts.push_back(part);
    }
    return parts;
}

// Decides on the word as it is before stripping. The condition is lined up with the end of the
// word, and the length test first keeps the index from falling below zero. A strip as long as the
// word is accepted, leaving just the added text.
bool Rules::suffixApplies(const Affix& a, const QString& w) {
    const qsizetype n = qsizetype(a.condition.size());
    if (w.size() < n || w.size() < a.strip.size() || !w.endsWith(a.strip))
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (!a.condition[size_t(i)].Matches(w[w.size() - n + i]))
            return false;
    return true;
}

// The mirror of suffixApplies: the condition is lined up with the start of the word.
bool Rules::prefixApplies(const Affix& a, const QString& w) {
    const qsizetype n = qsizetype(a.condition.size());
    if (w.size() < n || w.size() < a.strip.size() || !w.startsWith(a.strip))
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (!a.condition[size_t(i)].Matches(w[i]))
            return false;
    return true;
}

// Offers the stem, its suffixed forms up to two suffixes deep, and then the prefixed ones.
// Suffixes go first because prefixes are also laid over the collected suffixed forms. With "tie",
// a suffix adding "d" and a prefix adding "un", both crossing, the order is "tie", "tied",
// "untie", "untied".
void Rules::expandStem(const QString& stem, const Flags& flags,
                       const std::function<void(const QString&)>& form, qsizetype& count) const {
    // Nothing is filtered for repeats: a word reached in two ways is given twice, and count is the
    // number of calls, not of different words.
    const auto give = [&](const QString& w) {
        form(w);
        ++count;
    };
    give(stem);
    // A suffixed form, with what it lets a prefix do: the prefixes of the stem when both sides
    // cross, and those its own flags name.
    struct Suffixed {
        QString word;
        // True when the suffixes used, both of them for a double suffix, may be combined with a
        // prefix.
        bool cross;
        Flags next;
    };
    std::vector<Suffixed> suffixed;
    for (const Flag f : flags) {
        const auto c = m_suffixes.find(f);
        if (c == m_suffixes.end())
            continue;
        for (const Affix& a : c->second.entries) {
            if (!suffixApplies(a, stem))
                continue;
            const QString once = withSuffix(a, stem);
            give(once);
            suffixed.push_back({once, c->second.cross, a.next});
            for (const Flag f2 : a.next) {
                // The second suffix is tested on the word that already has the first. The search
                // stops at this depth; a suffix named by the second one is not followed.
                const auto c2 = m_suffixes.find(f2);
                if (c2 == m_suffixes.end())
                    continue;
                for (const Affix& a2 : c2->second.entries)
                    if (suffixApplies(a2, once)) {
                        const QString twice = withSuffix(a2, once);
                        give(twice);
                        // Keeps the flags of both suffixes, so a prefix named by the first one
                        // still reaches the form with two.
                        Flags next = a.next;
                        next.insert(next.end(), a2.next.begin(), a2.next.end());
                        suffixed.push_back({twice, c->second.cross && c2->second.cross, next});
                    }
            }
        }
    }
    // Applies the prefixes of one flag to the stem, to fitting suffixed forms and to what the
    // prefix itself calls for. fromStem says that the stem bears the flag, which is what allows
    // combining by the cross marks; otherwise a suffixed form has to name the flag itself.
    const auto prefixWith = [&](Flag f, bool fromStem) {
        const auto c = m_prefixes.find(f);
        if (c == m_prefixes.end())
            return;
        for (const Affix& a : c->second.entries) {
            if (!prefixApplies(a, stem))
                continue;
            const QString prefixed = withPrefix(a, stem);
            give(prefixed);
            for (const Suffixed& s : suffixed) {
                const bool named = std::find(s.next.begin(), s.next.end(), f) != s.next.end();
                // The prefix condition was tested on the stem, but the strip is looked for again
                // in the suffixed form, because a suffix that strips much of a short stem can
                // change its beginning.
                if (((fromStem && c->second.cross && s.cross) || named) &&
                    s.word.startsWith(a.strip))
                    give(withPrefix(a, s.word));
            }
            // Suffixes the prefix's own flags name, and a second prefix.
            for (const Flag n : a.next) {
                // Such a suffix is tested on the bare stem and the prefix laid over the result, so
                // the suffix condition does not see the prefix.
                if (const auto sc = m_suffixes.find(n); sc != m_suffixes.end())
                    for (const Affix& sa : sc->second.entries)
                        if (suffixApplies(sa, stem) && withSuffix(sa, stem).startsWith(a.strip))
                            give(withPrefix(a, withSuffix(sa, stem)));
                // The second prefix goes outside the first, and its condition is tested on the
                // word that already has it.
                if (const auto pc = m_prefixes.find(n); pc != m_prefixes.end())
                    for (const Affix& pa : pc->second.entries)
                        if (prefixApplies(pa, prefixed))
                            give(withPrefix(pa, prefixed));
            }
        }
    };
    // Keeps a prefix flag that suffixes name from being worked through again. A stem flag needs no
    // second run, since prefixWith has already served the suffixed forms that name it.
    QSet<Flag> done;
    for (const Flag f : flags) {
        done.insert(f);
        prefixWith(f, true);
    }
    for (const Suffixed& s : suffixed)
        for (const Flag f : s.next)
            if (!done.contains(f) && m_prefixes.count(f)) {
                done.insert(f);
                prefixWith(f, false);
            }
}

// Streams the stems through expandStem and adds to the counts in result. A .dic file that cannot
// be opened lowers complete and gives no forms.
void Rules::Expand(const QString& sDicPath, const std::function<void(const QString&)>& form,
                   AffixExpansion& result) {
    bool ok = false;
    const QString latin = DecodeFile(sDicPath, ok);
    if (!ok) {
        complete = false;
        return;
    }
    QString text = latin;
    // Repeats the decoding choice of Read, so that letters in stems and in affixes compare equal.
    // An unknown encoding leaves both as Latin-1.
    if (m_encoding.compare("ISO-8859-1", Qt::CaseInsensitive) != 0) {
        QStringDecoder decoder(m_encoding.constData());
        if (decoder.isValid())
            text = decoder.decode(latin.toLatin1());
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line counts the stems
        const QString& line = lines[i];
        // A line that starts with a tab has no word before its first field.
        if (line.isEmpty() || line[0] == QLatin1Char('\t'))
            continue;
        // The word ends at its flags, at a tab or at a space before a morphological field; "\/"
        // is a slash of the word.
        QString word;
        QString flagText;
        bool inFlags = false;
        for (qsizetype j = 0; j < line.size(); ++j) {
            // A space ends the word if the next colon is three places on, as for a two-letter tag:
            // in "ad hoc po:adv" the first space is kept and the second ends the word, giving "ad
            // hoc". Once in the flags, a space ends them regardless.
            const QChar c = line[j];
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
                (c == QLatin1Char(' ') && (inFlags || line.indexOf(QLatin1Char(':'), j) == j + 3)))
                break;
            if (!inFlags && c == QLatin1Char('\\') && j + 1 < line.size() &&
                line[j + 1] == QLatin1Char('/')) {
                // "and\/or/S" gives the word "and/or" with the flag text "S". The extra step
                // passes the slash, which would otherwise start the flags.
                word += QLatin1Char('/');
                ++j;
            } else if (!inFlags && c == QLatin1Char('/') && j > 0) {
                // A slash in first place belongs to the word, which would otherwise be empty.
                inFlags = true;
            } else if (inFlags) {
                flagText += c;
            } else {
                word += c;
            }
        }
        word = word.trimmed();
        if (word.isEmpty())
            continue;
        const Flags flags = flagsOf(flagText);
        ++result.stems;
        // A compound part made of plain letters makes plain compounds.
        if (AllPlain(word) && std::any_of(flags.begin(), flags.end(),
                                          [this](Flag f) { return m_compoundFlags.contains(f); }))
            complete = false;
        expandStem(word, flags, form, result.forms);
        // A word in capitals is looked up by its small letters, so a stem with capitals takes
        // its affixes as if written small ("NIMBY" gives "NIMBIES"): those forms are offered
        // too, for the table to keep in the cases Hunspell accepts them.
        const QString lower = word.toLower();
        if (lower != word)
            expandStem(lower, flags, form, result.forms);
    }
}

} // namespace

// The characters a plain word may hold: ASCII letters, the apostrophe and most accented Latin-1
// letters. Digits, hyphens, spaces and characters beyond Latin-1 are not plain, which decides here
// which conversions, breaks and compound parts count against completeness.
bool PlainWordChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '\'';
    // Latin-1's letters, but for the sharp s and the y with diaeresis, whose capitals are not.
    return u >= 0xC0 && u <= 0xFE && u != 0xD7 && u != 0xF7 && u != 0xDF;
}

// Runs both steps and returns the counts with the verdicts. The callback is called during this
// function, once per form and possibly with repeats, so a caller that wants distinct words has to
// sort them out itself.
AffixExpansion ExpandDictionary(const QString& sAffPath, const QString& sDicPath,
                                const std::function<void(const QString&)>& form) {
    AffixExpansion result;
    Rules rules;
    if (!rules.Read(sAffPath)) {
        // Without affix rules the stems are not read at all, so the callback gets nothing and
        // neither verdict can hold.
        result.complete = result.commonCase = false;
        return result;
    }
    rules.Expand(sDicPath, form, result);
    // Copied after Expand, which may have lowered complete because of an unreadable .dic file or a
    // plain compound part.
    result.complete = rules.complete;
    result.commonCase = rules.commonCase;
    return result;
}
