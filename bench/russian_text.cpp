/*
 * Builds real Russian benchmark text in the one-byte code page and picks search patterns that
 * occur in it once. LoadText collects the regular files of kFolder, sorts them and passes each
 * line through AppendCodePage, which turns UTF-8 into code-page bytes. PatternAbsentFrom works on
 * such text afterwards: it hands PatternFrom a test that accepts a candidate only if appending it
 * creates its first occurrence. No state is shared between calls, so each LoadText reads the
 * folder again.
 */
#include "russian_text.h"

#include "cp1251.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace russian {

namespace {

// Appends the code page's byte of each character of the UTF-8 `bytes` that
// the code page holds; malformed sequences are skipped a byte at a time.
void AppendCodePage(const std::string& bytes, std::string& text)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        if (length == 0 || i + length > bytes.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: five for length 2, four for 3, three for 4.
        // Bytes D0 90 give 0x10, then (0x10 << 6) | 0x10 = 0x410.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = valid && (next >> 6) == 2;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            ++i;
            continue;
        }
        // A larger value would be cut by the cast to char16_t and looked up as a different
        // character.
        if (c <= 0xFFFF) {
            const int code = cp1251::CodeOf(static_cast<char16_t>(c));
            if (code >= 0)
                text += static_cast<char>(code);
        }
        i += length;
    }
}

} // namespace

std::string LoadText()
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder, error))
        // Each fortune file also has a link to it (.u8) and an index (.dat).
        if (entry.symlink_status().type() == std::filesystem::file_type::regular &&
            entry.path().extension() != ".dat")
            files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the text, and so the patterns cut from
    // it, the same between runs.
    std::sort(files.begin(), files.end());

    std::string text;
    for (const auto& path : files) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            if (line == "%")
                continue;
            AppendCodePage(line, text);
            text += '\n';
        }
    }
    return text;
}

std::string PatternAbsentFrom(const std::string& text, const std::string& source, std::size_t from,
                              std::size_t m)
{
    return PatternFrom(source, from, m, [&text](const std::string& pattern) {
        // Searching the joined string also catches a match that straddles the join: text "xa" with
        // pattern "aa" is found at 1, not 2, and refused.
        return (text + pattern).find(pattern) == text.size();
    });
}

} // namespace russian
