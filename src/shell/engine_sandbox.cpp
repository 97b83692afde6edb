/*
 * Decides, from what the web engine reads at start, whether it would refuse to run as root. It
 * does so by looking for the whole word "--no-sandbox" among the engine's switches.
 */
#include "shell/engine_sandbox.h"

#include <sstream>

namespace presslane {
namespace {

bool has_no_sandbox_switch(const std::vector<std::string>& switches) {
    for (const std::string& s : switches) {
        if (s == "--no-sandbox") return true;
    }
    return false;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

}  // namespace

bool engine_refuses_root(const EngineStart& start) {
    if (!start.root || start.sandbox_disabled) return false;
    // With flags set, only their whitespace-separated words count, and the arguments are ignored.
    return !has_no_sandbox_switch(start.flags_set ? words(start.flags) : start.arguments);
}

}  // namespace presslane
