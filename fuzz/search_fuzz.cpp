// libFuzzer target over the search core. The input is split into a pattern
// and a source text: the first two bytes give the pattern's length (little
// endian, cut to what is left), the pattern follows, the rest is the source.
// Every method's report is checked against the naive models and the counting
// rules, and the search command against its missing-input line; any
// disagreement prints the texts and aborts.
#include "metod.h"
#include "model.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Fail(const std::string& problem)
{
    std::fprintf(stderr, "\n%s\n", problem.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t length = std::min<std::size_t>(data[0] | (data[1] << 8), input.size());
    const std::string_view pattern = input.substr(0, length);
    const std::string_view source = input.substr(length);

    // The brute-force failure table is cubic at worst; past 300 characters
    // the Knuth-Morris-Pratt report is held to the counting rules only.
    if (const std::string problem = model::Disagreement(source, pattern, 300); !problem.empty())
        Fail(problem);

    for (metod::SearchMethod method :
         {metod::SimpleSearch, metod::BoyerMooreSearch, metod::KmpSearch}) {
        model::LineList command;
        metod::RunSearch(method, source, pattern, command);
        const model::Lines expected = source.empty() || pattern.empty()
                                          ? model::Lines{"не все данные введены"}
                                          : model::MethodReport(method, source, pattern);
        if (command.lines != expected)
            Fail("the search command's lines differ from the method's\n  source  " +
                 model::Shown(source) + "\n  pattern " + model::Shown(pattern));
    }
    return 0;
}
