// Arbitrary bytes typed into arbitrary fields of a headless program, then drained: whatever was
// typed, the drained table keeps its promises and no exception escapes.
//
// Input, one command per line:
//   "<n>=<text>"  types <text> into field (n - 1) % 70 + 1
//   "<n>!"        field (n - 1) % 70 + 1 loses the focus
//   "~"           lets the edit timer drain the queue, then checks
// Any other line is typed into the field its length picks. The input always ends with a drain
// and a check.
#include "FuzzCheck.h"
#include "soak/Invariants.h"
#include "support/TestApp.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

FieldId FieldFromNumber(std::string_view digits) {
    unsigned long long n = 0;
    for (char c : digits)
        n = (n * 10 + unsigned(c - '0')) % 7000000;
    return FieldId(n % FieldCount) + 1;
}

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

    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;

        const std::size_t digits = line.find_first_not_of("0123456789");
        if (line == "~") {
            DrainAndCheck(t, input);
        } else if (digits > 0 && digits != std::string_view::npos && line[digits] == '=') {
            t.Type(FieldFromNumber(line.substr(0, digits)), std::string(line.substr(digits + 1)));
        } else if (digits > 0 && digits != std::string_view::npos && line[digits] == '!' &&
                   digits + 1 == line.size()) {
            t.form().Edit(FieldFromNumber(line.substr(0, digits))).LoseFocus();
        } else {
            t.Type(FieldId(line.size() % FieldCount) + 1, std::string(line));
        }
        Require(t.Exceptions() == 0, "an exception escaped", input);
    }
    DrainAndCheck(t, input);
    return 0;
}
