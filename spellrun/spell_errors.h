#pragma once

// Errors the spell engine and its parts raise or give.
enum SpellError : int {
    ErrNotAWordList = 13,             // OpenDictionary: the file is not a list of words
    ErrMainDictionaryMissing = 32353, // the main dictionary cannot be loaded
    ErrCustomDictionarySetup = 32354, // the custom dictionary cannot be set up
    ErrNoReportedWord = 32355,        // a pop-up asked for while no word is reported
    ErrNoSuchDictionary = 32364,      // a custom dictionary number that is not open
};
