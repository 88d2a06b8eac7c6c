// The machine option of bootdump: drive A:'s file, the errors, and a help that names every
// option the parser takes.
#include "realmode/host/apps/bootdump_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs command lines through the bootdump parser and compares the outcome with a table, then
// checks the usage text against the parser's own option table. Without the option the drive is
// /dev/fd0; when the option is repeated, the last value wins.
TEST(BootdumpOptions, CommandLinesAndWhatTheyGive) {
  struct Case {
    std::vector<std::string> arguments;
    std::string driveA;  // or the error
    Request request;
    bool good;
  } cases[] = {
      {{}, "/dev/fd0", Request::run, true},
      {{"--drive-a", "floppy.img"}, "floppy.img", Request::run, true},
      {{"--drive-a=floppy.img"}, "floppy.img", Request::run, true},
      {{"-a", "floppy.img"}, "floppy.img", Request::run, true},
      {{"--dr", "a.img", "--drive-a", "b.img"}, "b.img", Request::run, true},
      {{"--", "-a"}, "extra operand '-a'", Request::run, false},
      {{"-h"}, "/dev/fd0", Request::help, true},
      {{"--he"}, "/dev/fd0", Request::help, true},
      {{"-V"}, "/dev/fd0", Request::version, true},
      {{"--drive-a"}, "option '--drive-a' requires an argument", Request::run, false},
      {{"--drive-a="}, "invalid file name '' for '--drive-a' (empty)", Request::run, false},
      {{"--bogus"}, "unrecognized option '--bogus'", Request::run, false},
      {{"-x"}, "invalid option -- 'x'", Request::run, false},
      {{"disk.img"}, "extra operand 'disk.img'", Request::run, false},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += " " + a;
    SCOPED_TRACE("bootdump" + line);
    ParsedBootdumpOptions parsed = parseBootdumpOptions(c.arguments);
    // For a bad row the driveA column holds the whole expected error, and the request is not
    // compared.
    EXPECT_EQ(parsed.error, c.good ? "" : c.driveA);
    if (c.good) {
      EXPECT_EQ(parsed.options.driveA, c.driveA);
      EXPECT_EQ(parsed.options.request, c.request);
    }
  }
}

TEST(BootdumpOptions, HelpFitsEightyColumnsAndShowsTheDefault) {
  std::string usage = bootdumpUsage();
  for (size_t at = 0, end; at < usage.size(); at = end + 1) {
    end = usage.find('\n', at);
    EXPECT_LE(end - at, 80u) << usage.substr(at, end - at);
  }
  for (const BootdumpOptionRow& row : bootdumpOptionRows())
    EXPECT_NE(usage.find("(default: " + row.defaultValue + ")\n"), std::string::npos) << usage;
}

TEST(BootdumpOptions, HelpNamesEveryOptionTheParserTakes) {
  std::string usage = bootdumpUsage();
  for (const option& o : bootdumpOptionTable()) {
    // Builds the form the help must use: value 'a', name drive-a and a required argument give "-a,
    // --drive-a=". Since the rows come from the parser's table, an option added there without a
    // help line fails here.
    std::string shown = std::string("-") + static_cast<char>(o.val) + ", --" + o.name +
                        (o.has_arg == required_argument ? "=" : "");
    EXPECT_NE(usage.find("  " + shown), std::string::npos) << shown << " in\n" << usage;
  }
}

}  // namespace
