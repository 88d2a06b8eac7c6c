// The command-line conventions both host executables share: getopt_long with GNU habits
// (-h/--help, -V/--version, --opt=value and --opt value, unambiguous abbreviations of long
// options, "--" ends the options), errors in one form on stderr with status 2, and the help
// and version texts written out or reported as a write error.
#pragma once

#include <getopt.h>

#include <functional>
#include <string>
#include <vector>

#include "realmode/host/text/host_facts.h"

constexpr option helpOption{"help", no_argument, nullptr, 'h'};
constexpr option versionOption{"version", no_argument, nullptr, 'V'};

// What a good command line asks for.
enum class Request { run, help, version };

struct ScanResult {
  Request request = Request::run;
  std::string error;  // one line without the program's name; empty when the line is good
};

// The getopt_long table of an executable: the long option of each of its rows (anything with a
// longOption), then helpOption and versionOption.
template <typename Row>
std::vector<option> optionTableOf(const std::vector<Row>& rows) {
  std::vector<option> longOptions;
  for (const Row& row : rows) longOptions.push_back(row.longOption);
  longOptions.push_back(helpOption);
  longOptions.push_back(versionOption);
  return longOptions;
}

// Takes one option of the table: its val and its value (nullptr for an option without one).
// Returns an error line, or "" when the option is good.
using OptionTaker = std::function<std::string(int val, const char* value)>;

// Scans the arguments (argv without the program's name) against the table, which includes
// helpOption and versionOption; an option's val is its short letter, or a number above 255 for
// a long option without one. The first -h or -V ends the scan. Operands are refused. Pure but
// for getopt's own state, which it resets: it can be called any number of times.
ScanResult scanCommandLine(const std::vector<std::string>& arguments,
                           const std::vector<option>& table, const OptionTaker& take);

// A value an option refuses, in the same words for every option: "invalid VALUEKIND 'value'
// for '--name'" and, when given, why.
std::string invalidValue(const char* valueKind, const std::string& value, const char* name,
                         const std::string& reason = "");

// "PROGRAM: error" (escaped as every message is) and the pointer to the help on stderr; then
// the status for a bad command line.
[[noreturn]] void exitBadUsage(const char* program, const std::string& error);

// The GNU form of --version: name, package and version, the copyright line, the licence.
std::string versionText(const char* program);

// Writes a help or version text to standard output. Returns 0, or outputFailedExitStatus after
// saying on stderr why the text could not be written.
int writeInformation(const std::string& text);

// One option as the help lists it: its spellings, the name of its value, what it does (one
// plain sentence, wrapped at output) and its default ("" for none shown), both in the user's
// language.
struct OptionHelp {
  option longOption;
  const char* valueName;  // nullptr for an option without a value
  std::string help;
  std::string defaultValue;
};

// The widest line of a help text; an 80-column terminal shows each line whole.
constexpr int helpWidth = 79;

// A paragraph of one plain text, its words in lines of at most helpWidth.
std::string helpParagraph(const std::string& text);
// Where the descriptions of these options start: two columns after the longest spellings, or
// at column 30 when they are longer.
size_t descriptionColumn(const std::vector<OptionHelp>& options);
// The options, one entry each: the spellings from column 2, the sentence wrapped from the
// description column on (spellings too long for it have the sentence on the lines below), and
// "(default: VALUE)" at the right edge of the entry's last line.
std::string optionsHelp(const std::vector<OptionHelp>& options, size_t column);
// The entries of -h and -V, last in every help.
std::vector<OptionHelp> informationOptionsHelp();

// Answers -h (with the usage) or -V; returns the exit status.
int answerRequest(const char* program, Request request, const std::string& usage);
