#include "shell/engine_sandbox.h"

#include <gtest/gtest.h>

namespace presslane {
namespace {

// Whether the program tells root why it does not start, for what the engine would read.
TEST(EngineSandbox, RefusesRootOnlyWithTheSandboxOn) {
    const struct {
        const char* what;
        EngineStart start;
        bool refused;
    } cases[] = {
        {"an ordinary user", {false, false, false, "", {}}, false},
        {"root from the menu", {true, false, false, "", {}}, true},
        {"root with the program's own flag", {true, false, true, " --lang=ko", {}}, true},
        {"root with the sandbox disabled", {true, true, true, " --lang=ko", {}}, false},
        {"root with --no-sandbox among the flags",
         {true, false, true, "--disable-gpu --no-sandbox --lang=ko", {}},
         false},
        {"root with --no-sandbox as an argument",
         {true, false, false, "", {"--no-sandbox"}},
         false},
        // Flags that are set replace the arguments for the engine.
        {"root with --no-sandbox as an argument the flags hide",
         {true, false, true, " --lang=ko", {"--no-sandbox"}},
         true},
        {"root with a switch that only looks like it",
         {true, false, true, "--no-sandboxes --no-sandbox=1", {}},
         true},
    };
    for (const auto& c : cases) EXPECT_EQ(engine_refuses_root(c.start), c.refused) << c.what;
}

}  // namespace
}  // namespace presslane
