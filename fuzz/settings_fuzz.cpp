// The settings readers: a file's bytes read as a settings file, a prefix list, added options or a
// custom dictionary (the first byte chooses which). What each reads must be written and read back
// unchanged.
#include "fuzz_support.h"

#include "common/file_system.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "settings/added_options.h"
#include "settings/custom_dictionary.h"
#include "settings/project_settings.h"
#include "settings/spelling_options.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzing();
    // The files written here are scratch files: flushing each to disk would only slow the run.
    SetSyncCall([](int) { return 0; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = ScratchFile(QStringLiteral("Fuzz.vbp"), InputBytes(data, size));
    const QString again = ScratchFolder() + QStringLiteral("Again.vbp");

    switch (size > 0 ? data[0] % 4 : 0) {
    case 0: {
        // Reading starts from the defaults, as opening does: a line that says nothing keeps them.
        ProjectStateRec options;
        options.IsVBProject = VbTrue;
        SetDefaultOptions(options);
        if (ReadSettingsFile(path, options)) {
            WriteTextFile(again, SettingsFileLines(options));
            ProjectStateRec reread;
            reread.IsVBProject = VbTrue;
            SetDefaultOptions(reread);
            if (!ReadSettingsFile(again, reread) || !(reread == options))
                PropertyFailed("settings written did not read back");
        }
        break;
    }
    case 1: {
        QStringList prefixes;
        ReadPrefixFile(path, prefixes);
        WriteTextFile(again, prefixes);
        QStringList prefixesAgain;
        ReadPrefixFile(again, prefixesAgain);
        if (prefixesAgain != prefixes)
            PropertyFailed("a prefix list written did not read back");
        break;
    }
    case 2: {
        const AddedOptions added = AddedOptions::FromLines(ReadTextFile(path));
        if (!(AddedOptions::FromLines(added.Lines()) == added))
            PropertyFailed("added options written did not read back");
        const SpellingOptions spelling = SpellingOptions::From(added);
        AddedOptions written = added;
        spelling.WriteTo(written);
        if (!(SpellingOptions::From(written) == spelling))
            PropertyFailed("spelling options written did not read back");
        (void)added.List(QLatin1String(kIgnoredWordsKey));
        break;
    }
    case 3: {
        try {
            const QStringList words = ReadCustomDictionary(path);
            WriteCustomDictionary(again, words);
            if (ReadCustomDictionary(again) != words)
                PropertyFailed("a custom dictionary written did not read back");
        } catch (const VbError& e) {
            if (e.number() != 75) // a file that is no text is refused, and said so
                throw;
        }
        break;
    }
    default:
        break;
    }
    return 0;
}
