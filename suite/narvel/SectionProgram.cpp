/*
 * Turns a shape index with its dimensions, or a contour file, into section values and prints them
 * to the result file. One table holds both the listed names and the factories, so an index means
 * the same shape in the list and in the computation. A shape takes F, Ix, Iy and Ik from its own
 * Calculate, then writes its outline into a scratch folder and takes Kx and Ky from a grid over
 * that outline. A contour file gets its values from the grid alone. A CTextError thrown by the
 * grid step comes back as false with its text as the message.
 */
#include "SectionProgram.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

#include "CrossSection.h"
#include "TextError.h"

namespace {
// Cells across the smaller extent: walls of a hundredth of it still get
// twenty cells.
constexpr double GridDivisions = 2000.0;

// Ties a listed shape to the factory of its section; the order of Dimensions must be the order in
// which SetParameters takes the values.
struct TShapeMaker {
    TNarvelShape Shape;
    std::function<std::unique_ptr<CSection>()> Make;
};

// Each call of the returned function builds a new T, so no parameters carry over from one
// computation to the next.
template <class T> std::function<std::unique_ptr<CSection>()> Maker()
{
    return [] { return std::make_unique<T>(); };
}

const std::vector<TShapeMaker>& Makers()
{
    // The position in this table is the shape index that callers pass, so an entry put in the
    // middle shifts the ones after it. An entry may have at most six dimensions, the number
    // SetParameters takes.
    static const std::vector<TShapeMaker> makers = {
        {{"Прямоугольник", {"Ширина", "Высота"}}, Maker<CRectSection>()},
        {{"Круг", {"Радиус"}}, Maker<CCircleSection>()},
        {{"Кольцо", {"Наружный радиус", "Внутренний радиус"}}, Maker<CRingSection>()},
        {{"Коробчатое", {"Ширина", "Высота", "Толщина верхней полки", "Толщина левой стенки", "Толщина правой стенки",
                         "Толщина нижней полки"}},
         Maker<CHollowSection>()},
        {{"Двутавр", {"Ширина верхней полки", "Толщина верхней полки", "Толщина стенки", "Ширина нижней полки",
                      "Толщина нижней полки", "Высота"}},
         Maker<CISection>()},
        {{"Тавр", {"Ширина полки", "Толщина полки", "Толщина стенки", "Высота"}}, Maker<CTSection>()},
        {{"Швеллер", {"Ширина полок", "Высота", "Толщина полок", "Толщина стенки"}}, Maker<CCSection>()},
        {{"Z-образное", {"Ширина верхней полки", "Высота", "Толщина верхней полки", "Толщина стенки",
                         "Ширина нижней полки", "Толщина нижней полки"}},
         Maker<CZSection>()},
        {{"Крестовое", {"Размер", "Толщина"}}, Maker<CCrossSection>()},
        {{"П-образное", {"Ширина", "Высота", "Толщина полки", "Толщина ножек", "Отступ ножек от края"}},
         Maker<CTTSection>()},
    };
    return makers;
}

// A folder of its own for the outline and the grid's report, removed after.
class TScratchFolder {
public:
    TScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "narvel-XXXXXX").string();
        // mkdtemp overwrites the X's in place, hence the writable string. On failure Path stays
        // empty, which is what callers test.
        if (::mkdtemp(pattern.data()) != nullptr)
            Path = pattern;
    }
    ~TScratchFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!Path.empty())
            std::filesystem::remove_all(Path, ignored);
    }
    std::string Path;
};

// Adds Kx and Ky to a result whose other fields are already set. Only a missing scratch folder is
// reported through the message here; a CTextError passes to the caller, and the folder is removed
// on that path too.
bool GridShearCoefficients(const CSection& shape, TNarvelResult& result, std::string& message)
{
    TScratchFolder scratch;
    if (scratch.Path.empty()) {
        message = "Не удалось создать временную папку";
        return false;
    }
    const std::string contour = (std::filesystem::path(scratch.Path) / "contour.txt").string();
    shape.WriteContour(contour);
    CSection grid;
    grid.divisions = GridDivisions;
    grid.CalculateFromContour(contour);
    result.Kx = grid.Kx;
    result.Ky = grid.Ky;
    return true;
}
} // namespace

const std::vector<TNarvelShape>& NarvelShapes()
{
    // Copied from the maker table once, on the first call, so the two lists cannot differ in order
    // or length.
    static const std::vector<TNarvelShape> shapes = [] {
        std::vector<TNarvelShape> list;
        for (const TShapeMaker& maker : Makers())
            list.push_back(maker.Shape);
        return list;
    }();
    return shapes;
}

bool ComputeNarvelShape(int shape, const std::vector<double>& millimetres, TNarvelResult& result,
                        std::string& message)
{
    // The sign is tested before the cast, since -1 as size_t would become a huge index.
    if (shape < 0 || shape >= static_cast<int>(Makers().size())) {
        message = "Неизвестная форма сечения";
        return false;
    }
    const TShapeMaker& maker = Makers()[static_cast<std::size_t>(shape)];
    // An exact match is required: two values for the ring, six for the box section. It also keeps
    // the loop below inside m.
    if (millimetres.size() != maker.Shape.Dimensions.size()) {
        message = "Заданы не все размеры";
        return false;
    }
    // Parameters the shape does not have stay 0; a circle passes its radius and five zeros.
    double m[6] = {};
    for (std::size_t i = 0; i < millimetres.size(); ++i) {
        // The negated comparison also refuses NaN, which would slip through a test for <= 0.
        if (!(millimetres[i] > 0.0) || !std::isfinite(millimetres[i])) {
            message = std::string("Размер должен быть больше 0: ") + maker.Shape.Dimensions[i];
            return false;
        }
        // Millimetres to metres: 200 becomes 0.2, so areas come out in m2 and moments in m4.
        m[i] = millimetres[i] * 1e-3;
    }
    std::unique_ptr<CSection> section = maker.Make();
    section->SetParameters(m[0], m[1], m[2], m[3], m[4], m[5]);
    // The loop above judged each dimension by itself; how they fit together is left to the shape,
    // before anything is calculated.
    if (!section->Validate(message))
        return false;
    section->Calculate();
    if (!(section->F > 0.0)) {
        message = "Площадь сечения не положительна";
        return false;
    }
    // These are set before the grid runs, so when the grid step fails the result is already partly
    // filled and only the false return tells.
    result.F = section->F;
    result.Ix = section->Ix;
    result.Iy = section->Iy;
    result.Ik = section->Ik;
    // An Ik of 0 counts as unknown, and WriteNarvelResult then leaves its line out.
    result.HasIk = section->Ik > 0.0;
    try {
        return GridShearCoefficients(*section, result, message);
    } catch (const CTextError& error) {
        message = error.what();
        return false;
    }
}

bool ComputeNarvelContour(const std::string& path, TNarvelResult& result, std::string& message)
{
    TScratchFolder scratch;
    if (scratch.Path.empty()) {
        message = "Не удалось создать временную папку";
        return false;
    }
    // The grid's report goes beside the contour: a copy keeps the user's folder clean.
    const std::filesystem::path copy = std::filesystem::path(scratch.Path) / "contour.txt";
    std::error_code failed;
    // With the error_code a missing or unreadable file becomes a message instead of an exception.
    std::filesystem::copy_file(path, copy, failed);
    if (failed) {
        message = "Не удалось прочитать файл " + path;
        return false;
    }
    CSection grid;
    grid.divisions = GridDivisions;
    try {
        grid.CalculateFromContour(copy.string());
    } catch (const CTextError& error) {
        message = error.what();
        return false;
    }
    if (!(grid.F > 0.0)) {
        message = "Площадь сечения не положительна";
        return false;
    }
    // Assigned only after the checks, so a failed call leaves the caller's result as it was. The
    // reset clears Ik and HasIk from an earlier shape, which would otherwise be written for this
    // contour.
    result = TNarvelResult();
    result.F = grid.F;
    result.Ix = grid.Ix;
    result.Iy = grid.Iy;
    result.Kx = grid.Kx;
    result.Ky = grid.Ky;
    return true;
}

bool WriteNarvelResult(const std::string& path, const TNarvelResult& result)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    // "%f" would print 1e-8 m4 as 0.
    bool ok = std::fprintf(file, "F = %.9e\nIx = %.9e\nIy = %.9e\n", result.F, result.Ix, result.Iy) > 0;
    if (result.HasIk)
        ok = ok && std::fprintf(file, "Ik = %.9e\n", result.Ik) > 0;
    ok = ok && std::fprintf(file, "Kx = %.9e\nKy = %.9e\n", result.Kx, result.Ky) > 0;
    // fclose stands first so that the file is closed even after a failed print; it also reports
    // buffered data that could not be flushed.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
