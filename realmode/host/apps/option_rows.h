// Options as rows of a table, for every executable: a row names an option, says where its
// value goes (and so how the value is read and checked against the row's limits), its
// default and its help. One scan takes a command line through the rows; the help's entries
// come from the same rows.
#pragma once

#include <getopt.h>
#include <stdint.h>

#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "realmode/host/apps/command_line.h"
#include "realmode/host/apps/option_values.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

// The getopt_long value of the first option without a letter.
constexpr int firstLongOnlyOption = 256;

template <typename Options>
struct OptionRow {
  // Where the value goes, a field of the options named by a function, and so how it is read:
  // on for a flag, a file name not empty, a whole or real number or a length of time
  // (microseconds) within the limits; or a parser of the row's own that answers an error or "".
  template <typename Value>
  using Field = Value& (*)(Options&);
  using Parser = std::string (*)(Options&, const std::string& value, const OptionRow& row);
  using Target =
      std::variant<Field<bool>, Field<std::string>, Field<int>, Field<std::optional<int>>,
                   Field<std::optional<uint64_t>>, Field<double>, Field<int64_t>, Parser>;

  const char* name;
  char letter;            // its short option, or 0
  const char* valueName;  // as the help writes it; nullptr for an option without a value
  int group;              // the help's group of options
  const char* help;       // one sentence; the help adds the limits and the default
  OptionLimits limits;
  std::string defaultValue;  // as the help writes it; "" for none shown
  const char* valueKind;     // as an error names the value: "speed", "file name"
  const char* form;          // an error's reason, %s the limits; nullptr: the field's usual words
  Target target;
  option longOption = {};  // its getopt_long entry, made by numberedRows
};

// The field of a row: a member of the options, or a member of one of their members.
template <typename Options, auto Member, auto Inner = nullptr>
auto& optionField(Options& options) {
  if constexpr (Inner == nullptr)
    return options.*Member;
  else
    return (options.*Member).*Inner;
}

// The rows with their getopt_long entries: a letter's option by its letter, the others
// numbered from firstLongOnlyOption.
template <typename Row>
std::vector<Row> numberedRows(std::vector<Row> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    row.longOption = {row.name, row.valueName ? required_argument : no_argument, nullptr,
                      row.letter ? row.letter : firstLongOnlyOption + static_cast<int>(i)};
  }
  return rows;
}

// Why the row refuses a value: its own words, or those of its field, with its limits.
template <typename Row>
std::string refusalReason(const Row& row) {
  const bool text = std::holds_alternative<typename Row::template Field<std::string>>(row.target);
  const char* form = row.form ? row.form : text ? N_("empty") : N_("a whole number from %s");
  if (row.limits.kind == OptionLimits::none) return _(form);
  return formatted(_(form), rangeText(row.limits).c_str());
}

// "invalid KIND 'value' for '--name' (reason)".
template <typename Row>
std::string optionRefusal(const Row& row, const std::string& value) {
  return invalidValue(row.valueKind, value, row.name, refusalReason(row));
}

// The value into the row's field, or the row's error.
template <typename Options>
std::string takeOption(Options& options, const OptionRow<Options>& row, const std::string& value) {
  return std::visit(
      [&](auto target) -> std::string {
        if constexpr (std::is_same_v<decltype(target), typename OptionRow<Options>::Parser>) {
          return target(options, value, row);
        } else {
          auto& field = target(options);
          using Field = std::remove_reference_t<decltype(field)>;
          if constexpr (std::is_same_v<Field, bool>) {
            field = true;
            return "";
          } else if constexpr (std::is_same_v<Field, std::string>) {
            field = value;
            return value.empty() ? optionRefusal(row, value) : "";
          } else {
            return readValue(value, row.limits, field) ? "" : optionRefusal(row, value);
          }
        }
      },
      row.target);
}

// The arguments through the rows into options; given gets the name of each option given.
template <typename Options>
ScanResult scanRows(const std::vector<std::string>& arguments,
                    const std::vector<OptionRow<Options>>& rows, const std::vector<option>& table,
                    Options& options, std::set<std::string>& given) {
  return scanCommandLine(arguments, table, [&](int val, const char* value) {
    for (const OptionRow<Options>& row : rows)
      if (row.longOption.val == val) {
        given.insert(row.name);
        return takeOption(options, row, value ? value : "");
      }
    return std::string();
  });
}

// A row as the help lists it, in the user's language: its sentence with its limits, its default.
template <typename Row>
OptionHelp optionHelpOf(const Row& row) {
  std::string limits = limitsSentence(row.limits);
  std::string help = limits.empty() ? _(row.help) : std::string(_(row.help)) + "; " + limits;
  std::string defaultValue = row.defaultValue.empty() ? "" : _(row.defaultValue.c_str());
  return {row.longOption, row.valueName, help, defaultValue};
}
