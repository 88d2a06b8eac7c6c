// The getopt_long scanner both executables share, over a small table of its own: GNU habits,
// abbreviations, the end of the options, operands, and every refusal in the GNU tools' words.
#include "realmode/host/apps/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the shared scanner with a small option table and records which options reach the
// program's callback, in order. scan joins those calls into one string and keeps the scanner's
// result, so a table row can state what was taken before an error, a help request or the end of
// the line stopped the scan. The value 300 lies above the range of a single character, so it
// cannot clash with a short letter.
constexpr int longOnly = 300;
const std::vector<option> table{
    {"drive-a", required_argument, nullptr, 'a'},
    {"drive-b", required_argument, nullptr, 'b'},
    {"quiet", no_argument, nullptr, 'q'},
    {"long-only", required_argument, nullptr, longOnly},
    helpOption,
    versionOption,
};

struct Scan {
  std::string taken;  // each option the taker saw, as "val=value;" or "val;"
  ScanResult result;
};

// The taker refuses the value "bad", as a program refuses a value it cannot use.
Scan scan(const std::vector<std::string>& arguments) {
  Scan s;
  // The taker returns an empty string to accept an option and a message to refuse it; that message
  // becomes the scan's error.
  s.result = scanCommandLine(arguments, table, [&](int val, const char* value) {
    // 300 does not fit in a character, so this option is recorded as a word.
    s.taken += val == longOnly ? std::string("long") : std::string(1, static_cast<char>(val));
    // A null value means the option takes no argument. An empty value, as in "--drive-a=", is
    // still a value and is recorded as "a=;".
    if (value) {
      s.taken += '=';
      s.taken += value;
    }
    s.taken += ';';
    // The refused option is already recorded at this point, so "-a bad -q" gives "a=bad;" and q is
    // not reached.
    return value && std::string(value) == "bad" ? std::string("refused bad") : std::string();
  });
  return s;
}

// Options are handed over as they are met, so those before a bad one stay recorded: "-qz" gives
// "q;" and then the error for z. Help and version end the scan too, which is why --bogus after
// --help raises no error.
TEST(CommandLine, CommandLinesAndTheirOutcomes) {
  struct Case {
    std::vector<std::string> arguments;
    std::string taken;
    Request request;
    std::string error;
  } cases[] = {
      {{}, "", Request::run, ""},
      {{"--drive-a=x.img"}, "a=x.img;", Request::run, ""},
      {{"--drive-a", "x.img"}, "a=x.img;", Request::run, ""},
      {{"-a", "x.img"}, "a=x.img;", Request::run, ""},
      {{"-ax.img"}, "a=x.img;", Request::run, ""},
      {{"--drive-a="}, "a=;", Request::run, ""},
      {{"--drive-a", "--quiet"}, "a=--quiet;", Request::run, ""},
      {{"--q", "--drive-b", "y"}, "q;b=y;", Request::run, ""},
      {{"--long", "v"}, "long=v;", Request::run, ""},
      {{"-qa", "x"}, "q;a=x;", Request::run, ""},
      {{"-q", "--", "-a"}, "q;", Request::run, "extra operand '-a'"},
      {{"--"}, "", Request::run, ""},
      {{"x.img"}, "", Request::run, "extra operand 'x.img'"},
      {{"-"}, "", Request::run, "extra operand '-'"},
      {{"-q", "x", "-a", "y"}, "q;", Request::run, "extra operand 'x'"},
      {{"--dr=x"},
       "",
       Request::run,
       "option '--dr' is ambiguous; possibilities: '--drive-a' '--drive-b'"},
      {{"--bogus"}, "", Request::run, "unrecognized option '--bogus'"},
      {{"--bogus=1"}, "", Request::run, "unrecognized option '--bogus=1'"},
      {{"-z"}, "", Request::run, "invalid option -- 'z'"},
      {{"-qz"}, "q;", Request::run, "invalid option -- 'z'"},
      {{"--quiet", "-zq"}, "q;", Request::run, "invalid option -- 'z'"},
      {{"-a"}, "", Request::run, "option requires an argument -- 'a'"},
      {{"--quiet", "--drive-a"}, "q;", Request::run, "option '--drive-a' requires an argument"},
      {{"--long"}, "", Request::run, "option '--long-only' requires an argument"},
      {{"--quiet=yes"}, "", Request::run, "option '--quiet' doesn't allow an argument"},
      {{"-a", "bad", "-q"}, "a=bad;", Request::run, "refused bad"},
      {{"--help", "--bogus"}, "", Request::help, ""},
      {{"-qh", "x"}, "q;", Request::help, ""},
      {{"--vers"}, "", Request::version, ""},
      {{"-V"}, "", Request::version, ""},
  };
  // Twice through: each scan starts afresh, whatever the one before it left in getopt.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      std::string line;
      for (const std::string& a : c.arguments) line += " " + a;
      SCOPED_TRACE("command line:" + line);
      Scan s = scan(c.arguments);
      EXPECT_EQ(s.taken, c.taken);
      EXPECT_EQ(s.result.error, c.error);
      EXPECT_EQ(s.result.request, c.request);
    }
  }
}

// The lines of a help text, each as it appears in an 80-column terminal.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

TEST(CommandLine, OptionsHelpLayout) {
  const option shortOne{"quiet", no_argument, nullptr, 'q'};
  const option fitting{"long-only", required_argument, nullptr, longOnly};
  const option longOne{"a-rather-long-option", required_argument, nullptr, longOnly};
  const std::string many =
      "words enough to need a second line once they are set from the description column on";
  struct Case {
    const char* what;
    std::vector<OptionHelp> entries;
    std::vector<std::string> lines;
  } cases[] = {
      {"a short option, its default at the right edge",
       {{shortOne, nullptr, "be quiet", "off"}},
       {"  -q, --quiet  be quiet                                          (default: off)"}},
      {"a long option without a letter, a value, and a sentence of two lines",
       {{longOne, "VALUE", many, ""}},
       {"      --a-rather-long-option=VALUE",
        "                              words enough to need a second line once they are",
        "                              set from the description column on"}},
      {"the default on a line of its own when the last line has no room",
       {{shortOne, nullptr, many, "a new one"}},
       {"  -q, --quiet  words enough to need a second line once they are set from the",
        "               description column on                       (default: a new one)"}},
      {"one column for all: the short option's sentence where the long one's begins",
       {{shortOne, nullptr, "be quiet", ""}, {fitting, "V", "take V", ""}},
       {"  -q, --quiet        be quiet", "      --long-only=V  take V"}},
      {"spellings wider than the widest column: the sentence below them",
       {{shortOne, nullptr, "be quiet", ""}, {longOne, "V", "take V", ""}},
       {"  -q, --quiet                 be quiet", "      --a-rather-long-option=V",
        "                              take V"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(linesOf(optionsHelp(c.entries, descriptionColumn(c.entries))), c.lines);
  }
}

TEST(CommandLine, HelpParagraphWrapsAtWholeWords) {
  std::string text(71, 'x');
  EXPECT_EQ(helpParagraph(text + " and more words"), text + " and\nmore words\n");
}

TEST(CommandLine, VersionInTheGnuForm) {
  std::string text = versionText("prog");
  // TOOLS_VERSION must be a string literal, since it is joined at compile time to the text before
  // it.
  EXPECT_EQ(text.substr(0, text.find('\n')), "prog (crossing-tools) " TOOLS_VERSION);
  EXPECT_NE(text.find("\nCopyright (C) "), std::string::npos) << text;
  EXPECT_NE(text.find("\nLicense MIT: "), std::string::npos) << text;
}

}  // namespace
