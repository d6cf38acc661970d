#pragma once
// The page "Переход": sizes, allowances, insulation and weights of a
// reducer, the weights computed from a density or from insulation layers,
// the reducer catalogue, the distributed load and the stability factor of
// the current variant, and (docked) the segment block.
#include "KindPages.h"

class TReducer;

class TReducerPage : public TElementPage {
public:
    explicit TReducerPage(QWidget* owner = nullptr);
    bool FillRows() override;
    void Update() override;
    void LoadFromElement(TElement* element) override;
    // The reducer's given own values; its variant records stay.
    void ApplyToElement(TElement* element) override;
    TReducer* GetReducerCopy() const;

    // The catalogue's search key when the page is embedded: outer diameter
    // and wall of the pipe before, then of the pipe after.
    void SetPipeSizes(float Dh1, float S1, float Dh2, float S2);
    const float* GetPipeSizes() const { return SearchKey; }

    // The button operations; each answers whether it changed something.
    bool EditMaterialWeight();
    bool EditProductWeight();
    bool EditInsulationLayers();
    bool ChooseFromCatalogue();

    static constexpr int TypeId = 1215;
    static constexpr int MaterialWeightId = 1225;
    static constexpr int InsulationWeightId = 1226;
    static constexpr int InsulationId = 1227;
    static constexpr int StabilityId = 1228;
    static constexpr int ProductWeightId = 1229;
    static constexpr int CatalogueId = 10203040;

protected:
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;

private:
    bool EditDensityWeight(bool product);
    float SearchKey[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Oriented so that the first outer diameter meets the pipe before whenever
// the pipes on the two sides differ; the row's order stays otherwise.
void OrientReducerRow(float beforeDh, float afterDh, float& Dh1, float& S1, float& Dh2, float& S2);

// The reducer catalogue row chosen last, 1-based; 0 none.
extern int LastReducerCatalogueRow;
