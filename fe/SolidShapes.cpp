// Shape functions of the solids and their exact derivatives. Each member
// evaluates both at once into whichever arrays the caller gave; nothing is
// allocated.
#include "SolidTopology.h"

#include "IPFE.h"

namespace {
// Writes node i's value and derivatives into the arrays that are given.
struct COut {
    // Null when derivatives are wanted; the shape calls fill this array and leave the other three
    // null.
    float* n;
    // Stands for all three derivative arrays: Put tests this pointer alone, so dy and dz must be
    // given whenever it is.
    float* dx;
    float* dy;
    float* dz;
    void Put(int i, float v, float vx, float vy, float vz) const
    {
        if (n != nullptr)
            n[i] = v;
        if (dx != nullptr) {
            dx[i] = vx;
            dy[i] = vy;
            dz[i] = vz;
        }
    }
};

// A node of the trilinear brick at (a, b, c) = (+-1, +-1, +-1).
void Trilinear(const COut& o, int i, const CVector3D& p, float a, float b, float c)
{
    // Each factor is 2 at the node's own coordinate and 0 at the opposite one, so the product over
    // 8 is 1 at the node and 0 at the other corners. A derivative replaces one factor by its slope
    // a, b or c.
    const float u = 1.0f + p.x * a, v = 1.0f + p.y * b, w = 1.0f + p.z * c;
    o.Put(i, u * v * w / 8.0f, a * v * w / 8.0f, u * b * w / 8.0f, u * v * c / 8.0f);
}

// A node of the 20-node serendipity brick: a corner when no coordinate is 0,
// else the mid-side node of the edge along the zero coordinate.
void Serendipity(const COut& o, int i, const CVector3D& p, const float* at)
{
    // The exact comparisons with 0 are sound because the positions come from the topology tables
    // as 0 or +-1, not from arithmetic.
    const float a = at[0], b = at[1], c = at[2];
    const float u = 1.0f + p.x * a, v = 1.0f + p.y * b, w = 1.0f + p.z * c;
    if (a != 0.0f && b != 0.0f && c != 0.0f) {
        // This factor makes the corner function vanish at the mid-side nodes. At the corner it is
        // 3 - 2 = 1; at the middle of an adjoining edge one product is 0, leaving 2 - 2 = 0. By
        // the product rule each derivative gets s plus its own linear factor.
        const float s = p.x * a + p.y * b + p.z * c - 2.0f;
        o.Put(i, u * v * w * s / 8.0f, a * v * w * (s + u) / 8.0f, b * u * w * (s + v) / 8.0f,
              c * u * v * (s + w) / 8.0f);
    } else if (a == 0.0f) {
        // At its own node q = 1 and v = w = 2, hence the divisor 4; q is 0 at both ends of the
        // edge.
        const float q = 1.0f - p.x * p.x;
        o.Put(i, q * v * w / 4.0f, -2.0f * p.x * v * w / 4.0f, q * b * w / 4.0f, q * v * c / 4.0f);
    } else if (b == 0.0f) {
        const float q = 1.0f - p.y * p.y;
        o.Put(i, u * q * w / 4.0f, a * q * w / 4.0f, -2.0f * p.y * u * w / 4.0f, u * q * c / 4.0f);
    } else {
        const float q = 1.0f - p.z * p.z;
        o.Put(i, u * v * q / 4.0f, a * v * q / 4.0f, u * b * q / 4.0f, -2.0f * p.z * u * v / 4.0f);
    }
}

// Corner order of the base quadrilateral. It must agree with kQuadCorners and with the base of
// kPyramid5, since the functions are tied to nodes by position alone.
constexpr float kBase[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// Triangle coordinates L1 = xi, L2 = eta, L3 = 1 - xi - eta with their
// derivatives along xi and eta.
struct CTriangle {
    // At (1, 0) the coordinates are 1, 0, 0. They sum to 1 everywhere, so the slopes of each row
    // sum to 0.
    explicit CTriangle(const CVector3D& p) : L{p.x, p.y, 1.0f - p.x - p.y} {}
    float L[3];
    static constexpr float dx[3] = {1.0f, 0.0f, -1.0f};
    static constexpr float dy[3] = {0.0f, 1.0f, -1.0f};
};

// Surface functions of the pair members: values and in-plane derivatives.
struct CSurface {
    // Number of functions added so far and the next free slot. Add does not test it against the 8
    // slots; the largest user, with four corners and four mid-sides, fills them exactly.
    int count = 0;
    float s[8];
    float sx[8];
    float sy[8];
    void Add(float v, float vx, float vy)
    {
        s[count] = v;
        sx[count] = vx;
        sy[count] = vy;
        ++count;
    }
};

// Node 2k-1 takes S_k (1 - zeta)/2, node 2k S_k (1 + zeta)/2.
int Pairs(const COut& o, const CSurface& f, const CVector3D& p)
{
    // The weights are 1 and 0 on the lower face, 0 and 1 on the upper. With k counted from 0,
    // slots 2k and 2k + 1 hold the pair, and the slope along zeta is half the surface value,
    // negative for the lower node.
    const float lo = (1.0f - p.z) / 2.0f, hi = (1.0f + p.z) / 2.0f;
    for (int k = 0; k < f.count; ++k) {
        o.Put(2 * k, f.s[k] * lo, f.sx[k] * lo, f.sy[k] * lo, -f.s[k] / 2.0f);
        o.Put(2 * k + 1, f.s[k] * hi, f.sx[k] * hi, f.sy[k] * hi, f.s[k] / 2.0f);
    }
    return 2 * f.count;
}

// The quadrilateral with mid-side nodes at the given (xi, eta) positions,
// each with one zero coordinate.
int Quadrilateral(const COut& o, const CVector3D& p, const float (*mids)[2], int midCount)
{
    // The mid-side functions come first because the corner functions are corrected with them.
    float m[4], mx[4], my[4];
    for (int j = 0; j < midCount; ++j) {
        const float a = mids[j][0], b = mids[j][1];
        if (a == 0.0f) {
            // A quadratic bubble along the side times a linear factor that is 2 on this side and 0
            // on the opposite one, hence the half.
            m[j] = (1.0f - p.x * p.x) * (1.0f + b * p.y) / 2.0f;
            mx[j] = -p.x * (1.0f + b * p.y);
            my[j] = (1.0f - p.x * p.x) * b / 2.0f;
        } else {
            m[j] = (1.0f + a * p.x) * (1.0f - p.y * p.y) / 2.0f;
            mx[j] = a * (1.0f - p.y * p.y) / 2.0f;
            my[j] = -p.y * (1.0f + a * p.x);
        }
    }
    CSurface f;
    for (const auto& c : kBase) {
        // Starts from the bilinear corner and takes off half of each mid-side function on the two
        // sides that meet there. At (0, 1) the corner (1, 1) has 0.5 and loses 0.5 if that side
        // has a mid-side node. Sides without one stay linear, which is what lets one routine serve
        // 0 to 4 of them.
        float v = (1.0f + c[0] * p.x) * (1.0f + c[1] * p.y) / 4.0f;
        float vx = c[0] * (1.0f + c[1] * p.y) / 4.0f, vy = c[1] * (1.0f + c[0] * p.x) / 4.0f;
        for (int j = 0; j < midCount; ++j)
            if ((mids[j][0] == 0.0f && mids[j][1] == c[1]) || (mids[j][1] == 0.0f && mids[j][0] == c[0])) {
                v -= m[j] / 2.0f;
                vx -= mx[j] / 2.0f;
                vy -= my[j] / 2.0f;
            }
        f.Add(v, vx, vy);
    }
    // Added after the corners, as the surface tables of the pair members also list them.
    for (int j = 0; j < midCount; ++j)
        f.Add(m[j], mx[j], my[j]);
    return Pairs(o, f, p);
}

int Tet4(const COut& o, const CVector3D& p)
{
    o.Put(0, p.x, 1.0f, 0.0f, 0.0f);
    o.Put(1, p.y, 0.0f, 1.0f, 0.0f);
    o.Put(2, p.z, 0.0f, 0.0f, 1.0f);
    // The fourth node is the origin, whose function is what the other three leave of 1.
    o.Put(3, 1.0f - p.x - p.y - p.z, -1.0f, -1.0f, -1.0f);
    return 4;
}

int Tet10(const COut& o, const CVector3D& p)
{
    const float L[4] = {p.x, p.y, p.z, 1.0f - p.x - p.y - p.z};
    // dL_i along xi, eta, zeta.
    static constexpr float d[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, -1, -1}};
    for (int i = 0; i < 4; ++i) {
        // Slope of L(2L - 1) with respect to L; the rows of d then carry it to xi, eta and zeta.
        const float g = 4.0f * L[i] - 1.0f;
        o.Put(i, L[i] * (2.0f * L[i] - 1.0f), g * d[i][0], g * d[i][1], g * d[i][2]);
    }
    // The order fixes which nodes are 5 to 10 and has to match the natural positions in kTet10:
    // the first pair gives node 5 at (0.5, 0.5, 0).
    static constexpr int kEdges[6][2] = {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};
    for (int e = 0; e < 6; ++e) {
        const int a = kEdges[e][0], b = kEdges[e][1];
        o.Put(4 + e, 4.0f * L[a] * L[b], 4.0f * (d[a][0] * L[b] + L[a] * d[b][0]),
              4.0f * (d[a][1] * L[b] + L[a] * d[b][1]), 4.0f * (d[a][2] * L[b] + L[a] * d[b][2]));
    }
    return 10;
}

int Pyramid5(const COut& o, const CVector3D& p)
{
    for (int i = 0; i < 4; ++i)
        Trilinear(o, i, p, kBase[i][0], kBase[i][1], -1.0f);
    // The apex takes the sum of the four upper brick functions, which no longer depends on xi or
    // eta.
    o.Put(4, (1.0f + p.z) / 2.0f, 0.0f, 0.0f, 0.5f);
    return 5;
}

int Pyramid13(const COut& o, const CVector3D& p)
{
    const CSolidTopology& t = SolidTopologyOf<CIPFE_13_5>();
    // Node 4 is the apex at (0, 0, 1); its zero coordinates would send it into a mid-side branch,
    // so it is left out and set below.
    for (int i = 0; i < 13; ++i)
        if (i != 4)
            Serendipity(o, i, p, t.naturals[i]);
    // Equals 1 at zeta = 1 and 0 at -1 and 0, the two heights at which the other nodes lie.
    o.Put(4, p.z * (1.0f + p.z) / 2.0f, 0.0f, 0.0f, (1.0f + 2.0f * p.z) / 2.0f);
    return 13;
}

int Hexa20(const COut& o, const CVector3D& p)
{
    // Positions are read from the table, so reordering its naturals also reorders the functions
    // written here.
    const CSolidTopology& t = SolidTopologyOf<CIPFE_20_6>();
    for (int i = 0; i < 20; ++i)
        Serendipity(o, i, p, t.naturals[i]);
    return 20;
}

int Wedge15(const COut& o, const CVector3D& p)
{
    const CTriangle t(p);
    const float z = p.z, q = 1.0f - z * z;
    for (int k = 0; k < 3; ++k) {
        // The triangle's quadratic corner function c and its slope g with respect to L.
        const float L = t.L[k], c = L * (2.0f * L - 1.0f), g = 4.0f * L - 1.0f;
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? -1.0f : 1.0f, w = (1.0f + sign * z) / 2.0f;
            const float gx = g * w - q / 2.0f, dz = sign * c / 2.0f + L * z;
            // The second term removes the corner function at the mid-height node: for L = 1, z = 0
            // it is 0.5 - 0.5 = 0. Slots 0 to 2 are the lower corners, 3 to 5 the upper ones.
            o.Put(3 * side + k, c * w - L * q / 2.0f, gx * t.dx[k], gx * t.dy[k], dz);
        }
        // The mid-height nodes, linear in the triangle and quadratic along zeta.
        o.Put(6 + k, L * q, t.dx[k] * q, t.dy[k] * q, -2.0f * z * L);
    }
    for (int e = 0; e < 3; ++e) {
        // Edge e joins corner e to the next one, wrapping from the third to the first; kWedge15
        // lists its edge nodes in the same order.
        const int a = e, b = (e + 1) % 3;
        const float ll = t.L[a] * t.L[b];
        const float lx = t.dx[a] * t.L[b] + t.L[a] * t.dx[b], ly = t.dy[a] * t.L[b] + t.L[a] * t.dy[b];
        // At the middle of a lower edge the product of the two coordinates is 1/4 and 1 - z is 2,
        // so the factor 2 brings the value to 1.
        o.Put(9 + e, 2.0f * ll * (1.0f - z), 2.0f * lx * (1.0f - z), 2.0f * ly * (1.0f - z), -2.0f * ll);
        o.Put(12 + e, 2.0f * ll * (1.0f + z), 2.0f * lx * (1.0f + z), 2.0f * ly * (1.0f + z), 2.0f * ll);
    }
    return 15;
}

int Wedge6(const COut& o, const CVector3D& p)
{
    const CTriangle t(p);
    CSurface f;
    for (int k = 0; k < 3; ++k)
        f.Add(t.L[k], t.dx[k], t.dy[k]);
    return Pairs(o, f, p);
}

int Wedge12(const COut& o, const CVector3D& p)
{
    const CTriangle t(p);
    CSurface f;
    for (int k = 0; k < 3; ++k) {
        const float g = 4.0f * t.L[k] - 1.0f;
        f.Add(t.L[k] * (2.0f * t.L[k] - 1.0f), g * t.dx[k], g * t.dy[k]);
    }
    // The edges follow the corners in the order of kSurface12w; Pairs then spreads the six
    // functions over twelve nodes.
    for (int e = 0; e < 3; ++e) {
        const int a = e, b = (e + 1) % 3;
        f.Add(4.0f * t.L[a] * t.L[b], 4.0f * (t.dx[a] * t.L[b] + t.L[a] * t.dx[b]),
              4.0f * (t.dy[a] * t.L[b] + t.L[a] * t.dy[b]));
    }
    return Pairs(o, f, p);
}

// Members with 0, 1, 3 and 4 mid-side nodes use the leading rows of this list, so its order is
// shared by all four.
constexpr float kMids16[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
// Two opposite sides, which no leading part of the longer list provides; hence a list of its own.
constexpr float kMids12[2][2] = {{-1, 0}, {1, 0}};

int Hexa8(const COut& o, const CVector3D& p) { return Quadrilateral(o, p, kMids16, 0); }
int Hexa10(const COut& o, const CVector3D& p) { return Quadrilateral(o, p, kMids16, 1); }
int Hexa12(const COut& o, const CVector3D& p) { return Quadrilateral(o, p, kMids12, 2); }
int Hexa14(const COut& o, const CVector3D& p) { return Quadrilateral(o, p, kMids16, 3); }
int Hexa16(const COut& o, const CVector3D& p) { return Quadrilateral(o, p, kMids16, 4); }
} // namespace

// Builds both entry points over one evaluator, so values and derivatives cannot drift apart in
// node order. Either returns the number of nodes written, and the caller's arrays must have room
// for that many.
#define KESTRUNE_SHAPE_PAIR(Name, Eval)                                                                \
    int Shape##Name(float* n, const CVector3D& p) { return Eval(COut{n, nullptr, nullptr, nullptr}, p); } \
    int Deriv##Name(float* dx, float* dy, float* dz, const CVector3D& p) { return Eval(COut{nullptr, dx, dy, dz}, p); }

KESTRUNE_SHAPE_PAIR(Tet4, Tet4)
KESTRUNE_SHAPE_PAIR(Tet10, Tet10)
KESTRUNE_SHAPE_PAIR(Pyramid5, Pyramid5)
KESTRUNE_SHAPE_PAIR(Pyramid13, Pyramid13)
KESTRUNE_SHAPE_PAIR(Wedge15, Wedge15)
KESTRUNE_SHAPE_PAIR(Hexa20, Hexa20)
KESTRUNE_SHAPE_PAIR(Wedge6, Wedge6)
KESTRUNE_SHAPE_PAIR(Wedge12, Wedge12)
KESTRUNE_SHAPE_PAIR(Hexa8, Hexa8)
KESTRUNE_SHAPE_PAIR(Hexa10, Hexa10)
KESTRUNE_SHAPE_PAIR(Hexa12, Hexa12)
KESTRUNE_SHAPE_PAIR(Hexa14, Hexa14)
KESTRUNE_SHAPE_PAIR(Hexa16, Hexa16)
#undef KESTRUNE_SHAPE_PAIR
