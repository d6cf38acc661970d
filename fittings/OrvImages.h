#pragma once
// A static load case to its exchange image and back, shared by the load-case
// and the parameter dialogs. The name is the caller's to point at: the image
// does not own it.
#include <cstring>

#include "OrvLayout.h"

template <int Ends, class Stac>
void FillStacImage(const Stac& load, TStacLoadEndsImage<Ends>& image)
{
    std::memset(&image, 0, sizeof image);
    image.Head.Table = &kStacLoadTable<Ends>;
    image.Head.SecondTable = &kLoadTable<Ends>;
    image.Head.StageCode = load.StageCode;
    image.Head.Pressure = load.Pressure;
    image.Head.TempTX = load.TempTX;
    image.Head.TempT = load.TempT;
    image.Head.TempTE = load.TempTE;
    image.Head.Temperature = load.Temperature;
    image.Head.FactorSource = load.FactorSource;
    image.Head.GroupIndex = load.GroupIndex;
    for (int k = 0; k < 6 * Ends; ++k)
        image.Components[k] = load.Components[k];
}

template <int Ends, class Stac>
void TakeStacImage(const TStacLoadEndsImage<Ends>& image, Stac& load)
{
    load.StageCode = image.Head.StageCode;
    load.Pressure = image.Head.Pressure;
    load.TempTX = image.Head.TempTX;
    load.TempT = image.Head.TempT;
    load.Temperature = image.Head.Temperature;
    load.FactorSource = image.Head.FactorSource;
    load.GroupIndex = image.Head.GroupIndex;
    for (int k = 0; k < 6 * Ends; ++k)
        load.Components[k] = image.Components[k];
}

// The case's name as the image points at it: the case's own text, or null.
template <class Stac>
const char* NameOf(const Stac& load)
{
    return load.Name.empty() ? nullptr : load.Name.c_str();
}

// The name the image points at into the case (the image may point at the
// case's own text).
template <class Stac>
void TakeName(const char* name, Stac& load)
{
    if (name != load.Name.c_str() || name == nullptr)
        load.SetName(name);
}
