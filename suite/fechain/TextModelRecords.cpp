/*
 * Reads the constraint equations and Winkler faces of a text model into a model that already has
 * its nodes and elements. An equation arrives as a DEFI line with its number and term count, then
 * NODE lines that may be mixed with those of other equations; a map from number to equation ties
 * them together. Too many terms are caught at the line, too few only after the whole file is read.
 * Any refusal is thrown as TRecordError and leaves through one handler, with what was read so far
 * still in the model.
 */
#include "TextModelRecords.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "ElementAttachList.h"
#include "GridModel.h"
#include "TextFields.h"

namespace {
struct TRecordError {
    std::string text;
};

class TRecordLine {
public:
    explicit TRecordLine(const std::string& line) : fields(SplitTextFields(line)) {}
    std::size_t Count() const { return fields.size(); }
    // A missing field reads as an empty text, so keyword tests on short lines simply fail to
    // match; the numeric readers throw instead. The static text gives the returned reference
    // something lasting to point to.
    const std::string& Word(std::size_t i) const
    {
        static const std::string kNone;
        return i < fields.size() ? fields[i] : kNone;
    }
    double Real(std::size_t i) const
    {
        if (i >= fields.size())
            throw TRecordError{"не хватает полей"};
        // The E-format writer leaves out the zero before the point.
        std::string t = fields[i];
        // The plus goes first so that the point test sees the bare number: "+.5" becomes ".5",
        // then "0.5"; "-.5" has its point at 1 and becomes "-0.5".
        if (!t.empty() && t[0] == '+')
            t.erase(0, 1);
        if (const std::size_t dot = t.find('.'); dot == 0 || (dot == 1 && t[0] == '-'))
            t.insert(dot, "0");
        double v = 0.0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
            throw TRecordError{"не число \"" + fields[i] + "\""};
        return v;
    }
    int Int(std::size_t i, int low, int high) const
    {
        const double v = Real(i);
        // The bounds are checked while the value is still a double, so the cast below cannot
        // overflow.
        if (v != std::floor(v) || v < low || v > high)
            throw TRecordError{"неверный номер \"" + fields[i] + "\""};
        return static_cast<int>(v);
    }

private:
    std::vector<std::string> fields;
};

// Numbers the DOFs from 1, so ROTX is 4, and leaves 0 for an unknown name. The match is exact, in
// capitals.
int DofOf(const std::string& name)
{
    static const char* const kNames[6] = {"UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};
    for (int d = 0; d < 6; ++d)
        if (name == kNames[d])
            return d + 1;
    return 0;
}

struct TDeclared {
    CConstraintEq* equation = nullptr;
    int terms = 0; // declared by the DEFI line
    int seen = 0;
};
} // namespace

bool ReadTextModelRecords(const std::string& path, CGridModel& model, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "нет текстовой модели \"" + path + "\"";
        return false;
    }
    std::map<int, TDeclared> declared;
    // Stays -1 when the file has no NUMOFF,CEQN line; the final count is then not checked.
    int expected = -1;
    std::string line;
    int number = 0;
    try {
        while (std::getline(in, line)) {
            ++number;
            if (line.empty() || line[0] == '*')
                continue;
            const TRecordLine f(line);
            const std::string& word = f.Word(0);
            if (word == "NUMOFF" && f.Word(1) == "CEQN") {
                expected = f.Int(2, 0, 1 << 30);
            } else if (word == "CE" && f.Word(2) == "DEFI") {
                const int n = f.Int(1, 1, 1 << 30);
                // A second DEFI would replace the map entry and its term count while the first
                // equation stayed in the model.
                if (declared.count(n) != 0)
                    throw TRecordError{"кинематическое уравнение " + std::to_string(n) + " задано дважды"};
                const int terms = f.Int(3, 0, 1 << 20);
                CConstraintEq* equation = model.AddConstraintEquation(static_cast<float>(f.Real(4)));
                equation->number = n;
                declared[n] = TDeclared{equation, terms, 0};
            } else if (word == "CE" && f.Word(2) == "NODE") {
                const int n = f.Int(1, 1, 1 << 30);
                auto at = declared.find(n);
                if (at == declared.end())
                    throw TRecordError{"кинематическое уравнение " + std::to_string(n) + " не объявлено (CE,DEFI)"};
                // Counts the line before its node and DOF are read. With 2 terms declared, the
                // third NODE line makes `seen` 3 and is refused.
                if (++at->second.seen > at->second.terms)
                    throw TRecordError{"у кинематического уравнения " + std::to_string(n) + " больше " +
                                       std::to_string(at->second.terms) + " членов"};
                const int node = f.Int(3, 1, 1 << 30);
                CGridNode* target = model.GetNode(node);
                if (target == nullptr)
                    throw TRecordError{"кинематическое уравнение " + std::to_string(n) + ": нет узла " +
                                       std::to_string(node)};
                const int dof = DofOf(f.Word(4));
                if (dof == 0)
                    throw TRecordError{"кинематическое уравнение " + std::to_string(n) +
                                       ": неизвестная степень свободы \"" + f.Word(4) + "\""};
                // AddTerm may return null, and then there is no term to number; the line still
                // counts as seen, since the tally is of lines.
                if (CConstraintTerm* term = at->second.equation->AddTerm(target, dof, static_cast<float>(f.Real(5)), 0.0f))
                    term->nodeNumber = node;
            } else if (word == "CE") {
                // Must follow the DEFI and NODE branches: an equation record of another kind stops
                // the reading rather than being lost.
                throw TRecordError{"запись CE вида \"" + f.Word(2) + "\" не рассчитывается"};
            } else if (word == "W") {
                const int n = f.Int(1, 1, 1 << 30);
                CBaseFE* element = model.GetElement(n);
                if (element == nullptr)
                    throw TRecordError{"основание Винклера: нет элемента " + std::to_string(n)};
                const int key = f.Int(2, 1, 64);
                // The list is made at the element's first W line; later lines for other faces
                // share it, and a repeated face gets its values replaced.
                if (element->winklerList == nullptr)
                    element->winklerList = new CElementAttachList(element);
                CWinklerFace* face = element->winklerList->GetOrAddWinklerFace(key);
                for (int i = 0; i < 3; ++i)
                    face->values[i] = static_cast<float>(f.Real(static_cast<std::size_t>(3 + i)));
                // The flag is optional, but a trailing comma makes a seventh, empty field, which
                // is refused as not a number.
                face->flag = f.Count() > 6 ? f.Int(6, -1000000, 1000000) : 0;
            }
        }
        // Only now can a shortage be told, as an equation's NODE lines may stand anywhere after
        // its DEFI.
        for (const auto& [n, d] : declared)
            if (d.seen != d.terms)
                throw TRecordError{"у кинематического уравнения " + std::to_string(n) + " " + std::to_string(d.seen) +
                                   " членов из " + std::to_string(d.terms)};
        // Compares the equations defined, not their terms: NUMOFF,CEQN,3 with two DEFI lines is
        // refused.
        if (expected >= 0 && expected != static_cast<int>(declared.size()))
            throw TRecordError{"кинематических уравнений " + std::to_string(declared.size()) + " вместо " +
                               std::to_string(expected) + " (NUMOFF, CEQN)"};
    } catch (const TRecordError& e) {
        error = "\"" + path + "\", строка " + std::to_string(number) + ": " + e.text;
        return false;
    }
    return true;
}
