// The tee's model building: the choice of its builder and the call.
#include "TeeModelDispatch.h"

#include <cstdint>

#include "ForgedTeeModel.h"
#include "OrvTroinik.h"
#include "ShellTeeFullModel.h"
#include "ShellTeeSymmetryModel.h"
#include "SolidTeeModel.h"
#include "WeldedSolidTeeModel.h"

namespace {
// Constructions 0 and 1 (welded, padded), 2 (drawn) and 3 (forged); any
// other value, negative ones included, is none of them.
enum TConstruction : std::uint32_t { Welded = 0, Padded = 1, Drawn = 2, Forged = 3, Other = 4 };

TConstruction ConstructionOf(const TOrvTroinik& tee)
{
    const auto kind = static_cast<std::uint32_t>(tee.TeeType);
    return kind <= Forged ? static_cast<TConstruction>(kind) : Other;
}

// The solid quarter builders of constructions 0 to 3 at variant 0 under a
// load case; other constructions get nothing from here.
TTeeBuilderChoice QuarterUnderLoad(const TOrvTroinik& tee, TTeeBuilderLoad load)
{
    switch (ConstructionOf(tee)) {
    case Welded:
    case Padded:
        return {tee.HasWeldSeams != 0 ? TTeeBuilder::WeldedSolid : TTeeBuilder::Solid, 0, load};
    case Drawn:
        return {TTeeBuilder::Solid, 0, load};
    case Forged:
        return {TTeeBuilder::Forged, 0, load};
    default:
        return {};
    }
}
} // namespace

TTeeBuilderChoice ChooseTeeModelBuilder(const TOrvTroinik& tee, int variant)
{
    const int kind = tee.CalcOptions.kind;
    if (kind == 5 || kind == 7) {
        if (tee.ModelLoad.FactorSource == 1 && ConstructionOf(tee) != Other)
            return QuarterUnderLoad(tee, TTeeBuilderLoad::PressureOnly);
        return {TTeeBuilder::FullSolid, 0, TTeeBuilderLoad::Own};
    }
    if (kind == 6) {
        if (ConstructionOf(tee) != Other)
            return QuarterUnderLoad(tee, TTeeBuilderLoad::Own);
        variant = 0;
    }
    if (tee.FullLoading != 0)
        return {tee.ModelForm == 0 ? TTeeBuilder::ShellFull : TTeeBuilder::FullSolid, 0, TTeeBuilderLoad::None};
    const bool shells = tee.ModelForm == 0;
    switch (ConstructionOf(tee)) {
    case Welded:
    case Padded:
        if (shells)
            return {TTeeBuilder::ShellSymmetry, variant, TTeeBuilderLoad::None};
        return {tee.HasWeldSeams != 0 ? TTeeBuilder::WeldedSolid : TTeeBuilder::Solid, variant, TTeeBuilderLoad::None};
    case Drawn:
        return {shells ? TTeeBuilder::ShellSymmetry : TTeeBuilder::Solid, variant, TTeeBuilderLoad::None};
    case Forged:
        return {TTeeBuilder::Forged, variant, TTeeBuilderLoad::None};
    default:
        return {};
    }
}

CGridModel* TOrvTroinik::BuildModel(int variant)
{
    const TTeeBuilderChoice choice = ChooseTeeModelBuilder(*this, variant);
    // The tee's pressure with no end forces and no name; it lives for the
    // builder's call alone.
    STAC_LOAD3 pressureOnly;
    pressureOnly.Pressure = ModelLoad.Pressure;
    const STAC_LOAD3* load = nullptr;
    if (choice.load == TTeeBuilderLoad::Own)
        load = &ModelLoad;
    else if (choice.load == TTeeBuilderLoad::PressureOnly)
        load = &pressureOnly;
    switch (choice.builder) {
    case TTeeBuilder::ShellFull:
        return BuildShellTeeFullModel(*this, choice.variant);
    case TTeeBuilder::ShellSymmetry:
        return BuildShellTeeSymmetryModel(*this, choice.variant, load);
    case TTeeBuilder::Solid:
        return BuildSolidTeeModel(*this, choice.variant, load);
    case TTeeBuilder::FullSolid:
        return BuildSolidModel(load);
    case TTeeBuilder::Forged:
        return BuildForgedTeeModel(*this, choice.variant, load);
    case TTeeBuilder::WeldedSolid:
        return BuildWeldedSolidTeeModel(*this, choice.variant, load);
    case TTeeBuilder::None:
        break;
    }
    return nullptr;
}
