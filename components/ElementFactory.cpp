#include "ElementFactory.h"

#include "Marker.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"

bool IsSectionRecordKind(int kind)
{
    return (kind >= 101 && kind <= 108) || (kind >= 201 && kind <= 213) || (kind >= 215 && kind <= 218) ||
           (kind >= 220 && kind <= 221) || (kind >= 223 && kind <= 225);
}

TElement* CreateElementOfKind(int kind, TSection*)
{
    switch (kind) {
    case 4:
        return new TTroinik();
    case 201:
        return new TMarker();
    case 202:
        return new TMertvOpor();
    case 221:
        return new TLinksOpor();
    // Kinds whose classes are not in the program yet: refused below.
    case 5:   // TVessel
    case 6:   // TCap
    case 101: // TPipe
    case 102: // TElbow
    case 103: // TCompense
    case 104: // TArmature
    case 105: // TNkolc
    case 106: // TReducer
    case 107: // TRigid
    case 108: // TGround, made with its section
    case 203: // TNepodvOpor
    case 204: // TSlideOpor
    case 205: // TNaprOpor
    case 206: // TCommonOpor
    case 207: // TPrug
    case 208: // TPodvesk
    case 209: // TAmort
    case 210: // TPower
    case 211: // TAddStress
    case 212: // TFlanc
    case 213: // TRastag
    case 215: // TMass
    case 216: // TDynLib
    case 217: // TVibr
    case 218: // TDyn
    case 220: // TUpOpor
    case 223: // TRigidRing, made with its section
    case 224: // TVibrMeterage
    case 225: // TDamper
    default:
        break;
    }
    ThrowText("Неизвестный маркер");
}
