#include "CatalogueTransfer.h"

#include <algorithm>

#include "TextError.h"

namespace {

int FindText(const std::vector<std::string>& list, const char* text)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == text)
            return static_cast<int>(i);
    return -1;
}

void NeedVariants(bool present)
{
    if (!present)
        ThrowText("Нарушение дипазона");
}

} // namespace

float TCatalogueRow::Cell(int n) const
{
    return n >= 0 && n < static_cast<int>(Cells.size()) ? CellFloat(Cells[static_cast<std::size_t>(n)]) : 0.0f;
}

bool TCatalogueRow::ByCaption(const char* caption, float& value) const
{
    const int n = FindText(Captions, caption);
    if (n < 0 || n >= static_cast<int>(Cells.size()))
        return false;
    value = Cell(n);
    return true;
}

bool TCatalogueRow::ByName(const char* name, float& value) const
{
    const int n = FindText(Names, name);
    if (n < 0 || n >= static_cast<int>(Cells.size()))
        return false;
    value = Cell(n);
    return true;
}

TDetailTemplates::TDetailTemplates(int variantCount)
{
    const int count = std::max(variantCount, 0);
    Pipe.Loads.Resize(count);
    Elbow.Loads.Resize(count);
    Compense.Loads.Resize(count);
    Compense.Stiffness.assign(static_cast<std::size_t>(count), TCompenseStiffness{});
}

bool ReadRowIntoTemplate(int kind, int teeKind, int normCode, const TCatalogueRow& row, const TSearchKey& key,
                         TDetailTemplates& t)
{
    float v = 0.0f;
    switch (kind) {
    case 13:
        t.SlideOpor.PdopSta = row.Cell(3);
        t.SlideOpor.PdopSei = row.Cell(4);
        return true;
    case 14:
        t.Podvesk.Pdop[0] = row.Cell(3);
        t.Podvesk.Pdop[1] = row.Cell(4);
        return true;
    case 15: {
        TPipe& pipe = t.Pipe;
        if (row.ByCaption("Наружный диаметр, мм", v))
            pipe.Dh = v;
        if (row.ByCaption("Толщина стенки, мм", v))
            pipe.S = v;
        if (row.ByCaption("Допуск на утонение, мм", v))
            pipe.C1 = v;
        if (row.ByCaption("Погонный вес материала, кг/м", v))
            pipe.Qmat = v * CatalogueWeightFactor;
        if (row.ByCaption("Погонный вес продукта, кг/м", v)) {
            NeedVariants(pipe.Loads.GetCount() > 0);
            pipe.Loads[0].PipeQpro = v * CatalogueWeightFactor;
        }
        if (row.ByCaption("Погонный вес изоляции, кг/м", v))
            pipe.Qiso = v * CatalogueWeightFactor;
        if (row.ByCaption("Диаметр кожуха изоляции, мм", v))
            pipe.Siso = std::max((v - pipe.Dh) * 0.5f, 0.0f);
        return true;
    }
    case 16:
        t.Armature.Length = row.Cell(3);
        t.Armature.Wmat = row.Cell(4) * CatalogueWeightFactor;
        return true;
    case 17: {
        TCompense& joint = t.Compense;
        joint.Length = row.Cell(8);
        joint.Acom = row.Cell(9);
        joint.AllowStroke = row.Cell(10);
        joint.AllowAngle = row.Cell(12);
        joint.AllowShift = row.Cell(14);
        joint.Wmat = row.Cell(16) * CatalogueWeightFactor;
        NeedVariants(!joint.Stiffness.empty());
        TCompenseStiffness& first = joint.Stiffness.front();
        first.Tension = row.Cell(11);
        first.BendX = first.BendY = row.Cell(13) * CatalogueAngularStiffnessFactor;
        first.ShearX = first.ShearY = row.Cell(15);
        return true;
    }
    case 18: {
        TNkolc& profile = t.Nkolc;
        if (row.ByCaption("P, кг/м", v))
            profile.Qmat = v;
        if (row.ByCaption("A, см^2", v))
            profile.Area = v;
        if (row.ByCaption("Ix, см^4", v))
            profile.Ix = v;
        if (row.ByCaption("Iy, см^4", v))
            profile.Iy = v;
        if (row.ByCaption("It, см^4", v))
            profile.Ik = v;
        if (row.ByCaption("Kx", v))
            profile.ShearX = v;
        if (row.ByCaption("Ky", v))
            profile.ShearY = v;
        return true;
    }
    case 19: {
        TElbow& elbow = t.Elbow;
        if (row.ByName("DH", v))
            elbow.Dh = v;
        if (row.ByName("S", v))
            elbow.S = v;
        if (row.ByName("A", v))
            elbow.Ovality = v;
        if (row.ByName("R", v))
            elbow.R = v;
        if (row.ByName("ANGLE", v))
            elbow.TemplateAngle = v;
        // The mass of the bent part, in kg until the element takes it.
        if (row.ByName("M", v))
            elbow.Qmat = v;
        if (row.ByName("ASEK", v))
            elbow.BevelAngle = v;
        return true;
    }
    case 20: {
        TReducer& reducer = t.Reducer;
        if (row.ByCaption("Dн(1), мм", v))
            reducer.Dh1 = v;
        if (row.ByCaption("S(1), мм", v))
            reducer.S1 = v;
        if (row.ByCaption("Dн(2), мм", v))
            reducer.Dh2 = v;
        if (row.ByCaption("S(2), мм", v))
            reducer.S2 = v;
        if (row.ByCaption("L, мм", v))
            reducer.Length = v;
        if (row.ByCaption("Масса, кг", v))
            reducer.Wmat = v * CatalogueWeightFactor;
        // The element's second end is the larger one.
        if (key.K[2] > key.K[0]) {
            std::swap(reducer.Dh1, reducer.Dh2);
            std::swap(reducer.S1, reducer.S2);
        }
        return true;
    }
    case 21: {
        TTroinik& tee = t.Troinik;
        const struct {
            const char* Caption;
            float* Value;
        } columns[] = {{"Наружный диаметр корпуса, мм", &tee.Dmag},
                       {"Толщина стенки корпуса, мм", &tee.Smag},
                       {"Наружный диаметр штуцера, мм", &tee.Dst},
                       {"Толщина стенки штуцера, мм", &tee.Sst},
                       {"Длина магистрали, мм", &tee.Lmag},
                       {"Длина штуцера, мм", &tee.Lst},
                       {"Масса, кг", &tee.Mass},
                       {"Внутренний радиус горловины, мм", &tee.NeckRin},
                       {"Внешний радиус горловины, мм", &tee.NeckRout},
                       {"Высота горловины, мм", &tee.Hb},
                       {"Толщина горловины, мм", &tee.Sb},
                       {"Ширина накладки, мм", &tee.Bn},
                       {"Толщина накладки, мм", &tee.Sn}};
        for (const auto& column : columns)
            if (row.ByCaption(column.Caption, v))
                *column.Value = v;
        tee.Type = TeeTypeForNorm(normCode, teeKind);
        return true;
    }
    default:
        return false;
    }
}

void TakeEntryType(int kind, int type, TDetailTemplates& templates)
{
    if (kind == 17)
        templates.Compense.Type = type;
}

bool ApplyToElement(const TDetailTemplates& t, TElement* element)
{
    if (element == nullptr)
        return false;
    // An elbow is also a pipe: it is asked first.
    if (auto* elbow = dynamic_cast<TElbow*>(element)) {
        const TElbow& from = t.Elbow;
        elbow->R = from.R;
        elbow->Dh = from.Dh;
        elbow->S = from.S;
        elbow->Ovality = from.Ovality;
        if (from.R != 0.0f && from.TemplateAngle != 0.0f)
            elbow->Qmat = static_cast<float>(static_cast<double>(from.Qmat) * 9.81 /
                                             (static_cast<double>(from.TemplateAngle) * 0.017453292519943295 *
                                              static_cast<double>(from.R)));
        return true;
    }
    if (auto* pipe = dynamic_cast<TPipe*>(element)) {
        const TPipe& from = t.Pipe;
        pipe->Dh = from.Dh;
        pipe->S = from.S;
        pipe->C1 = from.C1;
        pipe->Qmat = from.Qmat;
        const int count = from.Loads.GetCount();
        NeedVariants(count > 0 && pipe->Loads.GetCount() >= count);
        for (int i = 0; i < count; ++i)
            pipe->Loads[i].PipeQpro = from.Loads[0].PipeQpro;
        pipe->Qiso = from.Qiso;
        pipe->Siso = from.Siso;
        return true;
    }
    if (auto* valve = dynamic_cast<TArmature*>(element)) {
        valve->Wmat = t.Armature.Wmat;
        valve->Length = t.Armature.Length;
        return true;
    }
    if (auto* profile = dynamic_cast<TNkolc*>(element)) {
        const TNkolc& from = t.Nkolc;
        profile->Qmat = from.Qmat;
        profile->Area = from.Area;
        profile->Ix = from.Ix;
        profile->Iy = from.Iy;
        profile->Ik = from.Ik;
        profile->ShearX = from.ShearX;
        profile->ShearY = from.ShearY;
        return true;
    }
    if (auto* reducer = dynamic_cast<TReducer*>(element)) {
        const TReducer& from = t.Reducer;
        reducer->Wmat = from.Wmat;
        reducer->Length = from.Length;
        reducer->Dh1 = from.Dh1;
        reducer->S1 = from.S1;
        reducer->Dh2 = from.Dh2;
        reducer->S2 = from.S2;
        return true;
    }
    if (auto* joint = dynamic_cast<TCompense*>(element)) {
        const TCompense& from = t.Compense;
        joint->Wmat = from.Wmat;
        joint->Length = from.Length;
        joint->Type = from.Type;
        joint->Acom = from.Acom;
        joint->AllowStroke = from.AllowStroke;
        joint->AllowAngle = from.AllowAngle;
        joint->AllowShift = from.AllowShift;
        NeedVariants(!from.Stiffness.empty() && !joint->Stiffness.empty());
        joint->Stiffness.front() = from.Stiffness.front();
        return true;
    }
    if (auto* hanger = dynamic_cast<TPodvesk*>(element)) {
        hanger->Pdop[0] = t.Podvesk.Pdop[0];
        hanger->Pdop[1] = t.Podvesk.Pdop[1];
        return true;
    }
    if (auto* support = dynamic_cast<TSlideOpor*>(element)) {
        support->PdopSta = t.SlideOpor.PdopSta;
        support->PdopSei = t.SlideOpor.PdopSei;
        return true;
    }
    if (auto* tee = dynamic_cast<TTroinik*>(element)) {
        const TTroinik& from = t.Troinik;
        tee->Type = from.Type;
        tee->Dmag = from.Dmag;
        tee->Smag = from.Smag;
        tee->Dst = from.Dst;
        tee->Sst = from.Sst;
        tee->Lst = from.Lst;
        tee->Lmag = from.Lmag;
        tee->Mass = from.Mass;
        tee->NeckRin = from.NeckRin;
        tee->NeckRout = from.NeckRout;
        tee->Sn = from.Sn;
        tee->Bn = from.Bn;
        tee->Hb = from.Hb;
        tee->Sb = from.Sb;
        tee->ByMass = 1;
        return true;
    }
    return false;
}
