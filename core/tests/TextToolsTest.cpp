/*
 * Exercises the text helpers and the line readers: letter case, trimming and padding, copies into
 * fixed buffers, path parts, field and line splitting, durations, tables and printf-style output.
 * Texts are treated as single bytes of CP1251, so lengths and indices below count bytes. Many
 * helpers come in a form that works in place, one that returns a string and one that fills a
 * caller's array, and the tests run the same cases through each to keep them alike. A result too
 * long for its array is refused with an exception, not cut. The last part compares line reading
 * from a stream with reading the same bytes from memory, where the order of opening, reading and
 * closing matters.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Cp1251Assert.h"
#include "TextBuffer.h"
#include "TextError.h"
#include "TextLines.h"
#include "TextTools.h"

namespace {

// The refusal text expected wherever a result and its closing zero do not fit the array.
const char BufferError[] = "Не достаточная длина буфера";

// Everything written to a temporary stream by the action.
template <typename Action> std::string Captured(Action action)
{
    FILE* f = std::tmpfile();
    action(f);
    // A stream open for both directions must be flushed or repositioned between writing and
    // reading; rewind also brings the reader back to the first byte.
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char chunk[256];
    std::size_t n = 0;
    // Appends by the count read, not as a C string, so zero bytes and a short last block come
    // through.
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        text.append(chunk, n);
    std::fclose(f);
    return text;
}

TEST(TextToolsCase, ConvertsLatinAndCyrillicThroughTheTables)
{
    char text[] = "ёлка abc 12,-!";
    EXPECT_TEXT_EQ("ЁЛКА ABC 12,-!", StrToUpper(text));
    EXPECT_TEXT_EQ("ёлка abc 12,-!", StrToLower(text));

    std::string s = "Труба DN100";
    EXPECT_TEXT_EQ("ТРУБА DN100", StringToUpper(s));
    EXPECT_TEXT_EQ("труба dn100", StringToLower(s));
    EXPECT_EQ(nullptr, StrToUpper(nullptr));
}

TEST(TextToolsCase, EveryLetterHasItsPartnerAndOtherBytesStay)
{
    const std::string upper = "QWERTYUIOPASDFGHJKLZXCVBNMЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ";
    const std::string lower = "qwertyuiopasdfghjklzxcvbnmёйцукенгшщзхъфывапролджэячсмитьбю";
    // 26 Latin and 33 Cyrillic letters make 59 only if each takes one byte. With a longer encoding
    // the pairs below would no longer meet at the same index.
    ASSERT_EQ(59u, upper.size());
    for (std::size_t i = 0; i < upper.size(); ++i) {
        EXPECT_EQ(lower[i], CharToLower(upper[i])) << i;
        EXPECT_EQ(upper[i], CharToUpper(lower[i])) << i;
    }
    // Of the 255 non-zero bytes, 118 are the letters above; the other 137, among them digits,
    // signs and further CP1251 letters, must come back unchanged.
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (upper.find(c) == std::string::npos && lower.find(c) == std::string::npos) {
            EXPECT_EQ(c, CharToLower(c)) << b;
            EXPECT_EQ(c, CharToUpper(c)) << b;
        }
    }
}

// The copy upper-cases every byte as the table does, however the bytes fall
// against the eight it takes at once, and stops at a zero byte or the count.
TEST(TextToolsCase, CopyToUpperIsTheTableByteByByte)
{
    using namespace std::string_literals;
    std::string every;
    for (int b = 1; b < 256; ++b)
        every += static_cast<char>(b);
    // The byte 0xE0 sits at index 7, the last of a group of eight, so a group of plain Latin
    // letters is broken at its edge. The zeros stand at index 11 and index 0, and the s suffix
    // keeps what follows them in the string.
    const std::string cases[] = {
        "",
        "pipe,0,1",
        "kmat,1.1,0 with a longer tail of letters az AZ `{@[",
        "ёлка труба ЁЛКА ТРУБА",
        "abcdefg\xe0hijklmnop",
        "abcdefghijk\0lmnopq"s,
        "\0abcdefgh"s,
        every,
    };
    for (const std::string& text : cases) {
        // Starts 0 to 8 move the text through each position within eight bytes and one beyond. The
        // empty text skips this loop and is tried only in place.
        for (std::size_t start = 0; start < std::min<std::size_t>(text.size(), 9); ++start) {
            const std::string_view source = std::string_view(text).substr(start);
            // 7 stays just below a group of eight and 8 fills it exactly; the next line lowers a
            // count to what the source has, so the copy is not asked to read past it.
            for (std::size_t count : {source.size(), source.size() / 2, std::size_t(7), std::size_t(8)}) {
                count = std::min(count, source.size());
                std::string expected;
                for (std::size_t i = 0; i < count && source[i] != '\0'; ++i)
                    expected += CharToUpper(source[i]);
                // The target has exactly count bytes and no room for a closing zero, since the
                // result is told by the returned length alone.
                std::string copied(count, '#');
                const std::size_t length = CopyToUpper(source.data(), count, copied.data());
                EXPECT_EQ(expected, copied.substr(0, length)) << start << " " << count;
                EXPECT_EQ(expected.size(), length);
            }
        }
        // Over itself, as a line is upper-cased in place.
        std::string inPlace = text;
        const std::size_t length = CopyToUpper(inPlace.data(), inPlace.size(), inPlace.data());
        // Built from the untouched text up to the returned length. For the case with a zero at
        // index 11 that is eleven letters, and the bytes after it are not compared.
        std::string expected;
        for (std::size_t i = 0; i < length; ++i)
            expected += CharToUpper(text[i]);
        EXPECT_EQ(expected, inPlace.substr(0, length));
    }
}

TEST(TextToolsCase, CompareNoCaseTellsOnlyEquality)
{
    EXPECT_EQ(0, CompareNoCase("труба", "ТРУБА"));
    EXPECT_EQ(0, CompareNoCase("Ёж", "ёЖ"));
    EXPECT_NE(0, CompareNoCase("ab", "abc"));
    EXPECT_NE(0, CompareNoCase("abc", "ab"));
    // These are two letters, although they are often written alike. Only zero or non-zero is
    // checked here, so the sign of the result is no basis for sorting.
    EXPECT_NE(0, CompareNoCase("е", "ё"));
    EXPECT_EQ(0, CompareNoCase(nullptr, nullptr));
    // Null equals null but not the empty text, so a caller that treats both as no text must say so
    // itself.
    EXPECT_NE(0, CompareNoCase(nullptr, ""));
}

TEST(TextToolsTrim, RemovesWhiteSpaceOfTheCLocaleOnly)
{
    struct Case {
        const char* in;
        const char* both;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"  a b \t\r\n", "a b", "a b \t\r\n", "  a b"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
        // 0xA0 is the no-break space of CP1251: a letter-like byte to the tools.
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},
    };
    for (const Case& c : cases) {
        // The trimmers change their argument, so each needs a fresh copy; the last two helpers
        // leave the input alone and can share it.
        char both[32], left[32], right[32], copy[32];
        std::strcpy(both, c.in);
        std::strcpy(left, c.in);
        std::strcpy(right, c.in);
        EXPECT_STREQ(c.both, TrimSpaces(both)) << '"' << c.in << '"';
        EXPECT_STREQ(c.left, TrimLeft(left)) << '"' << c.in << '"';
        EXPECT_STREQ(c.right, TrimRight(right)) << '"' << c.in << '"';
        EXPECT_STREQ(c.both, TrimCopy(c.in, copy)) << '"' << c.in << '"';
        EXPECT_EQ(c.both, TrimmedText(c.in)) << '"' << c.in << '"';
    }
    char small[3];
    // The length counts after trimming: six characters shrink to "ab", which with its zero fills
    // the three bytes. "abc" would need four and is refused.
    EXPECT_STREQ("ab", TrimCopy("  ab  ", small));
    EXPECT_THROW_TEXT(TrimCopy(" abc ", small), BufferError);
}

TEST(TextToolsTrim, PadsCutsFillsAndReplaces)
{
    char text[16] = "abc";
    // Five blanks are to be added; half of them rounded down, 2, go before the text and 3 after
    // it. The array must have room for the width and a zero, here 9 of 16 bytes.
    EXPECT_STREQ("  abc   ", PadCenter(text, 8));
    std::strcpy(text, "abc");
    EXPECT_STREQ("abc  ", PadRight(text, 5));
    std::strcpy(text, "abcdef");
    // A width below the length cuts the text from the right, so centring to 4 keeps "abcd". A
    // negative width leaves nothing.
    EXPECT_STREQ("abcd", PadCenter(text, 4));
    std::strcpy(text, "abcdef");
    EXPECT_STREQ("ab", PadRight(text, 2));
    std::strcpy(text, "abc");
    EXPECT_STREQ("", PadRight(text, -3));
    // A difference of one puts nothing before the text; longer texts are cut.
    EXPECT_EQ("abc ", CenterText("abc", 4));
    EXPECT_EQ("  abc   ", CenterText("abc", 8));
    EXPECT_EQ("ab", CenterText("abc", 2));
    EXPECT_EQ("", CenterText("abc", -1));

    std::strcpy(text, "a,b,c");
    // The result is false although both commas were replaced, so it does not tell whether anything
    // changed.
    EXPECT_FALSE(ReplaceChar(text, ',', ';'));
    EXPECT_STREQ("a;b;c", text);
    // Fills up to the closing zero, not the whole array: five characters stay five.
    EXPECT_STREQ("*****", FillString(text, '*'));
}

TEST(TextToolsCopy, CopiesIntoTheBufferOrRefuses)
{
    char out[4] = "xyz";
    EXPECT_STREQ("ab", CopyToBuffer("ab", out, sizeof out));
    // An empty view holds no pointer at all; the sanitizer suite watches it.
    EXPECT_STREQ("", CopyToBuffer(std::string_view(), out, sizeof out));
    EXPECT_THROW_TEXT(CopyToBuffer("abcd", out, sizeof out), BufferError);
    // After a refusal no part of "abcd" is left behind. The array was already empty from the copy
    // before.
    EXPECT_STREQ("", out);
}

// Readers of outside bytes refuse what makes the allocation fail.
TEST(TextToolsCopy, FailedAllocationsOfAReaderAreRefusals)
{
    // The reader's own exception does not get out: a failed allocation turns into a refusal with a
    // text. The return type is spelled out because a body that only throws would give void.
    EXPECT_THROW_TEXT(ReadOutsideBytes([]() -> int { throw std::bad_alloc(); }),
                      "Недостаточно памяти: неверная длина в файле");
    // This many elements is more than a vector can hold, so the standard library reports a length
    // error before allocating, and that gets its own text.
    EXPECT_THROW_TEXT(ReadOutsideBytes([] { return std::vector<int>(std::size_t(-1) / 2); }),
                      "Неверная длина в файле");
    EXPECT_EQ(5, ReadOutsideBytes([] { return 5; }));
}

TEST(TextToolsPaths, ExtensionCuttersLookAtTheLastComponentOnly)
{
    struct Case {
        const char* in;
        const char* cut;
    };
    // A dot counts only behind the last separator, of either kind, and not as the first character
    // of the name. So "archive.tar.gz" loses just ".gz", ".profile" stays whole, and "file." loses
    // its bare dot.
    const Case cases[] = {
        {"C:\\dir.old\\file", "C:\\dir.old\\file"}, // a dot in a folder name is no extension
        {"/a.b/c.txt", "/a.b/c"},
        {"d\\x.y/z.dat", "d\\x.y/z"},
        {"archive.tar.gz", "archive.tar"},
        {"name", "name"},
        {".profile", ".profile"},
        {"/home/u/.profile", "/home/u/.profile"},
        {"dir.d/", "dir.d/"},
        {"file.", "file"},
    };
    for (const Case& c : cases) {
        // Four forms share one rule: in place in an array, in place in a string, as a new string,
        // and into a caller's array.
        char text[64];
        std::strcpy(text, c.in);
        EXPECT_STREQ(c.cut, CutExtension(text)) << c.in;
        std::string s = c.in;
        EXPECT_EQ(c.cut, CutExtensionString(s)) << c.in;
        EXPECT_EQ(c.cut, PathWithoutExtension(c.in)) << c.in;
        char copy[64];
        EXPECT_STREQ(c.cut, CopyWithoutExtension(c.in, copy)) << c.in;
    }
}

TEST(TextToolsPaths, ExtensionGettersGiveTheLastComponentWithoutADot)
{
    struct Case {
        const char* in;
        const char* extension;
    };
    // Unlike the cutters, the getters return the whole name when it has no dot and take "profile"
    // from ".profile". A file called "KEP" and one ending in ".KEP" therefore give the same
    // answer, and only a closing dot gives an empty one.
    const Case cases[] = {
        {"archive.tar.gz", "gz"},
        {"README", "README"},
        {"/a.b/README", "README"},
        {"C:\\dir.old\\file", "file"},
        {".profile", "profile"},
        {"project.KEP", "KEP"},
        {"file.", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.extension, GetFileExtension(c.in)) << c.in;
        EXPECT_EQ(c.extension, GetFileExtension(std::string(c.in))) << c.in;
        char out[64];
        EXPECT_STREQ(c.extension, CopyExtension(c.in, out)) << c.in;
    }
    EXPECT_EQ("", GetFileExtension(static_cast<const char*>(nullptr)));
}

TEST(TextToolsPaths, FolderAndNameParts)
{
    struct Case {
        const char* in;
        const char* folder;
        const char* parent;
        const char* name;
    };
    // Folder and name add up to the input in each row. The parent differs when the path ends in
    // separators: they are dropped first, so "C:\a\b\" gives "C:\a\", and "a//" becomes "a", which
    // has no parent.
    const Case cases[] = {
        {"C:\\a\\b", "C:\\a\\", "C:\\a\\", "b"},
        {"C:\\a\\b\\", "C:\\a\\b\\", "C:\\a\\", ""},
        {"/work/p/model.dat", "/work/p/", "/work/p/", "model.dat"},
        {"dir/sub\\f.txt", "dir/sub\\", "dir/sub\\", "f.txt"},
        {"/x", "/", "/", "x"}, // the root of a Linux path is a folder
        {"C:file", "", "", "C:file"}, // no drive letters here
        {"name", "", "", "name"},
        {"a//", "a//", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        char folder[64];
        std::strcpy(folder, c.in);
        EXPECT_STREQ(c.folder, CutToFolder(folder)) << c.in;
        char out[64];
        EXPECT_STREQ(c.folder, CopyFolderPart(c.in, out)) << c.in;
        EXPECT_STREQ(c.parent, CopyParentFolder(c.in, out)) << c.in;
        EXPECT_STREQ(c.name, GetFileNamePart(c.in)) << c.in;
        EXPECT_EQ(c.name, FileNameOfPath(c.in)) << c.in;
        EXPECT_EQ(c.folder, FolderOfPath(c.in)) << c.in;
        EXPECT_STREQ(c.name, CopyFileNamePart(c.in, out)) << c.in;
    }
    char out[8] = "junk";
    // A null path still writes the array: the old "junk" is replaced by an empty text.
    EXPECT_STREQ("", CopyFolderPart(nullptr, out));
    EXPECT_THROW_TEXT(CopyFileNamePart("/a/very_long_name", out), BufferError);
}

TEST(TextToolsPaths, LowerDotExtensionKeepsTheDotOfTheLastComponentOnly)
{
    // Here a leading dot does count, so ".Profile" gives ".profile", and a name without a dot
    // gives nothing instead of itself. This is neither the rule of the cutters nor that of the
    // getters.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/Model.ORV", ".orv"}, {"x.dir\\plain", ""}, {"/dir/.Profile", ".profile"},
        {"name.", "."},            {"", ""},               {"a.B/c.Pcf", ".pcf"},
    };
    for (const auto& [in, expected] : cases)
        EXPECT_EQ(expected, LowerDotExtension(in)) << in;
}

// Gives each test its own new folder under /tmp and removes it with its contents, so numbers start
// from 1 whatever other tests left.
class MakeUniqueFileNameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array, not a pointer to a literal.
        char pattern[] = "/tmp/kestrune-names-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }
    // Creates an empty file, or empties one that exists. A failed assertion leaves only this
    // helper; the calling test goes on.
    void Touch(const std::string& name)
    {
        FILE* f = std::fopen((m_Folder + "/" + name).c_str(), "w");
        ASSERT_NE(nullptr, f);
        std::fclose(f);
    }
    std::string m_Folder;
};

TEST_F(MakeUniqueFileNameTest, TakesTheFirstFreeNumber)
{
    const std::string folder = m_Folder + "/";
    EXPECT_EQ(folder + "result_1.txt", MakeUniqueFileName(folder.c_str(), "result", "txt"));
    Touch("result_1.txt");
    char out[256];
    // The call only proposes a name and creates nothing, which is why the same result_2.txt comes
    // back below. A caller must create the file before asking for the next name.
    EXPECT_STREQ((folder + "result_2.txt").c_str(), MakeUniqueFileName(folder.c_str(), "result", "txt", out));
    // Built with '/' when the folder lacks its separator.
    EXPECT_EQ(folder + "result_2.txt", MakeUniqueFileName(m_Folder.c_str(), "result", "txt"));
    Touch("ST_1");
    // With an empty extension the dot is left out as well.
    EXPECT_EQ(folder + "ST_2", MakeUniqueFileName(folder.c_str(), "ST", ""));
}

TEST_F(MakeUniqueFileNameTest, StopsAtAFileThatIsNotWritable)
{
    // Permissions do not hold root back, so the file below would count as writable and the search
    // would move on.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    Touch("r_1.txt");
    chmod((m_Folder + "/r_1.txt").c_str(), 0444);
    // An existing file is passed over only if it can be written; a read-only one ends the search
    // and its name is returned. The result is therefore not proof that the file does not exist.
    EXPECT_EQ(m_Folder + "/r_1.txt", MakeUniqueFileName((m_Folder + "/").c_str(), "r", "txt"));
}

TEST(TextToolsFields, GetNextTokenWalksACommaSeparatedLine)
{
    const char line[] = " 12 , abc ,, x";
    int pos = 0;
    char token[16];
    // pos carries the place between calls and must start at 0. The commas are at 4, 10 and 11, so
    // the third field is the empty one between the last two; blanks around a field are trimmed.
    EXPECT_STREQ("12", GetNextToken(line, &pos, ",", token));
    EXPECT_STREQ("abc", GetNextToken(line, &pos, ",", token));
    EXPECT_STREQ("", GetNextToken(line, &pos, ",", token));
    EXPECT_STREQ("x", GetNextToken(line, &pos, ",", token));
    // Null means the line is used up, while an empty field gives "". The array is emptied too, and
    // asking again keeps giving null.
    EXPECT_EQ(nullptr, GetNextToken(line, &pos, ",", token));
    EXPECT_STREQ("", token);
    EXPECT_EQ(nullptr, GetNextToken(line, &pos, ",", token));

    pos = 0;
    std::string s;
    // Each character of the separator text ends a field on its own, so both the semicolon and the
    // blank split here.
    EXPECT_TRUE(GetNextToken("a;b c", &pos, "; ", s));
    EXPECT_EQ("a", s);
    EXPECT_TRUE(GetNextToken("a;b c", &pos, "; ", s));
    EXPECT_EQ("b", s);
    EXPECT_TRUE(GetNextToken("a;b c", &pos, "; ", s));
    EXPECT_EQ("c", s);
    EXPECT_FALSE(GetNextToken("a;b c", &pos, "; ", s));
}

TEST(TextToolsFields, NextFieldKeepsLeadingBlanks)
{
    const char line[] = " 12 , abc ,, x";
    int pos = 0;
    char field[16];
    // Blanks after the field are dropped and those before it stay, which is the one difference
    // from the trimmed fields above on this line.
    EXPECT_STREQ(" 12", NextField(line, &pos, ",", field));
    EXPECT_STREQ(" abc", NextField(line, &pos, ",", field));
    EXPECT_STREQ("", NextField(line, &pos, ",", field));
    EXPECT_STREQ(" x", NextField(line, &pos, ",", field));
    EXPECT_EQ(nullptr, NextField(line, &pos, ",", field));
    // Position 2 is the end of this two-character text, right behind its comma. Nothing is left
    // there, so the answer is null and not an empty last field.
    pos = 2;
    EXPECT_EQ(nullptr, NextField("a,", &pos, ",", field));
}

TEST(TextToolsFields, BadPositionsAndLongFieldsAreRefused)
{
    char token[4] = "old";
    // A position before the text or beyond its end is refused like an exhausted line, and the old
    // token is wiped so it cannot be taken for a new one.
    int pos = -1;
    EXPECT_EQ(nullptr, GetNextToken("abc", &pos, ",", token));
    EXPECT_STREQ("", token);
    pos = 10;
    EXPECT_EQ(nullptr, GetNextToken("abc", &pos, ",", token));
    EXPECT_EQ(nullptr, GetNextToken(nullptr, &pos, ",", token));
    EXPECT_EQ(nullptr, GetNextToken("abc", nullptr, ",", token));
    pos = 0;
    // Without separators the whole rest is one field; "abc" and its zero just fill the four bytes.
    EXPECT_STREQ("abc", GetNextToken("abc", &pos, nullptr, token));
    pos = 0;
    // The first field alone needs six bytes, so the call throws rather than handing back "123".
    EXPECT_THROW_TEXT(GetNextToken("12345,6", &pos, ",", token), BufferError);
}

TEST(TextToolsLines, PicksCrLfLines)
{
    const char text[] = "one\r\ntwo\r\nthree";
    // Two line ends make three lines. A null text also counts as one line, though asking for that
    // line gives an empty text.
    EXPECT_EQ(3, CountTextLines(text));
    EXPECT_EQ(1, CountTextLines(nullptr));
    EXPECT_EQ(1, CountTextLines("single"));
    EXPECT_EQ("one", GetTextLine(text, 1));
    EXPECT_EQ("two", GetTextLine(text, 2));
    EXPECT_EQ("three", GetTextLine(text, 3));
    // Lines are numbered from 1; numbers past the last or below 1 give an empty text, the same as
    // an empty line would.
    EXPECT_EQ("", GetTextLine(text, 4));
    EXPECT_EQ("", GetTextLine(text, 0));
    EXPECT_EQ("", GetTextLine(text, -2));
    EXPECT_EQ("single", GetTextLine("single", 1));
    EXPECT_EQ("", GetTextLine(nullptr, 1));
    char out[8];
    EXPECT_STREQ("two", GetTextLine(text, 2, out));

    // The line goes out with a plain LF in place of its CR LF. A missing line still writes its
    // newline, so the number of written rows does not depend on the text.
    EXPECT_EQ("two\n", Captured([&](FILE* f) { WriteTextLine(f, text, 2); }));
    EXPECT_EQ("\n", Captured([&](FILE* f) { WriteTextLine(f, text, 7); }));
    EXPECT_EQ("\n", Captured([](FILE* f) { WriteTextLine(f, nullptr, 1); }));
    WriteTextLine(nullptr, text, 1);
}

TEST(TextToolsQuotes, RemovesOnlyAnEnclosingPair)
{
    struct Case {
        const char* in;
        bool quoted;
        const char* out;
    };
    // A pair needs two characters, so a single quote mark is left alone. Quotes between the outer
    // two stay, as in a"b, and the copying form fills its array even when it returns false.
    const Case cases[] = {
        {"\"abc\"", true, "abc"}, {"\"\"", true, ""}, {"\"", false, "\""},
        {"\"abc", false, "\"abc"}, {"abc", false, "abc"}, {"\"a\"b\"", true, "a\"b"},
    };
    for (const Case& c : cases) {
        char text[16];
        std::strcpy(text, c.in);
        EXPECT_EQ(c.quoted, UnquoteString(text)) << c.in;
        EXPECT_STREQ(c.out, text) << c.in;
        char copy[16];
        EXPECT_EQ(c.quoted, UnquoteCopy(c.in, copy)) << c.in;
        EXPECT_STREQ(c.out, copy) << c.in;
    }
}

TEST(TextToolsDurations, FormatsFromTheLargestUnitPresent)
{
    // 86400 + 3600 + 60 + 1 = 90061, in the order days, hours, minutes, seconds.
    EXPECT_EQ(90061, ToSeconds(1, 1, 1, 1));
    EXPECT_TEXT_EQ("1 д 1 ч 1 мин 1 сек", FormatDuration(90061));
    // Once the largest unit is found, the smaller ones follow even when they are zero. Larger
    // units that are zero are left out, so 3605 starts at the hour and 59 has seconds alone.
    EXPECT_TEXT_EQ("1 д 0 ч 0 мин 0 сек", FormatDuration(86400));
    EXPECT_TEXT_EQ("1 ч 0 мин 5 сек", FormatDuration(3605));
    EXPECT_TEXT_EQ("1 мин 1 сек", FormatDuration(61));
    EXPECT_TEXT_EQ("59 сек", FormatDuration(59));
    EXPECT_TEXT_EQ("3 д 0 ч 2 мин 0 сек", FormatDuration(ToSeconds(3, 0, 2, 0)));
    char out[32];
    EXPECT_TEXT_EQ("0 сек", FormatDuration(0, out));
}

TEST(TextToolsTables, BordersAndCentredRows)
{
    // The widths have no count beside them, so a 0 must end the list. Each width gives that many
    // dashes between two plus signs.
    EXPECT_EQ("+---+--+\n", Captured([](FILE* f) { WriteTableBorder(f, 3, 2, 0); }));
    EXPECT_EQ("+\n", Captured([](FILE* f) { WriteTableBorder(f, 0); }));
    // Cells come as pairs of text and width and end with a null text; the 9 behind the null in the
    // next case is not used. "bb" in 4 gets one blank on each side, and "abcdef" in 3 is cut to
    // "abc".
    EXPECT_EQ("| a | bb |\n", Captured([](FILE* f) { WriteTableRow(f, "a", 3, "bb", 4, nullptr); }));
    EXPECT_EQ("|abc|\n", Captured([](FILE* f) { WriteTableRow(f, "abcdef", 3, nullptr, 9); }));
    WriteTableBorder(nullptr, 3, 0);
    WriteTableRow(nullptr, "a", 3, nullptr);
}

TEST(TextToolsPrinting, FilePrintfWritesAndIgnoresANullStream)
{
    EXPECT_EQ("N=5 x=1.50 Труба\n",
              Captured([](FILE* f) { EXPECT_EQ(17, FilePrintf(f, "N=%d x=%.2f %s\n", 5, 1.5, "Труба")); }));
    EXPECT_EQ(0, FilePrintf(nullptr, "%d", 1));
}

TEST(TextToolsPrinting, FormattedStringsAreNeverCut)
{
    std::string text = "old";
    FormatToString(text, "%d-%s", 7, "x");
    EXPECT_EQ("7-x", text);
    AppendFormat(text, "/%03d", 5);
    EXPECT_EQ("7-x/005", text);
    // A null format changes nothing, not even to clear the old text, for both functions.
    FormatToString(text, nullptr);
    AppendFormat(text, nullptr);
    EXPECT_EQ("7-x/005", text);

    // Longer than the 520 characters the old buffer held.
    const std::string longPart(2000, 'z');
    FormatToString(text, "[%s]", longPart.c_str());
    EXPECT_EQ("[" + longPart + "]", text);
    // The string's own text as an argument stays valid while it grows.
    AppendFormat(text, "%s", text.c_str());
    // The first text is 2000 letters and two brackets, 2002 bytes; appended to itself it makes
    // 4004, and the exclamation mark below makes 4005.
    EXPECT_EQ(2 * (longPart.size() + 2), text.size());
    FormatToString(text, "%s!", text.c_str());
    EXPECT_EQ(2 * (longPart.size() + 2) + 1, text.size());
}

} // namespace

TEST(TextToolsPrinting, FormatSignificantKeepsTheDigitsInItsWidth)
{
    struct TCase {
        double Value;
        const char* Text;
    } cases[] = {
        {12.345678, "  12.346    "}, {0.1234567, " 0.12346    "}, {-3.0, " -3.0000    "},
        {0.0, " 0.00000    "},     {12345.6, "   12346    "}, {123456.0, "  1.2346e+05"},
        {0.01234, "  1.2340e-02"},
    };
    for (const TCase& c : cases) {
        std::string text;
        FormatSignificant(text, 12, 5, c.Value);
        EXPECT_EQ(c.Text, text) << c.Value;
    }
    std::string text;
    FormatSignificant(text, 12, 5, -std::numeric_limits<double>::infinity());
    // Infinities and not-a-number values come out as a sign and three letters, without padding to
    // the width.
    EXPECT_EQ("-INF", text);
    FormatSignificant(text, 12, 5, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ("+NAN", text);
}

// Lines come back whole, whatever their length against the reader's block,
// zero bytes inside them included, and the last one without its line end.
TEST(TextLinesTest, ReadWholeLineGivesEveryLineWholeAndNothingMore)
{
    using namespace std::string_literals;
    // Lengths 254, 255, 256 and 600 fall just below, on and well over a 256-byte block, and zero
    // bytes stand inside, alone and right after 255 letters. The carriage return of "crlf" belongs
    // to the line, since only the newline is taken off.
    const std::vector<std::string> lines = {
        "", "short", std::string(254, 'a'), std::string(255, 'b'), std::string(256, 'c'), std::string(600, 'd'),
        "A\0B,C"s, "\0"s, "crlf\r", std::string(255, 'e') + "\0f"s, "last\0line"s,
    };
    std::string bytes;
    // The newline goes between lines only, so the last one ends with the file.
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    ASSERT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), file));
    std::rewind(file);
    std::string line;
    for (const std::string& expected : lines) {
        ASSERT_TRUE(ReadWholeLine(file, line));
        EXPECT_EQ(expected, line) << expected.size();
    }
    EXPECT_FALSE(ReadWholeLine(file, line));
    // At the end the string is cleared, so the last line cannot be taken for another one.
    EXPECT_TRUE(line.empty());
    // A record longer than the data file allows is refused, a comment is not.
    std::rewind(file);
    // The new text is 1202 + 1001 = 2203 bytes and covers the 1657 written before, so nothing of
    // the old lines is left behind it. The rewinds on both sides are needed to change between
    // reading and writing.
    std::fputs(("*" + std::string(1200, 'x') + "\n" + std::string(1000, 'y') + "\n").c_str(), file);
    std::rewind(file);
    EXPECT_TRUE(ReadDatLine(file, line));
    EXPECT_EQ(1201u, line.size());
    EXPECT_THROW(ReadDatLine(file, line), CTextError);
    std::fclose(file);
}

namespace {
// Returns the stream at its first byte, or null when none could be made, which the caller must
// check. The caller closes it. Starting at the first byte matters, because the in-memory reader
// treats a stream already read from differently.
FILE* TemporaryFileOf(const std::string& bytes)
{
    FILE* file = std::tmpfile();
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
    }
    return file;
}

// What the line readers tell of a stream, line after line: each line (or the
// refusal of it), the line number and the end flag after it (after every
// line of a short file, after every thousandth of a long one, which the
// stream counts from its start), and at last where the stream was left.
std::vector<std::string> LineWalk(FILE* file, bool inMemory, std::size_t size)
{
    const int every = size > 100000 ? 1000 : 1;
    std::vector<std::string> seen;
    {
        // Created only for the in-memory walk. The inner block ends its life before the final
        // position is asked for, so that position is the one it leaves to the stream.
        std::optional<CFileLinesInMemory> lines;
        if (inMemory)
            lines.emplace(file);
        for (int i = 0;; ++i) {
            std::string_view line;
            std::string entry;
            try {
                entry = ReadDatLineView(file, line) ? "line " + std::string(line) : "none";
            } catch (const CTextError& error) {
                // A refusal is recorded and the walk goes on, so both ways of reading must also
                // agree on the line that follows a refused one.
                entry = "refused " + error.Text();
            }
            // The end is noted whatever the step, so the last entries of a long file carry their
            // line number too.
            if (i % every == 0 || entry == "none" || AtEndOfFile(file))
                entry += " at " + std::to_string(LineNumberAtPosition(file)) + (AtEndOfFile(file) ? " end" : "");
            seen.push_back(entry);
            // The position was appended to the entry, so only its beginning can be compared. Other
            // entries start with "line " or "refused ", even if the line read is itself "none".
            if (entry.rfind("none", 0) == 0)
                break;
        }
    }
    seen.push_back("left at " + std::to_string(std::ftell(file)));
    return seen;
}
} // namespace

// Lines taken from a file's bytes in memory are the stream's own lines, with
// its line numbers and its end, whatever the file ends with.
TEST(TextLinesTest, LinesInMemoryAreTheStreamsLines)
{
    using namespace std::string_literals;
    const std::string cases[] = {
        "",
        "\n",
        "DATA\nEND\n",
        "DATA\nEND",
        "one\r\ntwo\r\n\r\n",
        "A\0B,C\n\0\nlast\0line"s,
        "*" + std::string(1200, 'x') + "\nok\n" + std::string(1000, 'y') + "\nafter\n",
        "\n\n\nthird\n",
    };
    // Line ends at every place of the eight bytes the search takes at once.
    std::string lengths;
    // Line n has n letters, so its newline falls at offset n(n+3)/2: 0, 2, 5, 9, 14, 20, 27 and so
    // on. Over the 18 lines the remainders by eight take each value from 0 to 7; 7 first comes at
    // offset 119.
    for (std::size_t n = 0; n < 18; ++n)
        lengths += std::string(n, static_cast<char>('a' + n)) + "\n";
    std::vector<std::string> all(std::begin(cases), std::end(cases));
    all.push_back(lengths);
    // The same lines without the last newline, so the final line ends with the data.
    all.push_back(lengths.substr(0, lengths.size() - 1));
    // Lines across the edges of the window the bytes are read into, and one
    // longer than the window.
    std::string many;
    // Makes 288890 bytes, enough for the walk to note the line number only at each thousandth
    // line.
    for (int n = 0; n < 15000; ++n)
        many += "SECTION," + std::to_string(n) + ",1,2,3\n";
    all.push_back(many);
    // The long lines start with an asterisk because a comment is let through at a length that
    // would have a data record refused. The last one also ends without a newline.
    all.push_back("*" + std::string(600000, 'z') + "\nlast\n" + many + "*" + std::string(300000, 'w'));
    for (const std::string& bytes : all) {
        // Each walk moves its stream to the end, so the same bytes are written to two files, one
        // for each way of reading.
        FILE* plain = TemporaryFileOf(bytes);
        FILE* held = TemporaryFileOf(bytes);
        ASSERT_NE(nullptr, plain);
        ASSERT_NE(nullptr, held);
        EXPECT_EQ(LineWalk(plain, false, bytes.size()), LineWalk(held, true, bytes.size())) << bytes.substr(0, 40);
        std::fclose(plain);
        std::fclose(held);
    }
}

// A stream already read from keeps reading its own lines from where it is.
TEST(TextLinesTest, LinesInMemoryLeaveAStreamReadFromAlone)
{
    FILE* file = TemporaryFileOf("first\nsecond\nthird");
    ASSERT_NE(nullptr, file);
    std::string line;
    // This read comes before the in-memory reader exists, so the stream is already past its first
    // line when the reader is given it.
    ASSERT_TRUE(ReadWholeLine(file, line));
    {
        CFileLinesInMemory lines(file);
        ASSERT_TRUE(ReadWholeLine(file, line));
        EXPECT_EQ("second", line);
        // The line number still counts from the start of the file, not from where the reader was
        // created.
        EXPECT_EQ(2, LineNumberAtPosition(file));
    }
    // With the reader gone, the stream goes on at the third line: nothing was skipped or read
    // twice.
    ASSERT_TRUE(ReadWholeLine(file, line));
    EXPECT_EQ("third", line);
    std::fclose(file);
}

// A text read whole falls into its lines as the readers of files take them:
// CR LF or LF ends, a last line with or without its newline, empty lines kept.
TEST(TextLineViews, SplitsAtNewlinesAndDropsTheCarriageReturn)
{
    // The expected lines are views into literals, which last for the whole program. An empty text
    // has no lines, while two newlines make two empty ones, and a carriage return is dropped only
    // right before a newline.
    const struct {
        const char* text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"a\rb\n", {"a\rb"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lines, TextLineViews(c.text)) << c.text;
}
