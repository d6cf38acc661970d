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
