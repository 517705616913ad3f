// The page's way into the core: the search command as a search button runs it,
// and what a field keeps of an edit. Texts cross from JavaScript as UTF-16
// strings; the report lines go back as strings.
#include "cp1251.h"
#include "metod.h"

#include <emscripten/bind.h>

#include <string>

namespace {

using emscripten::val;

enum class Method { SimpleSearch, BoyerMooreSearch, KmpSearch };

// The report lines, as a JavaScript array appended to line by line.
class ReportLines : public metod::ResultList
{
  public:
    void Add(std::string_view line) override { lines.call<void>("push", std::string(line)); }
    val lines = val::array();
};

// The page's fields hold only what they keep; any other text is searched as
// a field would keep it, so every unit that reaches the core has its byte.
std::string Searched(const std::u16string& text)
{
    const auto kept = cp1251::KeepInField(text, 0, 0);
    return cp1251::Encode(kept ? kept->text : text);
}

// The lines that the search command appends for one press of a search button.
val RunSearch(Method method, const std::u16string& source, const std::u16string& pattern)
{
    metod::SearchMethod run = metod::SimpleSearch;
    if (method == Method::BoyerMooreSearch)
        run = metod::BoyerMooreSearch;
    else if (method == Method::KmpSearch)
        run = metod::KmpSearch;
    ReportLines report;
    metod::RunSearch(run, Searched(source), Searched(pattern), report);
    return report.lines;
}

// The field's edit as the field keeps it, or null when it keeps every unit.
val KeepInField(const std::u16string& text, std::size_t selectionStart, std::size_t selectionEnd)
{
    const auto kept = cp1251::KeepInField(text, selectionStart, selectionEnd);
    return kept ? val(*kept) : val::null();
}

} // namespace

EMSCRIPTEN_BINDINGS(poisk)
{
    emscripten::enum_<Method>("Method")
        .value("SimpleSearch", Method::SimpleSearch)
        .value("BoyerMooreSearch", Method::BoyerMooreSearch)
        .value("KmpSearch", Method::KmpSearch);
    emscripten::value_object<cp1251::FieldEdit>("FieldEdit")
        .field("text", &cp1251::FieldEdit::text)
        .field("selectionStart", &cp1251::FieldEdit::selectionStart)
        .field("selectionEnd", &cp1251::FieldEdit::selectionEnd);
    emscripten::function("RunSearch", &RunSearch);
    emscripten::function("KeepInField", &KeepInField);
}
