/*
 * Turns a norm, a type, a form, a weight method and a construction into a set of show flags,
 * without touching any widget. A throwaway tee answers the flexibility question, so that rule
 * stays with the element; the other flags come from norm lists and comparisons.
 */
#include "TroinikRows.h"

#include "BlockRows.h"
#include "Troinik.h"
#include "Item.h"

bool TeeHasComplianceOption(int norm, std::int32_t type, std::int32_t form)
{
    TTroinik tee;
    tee.Type = type;
    tee.Form = form;
    return tee.HasComplianceOption(norm);
}

TTeeRowVisibility TeeRowVisibility(int norm, std::int32_t type, std::int32_t form, std::int32_t weightMethod,
                                   std::int32_t construction)
{
    const bool formGiven = form != IntNotGiven;
    const bool typeGiven = type != IntNotGiven;
    const bool insert = form == TeeFormInsert;
    const bool detail = form == TeeFormDetail;
    const bool rules3 = NormIn(norm, {3, 4, 202, 302, 402});
    const bool trunk = NormIn(norm, {403, 404});
    TTeeRowVisibility v;
    v.Type = norm != 7 && formGiven && !insert;
    v.Compliance = formGiven && TeeHasComplianceOption(norm, type, form);
    v.Main = v.Branch = formGiven && !insert;
    v.MainLength = detail;
    v.BranchLength = detail || NormIn(norm, {202, 302});
    v.Pad = rules3 && (type == 2 || insert);
    v.PadRows = type == 2;
    // A given type is required before the comparison with 3, so the marker for a missing type is
    // not taken for a type number. Norm 202 with type 3 shows the neck, as does norm 403 with type
    // 2; norm 202 with type 2 shows the pad instead.
    v.Neck = formGiven && !insert && ((rules3 && typeGiven && type >= 3) || (trunk && type == 2));
    v.NeckRadii = true;
    v.NeckHeight = NormIn(norm, {202, 302});
    v.Boss = norm == 0 || norm == 8;
    v.Weight = detail;
    v.Density = detail && weightMethod == 0;
    v.Mass = detail && weightMethod == 1;
    v.Catalogue = detail;
    v.MainSizes = formGiven && !insert && ((trunk && type == 2) || (norm == 702 && typeGiven && type != 3));
    v.SetMainSizeRows = trunk || norm == 702;
    v.Construction = trunk;
    v.Diameters = norm == 702;
    v.Gamma = norm == 403 && construction == 0;
    v.Ksi = norm == 404;
    v.K = norm == 404 && construction == 0;
    v.Zone = true;
    return v;
}
