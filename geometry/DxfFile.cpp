/*
 * Turns the lines, arcs and polylines of a DXF text file into edges of a model, and writes small
 * DXF files as pairs of code and value lines. RunSections walks the sections and hands them to
 * readers, which gather an entity's groups and add geometry only if its layer is marked for
 * import. Layers must therefore be known and marked by the time an entity is read; ReadLayers
 * offers a pass that collects them alone. The readers share one open file and one line buffer, so
 * a returned text lasts only until the next line is read.
 */
#include "DxfFile.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "GModel.h"
#include "TextTools.h"

namespace {

// Code is an internal number, not the DXF group number: the word "10" has Code 3.
struct TKeyword {
    const char* Word;
    int Code;
};

// Group codes as words, then names; searched in this order.
const TKeyword Keywords[] = {
    {"0", 1},       {"1", 2},        {"10", 3},        {"11", 4},          {"12", 5},       {"13", 6},
    {"2", 7},       {"20", 8},       {"21", 9},        {"22", 10},         {"23", 11},      {"210", 12},
    {"220", 13},    {"230", 14},     {"30", 15},       {"31", 16},         {"4", 17},       {"40", 18},
    {"41", 19},     {"42", 20},      {"43", 21},       {"44", 22},         {"45", 23},      {"49", 24},
    {"5", 25},      {"50", 26},      {"51", 27},       {"8", 28},          {"66", 29},      {"90", 61},
    {"38", 62},     {"39", 63},      {"62", 51},       {"70", 50},         {"6", 52},       {"100", 55},
    {"290", 56},    {"370", 57},     {"390", 58},      {"330", 59},        {"ARC", 30},     {"BLOCK", 31},
    {"BLOCKS", 32}, {"CIRCLE", 33},  {"ENDBLK", 34},   {"ENDSEC", 35},     {"SEQEND", 36},  {"ENDTAB", 37},
    {"ENTITIES", 38}, {"EOF", 39},   {"HEADER", 40},   {"LAYER", 41},      {"LINE", 42},    {"POLYLINE", 43},
    {"LWPOLYLINE", 60}, {"SECTION", 44}, {"TABLE", 45}, {"TABLES", 46},    {"TEXT", 47},    {"VERTEX", 48},
    {"VIEW", 49},   {"LTYPE", 54},   {"STYLE", 53},    {"POINT", 64},
};

// These values must equal the codes in Keywords, since the readers compare them with what
// LookupKeyword returns. None is 0, the result for an unknown word.
enum : int {
    G0 = 1, G2 = 7, G8 = 28, G10 = 3, G11 = 4, G20 = 8, G21 = 9, G30 = 15, G31 = 16, G38 = 62, G40 = 18,
    G42 = 20, G50 = 26, G51 = 27, G6 = 52, G62 = 51, G70 = 50, G90 = 61, G210 = 12, G220 = 13, G230 = 14,
    KArc = 30, KBlocks = 32, KEndBlk = 34, KEndSec = 35, KEndTab = 37, KEntities = 38, KHeader = 40,
    KLayer = 41, KLine = 42, KPolyline = 43, KLwPolyline = 60, KSection = 44, KTable = 45, KTables = 46,
    KVertex = 48, KView = 49, KLtype = 54, KStyle = 53,
};

constexpr double DegreesToRadians = 0.017453292519943295;

// The C library's decimal conversions without the locale: the longest
// number at the head of the text, 0 when there is none.
double TextToDouble(const char* text)
{
    // std::from_chars rejects a leading plus, so without this step "+2.5" would read as 0.
    if (*text == '+')
        ++text;
    double value = 0.0;
    const char* end = text + std::strlen(text);
    // Text after the number is ignored, so "1.5 mm" gives 1.5. A number outside the range of
    // double also ends here as 0.
    if (std::from_chars(text, end, value).ec != std::errc())
        return 0.0;
    return value;
}

int TextToInt(const char* text)
{
    // The plus is dropped for the same reason as in TextToDouble. Parsing stops at the first
    // character that is no digit, so "70.0" gives 70.
    if (*text == '+')
        ++text;
    long long value = 0;
    const char* end = text + std::strlen(text);
    if (std::from_chars(text, end, value).ec != std::errc())
        return 0;
    return int(value);
}

float Coordinate(const char* text, float scale)
{
    return float(TextToDouble(text)) * scale;
}

// Lengths are kept only if the three axes are perpendicular unit vectors, so callers take ax and
// ay from ArbitraryAxes and normalize n first.
CVector3D ToWorld(const CVector3D& p, const CVector3D& ax, const CVector3D& ay, const CVector3D& n)
{
    return ax * p.x + ay * p.y + n * p.z;
}

// Applies an extrusion group to the direction; false for other groups.
bool ReadExtrusion(int code, const char* value, CVector3D& n)
{
    // Each group sets one component, so n is incomplete until the whole entity is read. Callers
    // start it at (0, 0, 1), the DXF default, and normalize it afterwards.
    switch (code) {
    case G210:
        n.x = float(TextToDouble(value));
        return true;
    case G220:
        n.y = float(TextToDouble(value));
        return true;
    case G230:
        n.z = float(TextToDouble(value));
        return true;
    default:
        return false;
    }
}

} // namespace

// This is the DXF arbitrary axis rule, which fixes the plane axes from the normal alone. Within
// 1/64 of the Z axis it crosses with Y, because crossing with a nearly parallel Z would be
// ill-defined. The normal (0, 0, 1) gives the usual X and Y; (0, 0, -1) gives ax = (-1, 0, 0) and
// ay = (0, 1, 0).
void ArbitraryAxes(const CVector3D& extrusion, CVector3D& ax, CVector3D& ay)
{
    const CVector3D n = Normalize(extrusion);
    if (std::fabs(n.x) < 0.015625f && std::fabs(n.y) < 0.015625f)
        ax = CrossProduct(CVector3D(0, 1, 0), n);
    else
        ax = CrossProduct(CVector3D(0, 0, 1), n);
    ax = Normalize(ax);
    ay = Normalize(CrossProduct(n, ax));
}

// Solves p = s*a + t*b by Cramer's rule on the first coordinate pair with a nonzero determinant.
// For a = (1,0,0), b = (0,0,2), p = (3,0,4) the x-y pair gives 0, the x-z pair gives 2, and so s =
// 3 and t = 2. The coordinate left out is not checked, so p is taken to lie in the plane.
bool SolvePlaneCoordinates(const CVector3D& p, const CVector3D& a, const CVector3D& b, float& s, float& t)
{
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pair : pairs) {
        const int i = pair[0], j = pair[1];
        const double det = double(a[i]) * b[j] - double(a[j]) * b[i];
        if (det != 0.0) {
            s = float((double(p[i]) * b[j] - double(p[j]) * b[i]) / det);
            t = float((double(a[i]) * p[j] - double(a[j]) * p[i]) / det);
            return true;
        }
    }
    // Parallel or zero directions span no plane; the outputs are still set.
    s = t = 0.0f;
    return false;
}

TDxfFile::TDxfFile(const char* path, const char* mode) : File(std::fopen(path, mode)) {}

// The model is borrowed: the destructor closes the file but does not delete it.
TDxfFile::TDxfFile(TGModel* model) : Model(model) {}

TDxfFile::~TDxfFile()
{
    Close();
}

void TDxfFile::Close()
{
    if (File)
        std::fclose(File);
    // Clearing the pointer lets Close run again, as it does in RunSections and the destructor,
    // without closing the same stream twice.
    File = nullptr;
}

void TDxfFile::WriteGroupText(int code, const char* value)
{
    FilePrintf(File, "%3d\n%s\n", code, value);
}

void TDxfFile::WriteGroupFloat(int code, float value)
{
    FilePrintf(File, "%3d\n%f\n", code, double(value));
}

void TDxfFile::WriteGroupInt(int code, int value)
{
    FilePrintf(File, "%3d\n%d\n", code, value);
}

// Group 9 names a variable and the groups after it carry its value. Limits have two coordinates
// and extents three, and all must be set before this call.
void TDxfFile::WriteHeader()
{
    WriteGroupText(0, "SECTION");
    WriteGroupText(2, "HEADER");
    WriteGroupText(9, "$ACADVER");
    WriteGroupText(1, "AC1009");
    WriteGroupText(9, "$LIMMIN");
    WriteGroupFloat(10, LimMin[0]);
    WriteGroupFloat(20, LimMin[1]);
    WriteGroupText(9, "$LIMMAX");
    WriteGroupFloat(10, LimMax[0]);
    WriteGroupFloat(20, LimMax[1]);
    WriteGroupText(9, "$EXTMIN");
    WriteGroupFloat(10, ExtMin[0]);
    WriteGroupFloat(20, ExtMin[1]);
    WriteGroupFloat(30, ExtMin[2]);
    WriteGroupText(9, "$EXTMAX");
    WriteGroupFloat(10, ExtMax[0]);
    WriteGroupFloat(20, ExtMax[1]);
    WriteGroupFloat(30, ExtMax[2]);
    WriteGroupText(0, "ENDSEC");
}

void TDxfFile::WriteEntitiesSection()
{
    WriteGroupText(0, "SECTION");
    WriteGroupText(2, "ENTITIES");
    WriteGroupText(0, "ENDSEC");
}

void TDxfFile::WriteEof()
{
    WriteGroupText(0, "EOF");
}

bool TDxfFile::WriteEmptyDrawing(const char* path)
{
    Close();
    File = std::fopen(path, "w");
    if (!File)
        return false;
    WriteEntitiesSection();
    WriteEof();
    // The error flag has to be read before fclose ends the stream, and fclose can itself fail
    // while flushing. Close would discard that result, so the file is closed here directly.
    const bool written = std::ferror(File) == 0;
    const bool closed = std::fclose(File) == 0;
    File = nullptr;
    return written && closed;
}

// The match is exact and does not know whether a line is a code or a value: a value of "0" also
// returns G0. Callers must keep track of which they are reading.
int TDxfFile::LookupKeyword(const char* word)
{
    for (const TKeyword& k : Keywords)
        if (std::strcmp(k.Word, word) == 0)
            return k.Code;
    return 0;
}

// Returns a pointer into Line, which the next call overwrites, or null at the end of the file. The
// newline goes before the carriage return, so lines ending in CR LF still match keywords; trailing
// blanks stay.
const char* TDxfFile::ReadTrimmedLine()
{
    if (!File || !std::fgets(Line, 256, File))
        return nullptr;
    size_t n = std::strlen(Line);
    if (n > 0 && Line[n - 1] == '\n')
        Line[--n] = '\0';
    if (n > 0 && Line[n - 1] == '\r')
        Line[--n] = '\0';
    const char* text = Line;
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

// Case is ignored and the first match wins, so a layer name added again later does not change the
// answer.
int TDxfFile::FindLayer(const char* name) const
{
    for (size_t i = 0; i < Layers.size(); ++i)
        if (strcasecmp(Layers[i].Name, name) == 0)
            return int(i);
    return -1;
}

// A layer missing from the list counts as not imported.
bool TDxfFile::IsLayerImported(const char* name) const
{
    const int i = FindLayer(name);
    return i >= 0 && Layers[size_t(i)].Import != 0;
}

bool TDxfFile::ReadLayers(const char* path)
{
    if (!RunSections(path, true))
        return false;
    // After a successful pass the list has at least layer "0", even for a file without a layer
    // table.
    if (Layers.empty()) {
        TDxfLayer layer;
        std::strcpy(layer.Name, "0");
        Layers.push_back(layer);
    }
    return true;
}

bool TDxfFile::Read(const char* path)
{
    return RunSections(path, false);
}

bool TDxfFile::RunSections(const char* path, bool layersOnly)
{
    Close();
    File = std::fopen(path, "r");
    if (!File)
        return false;
    int state = 1;
    while (const char* line = ReadTrimmedLine()) {
        const int word = LookupKeyword(line);
        switch (state) {
        case 1:
            state = word == G0 ? 3 : 2;
            break;
        case 2:
            state = 1;
            break;
        case 3:
            state = word == KSection ? 4 : 1;
            break;
        case 4:
            state = word == G2 ? 5 : 2;
            break;
        default:
            if (word == KHeader || word == KBlocks || (layersOnly && word == KEntities))
                SkipPairsUntil(KEndSec);
            else if (word == KTables)
                ReadTablesSection();
            else if (word == KEntities && Model)
                ReadEntitiesSection();
            state = 1;
            break;
        }
    }
    Close();
    return true;
}

// Reading in pairs means the end word counts only as the value of a group 0, so a text or name
// that reads ENDSEC does not end the skip.
void TDxfFile::SkipPairsUntil(int endWord)
{
    while (const char* code = ReadTrimmedLine()) {
        const bool zero = LookupKeyword(code) == G0;
        const char* value = ReadTrimmedLine();
        if (!value || (zero && LookupKeyword(value) == endWord))
            return;
    }
}

void TDxfFile::ReadTablesSection()
{
    int state = 1;
    while (const char* line = ReadTrimmedLine()) {
        const int word = LookupKeyword(line);
        if ((state == 2 || state == 3) && word == KEndSec)
            return;
        switch (state) {
        case 1:
            if (word == G0)
                state = 2;
            break;
        case 2:
            state = word == KTable ? 3 : 1;
            break;
        case 3:
            state = word == G2 ? 4 : 1;
            break;
        default:
            // Only the layer table is kept. The others named here are skipped to ENDTAB so that
            // their contents are not taken for the start of a table.
            if (word == KLayer)
                ReadLayerTable();
            else if (word == KView || word == KStyle || word == KLtype)
                SkipPairsUntil(KEndTab);
            state = 1;
            break;
        }
    }
}

// Reads pairs until a 0 is followed by ENDTAB. States 4 to 7 all just drop the value, so a layer
// keeps its name but not its colour or line type.
void TDxfFile::ReadLayerTable()
{
    int state = 1;
    while (const char* line = ReadTrimmedLine()) {
        const int word = LookupKeyword(line);
        switch (state) {
        case 1:
            state = word == G0 ? 2 : word == G2 ? 3 : word == G70 ? 6 : word == G62 ? 4 : word == G6 ? 5 : 7;
            break;
        case 2:
            if (word == KEndTab)
                return;
            state = 1;
            break;
        case 3: {
            TDxfLayer layer;
            // ReadTrimmedLine yields at most 255 characters, so this copy includes the terminating
            // zero.
            std::strncpy(layer.Name, line, 256);
            Layers.push_back(layer);
            state = 1;
            break;
        }
        default:
            state = 1;
            break;
        }
    }
}

void TDxfFile::ReadEntitiesSection()
{
    int state = 1;
    const char* line = ReadTrimmedLine();
    while (line) {
        const int word = LookupKeyword(line);
        if (state == 1) {
            state = word == G8 ? 2 : word == G0 ? 3 : 1;
        } else if (state == 2) {
            state = 1;
        } else {
            // Each reader stops after the "0" that opens the next entity.
            switch (word) {
            case KLine:
                ReadLine();
                break;
            case KArc:
                ReadArc();
                break;
            case KPolyline:
                ReadPolyline();
                // ReadPolyline has already consumed the type word that ended its vertices,
                // normally SEQEND. What follows is that entity's codes, so the state returns to 1,
                // while after the other readers the next line is a type.
                state = 1;
                break;
            case KLwPolyline:
                ReadLwPolyline();
                break;
            case KEndBlk:
            case KEndSec:
                return;
            default:
                SkipEntity();
                break;
            }
        }
        line = ReadTrimmedLine();
    }
}

void TDxfFile::SkipEntity()
{
    while (const char* code = ReadTrimmedLine()) {
        if (LookupKeyword(code) == G0)
            return;
        if (!ReadTrimmedLine())
            return;
    }
}

// The same object is registered as edge and as object. Model is not null here, because RunSections
// enters the entities section only when there is one.
void TDxfFile::AddLine(GLine* line)
{
    Model->AddEdge(line);
    Model->AddObject(line);
}

namespace {

// Reads the groups of one entity up to the "0" that opens the next, handing
// each code word and value to f.
template <class F>
void ReadGroups(TDxfFile& file, F f)
{
    while (const char* code = file.ReadTrimmedLine()) {
        const int word = TDxfFile::LookupKeyword(code);
        if (word == G0)
            return;
        // The value is read even for codes that f ignores, which keeps codes and values in step.
        // It lies in the shared buffer, so f must convert it at once.
        const char* value = file.ReadTrimmedLine();
        if (!value)
            return;
        f(word, value);
    }
}

} // namespace

// Groups may come in any order, so the line is made only after the last one. DXF gives LINE points
// in world coordinates, hence no extrusion here.
void TDxfFile::ReadLine()
{
    CVector3D start, end;
    bool imported = false;
    ReadGroups(*this, [&](int word, const char* value) {
        switch (word) {
        case G10: start.x = Coordinate(value, Scale); break;
        case G20: start.y = Coordinate(value, Scale); break;
        case G30: start.z = Coordinate(value, Scale); break;
        case G11: end.x = Coordinate(value, Scale); break;
        case G21: end.y = Coordinate(value, Scale); break;
        case G31: end.z = Coordinate(value, Scale); break;
        case G8: imported = IsLayerImported(value); break;
        default: break;
        }
    });
    if (imported)
        AddLine(new GLine(&start, &end));
}

// Centre and angles are in the plane of the extrusion, so points are computed there, turned to
// world axes and scaled last. An arc without a layer group is not imported.
void TDxfFile::ReadArc()
{
    CVector3D c, n(0, 0, 1);
    double r = 0.0, a1 = 0.0, a2 = 0.0;
    bool imported = false;
    ReadGroups(*this, [&](int word, const char* value) {
        switch (word) {
        case G10: c.x = float(TextToDouble(value)); break;
        case G20: c.y = float(TextToDouble(value)); break;
        case G30: c.z = float(TextToDouble(value)); break;
        case G40: r = TextToDouble(value); break;
        case G50: a1 = TextToDouble(value); break;
        case G51: a2 = TextToDouble(value); break;
        case G8: imported = IsLayerImported(value); break;
        default: ReadExtrusion(word, value, n); break;
        }
    });
    if (!imported)
        return;
    CVector3D ax, ay;
    ArbitraryAxes(n, ax, ay);
    n = Normalize(n);
    const CVector3D centre = ToWorld(c, ax, ay, n);
    auto at = [&](double degrees) {
        const double a = degrees * DegreesToRadians;
        return ToWorld(CVector3D(float(c.x + r * std::cos(a)), float(c.y + r * std::sin(a)), c.z), ax, ay, n);
    };
    const CVector3D s = at(a1);
    const CVector3D e = at(a2);
    const CVector3D u = s - centre;
    const CVector3D v = e - centre;
    CVector3D m;
    if ((u + v).Length() <= 1e-6f * float(r)) {
        // A half circle: its bisector is undefined; the start point turned
        // about the axis by half the sweep (counter-clockwise) lies on it.
        double sweep = std::fmod(a2 - a1, 360.0);
        // std::fmod keeps the sign of its first argument. From 350 to 170 degrees it gives -180,
        // corrected to 180, and the middle lies at 440, which is 80 degrees.
        if (sweep <= 0.0)
            sweep += 360.0;
        m = at(a1 + 0.5 * sweep);
    } else {
        // The bisector points to the middle of the shorter arc; a cross product against the normal
        // means the sweep exceeds 180 degrees and the middle is opposite. From 0 to 270 the
        // bisector lies at 315, so the middle is at 135.
        const CVector3D k = Normalize(CrossProduct(u, v));
        const CVector3D w = Normalize(u + v);
        m = DotProduct(n, k) >= 0.0f ? centre + w * float(r) : centre - w * float(r);
    }
    const float scaledR = float(r) * Scale;
    AddLine(new GLine(s * Scale, e * Scale, m * Scale, scaledR));
}

// The bulge is the tangent of a quarter of the arc's angle, positive for counter-clockwise about
// the normal. Points come in already scaled, so the radius needs no scaling.
void TDxfFile::AddSegment(const CVector3D& p, const CVector3D& q, float bulge, const CVector3D& normal)
{
    if (bulge == 0.0f) {
        AddLine(new GLine(&p, &q));
        return;
    }
    const CVector3D d = q - p;
    const double c = 0.5 * double(d.Length());
    // A chord of no length gives no arc.
    if (c == 0.0)
        return;
    // This is half the arc's angle, and c is half the chord. Bulge 1 gives h = 90 degrees, a half
    // circle, and with a chord of 2 the radius is 1.
    const double h = 4.0 * std::fabs(std::atan(double(bulge))) * 0.5;
    const double r = std::fabs(c / std::sin(h));
    // The cross product points to the right of the direction of travel, the side on which a
    // counter-clockwise arc bends out; a negative bulge flips it.
    CVector3D t = Normalize(CrossProduct(d, normal));
    if (bulge < 0.0f)
        t = -t;
    // The offset is the arc's height over its chord. From (0,0) to (2,0) with bulge 1 and normal Z
    // it is 1, so the middle is (1,-1). Past a half circle the tangent turns negative and the
    // height exceeds the radius.
    const CVector3D m = (p + q) * 0.5f + t * float(r - c / std::tan(h));
    AddLine(new GLine(p, q, m, float(r)));
}

void TDxfFile::ReadPolyline()
{
    CVector3D n(0, 0, 1);
    int flags = 0;
    bool imported = false;
    ReadGroups(*this, [&](int word, const char* value) {
        if (word == G70)
            flags = TextToInt(value);
        else if (word == G8)
            imported = IsLayerImported(value);
        else
            ReadExtrusion(word, value, n);
    });
    CVector3D ax, ay;
    ArbitraryAxes(n, ax, ay);
    n = Normalize(n);
    bool any = false;
    CVector3D first, previous;
    // A bulge belongs to the segment that leaves its vertex, so it is held until the next point is
    // known.
    float previousBulge = 0.0f;
    // Vertices are read even when the layer is not imported, so that the file position ends up
    // past them.
    while (const char* type = ReadTrimmedLine()) {
        if (LookupKeyword(type) != KVertex)
            break;
        CVector3D p;
        float bulge = 0.0f;
        ReadGroups(*this, [&](int word, const char* value) {
            switch (word) {
            case G10: p.x = Coordinate(value, Scale); break;
            case G20: p.y = Coordinate(value, Scale); break;
            case G30: p.z = Coordinate(value, Scale); break;
            case G42: bulge = float(TextToDouble(value)); break;
            default: break;
            }
        });
        p = ToWorld(p, ax, ay, n);
        if (!any)
            first = p;
        else if (imported)
            AddSegment(previous, p, previousBulge, n);
        any = true;
        previous = p;
        previousBulge = bulge;
    }
    // Bit 1 of the flags marks a closed polyline; the last vertex's bulge shapes the closing
    // segment.
    if (any && imported && (flags & 1) != 0)
        AddSegment(previous, first, previousBulge, n);
}

// All vertices sit in one entity: a group 10 starts a vertex, and the 20 and 42 after it fill in
// the latest. The count in group 90 must come first, since until then no vertex is accepted.
void TDxfFile::ReadLwPolyline()
{
    CVector3D n(0, 0, 1);
    int flags = 0;
    long long announced = 0;
    float elevation = 0.0f;
    bool abandoned = false;
    // Grown as vertices come, so the announced count allocates nothing.
    std::vector<CVector3D> points;
    std::vector<float> bulges;
    ReadGroups(*this, [&](int word, const char* value) {
        if (abandoned)
            return;
        switch (word) {
        case G90:
            announced = TextToInt(value);
            break;
        case G10:
            if (static_cast<long long>(points.size()) < announced) {
                points.push_back(CVector3D(Coordinate(value, Scale), 0.0f, 0.0f));
                bulges.push_back(0.0f);
            } else {
                // With -1 the 20 and 42 of a surplus vertex are ignored too; otherwise they would
                // overwrite the last vertex kept.
                announced = -1; // later vertices are beyond the count
            }
            break;
        case G20:
            if (announced >= 0 && !points.empty())
                points.back().y = Coordinate(value, Scale);
            break;
        case G42:
            if (announced >= 0 && !bulges.empty())
                bulges.back() = float(TextToDouble(value));
            break;
        case G38:
            elevation = float(TextToDouble(value));
            break;
        case G70:
            flags = TextToInt(value);
            break;
        case G8:
            abandoned = !IsLayerImported(value);
            break;
        default:
            ReadExtrusion(word, value, n);
            break;
        }
    });
    if (abandoned || points.empty())
        return;
    CVector3D ax, ay;
    ArbitraryAxes(n, ax, ay);
    n = Normalize(n);
    for (CVector3D& p : points)
        p = ToWorld(CVector3D(p.x, p.y, elevation), ax, ay, n);
    const size_t count = points.size();
    // The closing segment is added first. Four closed points give 3-0, then 0-1, 1-2 and 2-3.
    if ((flags & 1) != 0)
        AddSegment(points[count - 1], points[0], bulges[count - 1], n);
    for (size_t i = 0; i + 1 < count; ++i)
        AddSegment(points[i], points[i + 1], bulges[i], n);
}
