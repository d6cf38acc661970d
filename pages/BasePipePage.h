#pragma once
// The rows of a pipe's cross-section that the pipe-like pages share:
// diameter, wall, tolerances and allowances, corrosion rates, insulation,
// weights per length, distributed loads, autofrettage and the catalogue
// button, then (docked) the segment block. The descendants own the copies.
#include <cstdint>

#include "KindPages.h"

class TPipe;

class TBasePipePage : public TElementPage {
public:
    using TElementPage::TElementPage;
    // Tee pages of the sheet: diameter, wall and weight read-only.
    std::uint8_t TeeFlag = 0;
    std::uint8_t ElbowFlag = 0;

    void AddPipeRows(TPipe& pipe, TGround* soil);
    // Refreshes the groups from the header at cursor on and moves it past them.
    void LoadPipeRows(TPipe& pipe, TGround* soil, int& cursor);
    bool EditMaterialWeight(TPipe& pipe);
    bool EditProductWeight(TPipe& pipe);
    bool EditInsulation(TPipe& pipe);
    // "Суммарный" again.
    virtual void UpdateDerivedRow() {}

protected:
    // "Суммарный" of the copy (dialog mode) or of the selected pipes.
    void ShowTotalWeight(TPipe& pipe);
    CItem* DerivedRow = nullptr;

private:
    bool EditDensityWeight(TPipe& pipe, bool product);
};
