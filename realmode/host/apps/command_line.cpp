/*
 * Turns an argument list into a request, an error line or calls to the caller's option taker, and
 * lays out the help and version texts. scanCommandLine derives getopt_long's short letters from
 * the option table, runs it silently and lets refusal word what it rejects; an option's val is the
 * key that links these steps. The help side builds each entry from spellings and wrapped, around a
 * description column that the caller passes in. getopt's globals optind, optarg and optopt are
 * shared state, so two scans must not run at once.
 */
#include "realmode/host/apps/command_line.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string_view>

#include "realmode/host/text/message_text.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/translate.h"

namespace {
// getopt_long's code for an operand when the options string starts with '-'.
constexpr int operandCode = 1;

// A bare "--" only ends the options, so a long option has more than two characters.
bool isLongOption(const std::string& argument) {
  return argument.size() > 2 && argument.compare(0, 2, "--") == 0;
}

// The short options of the table for getopt_long: operands come back in order (so the
// argument that getopt is at is always arguments[optind]), and errors are left to the caller.
std::string shortOptions(const std::vector<option>& table) {
  // The ':' after '-' silences getopt's own messages and makes a missing value come back as ':'
  // rather than '?'. bootdump's table gives "-:a:hV".
  std::string letters = "-:";
  for (const option& o : table) {
    // A val above 255 belongs to an option without a short letter and must not be cut down to a
    // char.
    if (o.val <= 0 || o.val > 255) continue;
    letters += static_cast<char>(o.val);
    if (o.has_arg == required_argument) letters += ':';
  }
  return letters;
}

const option* byVal(const std::vector<option>& table, int val) {
  for (const option& o : table)
    if (o.val == val) return &o;
  return nullptr;
}

// What getopt_long refused, in the GNU tools' own words.
std::string refusal(const std::string& argument, int code, int optionVal,
                    const std::vector<option>& table) {
  if (!isLongOption(argument)) {
    const char letter = static_cast<char>(optionVal);
    return code == ':' ? formatted(_("option requires an argument -- '%c'"), letter)
                       : formatted(_("invalid option -- '%c'"), letter);
  }
  // getopt_long leaves the val of a recognised option in optopt, and 0 for an unknown or ambiguous
  // name.
  if (const option* known = byVal(table, optionVal); known && optionVal != 0)
    return code == ':' ? formatted(_("option '--%s' requires an argument"), known->name)
                       : formatted(_("option '--%s' doesn't allow an argument"), known->name);
  size_t equals = argument.find('=');
  // "--se=5" has its '=' at 4, so two characters from 2 on give "se"; without '=', npos takes the
  // rest.
  std::string prefix = argument.substr(2, equals == std::string::npos ? equals : equals - 2);
  std::string possibilities;
  int matches = 0;
  for (const option& o : table)
    if (strncmp(o.name, prefix.c_str(), prefix.size()) == 0) {
      possibilities += " '--" + std::string(o.name) + "'";
      ++matches;
    }
  // getopt_long accepts a single match as an abbreviation, so ambiguity takes two or more: in
  // crossing's table "--se" could be seed, series or series-step.
  if (matches > 1)
    return formatted(_("option '--%s' is ambiguous; possibilities:"), prefix.c_str()) +
           possibilities;
  return formatted(_("unrecognized option '%s'"), argument.c_str());
}
}  // namespace

ScanResult scanCommandLine(const std::vector<std::string>& arguments,
                           const std::vector<option>& table, const OptionTaker& take) {
  // getopt_long skips argv[0], so a filler word there lets optind index words and argv alike.
  std::vector<std::string> words{"program"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the words' own buffers, so words must not change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<option> longOptions = table;
  longOptions.push_back(option{nullptr, 0, nullptr, 0});
  const std::string letters = shortOptions(table);
  const int argc = static_cast<int>(words.size());

  ScanResult result;
  optind = 0;  // a fresh scan: getopt forgets any earlier command line
  for (;;) {
    // Read before the call: getopt moves on from an argument once it is used up. On the first
    // call optind is still 0, and getopt starts at 1.
    const int at = optind == 0 ? 1 : optind;
    const std::string current = at < argc ? words[at] : "";
    int code = getopt_long(argc, argv.data(), letters.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    // Operands come back in order, so one is refused before the options after it are taken.
    if (code == operandCode) {
      result.error = formatted(_("extra operand '%s'"), optarg);
      return result;
    }
    if (code == '?' || code == ':') {
      result.error = refusal(current, code, optopt, table);
      return result;
    }
    // Handled before take, which therefore never sees -h or -V. A wrong option after them goes
    // unnoticed, while one before them is an error.
    if (code == helpOption.val || code == versionOption.val) {
      result.request = code == helpOption.val ? Request::help : Request::version;
      return result;
    }
    result.error = take(code, optarg);
    if (!result.error.empty()) return result;
  }
  // Words after "--" do not come back as operands: for "-- x" optind stops at 2 while argc is 3.
  if (optind < argc) result.error = formatted(_("extra operand '%s'"), words[optind].c_str());
  return result;
}

std::string invalidValue(const char* valueKind, const std::string& value, const char* name,
                         const std::string& reason) {
  // TRANSLATORS: the kind of value (such as "port address"), the value, the option's name.
  std::string line = formatted(_("invalid %s '%s' for '--%s'"), _(valueKind), value.c_str(), name);
  // The reason is appended outside the format, so a '%' in it stays as it is.
  return reason.empty() ? line : line + " (" + reason + ")";
}

void exitBadUsage(const char* program, const std::string& error) {
  reportError(error);
  writeToStandardError(formatted(_("Try '%s --help' for more information."), program) + "\n");
  exit(badUsageExitStatus);
}

// LICENSE's copyright holder, marked for translation; the build passes LICENSE's own.
constexpr const char* copyrightHolder = N_("The crossing-tools maintainers");
// versionText prints the marked text, not the macro, so the build stops when the two differ.
static_assert(std::string_view(TOOLS_COPYRIGHT_HOLDER) == copyrightHolder,
              "LICENSE names another holder: mark it here, and translate it");

std::string versionText(const char* program) {
  return std::string(program) +
         " (" TOOLS_PACKAGE ") " TOOLS_VERSION "\nCopyright (C) " TOOLS_COPYRIGHT_YEAR " " +
         _(copyrightHolder) + ".\n" +
         _("License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n");
}

int writeInformation(const std::string& text) {
  // errno is saved straight after each call, before another call can change it.
  bool written = fputs(text.c_str(), stdout) >= 0;
  int error = errno;
  if (written) {
    // stdout may be buffered, so a full disk can show only at the flush.
    written = fflush(stdout) == 0;
    error = errno;
  }
  if (written && !ferror(stdout)) return 0;
  reportError(formatted(_("cannot write the output: %s"), strerror(error)));
  return outputFailedExitStatus;
}

namespace {
constexpr int optionColumn = 2;
constexpr int widestDescriptionColumn = 30;
constexpr int gapBeforeDescription = 2;

std::string spellings(const OptionHelp& entry) {
  const option& o = entry.longOption;
  std::string text(optionColumn, ' ');
  if (o.val > 0 && o.val <= 255) {
    text += '-';
    text += static_cast<char>(o.val);
    text += ", ";
  } else {
    // As wide as "-b, ", so that the long names line up.
    text += "    ";
  }
  text += "--";
  text += o.name;
  if (entry.valueName != nullptr) {
    text += '=';
    text += entry.valueName;
  }
  return text;
}

// The words of a sentence in lines that start at `column` and end by helpWidth.
std::vector<std::string> wrapped(const std::string& sentence, size_t column) {
  return wrappedWords(sentence, helpWidth - column);
}
}  // namespace

std::string helpParagraph(const std::string& text) {
  std::string lines;
  for (const std::string& line : wrapped(text, 0)) lines += line + "\n";
  return lines;
}

size_t descriptionColumn(const std::vector<OptionHelp>& options) {
  size_t column = 0;
  for (const OptionHelp& entry : options)
    column = std::max(column, spellings(entry).size() + gapBeforeDescription);
  return std::min<size_t>(column, widestDescriptionColumn);
}

std::string optionsHelp(const std::vector<OptionHelp>& options, size_t column) {
  std::string text;
  for (const OptionHelp& entry : options) {
    std::vector<std::string> lines;
    std::string first = spellings(entry);
    // Spellings that leave no gap of two before the column get a line of their own; this also
    // keeps column - start.size() below from wrapping around.
    if (first.size() + gapBeforeDescription > column) lines.push_back(first);
    std::vector<std::string> sentence = wrapped(entry.help, column);
    for (size_t i = 0; i < sentence.size(); ++i) {
      std::string start = i == 0 && lines.empty() ? first : "";
      lines.push_back(start + std::string(column - start.size(), ' ') + sentence[i]);
    }
    if (lines.empty()) lines.push_back(first);
    if (!entry.defaultValue.empty()) {
      std::string note = formatted(_("(default: %s)"), entry.defaultValue.c_str());
      // "(default: 1m)" takes 13 columns: after a last line of 60 it gets 79 - 60 - 13 = 6 blanks,
      // but after one of 66 it would need 80, so it moves to a new line.
      if (textColumns(lines.back()) + 1 + textColumns(note) > helpWidth) lines.push_back("");
      lines.back() +=
          std::string(helpWidth - textColumns(lines.back()) - textColumns(note), ' ') + note;
    }
    for (const std::string& line : lines) text += line + "\n";
  }
  return text;
}

std::vector<OptionHelp> informationOptionsHelp() {
  return {{helpOption, nullptr, _("display this help and exit"), ""},
          {versionOption, nullptr, _("output version information and exit"), ""}};
}

// Whatever is not help gets the version text, so the caller must deal with run first.
int answerRequest(const char* program, Request request, const std::string& usage) {
  return writeInformation(request == Request::help ? usage : versionText(program));
}
