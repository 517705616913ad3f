#include "cp1251.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

TEST(CodePage, EveryByteHasOneCharacterAndBack)
{
    int held = 0;
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (cp1251::CodeOf(static_cast<char16_t>(c)) >= 0)
            ++held;
    EXPECT_EQ(held, 256); // no two bytes share a character

    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(cp1251::CodeOf(cp1251::CharOf(static_cast<unsigned char>(code))), code)
            << "byte " << code;
}

TEST(CodePage, KnownCharacters)
{
    const std::pair<char16_t, int> known[] = {
        {u'\0', 0x00},     {u'A', 0x41},      {u'\u007F', 0x7F}, {u'Ђ', 0x80}, {u'€', 0x88},
        {u'\u0098', 0x98}, {u'\u00A0', 0xA0}, {u'Ё', 0xA8},      {u'ё', 0xB8}, {u'№', 0xB9},
        {u'ї', 0xBF},      {u'А', 0xC0},      {u'Я', 0xDF},      {u'а', 0xE0}, {u'я', 0xFF},
    };
    for (auto [c, code] : known)
        EXPECT_EQ(cp1251::CodeOf(c), code) << "U+" << std::hex << int(c);
    for (char16_t c :
         {u'\u0080', u'\u0100', u'\u0450', u'\u045D', u'\u4E2D', char16_t{0xD83D}, u'\uFFFD'})
        EXPECT_EQ(cp1251::CodeOf(c), -1) << "U+" << std::hex << int(c);
}

TEST(CodePage, FieldsDropLineBreaksAndWhatTheCodePageLacks)
{
    for (char16_t c : {u'\0', u'\t', u' ', u'б', u'\u0098', u'\u2116'})
        EXPECT_TRUE(cp1251::KeptInField(c)) << "U+" << std::hex << int(c);
    for (char16_t c : {u'\n', u'\r', u'\u4E2D', char16_t{0xD83D}, char16_t{0xDE00}})
        EXPECT_FALSE(cp1251::KeptInField(c)) << "U+" << std::hex << int(c);
}

// An edit as a field sees it: its whole text and selection just after the
// edit, and what the field then holds.
struct EditCase
{
    const char* name;
    std::u16string text;
    std::size_t start;
    std::size_t end;
    std::u16string kept;
    std::size_t keptStart;
    std::size_t keptEnd;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldEditTest : public testing::TestWithParam<EditCase>
{
};

TEST_P(FieldEditTest, KeepsTextAndCaret)
{
    const EditCase& c = GetParam();
    const std::optional<cp1251::FieldEdit> edit = cp1251::KeepInField(c.text, c.start, c.end);
    // Nothing to change exactly when nothing is dropped; the field then stays as it is.
    EXPECT_EQ(edit.has_value(), c.kept != c.text);
    const cp1251::FieldEdit kept = edit.value_or(cp1251::FieldEdit{c.text, c.start, c.end});
    EXPECT_TRUE(kept.text == c.kept) << "kept " << kept.text.size() << " units";
    EXPECT_EQ(kept.selectionStart, c.keptStart);
    EXPECT_EQ(kept.selectionEnd, c.keptEnd);
}

const std::u16string kEmoji = u"\U0001F600"; // two units, a surrogate pair

INSTANTIATE_TEST_SUITE_P(
    CodePage, FieldEditTest,
    testing::Values(EditCase{"NothingToDrop", u"абв", 2, 2, u"абв", 2, 2},
                    EditCase{"TypedAtTheEnd", u"аб中", 3, 3, u"аб", 2, 2},
                    // An input method commits three characters with its caret after the
                    // first: what is dropped lies after the caret, which stays put.
                    EditCase{"CommitCaretBeforeTheDropped", u"а中б", 1, 1, u"аб", 1, 1},
                    EditCase{"CommitCaretAfterTheDropped", u"а中б", 2, 2, u"аб", 1, 1},
                    EditCase{"CommitCaretAtTheEnd", u"а中б", 3, 3, u"аб", 2, 2},
                    EditCase{"OnlyDropped", u"中", 1, 1, u"", 0, 0},
                    EditCase{"DroppedAtTheStart", u"中абв", 0, 0, u"абв", 0, 0},
                    EditCase{"PastedLineBreaks", u"мир\r\nи\nдом", 9, 10, u"миридом", 6, 7},
                    EditCase{"EmojiBothHalves", u"а" + kEmoji + u"б", 3, 3, u"аб", 1, 1},
                    EditCase{"CaretBetweenTheHalves", u"а" + kEmoji + u"б", 2, 2, u"аб", 1, 1},
                    // A selection's ends move each by what was dropped before it.
                    EditCase{"SelectionAroundTheDropped", u"аб中вг", 1, 4, u"абвг", 1, 3},
                    EditCase{"SelectionAfterTheDropped", u"中абв", 2, 4, u"абв", 1, 3},
                    EditCase{"CaretPastTheEnd", u"а中", 10, 10, u"а", 1, 1},
                    EditCase{"NulAndPunctuationKept", std::u16string(u"а\0«№€»", 6), 6, 6,
                             std::u16string(u"а\0«№€»", 6), 6, 6}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(CodePage, EncodesEveryUnitToItsByte)
{
    const std::u16string text(u"Ж\0a€я", 5);
    EXPECT_EQ(cp1251::Encode(text), std::string("\xC6\0a\x88\xFF", 5));
    EXPECT_EQ(cp1251::Encode(u""), "");
}

// A unit the code page lacks never stands for another character (0xFF is
// "я"), whatever route put it into a field: it is taken out, in every build.
TEST(CodePage, TakesOutWhatItLacks)
{
    EXPECT_EQ(cp1251::Encode(u"a中"), "a");
    EXPECT_EQ(cp1251::Encode(u"中я😀"), "\xFF");
    EXPECT_EQ(cp1251::Encode(u"\xFFFF"), "");
}

#ifdef _WIN32
// Windows' own converter, with no best-fit stand-ins: every unit it turns into
// a byte of its own is the table's unit for that byte, and there are 256.
TEST(CodePage, AsWindowsConvertsIt)
{
    int converted = 0;
    for (char32_t c = 0; c < 0xD800; ++c) {
        const wchar_t unit = static_cast<wchar_t>(c);
        char byte = 0;
        BOOL defaulted = FALSE;
        if (WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &unit, 1, &byte, 1, nullptr,
                                &defaulted) != 1 ||
            defaulted)
            continue;
        ++converted;
        EXPECT_EQ(cp1251::CodeOf(static_cast<char16_t>(c)), static_cast<unsigned char>(byte))
            << "U+" << std::hex << int(c);
    }
    EXPECT_EQ(converted, 256);
}
#endif

} // namespace
