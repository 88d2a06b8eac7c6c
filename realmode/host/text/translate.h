// The host's texts in the user's language. _("text") is the text's translation in the message
// catalogue of the language in use (GNU gettext), or the English text itself when there is no
// translation or the build has no gettext (the web page); N_("text") only marks a text for the
// catalogue, where it stands in a table, to be translated with _() where it is shown.
// Only the texts the host adds go through here: the programs' own texts are never translated.
#pragma once

#if CROSSING_GETTEXT
#include <libintl.h>
#define _(text) gettext(text)
#else
#define _(text) static_cast<const char*>(text)
#endif
#define N_(text) text

// The catalogue's name: share/locale/LANGUAGE/LC_MESSAGES/crossing-tools.mo.
constexpr const char* textDomain = "crossing-tools";
