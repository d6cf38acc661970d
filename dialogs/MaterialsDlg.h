#pragma once
// "Материалы": the model's materials in list order, added by hand or from
// the database, edited in place and deleted when no segment uses them (the
// segments' material numbers follow). Changes are not recorded for undo.
#include <cstdint>

#include "ModelListDlg.h"

// The two ways to a new material that the shell provides: each appends a
// material and answers its index (or an equal one's), -1 for none.
inline int (*NewMaterialSource)() = nullptr;
inline int (*DatabaseMaterialSource)() = nullptr;

class TMaterialsDlg : public TModelListDlg {
public:
    // lastChosen: the line selected at opening, and at OK the selected one.
    TMaterialsDlg(TPipelineDoc& document, std::int32_t& lastChosen, QWidget* owner = nullptr);

    QMenu* PopupMenuPipeline = nullptr;
    QAction* NewMaterialItem = nullptr;
    QAction* NewMaterialDBItem = nullptr;

    void NewMaterialItemClick();
    void NewMaterialDBItemClick();
    void OkBtnClick();

protected:
    int EntryCount() const override;
    std::string EntryLine(int index) const override;
    std::function<void()> PrepareEdit(int k) override;
    bool MayDelete(int k) override;
    void DeleteEntry(int k) override;
    void AfterEdit() override;
    void AfterDelete() override;
    // Esc acts as OK; the close box (reject) leaves the remembered line.
    void Close() override;

private:
    std::int32_t& LastChosen;
};

// The remembered line for a list of count lines: the first for -1, the last
// past the end, -1 only for an empty list.
std::int32_t ClampMaterialLine(std::int32_t line, std::int32_t count);
