// Contour files of the section shapes and the grid method over any contour.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include "CrossSection.h"
#include "TextError.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// Each list is preceded by its length, points before segments, which is the order
// ContourReader::Contour takes them in. Numbers go out at the stream's default six significant
// digits, so 123.45678 is stored as 123.457.
void WriteOne(std::ostream& out, const CSectionContour& contour)
{
    out << contour.points.size() << '\n';
    for (const CSectionPoint& p : contour.points)
        out << p.index << ' ' << p.x << ' ' << p.y << '\n';
    out << contour.segments.size() << '\n';
    for (const CSectionSegment& s : contour.segments)
        out << s.index << ' ' << s.start << ' ' << s.end << ' ' << s.centre << '\n';
}

// Reads one contour; a count beyond what the file can hold, an index outside
// the contour or a short file throws with the file's name.
class ContourReader {
public:
    // The member path is declared ahead of the stream and so is set first; Fail can therefore name
    // the file even when opening is what failed.
    explicit ContourReader(const std::string& path) : path(path), in(path)
    {
        // The classic locale fixes the point as decimal mark whatever the global locale is,
        // matching what WriteContour sets on its side.
        in.imbue(std::locale::classic());
        if (!in)
            Fail();
        // The length in bytes serves Count as an upper bound, so it must be known before the first
        // count is read.
        in.seekg(0, std::ios::end);
        size = static_cast<long long>(in.tellg());
        in.seekg(0);
    }
    // A record takes at least one character, so a count above the file size cannot be met.
    // Refusing it here keeps the callers' resize from a huge allocation: a 40-byte file that
    // claims 1000 points fails before any memory is asked for.
    int Count()
    {
        long long n = -1;
        if (!(in >> n) || n < 0 || n > size)
            Fail();
        return static_cast<int>(n);
    }
    // Points come first because the segment check needs their number. A count of 0 is accepted and
    // gives an empty list; CalculateFromContour is the one that refuses an empty outline.
    CSectionContour Contour()
    {
        CSectionContour c;
        c.points.resize(static_cast<std::size_t>(Count()));
        for (CSectionPoint& p : c.points)
            if (!(in >> p.index >> p.x >> p.y) || !std::isfinite(p.x) || !std::isfinite(p.y))
                Fail();
        c.segments.resize(static_cast<std::size_t>(Count()));
        const auto n = static_cast<std::int32_t>(c.points.size());
        for (CSectionSegment& s : c.segments) {
            if (!(in >> s.index >> s.start >> s.end >> s.centre))
                Fail();
            // Start and end are 1-based positions in the point list, not the index values stored
            // with the points. Centre may also be 0, which marks a straight segment.
            if (s.start < 1 || s.start > n || s.end < 1 || s.end > n || s.centre < 0 || s.centre > n)
                Fail();
        }
        return c;
    }
    [[noreturn]] void Fail() const { ThrowText("Неверный файл контура " + path); }

private:
    std::string path;
    std::ifstream in;
    long long size = 0;
};

} // namespace

// Joins the points in the given order with straight segments (centre 0) and closes the loop. With
// four points the segments are 1-2, 2-3, 3-4 and 4-1: at i = 3 the next position 5 exceeds n and
// becomes 1.
CSectionContour CSection::Polygon(const Points& points)
{
    CSectionContour c;
    const auto n = static_cast<std::int32_t>(points.size());
    for (std::int32_t i = 0; i < n; ++i) {
        c.points.push_back({static_cast<double>(i + 1), points[static_cast<std::size_t>(i)].first,
                            points[static_cast<std::size_t>(i)].second});
        c.segments.push_back({i + 1, i + 1, i + 2 > n ? 1 : i + 2, 0});
    }
    return c;
}

// A shape without its own override leaves the outline empty, which WriteContour takes as nothing
// to write.
void CSection::BuildContour(CSectionContour&, std::vector<CSectionContour>&) const {}

void CSection::WriteContour(const std::string& path) const
{
    CSectionContour outline;
    std::vector<CSectionContour> holeList;
    BuildContour(outline, holeList);
    // Returning before the stream is opened matters: opening would already truncate a file that
    // exists under this name.
    if (outline.points.empty())
        return;
    std::ofstream out(path);
    out.imbue(std::locale::classic());
    WriteOne(out, outline);
    // The hole count is written even when it is 0, since the reader expects a count straight after
    // the outline.
    out << holeList.size() << '\n';
    for (const CSectionContour& hole : holeList)
        WriteOne(out, hole);
    // A failed open leaves the stream in its failed state through all the writes, so it is
    // reported here too.
    if (!out)
        ThrowText("Не удалось записать файл " + path);
}

void CRectSection::BuildContour(CSectionContour& o, std::vector<CSectionContour>&) const
{
    o = Polygon({{0, 0}, {a, 0}, {a, b}, {0, b}});
}

// A web of width c, centred under a flange of width a and thickness b, with total height d. For a
// = 10, b = 2, c = 2, d = 12 the web covers x 4 to 6 up to y = 10 and the flange lies from 10 to
// 12.
void CTSection::BuildContour(CSectionContour& o, std::vector<CSectionContour>&) const
{
    o = Polygon({{(a - c) / 2, 0}, {(a + c) / 2, 0}, {(a + c) / 2, d - b}, {a, d - b}, {a, d}, {0, d}, {0, d - b},
                 {(a - c) / 2, d - b}});
}

// The lower flange is d wide and e thick, the upper one a wide and b thick, the web c thick, the
// height f. All three are centred on x = d / 2, so an upper flange wider than the lower one
// reaches negative x.
void CISection::BuildContour(CSectionContour& o, std::vector<CSectionContour>&) const
{
    o = Polygon({{0, 0}, {d, 0}, {d, e}, {(d + c) / 2, e}, {(d + c) / 2, f - b}, {(d + a) / 2, f - b}, {(d + a) / 2, f},
                 {(d - a) / 2, f}, {(d - a) / 2, f - b}, {(d - c) / 2, f - b}, {(d - c) / 2, e}, {0, e}});
}

// Two webs of thickness d stand e in from either end of a top plate a wide and c thick; b is the
// total height.
void CTTSection::BuildContour(CSectionContour& o, std::vector<CSectionContour>&) const
{
    o = Polygon({{e, 0}, {e + d, 0}, {e + d, b - c}, {a - d - e, b - c}, {a - d - e, 0}, {a - e, 0}, {a - e, b - c},
                 {a, b - c}, {a, b}, {0, b}, {0, b - c}, {e, b - c}});
}

void CCSection::BuildContour(CSectionContour& o, std::vector<CSectionContour>&) const
{
    o = Polygon({{0, 0}, {a, 0}, {a, c}, {d, c}, {d, b - c}, {a, b - c}, {a, b}, {0, b}});
}

// The body runs from e to a - e under a top plate that overhangs it by e on both sides. The hole
// leaves walls of d, a floor of f and the top plate of c.
void CCPSection::BuildContour(CSectionContour& o, std::vector<CSectionContour>& h) const
{
    o = Polygon({{e, 0}, {a - e, 0}, {a - e, b - c}, {a, b - c}, {a, b}, {0, b}, {0, b - c}, {e, b - c}});
    h = {Polygon({{e + d, f}, {a - e - d, f}, {a - e - d, b - c}, {e + d, b - c}})};
}

// Here p - q equals b, the arm width, and p + q equals a, the full size: a = 10, b = 2 gives q =
// 4, p = 6.
void CCrossSection::BuildContour(CSectionContour& o, std::vector<CSectionContour>&) const
{
    const double p = (a + b) / 2, q = (a - b) / 2;
    o = Polygon({{q, 0}, {p, 0}, {p, q}, {a, q}, {a, p}, {p, p}, {p, a}, {q, a}, {q, p}, {0, p}, {0, q}, {q, q}});
}

// The web occupies x from e - d to e. The lower flange ends at its right face and the upper one
// starts at its left face, so the total width is a + e - d.
void CZSection::BuildContour(CSectionContour& o, std::vector<CSectionContour>&) const
{
    o = Polygon({{0, 0}, {e, 0}, {e, b - c}, {a + e - d, b - c}, {a + e - d, b}, {e - d, b}, {e - d, f}, {0, f}});
}

// The four walls are independent: d on the left, e on the right, f below and c above.
void CHollowSection::BuildContour(CSectionContour& o, std::vector<CSectionContour>& h) const
{
    o = Polygon({{0, 0}, {a, 0}, {a, b}, {0, b}});
    h = {Polygon({{d, f}, {a - e, f}, {a - e, b - c}, {d, b - c}})};
}

namespace {
// Four arcs about the centre, which is point 5.
CSectionContour Circle(double cx, double cy, double r)
{
    CSectionContour c;
    // The ends lie at the bottom, left, top and right of the circle. Quarter arcs cut there rise
    // or fall steadily and stay on one side of the centre, so a horizontal line meets each at most
    // once, as IsInsideContour and ArcCrossingX assume.
    const double xy[5][2] = {{cx, cy - r}, {cx - r, cy}, {cx, cy + r}, {cx + r, cy}, {cx, cy}};
    for (int i = 0; i < 5; ++i)
        c.points.push_back({static_cast<double>(i + 1), xy[i][0], xy[i][1]});
    for (std::int32_t i = 1; i <= 4; ++i)
        c.segments.push_back({i, i, i == 4 ? 1 : i + 1, 5});
    return c;
}
} // namespace

// The centre (a, a) with radius a puts the circle against both axes, so its box is 0 to 2a.
void CCircleSection::BuildContour(CSectionContour& o, std::vector<CSectionContour>&) const
{
    o = Circle(a, a, a);
}

void CRingSection::BuildContour(CSectionContour& o, std::vector<CSectionContour>& h) const
{
    o = Circle(a, a, a);
    h = {Circle(a, a, b)};
}

// The ends must differ in y unless the line is vertical; IsInsideContour ensures this by calling
// with y strictly between them. From (0, 0) to (4, 2) the crossing at y = 1 is 2.
double LineCrossingX(double y, double x1, double y1, double x2, double y2)
{
    return x1 == x2 ? x1 : x1 + (y - y1) * (x2 - x1) / (y2 - y1);
}

// The radius is taken from the start point, and the side from whether the mean x of the two ends
// lies right of the centre. For centre (5, 5) and the arc from (10, 5) to (5, 0) the side is
// right, and y = 2 gives 5 + sqrt(25 - 9) = 9. The clamp at 0 keeps rounding from giving a NaN.
double ArcCrossingX(double y, double x1, double y1, double x2, double cx, double cy)
{
    const double r2 = (x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy);
    const double s = x2 > 2 * cx - x1 ? 1.0 : -1.0;
    return cx + s * std::sqrt(std::max(0.0, r2 - (y - cy) * (y - cy)));
}

// Even-odd rule: each crossing to the left of the point flips the answer. In a rectangle from x =
// 0 to 4, x = 2 passes one side and is inside, while x = 5 passes two and is outside. The
// direction in which the contour runs does not matter.
bool IsInsideContour(double x, double y, const std::vector<CSectionPoint>& points,
                     const std::vector<CSectionSegment>& segments, int segmentCount)
{
    const auto n = static_cast<std::int32_t>(points.size());
    const auto at = [&](std::int32_t k) -> const CSectionPoint& { return points[static_cast<std::size_t>(k - 1)]; };
    bool inside = false;
    for (int k = 0; k < segmentCount && k < static_cast<int>(segments.size()); ++k) {
        const CSectionSegment& s = segments[static_cast<std::size_t>(k)];
        // The lists may come from a caller that has not checked them, so an index out of range
        // makes the segment count as no crossing.
        if (s.start < 1 || s.start > n || s.end < 1 || s.end > n || s.centre < 0 || s.centre > n)
            continue;
        const CSectionPoint& p = at(s.start);
        const CSectionPoint& q = at(s.end);
        // A horizontal segment has no y strictly between its ends and drops out here, which also
        // keeps the divisor in LineCrossingX from being zero.
        if (!((y > p.y && y < q.y) || (y < p.y && y > q.y)))
            continue;
        const double crossing = s.centre == 0 ? LineCrossingX(y, p.x, p.y, q.x, q.y)
                                              : ArcCrossingX(y, p.x, p.y, q.x, at(s.centre).x, at(s.centre).y);
        if (x > crossing)
            inside = !inside;
    }
    return inside;
}

// Area counts the filled cells, while width runs from the first to the last one, gaps included.
// Cells 1 1 0 1 of size 0.5 give area 0.75 and width 2. A row outside the grid gives zero for
// both.
void CSection::RowSpan(int i, double& area, double& width) const
{
    int count = 0, first = -1, last = -1;
    for (int j = 0; i >= 0 && i < rows && j < columns; ++j)
        if (filled[static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(j)]) {
            ++count;
            if (first < 0)
                first = j;
            last = j;
        }
    area = count * cellSize * cellSize;
    width = first < 0 ? 0 : (last - first + 1) * cellSize;
}

// The counterpart of RowSpan for one column; it walks the same row-major array with a step of one
// whole row.
void CSection::ColumnSpan(int j, double& area, double& width) const
{
    int count = 0, first = -1, last = -1;
    for (int i = 0; j >= 0 && j < columns && i < rows; ++i)
        if (filled[static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(j)]) {
            ++count;
            if (first < 0)
                first = i;
            last = i;
        }
    area = count * cellSize * cellSize;
    width = first < 0 ? 0 : (last - first + 1) * cellSize;
}

namespace {
// k = F / I^2 * sum S^2 A / b^2, S growing from each outer edge towards the
// centroid; the strip that holds the centroid is left out.
template <class Span>
double ShearCoefficient(int strips, double low, double centre, double m, double F, double I, Span span)
{
    // A grid with no filled cell has zero moment; the early return keeps the division at the end
    // from being 0/0.
    if (I == 0 || m == 0)
        return 0;
    // The strip at which both sums stop. With low = 0, centre = 5.2, m = 1 and ten strips n is 5:
    // the first loop takes 0 to 4, the second 9 down to 6.
    const int n = static_cast<int>(std::fabs(low - centre) / m + 0.5);
    double sum = 0;
    const auto add = [&](int k, double& S) {
        double A = 0, width = 0;
        span(k, A, width);
        // The lever is the strip's mid-line minus the centroid, hence negative on the low side;
        // the sign is lost when S is squared.
        S += ((k + 0.5) * m + low - centre) * A;
        // The width that carries the shear is the filled one: across a hole
        // the span would count the hole as wall.
        (void)width;
        // Area over strip height is the net width: area 0.75 at m = 0.5 gives 1.5. An empty strip
        // has none and must not reach the division.
        const double filled = A / m;
        if (filled > 0)
            sum += S * S * A / (filled * filled);
    };
    double S = 0;
    for (int k = 0; k < n && k < strips; ++k)
        add(k, S);
    // The far side starts from its own free edge, where the moment is zero again.
    S = 0;
    for (int k = strips - 1; k > n; --k)
        add(k, S);
    return F / (I * I) * sum;
}
} // namespace

// Reads the grid, centroid, area and Ix from the members, so these must be final before the call.
// For a solid rectangle the value approaches 6/5 as the strips get thinner.
double CSection::ShearCoefficientX() const
{
    return ShearCoefficient(rows, ymin, yc, cellSize, F, Ix, [this](int i, double& A, double& w) { RowSpan(i, A, w); });
}

double CSection::ShearCoefficientY() const
{
    return ShearCoefficient(columns, xmin, xc, cellSize, F, Iy, [this](int j, double& A, double& w) { ColumnSpan(j, A, w); });
}

// A malformed or degenerate file throws before a member is changed, so the previous results
// survive it. After that the grid is filled, then come centroid, moments, principal axes and shear
// coefficients, each step using the one before.
void CSection::CalculateFromContour(const std::string& path)
{
    ContourReader reader(path);
    CSectionContour newOuter = reader.Contour();
    std::vector<CSectionContour> newHoles(static_cast<std::size_t>(reader.Count()));
    for (CSectionContour& hole : newHoles)
        hole = reader.Contour();
    if (newOuter.points.empty())
        reader.Fail();
    // The box is taken from the points alone. An arc therefore needs points at its extremes, as
    // Circle provides; arc centres are included too.
    double x0 = newOuter.points[0].x, x1 = x0, y0 = newOuter.points[0].y, y1 = y0;
    for (const CSectionPoint& p : newOuter.points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const double W = x1 - x0, H = y1 - y0;
    // The shorter side gets the full number of divisions and the cells are square. A 20 by 10 box
    // at 50 divisions has cells of 0.2, hence 50 rows and 100 columns.
    const double m = std::min(W, H) / divisions;
    // Written as a negation so that a NaN is refused along with zero. The ratio limits bound the
    // grid of a very slender contour.
    if (!(m > 0) || W / m > 1e5 || H / m > 1e5)
        ThrowText("Вырожденный контур в файле " + path);

    outer = std::move(newOuter);
    holes = std::move(newHoles);
    F = xc = yc = Ix = Iy = Ik = Kx = Ky = Alfa = 0;
    cellSize = m;
    xmin = x0;
    ymin = y0;
    // Adding 0.5 rounds to the nearest count; plain truncation could turn 49.9999999 into 49 and
    // lose a row.
    rows = static_cast<int>(H / m + 0.5);
    columns = static_cast<int>(W / m + 0.5);
    filled.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0);
    long long count = 0;
    double sx = 0, sy = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const double x = (j + 0.5) * m + xmin, y = (i + 0.5) * m + ymin;
            bool in = IsInsideContour(x, y, outer.points, outer.segments, static_cast<int>(outer.segments.size()));
            // Once a hole has cleared the cell the remaining tests are skipped, so overlapping
            // holes take it away just once.
            for (const CSectionContour& hole : holes)
                if (in && IsInsideContour(x, y, hole.points, hole.segments, static_cast<int>(hole.segments.size())))
                    in = false;
            if (!in)
                continue;
            filled[static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(j)] = 1;
            ++count;
            sx += x;
            sy += y;
        }
    const double cell = m * m;
    F = static_cast<double>(count) * cell;
    // With no filled cell the centroid keeps the 0 set above instead of becoming 0/0.
    if (count > 0) {
        xc = sx / static_cast<double>(count);
        yc = sy / static_cast<double>(count);
    }
    // A second pass is needed because the distances are measured from the finished centroid.
    double Sxx = 0, Syy = 0, Sxy = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            if (!filled[static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(j)])
                continue;
            const double dx = xc - ((j + 0.5) * m + xmin), dy = yc - ((i + 0.5) * m + ymin);
            // Sxx sums squared x distances, so it is the moment about the y axis. The second term
            // is the cell's own moment, side to the fourth over 12; the product Sxy needs none,
            // since a square is symmetric.
            Sxx += cell * dx * dx + cell * cell / 12;
            Syy += cell * dy * dy + cell * cell / 12;
            Sxy += cell * dx * dy;
        }
    // Equal moments leave the quotient 0/0; atan2 gives the angle there.
    Alfa = Sxx != Syy ? 0.5 * std::atan(2 * Sxy / (Sxx - Syy)) : 0.5 * std::atan2(2 * Sxy, 0.0);
    const double cs = std::cos(Alfa), sn = std::sin(Alfa);
    // At Alfa = 0 this gives Ix = Syy and Iy = Sxx, and their sum stays the same at any angle.
    // Alfa lies within a quarter of pi either way, so Ix belongs to the axis nearer x and need not
    // be the larger moment.
    Ix = Syy * cs * cs + Sxx * sn * sn - Sxy * std::sin(2 * Alfa);
    Iy = Syy * sn * sn + Sxx * cs * cs + Sxy * std::sin(2 * Alfa);
    Kx = ShearCoefficientX();
    Ky = ShearCoefficientY();

    // The report goes to the working folder, whatever folder the contour is in.
    const std::filesystem::path report = "Output.txt";
    std::ofstream out(report);
    out.imbue(std::locale::classic());
    out << "=============+Результаты расчета+===========" << '\n'
        << "Площадь сечения F= " << F << '\n'
        << "\nКоординаты центра тяжести:\n" << "xc = " << xc << '\n'
        << "yc = " << yc << '\n'
        << "\nГлавные центральные моменты инерции:\n" << "Ix = " << Ix << '\n'
        << "Iy = " << Iy << '\n'
        << "\nМомент инерции на кручение:\n" << "Ik = " << Ik << '\n'
        << "\nУгол поворота главных осей Alfa = " << Alfa << " рад" << '\n'
        << "\nКоэффициенты сдвига:\n" << "Kx = " << Kx << '\n'
        << "Ky = " << Ky << '\n';
    // By now the members hold the new results, so a throw here concerns the report alone.
    if (!out)
        ThrowText("Не удалось записать файл " + report.string());
}
