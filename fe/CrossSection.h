#pragma once
// Geometric properties of beam cross-sections: each shape in closed form
// from its parameters, and any contour numerically on a grid of square
// cells. The angle calculator serves the exchange readers.
#include <cstdint>
#include <string>
#include <vector>

// One contour: points (index, x, y) and segments (index, start, end, arc
// centre; centre 0 is a straight segment), indices 1-based in the contour.
struct CSectionPoint {
    double index = 0, x = 0, y = 0;
};
struct CSectionSegment {
    std::int32_t index = 0, start = 0, end = 0, centre = 0;
};
struct CSectionContour {
    std::vector<CSectionPoint> points;
    std::vector<CSectionSegment> segments;
};

class CSection {
public:
    explicit CSection(double a = 0, double b = 0, double c = 0, double d = 0, double e = 0, double f = 0);
    virtual ~CSection() = default;

    void SetParameters(double a, double b, double c, double d, double e, double f);
    void GetParameters(double& a, double& b, double& c, double& d, double& e, double& f) const;
    void GetResults(double& xc, double& yc, double& F, double& Ix, double& Iy, double& Ik, double& Kx, double& Ky,
                    double& Alfa) const;

    virtual void Calculate() {}
    // The shape's outline as a contour file; throws when it cannot be written.
    virtual void WriteContour(const std::string& path) const;
    // Appends the message of the first failed condition and answers false.
    virtual bool Validate(std::string& messages) const { return (void)messages, true; }

    // Reads the contour file, computes the properties on the cell grid and
    // writes "Output.txt" into the working folder. A malformed file or a flat
    // contour throws and leaves the results as they were.
    void CalculateFromContour(const std::string& path);

    double ShearCoefficientX() const;
    double ShearCoefficientY() const;
    // Filled area and first-to-last filled width of grid row i (column j).
    void RowSpan(int i, double& area, double& width) const;
    void ColumnSpan(int j, double& area, double& width) const;

    double a, b, c, d, e, f;
    CSectionContour outer;
    std::vector<CSectionContour> holes;
    double F = 0, xc = 0, yc = 0, Ix = 0, Iy = 0, Ik = 0, Kx = 0, Ky = 0, Alfa = 0;
    double cellSize = 0.001;
    double divisions = 500.0;

protected:
    // A polygon of straight segments from each point to the next.
    static CSectionContour Polygon(const std::vector<std::pair<double, double>>& points);
    // The outline this shape writes; empty for the base.
    virtual void BuildContour(CSectionContour& outline, std::vector<CSectionContour>& holeList) const;
    // Sums of rectangle parts w x h centred at (x, y); a negative area cuts.
    struct Part {
        double w, h, x, y;
        double sign = 1.0;
    };
    void Composite(const std::vector<Part>& parts);
    // Appends the message when the condition fails.
    static bool Require(bool condition, const char* message, std::string& messages);

private:
    std::vector<char> filled; // rows x columns of the last grid
    int rows = 0, columns = 0;
    double xmin = 0, ymin = 0;
};

double RectTorsionFactor(double ratio);
bool IsInsideContour(double x, double y, const std::vector<CSectionPoint>& points,
                     const std::vector<CSectionSegment>& segments, int segmentCount);
double LineCrossingX(double y, double x1, double y1, double x2, double y2);
double ArcCrossingX(double y, double x1, double y1, double x2, double cx, double cy);

class CRectSection : public CSection {
public:
    using CSection::CSection;
    void Calculate() override;
protected:
    void BuildContour(CSectionContour& outline, std::vector<CSectionContour>& holeList) const override;
};

#define KESTRUNE_SECTION_SHAPE(Name)                                                                             \
    class Name : public CSection {                                                                                \
    public:                                                                                                       \
        using CSection::CSection;                                                                                 \
        void Calculate() override;                                                                                \
        bool Validate(std::string& messages) const override;                                                     \
    protected:                                                                                                    \
        void BuildContour(CSectionContour& outline, std::vector<CSectionContour>& holeList) const override;      \
    };
KESTRUNE_SECTION_SHAPE(CTSection)
KESTRUNE_SECTION_SHAPE(CISection)
KESTRUNE_SECTION_SHAPE(CTTSection)
KESTRUNE_SECTION_SHAPE(CCSection)
KESTRUNE_SECTION_SHAPE(CCPSection)
KESTRUNE_SECTION_SHAPE(CCrossSection)
KESTRUNE_SECTION_SHAPE(CZSection)
KESTRUNE_SECTION_SHAPE(CHollowSection)
KESTRUNE_SECTION_SHAPE(CRingSection)
#undef KESTRUNE_SECTION_SHAPE

class CCircleSection : public CSection {
public:
    using CSection::CSection;
    void Calculate() override;
protected:
    void BuildContour(CSectionContour& outline, std::vector<CSectionContour>& holeList) const override;
};

// An L section: horizontal leg w1 x t1, vertical leg of overall height w2
// and thickness t2.
class CAngleSection {
public:
    CAngleSection(double w1, double w2, double t1, double t2) : w1(w1), w2(w2), t1(t1), t2(t2) {}
    explicit CAngleSection(const double (&inputs)[4]) : CAngleSection(inputs[0], inputs[1], inputs[2], inputs[3]) {}
    CAngleSection(float w1, float w2, float t1, float t2)
        : CAngleSection(static_cast<double>(w1), static_cast<double>(w2), static_cast<double>(t1), static_cast<double>(t2))
    {
    }
    void Calculate();

    double w1, w2, t1, t2;
    double F = 0, xc = 0, yc = 0, Sx = 0, Sy = 0, Imin = 0, Imax = 0;
    double Ik = 0, Kx = 0, Ky = 0; // not computed
    double angle = 0;
};
