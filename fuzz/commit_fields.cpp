// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes typed into arbitrary fields of a headless program, then drained: whatever was
// typed, the drained table keeps its promises and no exception escapes.
//
// Input: the commands of FieldCommands.h, a drain letting the edit timer drain the queue.
// The input always ends with a drain and a check.
#include "FieldCommands.h"
#include "FuzzCheck.h"
#include "soak/Invariants.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void DrainAndCheck(TestApp& t, std::string_view input) {
    t.Settle();
    Require(Drained(t.app()), "the queue did not drain", input);
    const std::string fault = DrainedFault(t.app());
    if (!fault.empty())
        std::fprintf(stderr, "%s\n", fault.c_str());
    Require(fault.empty(), "a drained table broke its promises", input);
    Require(t.Exceptions() == 0, "an exception escaped", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TestApp t;
    t.Settle();

    ForEachFieldCommand(input, [&](const FieldCommand& command) {
        switch (command.Kind) {
        case CommandKind::Drain:
            DrainAndCheck(t, input);
            break;
        case CommandKind::Type:
            t.Type(command.Id, std::string(command.Text));
            break;
        case CommandKind::Leave:
            t.form().Edit(command.Id).LoseFocus();
            break;
        case CommandKind::Spin: {
            // The spin lands where it is told, within its range, and reports its click.
            int position = 0;
            std::from_chars(command.Text.data(), command.Text.data() + command.Text.size(),
                            position);
            t.form().UpDown(command.Id).SetPosition(position);
            UpDownClick(t.app(), command.Id);
            break;
        }
        }
        Require(t.Exceptions() == 0, "an exception escaped", input);
    });
    DrainAndCheck(t, input);
    return 0;
}
