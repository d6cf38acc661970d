/*
 * Holds the line drawings of the schematic symbols as constant stroke lists and hands them out by
 * glyph number. Each list is closed by a common end record, so readers walk it without a count, as
 * GetGlyphWidth does when it measures a list. The enumeration in the header and the pointer table
 * here are tied by position alone and must be changed together.
 */
#include "PipelineGlyphs.h"

#include <algorithm>

namespace {
// Only x1 marks the end, so no real stroke may begin at that x.
constexpr TStrokeRecord End{StrokeListEnd, 0, 0, 0};

// A record holds a start point and an end point. Here a stem from (0, 0) to (0, 5) carries a bar
// from -3 to 3 with three slanted hatch strokes on it.
const TStrokeRecord AnchorStrokes[] = {{0, 0, 0, 5}, {-3, 5, 3, 5}, {-3, 5, -1, 7}, {-1, 5, 1, 7}, {1, 5, 3, 7}, End};
const TStrokeRecord FixedStrokes[] = {{0, 0, -3, 4},  {0, 0, 3, 4},  {-3, 4, 3, 4},
                                      {-3, 4, -1, 6}, {-1, 4, 1, 6}, {1, 4, 3, 6}, End};
const TStrokeRecord SlidingStrokes[] = {{1, -3, 1, 3}, {1, 3, -1, 3}, {-1, 3, -1, -3}, {-1, -3, 1, -3}, End};
const TStrokeRecord GuideStrokes[] = {{-3, 1, 3, 1}, {-3, -1, 3, -1}, {0, -1, 0, -3}, End};
const TStrokeRecord DamperStrokes[] = {{-2, 2, -2, 7}, {2, 2, 2, 7},   {-2, 2, 2, 2},  {0, 0, 0, 5}, {-2, 5, 2, 5},
                                       {-3, 7, 3, 7},  {-3, 7, -1, 9}, {-1, 7, 1, 9}, {1, 7, 3, 9}, End};
const TStrokeRecord SpringSingleStrokes[] = {{0, 0, 2, 1}, {2, 1, -2, 3}, {-2, 3, 2, 5},
                                             {2, 5, 0, 6}, {0, 6, 0, 7},  {-2, 7, 2, 7}, End};
// Two zigzags around x = -5 and x = 5, joined by the last stroke along y = 0.
const TStrokeRecord SpringDoubleStrokes[] = {{-5, 0, -3, 1}, {-3, 1, -7, 3}, {-7, 3, -3, 5}, {-3, 5, -5, 6},
                                             {-5, 6, -5, 7}, {-7, 7, -3, 7}, {5, 0, 7, 1},   {7, 1, 3, 3},
                                             {3, 3, 7, 5},   {7, 5, 5, 6},   {5, 6, 5, 7},   {3, 7, 7, 7},
                                             {-5, 0, 5, 0},  End};
const TStrokeRecord RigidHangerStrokes[] = {{0, 0, 0, -1},   {-3, -1, 3, -1}, {-3, -6, 3, -6}, {-1, -1, 2, -2},
                                            {2, -2, -2, -3}, {-2, -3, 2, -4}, {2, -4, -2, -5}, {-2, -5, 1, -6},
                                            End};
const TStrokeRecord HangerStrokes[] = {{0, 0, 0, 7}, {-2, 7, 2, 7}, End};
const TStrokeRecord ValveStrokes[] = {{-4, -3, 4, 3}, {4, 3, 4, -3}, {4, -3, -4, 3}, {-4, 3, -4, -3}, End};
const TStrokeRecord ExpansionJointStrokes[] = {{-3, -2, -3, 2}, {-3, 2, -1, -2}, {-1, -2, -1, 2}, {-1, 2, 1, -2},
                                               {1, -2, 1, 2},   {1, 2, 3, -2},   {3, -2, 3, 2},   End};
const TStrokeRecord ReducerStrokes[] = {{-4, 0, 4, 3}, {4, 3, 4, -3}, {4, -3, -4, 0}, End};
const TStrokeRecord PlusStrokes[] = {{-2, 0, 2, 0}, {0, -2, 0, 2}, End};
// The shaft is traced up and back down, so each stroke starts where the one before ended and the
// arrow is one unbroken line.
const TStrokeRecord ForceStrokes[] = {{0, 0, -1, 3},  {-1, 3, 0, 3}, {0, 3, 0, 10},
                                      {0, 10, 0, 3}, {0, 3, 1, 3},  {1, 3, 0, 0}, End};
const TStrokeRecord MomentStrokes[] = {{-1, 2, -2, 1}, {-2, 1, -2, -1}, {-2, -1, -1, -2}, {-1, -2, 1, -2},
                                       {1, -2, 2, -1}, {2, -1, 2, 0},   {2, 0, 1, 0},     {1, 0, 2, 3},
                                       {2, 3, 3, 0},   {3, 0, 2, 0},    {2, 0, 1, 0},     End};
const TStrokeRecord FlangeStrokes[] = {{-1, -4, -1, 4}, {1, -4, 1, 4}, {0, -4, 0, 4}, End};
const TStrokeRecord CapStrokes[] = {{-5, 0, -4, 2}, {-4, 2, -3, 3}, {-3, 3, -1, 4}, {-1, 4, 1, 4},
                                    {1, 4, 3, 3},   {3, 3, 4, 2},   {4, 2, 5, 0},   {5, 0, -5, 0}, End};

// Entries stand in the order of TPipelineGlyph. A glyph added to one and not at the same place in
// the other would shift the symbols after it.
const TStrokeRecord* const Table[] = {
    AnchorStrokes, FixedStrokes, SlidingStrokes,        GuideStrokes,   DamperStrokes, SpringSingleStrokes,
    SpringDoubleStrokes, RigidHangerStrokes, HangerStrokes, ValveStrokes, ExpansionJointStrokes, ReducerStrokes,
    PlusStrokes, ForceStrokes, MomentStrokes, FlangeStrokes, CapStrokes,
};
}  // namespace

// The value is used as an index without a range check. The list returned is static data and is not
// to be freed.
const TStrokeRecord* PipelineGlyph(TPipelineGlyph glyph)
{
    return Table[static_cast<int>(glyph)];
}

std::int32_t GetGlyphWidth(const TStrokeRecord* strokes)
{
    // The seeds lie at opposite extremes, so the first stroke replaces both.
    std::int32_t low = 0x7FFFFFFF, high = static_cast<std::int32_t>(0x80000001u);
    for (const TStrokeRecord* s = strokes; s->x1 != StrokeListEnd; ++s) {
        // Both ends count, as a stroke may run either way. The anchor spans -3 to 3 and gives 6,
        // the double spring -7 to 7 and gives 14.
        low = std::min({low, s->x1, s->x2});
        high = std::max({high, s->x1, s->x2});
    }
    // An empty list leaves the seeds in place, and their difference would overflow, so it is
    // answered with 0.
    return strokes->x1 == StrokeListEnd ? 0 : high - low;
}
