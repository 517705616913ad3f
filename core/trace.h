// The trace of a search: every step of a method's loop as one row, with the
// counts so far, so that the counts of a report can be followed step by step.
// The last row of a search that finds its pattern carries exactly the
// report's comparisons, shifts and position.
//
// The rows are never all held: a trace keeps what its loop saw at the
// alignments (or text positions) where something other than an immediate
// failure happened, and computes any row from that on demand, without
// walking the rows before it.
#pragma once

#include "metod.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace metod {

enum class Method { Simple, BoyerMoore, Kmp };

// The counted search that a method's trace follows.
SearchMethod CountedSearch(Method method);

// What a row's step does, named as the trace's second column names it.
enum class Action {
    Comparison, // "сравнение": one text character against one pattern character
    Shift,      // "сдвиг": the pattern moves (or, in KMP, falls back)
    Restart,    // "начало заново": KMP starts again at pattern position 1
    PatternEnd, // "конец образца": Boyer-Moore's inner loop ran out of pattern
    Found,      // "найдено": the last row of a search that found its pattern
    NotFound,   // "не найдено": the last row of one that did not
};

enum class Outcome { None, Equal, Different };

// One row. Positions are 1-based, in Windows-1251 characters; 0 is an empty
// field. Counts are those counted so far, this row's included.
struct TraceRow
{
    std::uint64_t step = 0;
    Action action = Action::NotFound;
    // The text position under the pattern's first character after the step;
    // on "найдено", the position found.
    std::uint64_t start = 0;
    std::uint64_t sourcePosition = 0; // on a comparison
    std::uint64_t patternPosition = 0;
    Outcome outcome = Outcome::None;
    std::uint64_t comparisons = 0;
    std::uint64_t shifts = 0;
    // On a shift: how far the pattern's start moved, and the table entry that
    // gave it (Boyer-Moore: the text position whose character's entry was
    // used; KMP: the pattern position whose failure entry was used; the
    // simple search: 0, it has no table).
    std::uint64_t moveBy = 0;
    std::uint64_t entry = 0;

    bool operator==(const TraceRow&) const = default;
};

// The trace's column headers, in order.
inline constexpr std::array<std::string_view, 8> kTraceHeader = {
    "Шаг",  "Действие",  "Начало образца", "Позиция в строке", "Позиция в подстроке",
    "Итог", "Сравнений", "Сдвигов"};

// The row's eight fields as text (UTF-8): numbers in plain decimal, an empty
// field empty.
std::array<std::string, 8> TraceFields(const TraceRow& row);

class TraceCursor;

// Comparisons and shifts counted up to some row.
struct ProfileCounts
{
    std::uint64_t comparisons = 0;
    std::uint64_t shifts = 0;
};

// The trace of one search. Texts are 8-bit characters, as the searches take
// them. Missing input (either text empty) gives no rows, and so does the
// simple search's pattern longer than its source, as neither reaches the
// method's loop.
class Trace
{
  public:
    // Both texts must be shorter than kLongestText; longer ones throw
    // std::length_error.
    static constexpr std::size_t kLongestText = 0x7FFF'FFFF;
    static constexpr std::size_t kEventsPerChunk = std::size_t{1} << 12;

    Trace(Method method, std::string_view source, std::string_view pattern);

    Method method() const { return method_; }
    std::uint64_t size() const { return rows_; }
    // The source's length, in characters.
    std::uint64_t sourceLength() const { return n_; }
    // Row `step`, 1 <= step <= size().
    TraceRow Row(std::uint64_t step) const;

    // The method's table. Boyer-Moore: the shift of each character code
    // (empty for the other methods and where no loop ran). KMP: the failure
    // entry of each pattern position t, 1-based, as far as the scan can
    // reach (entry 0 is unused).
    const std::array<std::uint32_t, 256>* ShiftTable() const;
    const std::vector<std::uint32_t>& FailureTable() const { return fail_; }

    // The simple search and Boyer-Moore: the comparisons and shifts counted
    // before the first row whose start is at or after `position` (all of them
    // where none reaches it), found by the units rather than the rows, since
    // a unit's rows stand at its start but for its shift, which stands at the
    // next unit's. O(log) of the events, and a walk of one block's events and
    // the failing units between them.
    ProfileCounts CountsBeforeStart(std::uint64_t position) const;
    // The bytes this trace holds, its copy of the source included.
    std::size_t MemoryBytes() const;

  private:
    friend class TraceCursor;

    // A unit is one alignment (the simple search, Boyer-Moore) or one text
    // position (KMP). An event is a unit in which something other than an
    // immediate failure happened, kept as its unit (k, pos or i) and its
    // value (the characters matched, or KMP's j on arrival). The units between
    // two events all fail at once and are alike: their rows follow from the
    // events around them. Boyer-Moore also keeps every 64th alignment, so that
    // the alignments between two events are few to walk. The last event is a
    // mark one unit past the last one the loop treated.
    struct Event
    {
        std::uint32_t unit;
        std::uint32_t value;
    };
    struct Counts
    {
        std::uint64_t rows = 0;
        std::uint64_t comparisons = 0;
        std::uint64_t shifts = 0;
    };
    // Where a row lies: in a unit, at a row of it, with the counts before it.
    struct Place
    {
        std::size_t event = 0; // the next event at or after the unit
        bool isEvent = false;
        std::uint32_t unit = 0;
        std::uint32_t value = 0;
        std::uint64_t offset = 0;
        Counts before;
    };
    class Builder;
    // The events in chunks of fixed size, so that keeping one more never
    // copies those kept before (a trace may keep millions).
    class Events
    {
      public:
        static constexpr std::size_t kChunk = kEventsPerChunk;
        // A new chunk when the last is full; Append needs one at every
        // multiple of kChunk.
        void Reserve()
        {
            if (size_ % kChunk == 0)
                chunks_.emplace_back(new Event[kChunk]);
        }
        void Append(const Event& event)
        {
            chunks_.back()[size_ % kChunk] = event;
            ++size_;
        }
        const Event& operator[](std::size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
        std::size_t size() const { return size_; }
        std::size_t MemoryBytes() const
        {
            return chunks_.size() * (kChunk * sizeof(Event) + sizeof(chunks_[0]));
        }

      private:
        std::vector<std::unique_ptr<Event[]>> chunks_;
        std::size_t size_ = 0;
    };

    std::uint32_t FirstUnit() const;
    std::uint32_t NextUnit(std::uint32_t unit) const;
    std::uint64_t GapRows() const { return method_ == Method::Kmp ? 3 : 2; }
    Place GapUnit(std::size_t event, std::uint32_t unit, const Counts& before) const;
    Place EventUnit(std::size_t event, const Counts& before) const;
    Counts UnitCounts(const Place& place) const;
    std::uint64_t UnitRows(const Place& place) const;
    Counts After(const Place& place) const;
    // KMP: j after the fall-backs of the event's position, and their number.
    std::uint32_t KmpSettled(std::size_t event) const;
    std::uint32_t KmpAncestor(std::uint32_t j, std::uint32_t steps) const;
    Place Locate(std::uint64_t step) const;
    bool Advance(Place& place) const;
    TraceRow RowAt(const Place& place) const;

    Method method_;
    std::string source_; // Boyer-Moore walks it between events
    std::uint32_t n_ = 0;
    std::uint32_t m_ = 0;
    bool found_ = false;
    std::uint64_t rows_ = 0;
    Events events_;
    // checkpoints_[c]: the counts after the unit of event c * kBlock - 1
    // (zero for c = 0), before the failing units that precede event c * kBlock.
    std::vector<Counts> checkpoints_;
    std::array<std::uint32_t, 256> shift_{};
    // KMP's failure tree: fail_[t] is t's parent, depth_[t] its depth, jump_[t]
    // its nearest proper ancestor at a depth that is a multiple of 1024.
    std::vector<std::uint32_t> fail_;
    std::vector<std::uint32_t> depth_;
    std::vector<std::uint32_t> jump_;
};

// A place in a trace, moved a row at a time or to any row. Moving forward is
// O(1); moving back or to a row is O(log) of the events kept.
class TraceCursor
{
  public:
    explicit TraceCursor(const Trace& trace);
    // At row `step`; false (and unmoved) when there is no such row.
    bool GoTo(std::uint64_t step);
    bool Next();
    bool Previous();
    std::uint64_t step() const { return step_; }
    TraceRow Row() const;

  private:
    const Trace* trace_;
    Trace::Place place_;
    std::uint64_t step_ = 0; // 0 before any row
};

} // namespace metod
