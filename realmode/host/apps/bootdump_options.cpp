/*
 * Describes bootdump's options as rows from which the parser and the help are both made, so an
 * option added there reaches both. Arguments go through scanRows, which works from the rows and
 * their getopt_long table and reports a request or an error. The usage text joins the rows'
 * entries with those of -h and -V.
 */
#include "realmode/host/apps/bootdump_options.h"

#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

const std::vector<BootdumpOptionRow>& bootdumpOptionRows() {
  static const std::vector<BootdumpOptionRow> rows = numberedRows<BootdumpOptionRow>({
      {"drive-a", 'a', "PATH", 0,
       N_("diskette image file or block device read as drive A:, read-only"), OptionLimits(),
       defaultDriveA, N_("file name"), nullptr,
       &optionField<BootdumpOptions, &BootdumpOptions::driveA>},
  });
  return rows;
}

const std::vector<option>& bootdumpOptionTable() {
  static const std::vector<option> table = optionTableOf(bootdumpOptionRows());
  return table;
}

// A scan that fails leaves the request at run, so a caller must test error before it acts on the
// options.
ParsedBootdumpOptions parseBootdumpOptions(const std::vector<std::string>& arguments) {
  ParsedBootdumpOptions parsed;
  std::set<std::string> given;
  ScanResult scan =
      scanRows(arguments, bootdumpOptionRows(), bootdumpOptionTable(), parsed.options, given);
  parsed.options.request = scan.request;
  parsed.error = scan.error;
  return parsed;
}

std::string bootdumpUsage() {
  std::vector<OptionHelp> entries;
  for (const BootdumpOptionRow& row : bootdumpOptionRows()) entries.push_back(optionHelpOf(row));
  for (const OptionHelp& entry : informationOptionsHelp()) entries.push_back(entry);
  // With its letter and indent, --drive-a=PATH spans 20 columns, so with the gap of 2 the
  // descriptions start at column 22.
  return formatted(_("Usage: %s [OPTION]..."), "bootdump") + "\n" +
         helpParagraph(_("Shows the 512-byte boot sector of the diskette in drive A: (the first of "
                         "the two sectors read) as a hexadecimal and character dump in two pages "
                         "of 256 bytes, with a key press between the pages.")) +
         "\n" + optionsHelp(entries, descriptionColumn(entries)) + "\n" +
         helpParagraph(_("Exit status: 0 after both pages, 1 when the drive reset failed, 2 when "
                         "every read failed or an option is wrong, 3 when the output cannot be "
                         "written, 130 on Ctrl-C.")) +
         helpParagraph(_("The dump's format, the failures and examples: man bootdump."));
}
