// The host's texts in the user's language. _("text") is the text's translation in the message
// catalogue of the language in use (GNU gettext), or the English text itself when there is no
// translation or the build has no gettext (the web page); N_("text") only marks a text for the
// catalogue, where it stands in a table, to be translated with _() where it is shown;
// C_("context", "text") is _() for a short word whose translation depends on what it is said
// of (a lamp's "off" is not an option's); P_(one, many, n) the text for n of a thing, in the
// language's own plural (GNU ngettext), and NP_(one, many) marks such a pair where it stands in
// a table, as a PluralText.
// Only the texts the host adds go through here: the programs' own texts are never translated.
#pragma once

#if CROSSING_GETTEXT
#include <libintl.h>
#define _(text) gettext(text)
#define P_(one, many, n) ngettext(one, many, n)
// The catalogue's key of a text in a context is the context, EOT and the text (gettext's own).
#define C_(context, text) translatedInContext(context "\004" text, text)
inline const char* translatedInContext(const char* key, const char* text) {
  const char* translation = gettext(key);
  return translation == key ? text : translation;
}
#else
#define _(text) static_cast<const char*>(text)
#define P_(one, many, n) static_cast<const char*>((n) == 1 ? (one) : (many))
#define C_(context, text) static_cast<const char*>(text)
#endif
#define N_(text) text
#define NP_(one, many) \
  PluralText { one, many }

// A text for one of a thing and for many, marked with NP_ and shown with P_(t.one, t.many, n).
struct PluralText {
  const char* one;
  const char* many;
};

// The catalogue's name: share/locale/LANGUAGE/LC_MESSAGES/crossing-tools.mo.
constexpr const char* textDomain = "crossing-tools";
