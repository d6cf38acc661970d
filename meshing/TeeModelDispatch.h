#pragma once
// Which of the tee's mesh builders serves a tee: by its analysis kind,
// construction, element form, loading mode and weld-seam flag. The choice
// is kept apart from the build so that it can be read without meshing.
class TOrvTroinik;

enum class TTeeBuilder { None, ShellFull, ShellSymmetry, Solid, WeldedSolid, Forged, FullSolid };

// The load case a builder is handed: none (a symmetry variant or the unit
// variants of a full model), the tee's own, or the tee's pressure alone.
enum class TTeeBuilderLoad { None, Own, PressureOnly };

struct TTeeBuilderChoice {
    TTeeBuilder builder = TTeeBuilder::None;
    int variant = 0;
    TTeeBuilderLoad load = TTeeBuilderLoad::None;
};

TTeeBuilderChoice ChooseTeeModelBuilder(const TOrvTroinik& tee, int variant);
