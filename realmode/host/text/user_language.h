// The user's language and locale for the host's texts, from the usual variables (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG; English when none names a language with a catalogue). Numbers
// keep the C locale's form, so that option values, the trace's CSV and the JSON summary read
// the same in every language.
#pragma once

// Sets the locale from the environment and finds the message catalogues: share/locale beside
// the executable's bin/ (any prefix of an install, a package unpacked anywhere), else the
// build's locale/ folder next to the executable (a run from the build tree).
void useUsersLanguage();
