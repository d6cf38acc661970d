/*
 * Tests the support's runtime class in a chain of casts where the first match decides, and returns
 * three flags by value. A null pointer or an unmatched class fails each cast and leaves the flags
 * false.
 */
#include "SupportLoadKind.h"

#include "Amort.h"
#include "CommonOpor.h"
#include "Damper.h"
#include "NaprOpor.h"
#include "Podvesk.h"
#include "Prug.h"
#include "UpOpor.h"

TSupportLoadKind SupportLoadKindOf(const TSupport* support)
{
    TSupportLoadKind kind;
    if (dynamic_cast<const TPodvesk*>(support) != nullptr || dynamic_cast<const TPrug*>(support) != nullptr ||
        dynamic_cast<const TUpOpor*>(support) != nullptr) {
        kind.Shown = true;
    } else if (const auto* amort = dynamic_cast<const TAmort*>(support)) {
        kind.Shown = true;
        kind.Local = amort->UsesLocalAxes();
    } else if (const auto* damper = dynamic_cast<const TDamper*>(support)) {
        kind = {true, true, damper->UsesLocalAxes()};
    } else if (dynamic_cast<const TOpor*>(support) != nullptr) {
        const auto* common = dynamic_cast<const TCommonOpor*>(support);
        // common is null for a TOpor that is no TCommonOpor, so its test must precede LCS.
        kind = {true, true, dynamic_cast<const TNaprOpor*>(support) != nullptr || (common && common->LCS != 0)};
    }
    return kind;
}
