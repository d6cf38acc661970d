#include "ElementFactory.h"

#include "Marker.h"
#include "Rigid.h"
#include "Rastag.h"
#include "Mass.h"
#include "DynLib.h"
#include "Cap.h"
#include "Compense.h"
#include "AddStress.h"
#include "Support.h"
#include "SlideOpor.h"
#include "NepodvOpor.h"
#include "NaprOpor.h"
#include "TextError.h"
#include "Troinik.h"
#include "Power.h"
#include "Vessel.h"
#include "Pipe.h"
#include "Armature.h"
#include "Nkolc.h"
#include "Reducer.h"
#include "RigidRing.h"
#include "Elbow.h"
#include "Flanc.h"
#include "CommonOpor.h"
#include "Damper.h"
#include "Amort.h"
#include "Podvesk.h"
#include "Prug.h"
#include "UpOpor.h"
#include "Ground.h"
#include "Vibr.h"
#include "Dyn.h"
#include "VibrMeterage.h"

bool IsSectionRecordKind(int kind)
{
    return (kind >= 101 && kind <= 108) || (kind >= 201 && kind <= 213) || (kind >= 215 && kind <= 218) ||
           (kind >= 220 && kind <= 221) || (kind >= 223 && kind <= 225);
}

namespace {
// Every kind a section or node record may hold; any other code is refused
// rather than read with a record it does not have.
TElement* CreateKind(int kind)
{
    switch (kind) {
    case 4:
        return new TTroinik();
    case 201:
        return new TMarker();
    case 216:
        return new TDynLib();
    case 215:
        return new TMass();
    case 213:
        return new TRastag();
    case 211:
        return new TAddStress();
    case 107:
        return new TRigid();
    case 6:
        return new TCap();
    case 202:
        return new TMertvOpor();
    case 203:
        return new TNepodvOpor();
    case 204:
        return new TSlideOpor();
    case 205:
        return new TNaprOpor();
    case 221:
        return new TLinksOpor();
    case 101:
        return new TPipe();
    case 106:
        return new TReducer();
    case 105:
        return new TNkolc();
    case 104:
        return new TArmature();
    case 102:
        return new TElbow();
    case 108:
        return new TGround();
    case 206:
        return new TCommonOpor();
    case 217:
        return new TVibr();
    case 218:
        return new TDyn();
    case 224:
        return new TVibrMeterage();
    case 223:
        return new TRigidRing();
    case 103:
        return new TCompense();
    case 5:
        return new TVessel();
    case 210:
        return new TPower();
    case 212:
        return new TFlanc();
    case 225:
        return new TDamper();
    case 208:
        return new TPodvesk();
    case 209:
        return new TAmort();
    case 207:
        return new TPrug();
    case 220:
        return new TUpOpor();
    default:
        break;
    }
    ThrowText("Неизвестный маркер");
}
} // namespace

TElement* CreateElementOfKind(int kind, TSection* section)
{
    TElement* element = CreateKind(kind);
    // Soil and stiffening rings always belong to their section.
    if (section != nullptr && (kind == 108 || kind == 223))
        element->AttachToSection(section);
    return element;
}
