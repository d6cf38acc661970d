/*
 * Reads a listing line with small patterns and turns it into a jump target, a result switch or the
 * pages to open. ParseListingLine takes the line kind from the first word and then tries its forms
 * in order; that kind, with the line's tag, drives ResolveListingResult. The functions keep no
 * state between calls. A miss shows only in the number of fields read, so the count must be
 * checked before a field is indexed.
 */
#include "ListingLine.h"

#include <climits>
#include <cstring>
#include <iterator>

namespace {

bool IsBlank(char c)
{
    // Compared byte by byte, so the locale has no say and letters above 127 are not taken for
    // blanks.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* SkipBlanks(const char* p)
{
    while (*p != '\0' && IsBlank(*p))
        ++p;
    return p;
}

// A signed decimal; false on no digit or a value past 32 bits.
bool ReadNumber(const char*& p, std::int32_t& value)
{
    // Works on a copy: on failure both p and value stay as they were.
    const char* q = SkipBlanks(p);
    bool negative = false;
    if (*q == '+' || *q == '-')
        negative = *q++ == '-';
    if (*q < '0' || *q > '9')
        return false;
    long long result = 0;
    for (; *q >= '0' && *q <= '9'; ++q) {
        result = result * 10 + (*q - '0');
        // Tested after each digit, so a long run of digits cannot overflow the 64-bit sum. One
        // past INT_MAX is let through for the sake of -2147483648.
        if (result > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        result = -result;
    // Without a minus sign 2147483648 gets as far as this and is refused.
    if (result > INT_MAX)
        return false;
    value = static_cast<std::int32_t>(result);
    p = q;
    return true;
}

// A run of bytes while accepted; false when empty or past the word limit.
template <class Accept>
bool ReadText(const char*& p, std::string& text, Accept accept)
{
    const char* q = p;
    while (*q != '\0' && accept(*q))
        ++q;
    const auto length = static_cast<std::size_t>(q - p);
    // An overlong run fails as a whole and is not cut: 80 bytes are read, 81 are a miss.
    if (length == 0 || length > ListingWordLimit)
        return false;
    text.assign(p, length);
    p = q;
    return true;
}

} // namespace

int MatchListingPattern(const char* text, const char* pattern, TListingFields& fields)
{
    // Cleared on every call, so fields of a form tried earlier cannot leak into the next one.
    fields = {};
    if (text == nullptr || pattern == nullptr)
        return 0;
    int count = 0;
    const char* p = text;
    for (const char* f = pattern; *f != '\0'; ++f) {
        if (IsBlank(*f)) {
            p = SkipBlanks(p);
            continue;
        }
        if (*f != '%') {
            // The end of the text differs from any pattern character, so the match stops there and
            // p does not run past the zero byte.
            if (*p != *f)
                break;
            ++p;
            continue;
        }
        ++f;
        std::string word;
        if (*f == 'd') {
            std::int32_t value = 0;
            if (!ReadNumber(p, value))
                break;
            fields.Numbers.push_back(value);
        } else if (*f == 's') {
            p = SkipBlanks(p);
            if (!ReadText(p, word, [](char c) { return !IsBlank(c); }))
                break;
            // The tests run left to right and stop at the pattern's zero byte. After the skip f
            // stands on the bracket, so an "s" behind it is a literal character; where it follows
            // the last field, its miss leaves the count unchanged.
            fields.Texts.push_back(word);
        } else if (*f == '[' && f[1] == '^' && f[2] != '\0' && f[3] == ']') {
            const char stop = f[2];
            f += 3;
            if (!ReadText(p, word, [stop](char c) { return c != stop; }))
                break;
            fields.Texts.push_back(word);
        } else {
            break;
        }
        ++count;
    }
    return count;
}

TListingJump ParseListingLine(const std::string& line)
{
    TListingJump jump;
    TListingFields fields;
    // An empty line, or a first word over the limit, gives kind 0 and no target.
    if (MatchListingPattern(line.c_str(), "%s", fields) < 1)
        return jump;
    // Refers into fields, which the next match clears: use it only before the forms are tried.
    const std::string& word = fields.Texts[0];
    jump.LineKind = word == "[СТАЦ]" ? 1 : word == "[СЕЙСМ]" ? 3 : word == "[ДИН]" ? 5 : 0;

    struct TForm {
        const char* Pattern;
        int Fields;
        TListingTarget Target;
    };
    // The order matters, since the first form with enough fields wins. "(5)." gives the elbow form
    // three fields of four and falls to the section form. The run form comes last because two
    // fields are enough for it, so it would also take section lines.
    static const TForm CheckForms[] = {
        {"%s Участок №%d(%d отвод). %[^:]s", 4, TListingTarget::ElbowMiddle},
        {"%s Участок №%d(%d). %[^:]s", 4, TListingTarget::Section},
        {"%s Узел №%d. %[^:]s", 3, TListingTarget::Node},
        {"%s Участок №%d.", 2, TListingTarget::Run},
    };
    // On "(5)." the first form finds no character before the bracket, stops at three fields and
    // leaves the line to the section form.
    static const TForm ResultForms[] = {
        {"%s Участок №%d(%d %[^)]s.", 4, TListingTarget::ElbowMiddle},
        {"%s Участок №%d(%d).", 3, TListingTarget::Section},
        {"%s Узел №%d.", 2, TListingTarget::Node},
    };
    const bool check = jump.LineKind == 0;
    const TForm* begin = check ? std::begin(CheckForms) : std::begin(ResultForms);
    const TForm* end = check ? std::end(CheckForms) : std::end(ResultForms);
    for (const TForm* form = begin; form != end; ++form) {
        if (MatchListingPattern(line.c_str(), form->Pattern, fields) < form->Fields)
            continue;
        jump.Target = form->Target;
        if (form->Target == TListingTarget::Node) {
            jump.Node = fields.Numbers[0];
        } else {
            jump.Run = fields.Numbers[0];
            // The run form reads one number only, so its index is 0.
            jump.Index = fields.Numbers.size() > 1 ? fields.Numbers[1] : 0;
        }
        // The run form has no text beyond the first word, so its kind is given here; in the other
        // check forms the last text is the part before the colon.
        if (check)
            jump.KindText = form->Target == TListingTarget::Run ? "Участок" : fields.Texts.back();
        return jump;
    }
    return jump;
}

// Dynamic lines need no tag, while static and seismic ones take result and number from it.
// Whatever fits no case returns None, and the caller then leaves the view's result alone.
TListingResultSwitch ResolveListingResult(int lineKind, const char* tag, std::int32_t seismicSummary,
                                          std::int32_t dynamicMaximum)
{
    TListingResultSwitch result;
    const auto set = [&result](TListingResult what, std::int32_t kind, std::int32_t item, std::int32_t first,
                               std::int32_t second) {
        result.What = what;
        result.Selection[0] = kind;
        result.Selection[1] = item;
        result.Selection[2] = first;
        result.Selection[3] = second;
    };
    if (lineKind == 5) {
        set(TListingResult::Stresses, 5, dynamicMaximum, -1, 0);
        return result;
    }
    if ((lineKind != 1 && lineKind != 3) || tag == nullptr)
        return result;
    TListingFields fields;
    // Compares the start of the tag only; text after the number is ignored. Numbers[0] may be read
    // only after this returned true.
    const auto tagged = [&](const char* pattern) { return MatchListingPattern(tag, pattern, fields) == 1; };
    if (tagged("STRESS%d")) {
        // STRESS4 selects {1, 4, -1, 0} on a static line and {3, summary, 5, summary} on a seismic
        // one. INT_MAX is left out there because n + 1 would overflow.
        const std::int32_t n = fields.Numbers[0];
        if (lineKind == 1)
            set(TListingResult::Stresses, 1, n, -1, 0);
        else if (n < INT_MAX)
            set(TListingResult::Stresses, 3, seismicSummary, n + 1, seismicSummary);
    } else if (tagged("LOAD%d")) {
        const std::int32_t n = fields.Numbers[0];
        set(TListingResult::SupportLoads, lineKind, n, -1, lineKind == 3 ? seismicSummary : 0);
    } else if (lineKind == 1 && tagged("DISPL%d")) {
        set(TListingResult::Displacements, 1, fields.Numbers[0], -1, 0);
    } else if (lineKind == 3 && tagged("MGS%d")) {
        // The number goes into Action; Selection keeps its defaults.
        result.What = TListingResult::SeismicCriteria;
        result.Action = fields.Numbers[0];
    }
    return result;
}

// A null sheet means that only the input page is named. Codes outside the cases and ranges, 222 to
// 224 among them, give Unchanged.
TListingPages ListingPagesOfKind(std::int32_t code)
{
    switch (code) {
    case 1:
        return {TListingInputPage::Detal, "Общие"};
    case 4:
    case 5:
    case 6:
        return {TListingInputPage::Node, nullptr};
    case 101:
        return {TListingInputPage::Detal, "Труба"};
    case 102:
        return {TListingInputPage::Detal, "Отвод"};
    case 103:
        return {TListingInputPage::Detal, "Компенсатор"};
    case 104:
        return {TListingInputPage::Detal, "Арматура"};
    case 105:
        return {TListingInputPage::Detal, "Некольцевое сечение"};
    case 106:
        return {TListingInputPage::Detal, "Переход"};
    case 107:
        return {TListingInputPage::Detal, "Жёсткий элемент"};
    case 108:
        return {TListingInputPage::Detal, nullptr};
    default:
        break;
    }
    // Spring supports (220) and dampers (225) open the section page like
    // the other supports.
    if ((code >= 201 && code <= 221) || code == 225)
        return {TListingInputPage::Section, nullptr};
    return {};
}
