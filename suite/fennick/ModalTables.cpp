/*
 * Reads the method file into CModalTables. Read loads the whole text and Parse takes the data
 * lines from CDataLines in a fixed order; nothing in a line names its table, so a missing line
 * shifts all that follow. Table 1 is cut by column, the later number lines are split at blanks by
 * CFields. The first failure sets Error and returns false, with the fields read so far left
 * filled.
 */
#include "ModalTables.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "Cp1251.h"

namespace {
// The tables' data lines in order: every line but the captions ("*...").
class CDataLines {
public:
    explicit CDataLines(const std::string& text)
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // Read opens the file in binary mode, so CRLF endings arrive here with their carriage
            // return.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] != '*')
                m_Lines.push_back(line);
        }
    }
    // The next line; blank lines are passed over unless asked for.
    bool Next(std::string& line, bool blankToo = false)
    {
        while (m_At < m_Lines.size()) {
            line = m_Lines[m_At++];
            if (blankToo || line.find_first_not_of(" \t") != std::string::npos)
                return true;
        }
        return false;
    }

private:
    std::vector<std::string> m_Lines;
    std::size_t m_At = 0;
};

std::string_view Trim(std::string_view s)
{
    const std::size_t from = s.find_first_not_of(" \t");
    if (from == std::string_view::npos)
        return {};
    return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

// The whole trimmed field must be one number: "12x" fails because parsing ends before the x, and
// so do "+5", "0,5" and "1.5" for an integer.
template <typename T> bool ParseNumber(std::string_view s, T& value)
{
    s = Trim(s);
    if (s.empty())
        return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars accepts "inf" and "nan" as floating-point text, so they are refused here.
    if constexpr (std::is_floating_point_v<T>)
        if (error == std::errc() && !std::isfinite(value))
            return false;
    return error == std::errc() && end == s.data() + s.size();
}

// Numbers split by blanks, each into its own kind of field.
class CFields {
public:
    explicit CFields(const std::string& line)
    {
        std::istringstream in(line);
        for (std::string field; in >> field;)
            m_Fields.push_back(field);
    }
    std::size_t Count() const { return m_Fields.size(); }
    template <typename T> bool Get(std::size_t i, T& value) const
    {
        return i < m_Fields.size() && ParseNumber(m_Fields[i], value);
    }

private:
    std::vector<std::string> m_Fields;
};

template <typename... T> bool GetAll(const CFields& fields, T&... values)
{
    // The count must match exactly, so an extra field is an error too. The fold runs left to
    // right, which keeps i in step with the values.
    std::size_t i = 0;
    return fields.Count() == sizeof...(T) && (fields.Get(i++, values) && ...);
}
} // namespace

bool CModalTables::Parse(const std::string& text)
{
    *this = CModalTables();
    CDataLines lines(text);
    std::string line;
    const auto fail = [this](const char* what) {
        Error = std::string("Ошибка в таблицах метода: ") + what;
        return false;
    };
    // Table 1 is written in columns of five with the shift in ten behind.
    if (!lines.Next(line) || line.size() < 56)
        return fail("нет таблицы 1");
    // The order here is the column order: entry i takes the five characters from i * 5, so KY2 is
    // read from 10 to 14. Neighbouring numbers may touch without a blank.
    std::int32_t* const fields1[] = {&NPR, &KY1, &KY2, &KDYN, &KWR, &NFVAR, &NITER1, &KVIS, &KFOR, &NLIM, &KSH};
    for (std::size_t i = 0; i < std::size(fields1); ++i)
        if (!ParseNumber(std::string_view(line).substr(i * 5, 5), *fields1[i]))
            return fail("таблица 1");
    if (!ParseNumber(std::string_view(line).substr(55), SHIFT))
        return fail("сдвиг в таблице 1");

    if (!lines.Next(line) || !GetAll(CFields(line), KMET, NITER, NBLOK, KSOL, KPREC, KADDM))
        return fail("таблица 6");
    if (!lines.Next(line) || !GetAll(CFields(line), CMS) || (CMS != 0 && CMS != 1))
        return fail("признак CMS");
    // These lines are consumed even though Run refuses CMS; otherwise the frequency line below
    // would be read from the wrong place.
    if (CMS == 1) {
        if (!lines.Next(line) ||
            !GetAll(CFields(line), CFIX, CFREE, MCMS, FRMT, MET, SCLK, SCLM, SCLF, DEFRB, CRB, TOLERRB))
            return fail("параметры CMS");
        if (!lines.Next(line) || !GetAll(CFields(line), RigidBodyConstraints))
            return fail("граничные условия CMS");
        // The name is written behind one blank and may be empty.
        if (!lines.Next(line, true))
            return fail("имя CMS");
        // " BASE" gives "BASE".
        Name = line.empty() ? std::string() : line.substr(1);
    }
    if (!lines.Next(line) || !GetAll(CFields(line), NIL, NVEC, NMAX, EPS, FREQ1, FREQ2, KNORM))
        return fail("параметры поиска частот");
    // Zero passes, since for NIL and EPS it means the solver's own defaults. NVEC, KNORM and SHIFT
    // may be negative.
    if (NITER < 0 || NBLOK < 0 || NIL < 0 || NMAX < 0 || EPS < 0.0 || FREQ1 < 0.0 || FREQ2 < 0.0)
        return fail("отрицательное значение");
    return true;
}

bool CModalTables::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *this = CModalTables();
        Error = "Ошибка: нет файла метода \"" + Utf8ToCp1251(path) + "\"";
        return false;
    }
    std::ostringstream text;
    // An empty file gives empty text, which Parse refuses for lack of table 1.
    text << in.rdbuf();
    return Parse(text.str());
}
