#include "settings/spelling_options.h"

namespace {

struct FlagKey {
    const char* key;
    bool SpellingOptions::*field;
};

const FlagKey kFlags[] = {
    {"IgnoreOtherScripts", &SpellingOptions::ignoreOtherScripts},
    {"RemRemarks", &SpellingOptions::remRemarks},
    {"DeclareCaseStatements", &SpellingOptions::declareCaseStatements},
    {"IgnoreCodeInRemarks", &SpellingOptions::ignoreCodeInRemarks},
    {"ProjectVocabulary", &SpellingOptions::projectVocabulary},
    {"IgnoreFragments", &SpellingOptions::ignoreFragments},
    {"AcceleratorsInStrings", &SpellingOptions::acceleratorsInStrings},
    {"SoftwareTerms", &SpellingOptions::softwareTerms},
    {"FontAndProductNames", &SpellingOptions::fontAndProductNames},
};

} // namespace

SpellingOptions SpellingOptions::From(const AddedOptions& added) {
    SpellingOptions o;
    for (const FlagKey& f : kFlags)
        o.*f.field = added.Flag(QLatin1String(f.key), o.*f.field);
    o.codePage = added.Text(QStringLiteral("CodePage"), o.codePage);
    o.mainDictionary = added.Text(QStringLiteral("MainDictionary"), o.mainDictionary);
    o.addedDictionaries = added.List(QStringLiteral("AddedDictionaries"), o.addedDictionaries);
    return o;
}

void SpellingOptions::WriteTo(AddedOptions& added) const {
    for (const FlagKey& f : kFlags)
        added.SetFlag(QLatin1String(f.key), this->*f.field);
    added.SetText(QStringLiteral("CodePage"), codePage);
    added.SetText(QStringLiteral("MainDictionary"), mainDictionary);
    added.SetList(QStringLiteral("AddedDictionaries"), addedDictionaries);
}

SpellingOptions SpellingOptions::Off() {
    SpellingOptions o;
    for (const FlagKey& f : kFlags)
        o.*f.field = false;
    o.addedDictionaries.clear();
    return o;
}
