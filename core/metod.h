// The three search methods of poisk and the search command that runs them.
//
// Texts are strings of 8-bit characters: each char is one Windows-1251 code,
// compared by exact code. Positions in reports are 1-based. Every method writes
// its own report into the result list, one line at a time, as UTF-8; a report
// never contains the texts searched.
#pragma once

#include <string_view>

namespace metod {

// The lines of the result box: a list that the search only ever appends to.
class ResultList
{
  public:
    virtual ~ResultList() = default;
    // Appends `line` as the new last line; an empty `line` adds an empty line.
    virtual void Add(std::string_view line) = 0;
};

// A search method: searches `source` for the leftmost occurrence of `pattern`
// and appends its report to `lines`. RunSearch calls it with two non-empty
// texts; called directly with an empty pattern, a method reports "not found"
// (an empty source goes through the method's usual length rule).
using SearchMethod = void (*)(std::string_view source, std::string_view pattern, ResultList& lines);

// Brute force: the pattern is laid at positions 1, 2, 3 ... and compared left to
// right. Counts every character comparison and every one-position move.
void SimpleSearch(std::string_view source, std::string_view pattern, ResultList& lines);

// Boyer-Moore with the bad-character rule in the Horspool form: right-to-left
// comparison, shift taken from the text character under the pattern's last one.
void BoyerMooreSearch(std::string_view source, std::string_view pattern, ResultList& lines);

// Knuth-Morris-Pratt: one forward pass over the text, falling back within the
// pattern through the failure table after a mismatch.
void KmpSearch(std::string_view source, std::string_view pattern, ResultList& lines);

// The search command behind each search button: when either text is empty it
// appends the single line "не все данные введены" (and nothing after it);
// otherwise it runs `method` on the two texts.
void RunSearch(SearchMethod method, std::string_view source, std::string_view pattern,
               ResultList& lines);

} // namespace metod
