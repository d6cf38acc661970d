#pragma once
// "Сейсмовоздействия": the list of the pipeline's seismic actions with a
// multiple selection, the ways of making a new action (by hand, from the
// seismic database, by a design norm, from an accelerogram through the
// converter, as an envelope or a copy) and a deletion that keeps the actions
// the seismic analysis uses.
#include <memory>
#include <string>
#include <vector>

#include "AccelerogramConversion.h"
#include "ActionListDialog.h"

class QAction;
class QMenu;
class TFreqDlg;
class TSeismAffect;
class TSpectrNpDlg;
class TSpectrSnipDlg;

class TSeismAffectsDlg : public TActionListDlg {
public:
    TSeismAffectsDlg(QWidget* owner, TPipelineDoc& document, TOpenProjectPort* projects = nullptr);

    void ListBox1Click();
    void NewBtnClick();
    void DelButtonClick() override;
    void Spectr3ItemClick() { NewByHand(11); }
    void Spectr1ItemClick() { NewByHand(12); }
    void Acs3ItemClick() { NewByHand(21); }
    void Acs1ItemClick() { NewByHand(22); }
    // tag 0 spectra, 1 accelerograms.
    void SeismDBClick(int tag);
    // tag 0 СНиП II-7-81*, 1 СП 14.13330.2011.
    void SpectrSnipClick(int tag);
    void SpectrNPClick();
    // tag 0 by projections, 1 by modulus.
    void SpectrFromAcsClick(int tag);
    void EnvelopeItemClick();
    void CopyItemClick();
    // The 1-based numbers of the selected lines, ascending.
    std::vector<int> SelectedNumbers() const;

    QMenu* PopupMenu1 = nullptr;
    QAction* Spectr3Item = nullptr;
    QAction* Spectr1Item = nullptr;
    QAction* Spectr3DB = nullptr;
    QAction* Spectr3FromAcs = nullptr;
    QAction* Spectr1FromAcs = nullptr;
    QAction* Acs3Item = nullptr;
    QAction* Acs1Item = nullptr;
    QAction* Acs3DB = nullptr;
    QAction* SpectrSnip = nullptr;
    QAction* SpectSP = nullptr;
    QAction* SpectrNP = nullptr;
    QAction* EnvelopeItem = nullptr;
    QAction* CopyItem = nullptr;
    // Where the converter lies and how long it may run.
    TBrantelSettings Converter;

protected:
    int ExecuteEditor(int index) override;
    // The one-action editor on the action, modally; its modal result.
    virtual int ExecuteSeismEditor(TSeismAffect& action, bool inUse, bool forceModified);
    virtual int ExecuteFreqDlg(TFreqDlg& dialog);
    virtual int ExecuteNormDlg(QDialog& dialog);
    // OpenDialog1: the accelerogram text file.
    bool ChooseAccelerogram(std::string& path);

private:
    void NewByHand(int kind);
    // The editor on a new action: appended with its line on OK, else freed.
    void OfferNew(std::unique_ptr<TSeismAffect> action, bool forceModified = false);
    void RewriteLines();
};
