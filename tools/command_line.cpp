// The options of the commands, declared through CLI11; only this file and main.cpp see it.
#include <CLI/CLI.hpp>
#include <filesystem>

#include "exchange/shown_text.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// Sets what the help shows for an option: the name of its value and its default. An empty default
// is left out, so an option such as --remedy shows none.
CLI::Option* Named(CLI::Option* option, std::string_view valueName, const std::string& defaultText) {
  option->type_name(std::string(valueName));
  if (!defaultText.empty()) option->default_str(defaultText);
  return option;
}

}  // namespace

// Each rule returns the object itself so that calls can be chained. Option returns a temporary, so
// a caller who keeps the end of a chain must copy it, as ProfileOptions::Declare does, and not
// bind a reference.
OptionRules& OptionRules::Required() {
  option_->required();
  return *this;
}

OptionRules& OptionRules::ExistingFolder() {
  return Check([](const std::string& path) {
    // With the error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error) ? std::string() : "no folder named " + QuotedPath(path);
  });
}

OptionRules& OptionRules::Range(int min, int max) {
  return Check([min, max](const std::string& text) {
    // stoll stops at the first character it cannot use, so `used` shows whether the whole text was
    // a number: "12x" gives 2 of 3 and is refused. Reading into a long long lets 3000000000 reach
    // the range test.
    std::size_t used = 0;
    long long value = 0;
    try {
      value = std::stoll(text, &used);
    } catch (const std::exception&) {
      // Marks text that is no number or too large. The test for used > 0 then also refuses an
      // empty text, whose size is 0 as well.
      used = 0;
    }
    if (used == text.size() && used > 0 && value >= min && value <= max) return std::string();
    return Quoted(text) + " is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  });
}

// The check returns an empty text to accept a value and the reason to refuse it. CLI11 hands over
// a modifiable string, but the check sees it as const and so cannot alter it.
OptionRules& OptionRules::Check(std::function<std::string(const std::string& value)> check) {
  // CLI11 puts the option's name before the reason.
  option_->check(CLI::Validator([check = std::move(check)](std::string& value) { return check(value); }, ""));
  return *this;
}

OptionRules& OptionRules::Needs(const OptionRules& other) {
  option_->needs(other.option_);
  return *this;
}

// CLI11 records the exclusion on both options, so declaring it on one is enough; Needs above works
// in one direction.
OptionRules& OptionRules::Excludes(const OptionRules& other) {
  option_->excludes(other.option_);
  return *this;
}

// CLI11 keeps a reference to `value` and writes to it while parsing, so the variable must outlive
// the parse. What it holds at this call is shown as the default.
OptionRules CommandLine::Option(std::string_view flags, std::string& value, std::string_view valueName,
                                std::string_view help) {
  return OptionRules(Named(command_.add_option(std::string(flags), value, std::string(help)), valueName, value));
}

OptionRules CommandLine::Option(std::string_view flags, int& value, std::string_view valueName, std::string_view help) {
  return OptionRules(
      Named(command_.add_option(std::string(flags), value, std::string(help)), valueName, std::to_string(value)));
}

OptionRules CommandLine::Option(std::string_view flags, double& value, std::string_view valueName,
                                std::string_view help) {
  // std::to_string would show a default of 0.5 as 0.500000; CLI11's own conversion gives 0.5.
  CLI::Option* option = command_.add_option(std::string(flags), value, std::string(help));
  return OptionRules(Named(option, valueName, CLI::detail::to_string(value)));
}

void CommandLine::Flag(std::string_view flags, bool& value, std::string_view help) {
  command_.add_flag(std::string(flags), value, std::string(help));
}

OptionRules CommandLine::Choice(std::string_view flags, std::string& value, std::vector<std::string> choices,
                                std::string_view help) {
  std::string names;
  for (const std::string& choice : choices) names += (names.empty() ? "" : "|") + choice;
  OptionRules rules(Named(command_.add_option(std::string(flags), value, std::string(help)), names, value));
  // Captures copies, since the check runs at parsing, long after this call has returned.
  return rules.Check([choices, names](const std::string& text) {
    for (const std::string& choice : choices)
      if (text == choice) return std::string();
    return Quoted(text) + " is not one of " + names;
  });
}

// A name without leading dashes makes CLI11 treat the option as positional. The empty type name
// keeps the value's type out of the help.
OptionRules CommandLine::Argument(std::string_view name, std::string& value, std::string_view help) {
  return OptionRules(command_.add_option(std::string(name), value, std::string(help))->required()->type_name(""));
}

OptionRules CommandLine::Arguments(std::string_view name, std::vector<std::string>& values, std::string_view help) {
  return OptionRules(command_.add_option(std::string(name), values, std::string(help))->required()->type_name(""));
}

}  // namespace vermol::tool
