#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/cp850.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

struct Entry {
  std::string usage;
  CommandFunction run;
};

std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}

int Usage() {
  std::cerr << "usage: vermol-tool COMMAND [ARGS]\n";
  for (const auto& [name, entry] : Registry()) std::cerr << "  " << entry.usage << '\n';
  return 2;
}

}  // namespace

CommandRegistration::CommandRegistration(std::string_view name, std::string_view usage,
                                         CommandFunction run) {
  Registry()[std::string(name)] = Entry{std::string(usage), std::move(run)};
}

std::uint16_t StderrMessageSink::Show(std::string_view text, std::span<const std::int32_t> params,
                                      std::uint16_t /*options*/) {
  std::string line;
  for (char c : FormatMessage(text, params)) {
    if (c == msg::kLineBreak) {
      std::cerr << Cp850ToUtf8(line) << '\n';
      line.clear();
    } else if (c != msg::kCentre) {
      line += c;
    }
  }
  if (!line.empty()) std::cerr << Cp850ToUtf8(line) << '\n';
  return 11;
}

int Fail(std::string_view message) {
  std::cerr << "vermol-tool: " << message << '\n';
  return 2;
}

std::string TakeOption(std::vector<std::string>& args, std::string_view name, std::string fallback) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) {
      std::string value = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return value;
    }
  }
  return fallback;
}

bool TakeFlag(std::vector<std::string>& args, std::string_view name) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == name) {
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

}  // namespace vermol::tool

int main(int argc, char** argv) {
  using namespace vermol::tool;
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) return Usage();
  auto& registry = Registry();
  for (std::size_t taken : {2u, 1u}) {
    if (words.size() < taken) continue;
    std::string name = words[0];
    if (taken == 2) name += " " + words[1];
    auto found = registry.find(name);
    if (found == registry.end()) continue;
    const std::vector<std::string> rest(words.begin() + static_cast<std::ptrdiff_t>(taken), words.end());
    try {
      return found->second.run(rest);
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
  }
  return Usage();
}
