#pragma once
#include <string>
#include <vector>

#include "FEMaterial.h"
#include "GridModel.h"
#include "TextTools.h"

// Carries the section of each slot on the material of that slot while the
// body is written, and gives every material its own section back after,
// however the writing ends: the section table keeps owning its sections.
class CSectionLoan {
public:
    CSectionLoan(CGridModel& model, CGridModel::TMessageCallback message)
    {
        for (int slot = 0; slot < model.sections.GetCount(); ++slot) {
            CGridSection* section = model.sections.GetAt(slot);
            if (section == nullptr)
                continue;
            // Only an isotropic material's record has room for a section.
            auto* material = dynamic_cast<CMaterialIso*>(model.materials.GetAt(slot));
            if (material == nullptr) {
                ++unstored;
                if (message != nullptr) {
                    std::string text;
                    FormatToString(text, "Сечение %d не сохранено: нет изотропного материала с тем же номером",
                                   slot + 1);
                    message(text.c_str());
                }
                continue;
            }
            loans.push_back({material, material->DetachOwnSection()});
            material->SetOwnSection(section);
        }
    }
    CSectionLoan(const CSectionLoan&) = delete;
    CSectionLoan& operator=(const CSectionLoan&) = delete;
    ~CSectionLoan()
    {
        for (const Loan& loan : loans) {
            loan.material->DetachOwnSection();
            loan.material->SetOwnSection(loan.own);
        }
    }

    int unstored = 0;

private:
    struct Loan {
        CMaterialIso* material;
        CGridSection* own;
    };
    std::vector<Loan> loans;
};
