#pragma once
// The stroke glyphs of the pipeline's schematic symbols, in glyph units.
#include <cstdint>

#include "BandFill.h"

enum class TPipelineGlyph : int {
    Anchor,
    FixedSupport,
    SlidingSupport,
    Guide,
    Damper,
    SpringSingle,
    SpringDouble,
    RigidHanger,
    Hanger,
    Valve,
    ExpansionJoint,
    Reducer,
    Plus,
    ForceArrow,
    MomentArrow,
    Flange,
    Cap,
};

// The glyph's strokes, ended by an entry whose x1 is StrokeListEnd.
const TStrokeRecord* PipelineGlyph(TPipelineGlyph glyph);
// Largest minus smallest x over the strokes' end points.
std::int32_t GetGlyphWidth(const TStrokeRecord* strokes);
