/*
 * Walks the text model once, line by line, and puts its load records into a model whose nodes and
 * elements already exist. Each line is split at its commas and the first field picks the branch; a
 * line with another keyword is passed over. The NUMOFF line with the count of load variants has to
 * come before the first load that names a variant. The helpers throw TLineError at a bad field,
 * and the reader turns it into one message with path and line number; loads taken before that line
 * stay in the model.
 */
#include "TextModelLoads.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <vector>

#include "GridModel.h"
#include "GridNode.h"
#include "TextFields.h"

namespace {
struct TLineError {
    std::string text;
};

// The whole field must be one finite number: "12abc", an empty field and "inf" are refused alike.
double Real(const std::vector<std::string>& f, std::size_t i)
{
    if (i >= f.size())
        throw TLineError{"не хватает полей"};
    double v = 0.0;
    const std::string& t = f[i];
    const char* begin = t.data();
    // std::from_chars takes no leading plus, so "+12.5" is parsed from its second character.
    if (!t.empty() && t[0] == '+')
        ++begin;
    const auto r = std::from_chars(begin, t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
        throw TLineError{"не число \"" + t + "\""};
    return v;
}

int Int(const std::vector<std::string>& f, std::size_t i, int low, int high)
{
    const double v = Real(f, i);
    // Numbers are read as reals first, so "2.0" and "1E3" pass and "2.5" does not. The range is
    // tested before the cast, which would be undefined for a value outside int.
    if (v != std::floor(v) || v < low || v > high)
        throw TLineError{"неверный номер \"" + f[i] + "\""};
    return static_cast<int>(v);
}
// "STRESS,v,NODE,n,kind,x,y,z,closing": with closing word 0 a traction in
// global axes, with 1 in the frame of its face set.
void ReadNodeTraction(const std::vector<std::string>& f, int variant, CGridModel& model)
{
    CGridNode* node = model.GetNode(Int(f, 3, 1, 1 << 30));
    if (node == nullptr)
        throw TLineError{"нет узла " + f[3]};
    const int kind = Int(f, 4, 0, 1000);
    const int closing = Int(f, 8, 0, 1);
    double values[3];
    for (int c = 0; c < 3; ++c)
        values[c] = Real(f, 5 + static_cast<std::size_t>(c));
    // Looked up without adding, so that only a record left by an earlier line can conflict. One
    // record has one axes flag for its sum: x values 100 and 50, both with closing word 0, add up
    // to 150, while a second line with 1 is refused.
    CNodeInitialStress* s = node->FindStressLoad(variant);
    if (s != nullptr && s->signFlag != closing)
        throw TLineError{"нагрузка STRESS узла " + f[3] + " в разных осях"};
    s = node->GetOrAddStressLoad(variant);
    for (int c = 0; c < 3; ++c)
        s->values[c] += values[c];
    s->codeIndex = kind;
    s->signFlag = closing;
}
} // namespace

bool ReadTextModelLoads(const std::string& path, CGridModel& model, std::string& error, bool dynamic)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "нет текстовой модели \"" + path + "\"";
        return false;
    }
    std::string line;
    int number = 0;
    int variants = 0;
    // Reads `variants` by reference and so sees the count as it stands at this line; before any
    // NUMOFF line it is 0 and every variant is refused.
    const auto variantOf = [&](const std::vector<std::string>& f) {
        const int v = Int(f, 1, 1, 10000);
        if (v > variants)
            throw TLineError{"вариант нагрузки " + std::to_string(v) + " не объявлен"};
        return v;
    };
    try {
        while (std::getline(in, line)) {
            ++number;
            // The file is opened as binary, so a blank line may still hold a carriage return; it
            // then splits into one empty field and matches no keyword.
            if (line.empty() || line[0] == '*')
                continue;
            const std::vector<std::string> f = SplitTextFields(line);
            const std::string& word = f[0];
            if (word == "PROBLEM") {
                // ELASTIC passes in both modes. The second word depends on the caller: MDA with
                // `dynamic`, PLASTIC without it, never both.
                if (f.size() < 2 || (f[1] != "ELASTIC" && !(dynamic ? f[1] == "MDA" : f[1] == "PLASTIC")))
                    throw TLineError{"задача " + (f.size() > 1 ? f[1] : std::string()) +
                                     " не рассчитывается (только статика, упругая и упругопластическая)"};
            } else if (word == "NUMOFF" && f.size() >= 3) {
                const int count = Int(f, 2, 0, 1 << 30);
                if (f[1] == "LOAD") {
                    if (count > 10000)
                        throw TLineError{"слишком много вариантов нагрузки"};
                    variants = count;
                    // The list only grows: variants already in the model are kept, and a smaller
                    // count lowers just the limit that variantOf checks.
                    while (model.loadVariants.GetCount() < variants)
                        model.loadVariants.Append(new CGridLoadVariant);
                } else if (f[1] == "MATRIX" && count > 0) {
                    throw TLineError{"элементы, заданные матрицами, не рассчитываются"};
                }
            } else if (word == "P" && f.size() >= 6 && f[2] == "ELEM") {
                const int v = variantOf(f);
                CBaseFE* element = model.GetElement(Int(f, 3, 1, 1 << 30));
                const int face = Int(f, 4, 1, 64);
                // The 64 above is a coarse bound; the element's own face count decides, and the
                // null test must stand before it.
                if (element == nullptr || face > element->GetFaceCount())
                    throw TLineError{"нет элемента или грани"};
                // Pressures on the same face and variant add up: lines of 2.5 and 1.5 give 4.0.
                // Temperatures and accelerations below are overwritten by the later line instead.
                element->GetOrAddFacePressure(v, face)->value += static_cast<float>(Real(f, 5));
            } else if (word == "STRESS" && f.size() >= 9 && f[2] == "NODE") {
                ReadNodeTraction(f, variantOf(f), model);
            } else if (word == "P" || word == "PRESS" || word == "STRESS" || word == "WINKLER") {
                // Has to follow the two branches above: it catches the load kinds they do not
                // take, and also their own lines with too few fields, so that no such load is
                // dropped silently.
                throw TLineError{"нагрузка " + word + " этого вида не рассчитывается"};
            } else if (word == "TEMP" && f.size() >= 5) {
                const int v = variantOf(f);
                if (f[2] == "ELEM") {
                    CBaseFE* element = model.GetElement(Int(f, 3, 1, 1 << 30));
                    if (element == nullptr)
                        throw TLineError{"нет элемента " + f[3]};
                    // An element takes two values, so a line of five fields passes the outer test
                    // but fails at the second value as short of fields.
                    float* pair = element->GetOrAddTemperature(v);
                    pair[0] = static_cast<float>(Real(f, 4));
                    pair[1] = static_cast<float>(Real(f, 5));
                } else {
                    CGridNode* node = model.GetNode(Int(f, 3, 1, 1 << 30));
                    if (node == nullptr)
                        throw TLineError{"нет узла " + f[3]};
                    node->GetOrAddTemperature(v)->value = Real(f, 4);
                }
            } else if (word == "ACEL" && f.size() >= 5) {
                const int v = variantOf(f);
                CGridLoadVariant* variant = model.GetLoadVariant(v);
                variant->weightKind = 2;
                variant->acceleration = CVector3D(static_cast<float>(Real(f, 2)), static_cast<float>(Real(f, 3)),
                                                  static_cast<float>(Real(f, 4)));
            }
        }
    } catch (const TLineError& e) {
        error = "\"" + path + "\", строка " + std::to_string(number) + ": " + e.text;
        return false;
    }
    return true;
}
