#include "texts.h"

#include "cp1251.h"
#include "messages.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens a named file, or standard input for "-"; the descriptor is the
// caller's to close (standard input's is not).
int Open(const std::string& path)
{
    if (path == "-")
        return STDIN_FILENO;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw BadInput{Said("cannot open '%s': %s", path.c_str(), std::strerror(errno))};
    return fd;
}

std::string ReadAll(const std::string& path)
{
    const int fd = Open(path);
    std::string text;
    struct stat status = {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    const int error = errno;
    if (fd != STDIN_FILENO)
        close(fd);
    if (got < 0)
        throw BadInput{Said("cannot read '%s': %s", path.c_str(), std::strerror(error))};
    return text;
}

// Whether descriptor `fd` is the file that standard input reads.
bool IsStandardInput(int fd)
{
    struct stat input = {};
    struct stat file = {};
    return fstat(STDIN_FILENO, &input) == 0 && fstat(fd, &file) == 0 &&
           input.st_dev == file.st_dev && input.st_ino == file.st_ino;
}

bool ReadsStandardInput(const TextFrom& from)
{
    if (!from.file)
        return false;
    if (*from.file == "-")
        return true;
    const int fd = open(from.file->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false; // said when the file is read
    const bool same = IsStandardInput(fd);
    close(fd);
    return same;
}

std::string Hex(char32_t code)
{
    char shown[16];
    std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(code));
    return shown;
}

// A file's text has a line break that is not its last character: a field
// holds one line.
[[noreturn]] void MoreThanOneLine(const char* name, std::uint64_t nextCharacter)
{
    throw BadInput{Said("%s: the file has a line 2, from its character %s; a field holds one line",
                        name, std::to_string(nextCharacter).c_str())};
}

// UTF-8 decoded into code-page bytes in place (a character never takes more
// bytes in the code page than in UTF-8), so that no second copy of the text
// is held. `file` says whether a line break ends a line (a file) or is a
// character the field refuses (an argument).
void DecodeUtf8(std::string& text, const char* name, bool file)
{
    std::size_t out = 0;
    std::uint64_t character = 0;
    for (std::size_t i = 0; i < text.size();) {
        ++character;
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        const auto bad = [&] {
            // What is decoded before byte i held no line break, or it would
            // have been refused; every byte is a Windows-1251 character.
            if (file && text.find_first_of("\n\r", i) == std::string::npos)
                return BadInput{Said("%s: bad UTF-8 at byte %s; the file is Windows-1251 text, "
                                     "which --encoding=windows-1251 reads",
                                     name, std::to_string(i + 1).c_str())};
            return BadInput{Said("%s: bad UTF-8 at byte %s", name, std::to_string(i + 1).c_str())};
        };
        if (length == 0 || i + length > text.size())
            throw bad();
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                throw bad();
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            throw bad();
        if (file && (code == '\n' || code == '\r'))
            MoreThanOneLine(
                name, character +
                          (code == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0) + 1);
        const int byte = code > 0xFFFF ? -1 : cp1251::CodeOf(static_cast<char16_t>(code));
        if (byte < 0 || code == '\n' || code == '\r')
            throw BadInput{code == '\n' || code == '\r'
                               ? Said("%s: character %s, %s, is a line break", name,
                                      std::to_string(character).c_str(), Hex(code).c_str())
                               : Said("%s: character %s, %s, is not in Windows-1251", name,
                                      std::to_string(character).c_str(), Hex(code).c_str())};
        text[out++] = static_cast<char>(byte);
        i += length;
    }
    text.resize(out);
}

// A Windows-1251 file: every byte is a character, but a line break.
void CheckOneLine(const std::string& text, const char* name)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || text[i] == '\r')
            MoreThanOneLine(
                name,
                i + (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1) + 1);
}

} // namespace

std::string TextOf(TextFrom from, Encoding encoding, const char* name)
{
    if (from.argument) {
        std::string text = std::move(*from.argument);
        DecodeUtf8(text, name, false);
        return text;
    }
    std::string text = ReadAll(*from.file);
    // One final line break, as an editor ends the file's one line: LF, CR LF
    // or a lone CR.
    if (text.ends_with("\r\n"))
        text.resize(text.size() - 2);
    else if (text.ends_with('\n') || text.ends_with('\r'))
        text.pop_back();
    if (encoding == Encoding::Windows1251) {
        CheckOneLine(text, name);
        return text;
    }
    // A byte-order mark is not text.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    DecodeUtf8(text, name, true);
    return text;
}

void CheckOneReadsStandardInput(const TextFrom& source, const TextFrom& pattern)
{
    if (ReadsStandardInput(source) && ReadsStandardInput(pattern))
        throw BadInput{_("SOURCE and PATTERN cannot both be read from standard input")};
}
