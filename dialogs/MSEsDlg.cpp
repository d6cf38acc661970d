/*
 * Edits the matrix superelements of the document in one of two modes: output works on FMSEList,
 * input on UMSEList. The constructor copies the chosen list into Copies, row i of cbSEs standing
 * for Copies[i], and Current points to the copy whose data the fields show. Leaving a superelement
 * calls StoreSuperElement, which checks the fields and writes them to that copy; ShowSuperElement
 * then loads the next one. m_Filling is set while the code itself changes the list, so that its
 * signals are not taken for the user's. The document's list is replaced only in OkBtnClick.
 */
#include "MSEsDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>
#include <cstdio>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "MSE.h"
#include "MSEStore.h"
#include "NumberFields.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {
// Positions count from 0 and the displayed numbers from 1, so position 0 gives №1.
std::string ItemText(int position)
{
    char text[64];
    std::snprintf(text, sizeof text, "Суперэлемент №%d", position + 1);
    return text;
}

// Only the stiffness matrix and the load vector show matrix.Second, as their stage; every type
// without a case of its own gets the text of the additional mass matrix.
std::string MatrixText(const TMSEMatrix& matrix)
{
    char text[96];
    switch (matrix.Type) {
    case MSEStiffness:
        std::snprintf(text, sizeof text, "Матрица жесткости (Этап %d)", static_cast<int>(matrix.Second));
        return text;
    case MSEMass:
        return "Матрица масс";
    case MSELoads:
        std::snprintf(text, sizeof text, "Вектор нагрузок (Этап %d)", static_cast<int>(matrix.Second));
        return text;
    default:
        return "Дополнительная матрица масс";
    }
}

void ErrorBox(const std::string& text)
{
    ShowAppMessage(text.c_str(), nullptr, mbOk | mbIconError);
}

TFloatEdit* RealEdit(QWidget* parent, bool positive)
{
    auto* edit = new TFloatEdit(parent);
    // With positive set the lower limit 0 is strict, so zero itself is refused; otherwise MinValue
    // is set but no limit applies.
    edit->RestrictionMin = positive ? ltStrict : ltNone;
    edit->RestrictionMax = ltNone;
    edit->MinValue = 0.0f;
    return edit;
}

// The order matters: OpenFile returns the position of the chosen entry counted from 1, and
// InFileBtnClick switches on that number. The third entry gives 3, the case that calls
// ImportAnsysMatrices.
const char* const ReadFilter =
    "Формат КЕСТРУН (*.*);;Формат NASTRAN (*.*);;Формат ANSYS (*.*);;Формат ОРВИЯ-ВЕЛТОР (*.orv)";
const char* const WriteFilter = "Текстовые файлы (*.txt);;Все файлы (*.*)";
} // namespace

// Some controls are created in one mode only: the file name row for output; the scales, angles and
// matrix controls for input. The other methods test such pointers, or Output, before using them.
TMSEsDlg::TMSEsDlg(TPipelineDoc& document, bool output, QWidget* owner)
    : QDialog(owner), Output(output), HelpContext(output ? 100740 : 100730), m_Document(document)
{
    setWindowTitle(ToQString(output ? "Формирование матричных суперэлементов" : "Учет матричных суперэлементов"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(ToQString("Суперэлементы"), this));
    cbSEs = new QListWidget(this);
    left->addWidget(cbSEs, 1);
    auto* listButtons = new QHBoxLayout;
    NewBtn = new QPushButton(ToQString("Новый"), this);
    DelBtn = new QPushButton(ToQString("Удалить"), this);
    listButtons->addWidget(NewBtn);
    listButtons->addWidget(DelBtn);
    left->addLayout(listButtons);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    EditName = new QLineEdit(this);
    form->addRow(ToQString("Название"), EditName);
    if (output) {
        auto* row = new QHBoxLayout;
        EditFileName = new QLineEdit(this);
        FileNameBtn = new QPushButton(QStringLiteral("..."), this);
        row->addWidget(EditFileName, 1);
        row->addWidget(FileNameBtn);
        form->addRow(ToQString("Имя файла с матрицами суперэлемента"), row);
    }
    EditNFR = new TIntEdit(this);
    EditNFR->Undefine = !output;
    EditNFR->MinValue = 0;
    // For input this is just a starting bound; StoreSuperElement sets the one that fits the
    // superelement before it checks the field.
    EditNFR->MaxValue = output ? 1000 : INT_MAX;
    form->addRow(ToQString("Число внутренних форм колебаний"), EditNFR);
    right->addLayout(form);
    right->addWidget(new QLabel(ToQString("Внешние узлы суперэлемента"), this));
    MemoNode = new QPlainTextEdit(this);
    MemoNode->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoNode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    right->addWidget(MemoNode, 1);
    if (!output) {
        auto* scales = new QGroupBox(ToQString("Масштабные коэффициенты"), this);
        auto* scaleForm = new QFormLayout(scales);
        EditKC = RealEdit(scales, true);
        EditKM = RealEdit(scales, true);
        EditKL = RealEdit(scales, false);
        scaleForm->addRow(ToQString("Для жесткости"), EditKC);
        scaleForm->addRow(ToQString("Для масс"), EditKM);
        scaleForm->addRow(ToQString("Для нагрузок"), EditKL);
        right->addWidget(scales);
        auto* angles = new QGroupBox(ToQString("Углы"), this);
        auto* angleForm = new QFormLayout(angles);
        EditAX = RealEdit(angles, false);
        EditAY = RealEdit(angles, false);
        EditAZ = RealEdit(angles, false);
        angleForm->addRow(ToQString("Вокруг X"), EditAX);
        angleForm->addRow(ToQString("Вокруг Y"), EditAY);
        angleForm->addRow(ToQString("Вокруг Z"), EditAZ);
        right->addWidget(angles);
        right->addWidget(new QLabel(ToQString("Матрицы"), this));
        auto* matrixRow = new QHBoxLayout;
        cbStage = new QComboBox(this);
        DelMatrixBtn = new QPushButton(ToQString("Удалить"), this);
        matrixRow->addWidget(cbStage, 1);
        matrixRow->addWidget(DelMatrixBtn);
        right->addLayout(matrixRow);
        auto* fileRow = new QHBoxLayout;
        InFileBtn = new QPushButton(ToQString("Из файла..."), this);
        OutFileBtn = new QPushButton(ToQString("В файл..."), this);
        InfoBtn = new QPushButton(ToQString("Просмотр"), this);
        ClearBtn = new QPushButton(ToQString("Очистить"), this);
        for (QPushButton* b : {InFileBtn, OutFileBtn, InfoBtn, ClearBtn})
            fileRow->addWidget(b);
        right->addLayout(fileRow);
        connect(InFileBtn, &QPushButton::clicked, this, &TMSEsDlg::InFileBtnClick);
        connect(OutFileBtn, &QPushButton::clicked, this, &TMSEsDlg::OutFileBtnClick);
        connect(InfoBtn, &QPushButton::clicked, this, &TMSEsDlg::InfoBtnClick);
        connect(ClearBtn, &QPushButton::clicked, this, &TMSEsDlg::ClearBtnClick);
        connect(DelMatrixBtn, &QPushButton::clicked, this, &TMSEsDlg::DelMatrixBtnClick);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    right->addLayout(buttons);
    layout->addLayout(right, 1);

    connect(NewBtn, &QPushButton::clicked, this, &TMSEsDlg::NewBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TMSEsDlg::DelBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TMSEsDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // A row change made by code signals like a click. Without the m_Filling test it would run
    // cbSEsClick and store the fields in the middle of a list update.
    connect(cbSEs, &QListWidget::currentRowChanged, this, [this] {
        if (!m_Filling)
            cbSEsClick();
    });
    // itemChanged comes for a new text as well as for a new check state, so relabelling rows also
    // needs m_Filling set.
    connect(cbSEs, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_Filling)
            cbSEsClickCheck(cbSEs->row(item));
    });
    if (FileNameBtn != nullptr)
        connect(FileNameBtn, &QPushButton::clicked, this, [this] {
            // SaveFile is looked up at the click, not at connection time, so it may be assigned
            // later, as it is below.
            std::string path = FromQString(EditFileName->text());
            if (SaveFile(path))
                EditFileName->setText(ToQString(path));
        });
    OpenFile = [this](std::string& path, int& filter) {
        QString chosenFilter;
        const QStringList filters = ToQString(ReadFilter).split(QStringLiteral(";;"));
        const QString name = QFileDialog::getOpenFileName(this, QString(), QString(), ToQString(ReadFilter), &chosenFilter);
        if (name.isEmpty())
            return false;
        path = FromQString(name);
        // indexOf gives -1 for a filter it does not find, so the number becomes 0, which
        // InFileBtnClick handles like 1.
        filter = static_cast<int>(filters.indexOf(chosenFilter)) + 1;
        return true;
    };
    SaveFile = [this](std::string& path) {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setNameFilter(ToQString(WriteFilter));
        // A known path only presets the directory; the file name itself is not carried into the
        // dialog.
        if (!path.empty())
            dialog.setDirectory(QFileInfo(ToQString(path)).absolutePath());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = FromQString(dialog.selectedFiles().first());
        return true;
    };

    // The copies, the first flagged one (the first of all for the output
    // list) shown.
    m_Filling = true;
    // All editing happens on copies, so Cancel has nothing to undo: the copies go away with the
    // dialog.
    const TElementList<TMSE>& list = output ? document.FMSEList : document.UMSEList;
    int selected = -1;
    for (const TMSE* mse : list) {
        auto copy = std::make_unique<TMSE>();
        copy->SetPipeline(&document);
        copy->Assign(*mse);
        AppendItem(*copy);
        // The size before push_back is the index of the copy being added. Output lists skip this
        // test and fall through to index 0 below.
        if (selected < 0 && !output && copy->Active != 0)
            selected = static_cast<int>(Copies.size());
        Copies.push_back(std::move(copy));
    }
    if (selected < 0 && !Copies.empty())
        selected = 0;
    // Setting the row under m_Filling keeps cbSEsClick from running, so Current and the fields
    // have to be set by hand afterwards.
    cbSEs->setCurrentRow(selected);
    m_Filling = false;
    Current = selected >= 0 ? Copies[static_cast<std::size_t>(selected)].get() : nullptr;
    ShowSuperElement(Current);
    FollowCurrent();
}

TMSEsDlg::~TMSEsDlg() = default;

// Adds only the list row; the caller must add the matching copy at the same position. The check
// state is set before the item joins the list and so sends no itemChanged.
void TMSEsDlg::AppendItem(const TMSE& mse)
{
    auto* item = new QListWidgetItem(ToQString(ItemText(cbSEs->count())));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(mse.Active != 0 ? Qt::Checked : Qt::Unchecked);
    cbSEs->addItem(item);
}

// Gives -1 for a pointer that is not among the copies, which as a list row means no selection.
int TMSEsDlg::IndexOf(const TMSE* mse) const
{
    for (std::size_t i = 0; i < Copies.size(); ++i)
        if (Copies[i].get() == mse)
            return static_cast<int>(i);
    return -1;
}

void TMSEsDlg::FollowCurrent()
{
    const bool has = Current != nullptr;
    DelBtn->setEnabled(has);
    // These buttons are not created in output mode, hence the null test.
    for (QPushButton* b : {InFileBtn, OutFileBtn, InfoBtn, ClearBtn})
        if (b != nullptr)
            b->setEnabled(has);
}

// Overwrites the fields without storing them, so a caller that wants to keep typed data must run
// StoreSuperElement first. With null the node and matrix lists are emptied and the inputs
// disabled.
void TMSEsDlg::ShowSuperElement(TMSE* mse)
{
    MemoNode->clear();
    if (cbStage != nullptr)
        cbStage->clear();
    MemoNode->setEnabled(mse != nullptr);
    EditName->setEnabled(mse != nullptr);
    if (cbStage != nullptr)
        cbStage->setEnabled(mse != nullptr);
    if (mse == nullptr)
        return;
    EditName->setText(ToQString(mse->GetName() != nullptr ? mse->GetName() : ""));
    if (cbStage != nullptr) {
        for (const auto& matrix : mse->Matrices)
            cbStage->addItem(ToQString(MatrixText(*matrix)));
        cbStage->setCurrentIndex(cbStage->count() != 0 ? 0 : -1);
    }
    QString nodes;
    // Each number ends with a line break, so the text splits into one empty last line, which
    // StoreSuperElement passes on to ParseMSENodeLines with the others.
    for (const TMSENode& node : mse->Nodes)
        nodes += QString::number(node.Number) + QLatin1Char('\n');
    MemoNode->setPlainText(nodes);
    if (EditFileName != nullptr)
        EditFileName->setText(ToQString(mse->GetMatrixFileName() != nullptr ? mse->GetMatrixFileName() : ""));
    if (EditKC != nullptr) {
        EditKC->SetValue(mse->ScaleStiff);
        EditKM->SetValue(mse->ScaleMass);
        EditKL->SetValue(mse->ScaleLoad);
        EditAX->SetValue(mse->Angles[0]);
        EditAY->SetValue(mse->Angles[1]);
        EditAZ->SetValue(mse->Angles[2]);
    }
    EditNFR->SetValue(mse->ModeCount);
}

// Checks the fields and writes them to the copy. On false the caller must stay on this
// superelement, as the user still has to correct an entry; a field that fails its check gets the
// focus.
bool TMSEsDlg::StoreSuperElement(TMSE* mse)
{
    if (mse == nullptr)
        return !Output;
    if (!Output) {
        // The permitted number of modes depends on the superelement, so the bound must be set
        // before EditNFR is checked below.
        EditNFR->MaxValue = MSEModeBound(*mse);
        for (TFloatEdit* edit : {EditKC, EditKM, EditKL, EditAX, EditAY, EditAZ})
            if (!edit->CheckValue(true, nullptr)) {
                edit->setFocus();
                return false;
            }
    }
    if (!EditNFR->CheckValue(true, nullptr)) {
        EditNFR->setFocus();
        return false;
    }
    // With an additional mass matrix the count may not stay at INT_MAX; the bound takes its place
    // in the field and is stored from there at the end.
    if (!Output && HasAdditionalMass(*mse) && EditNFR->GetValue() == INT_MAX)
        EditNFR->SetValue(MSEModeBound(*mse));
    mse->SetName(FromQString(EditName->text()).c_str());
    if (Output)
        mse->SetMatrixFileName(FromQString(EditFileName->text()).c_str());
    std::vector<std::string> lines;
    for (const QString& line : MemoNode->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(FromQString(line));
    std::vector<std::int32_t> nodes;
    // Repeated node numbers stop the storing before the nodes of the copy are replaced.
    if (!ParseMSENodeLines(lines, nodes)) {
        ErrorBox("Присутствуют узлы с одинаковыми номерами!");
        return false;
    }
    StoreMSENodes(*mse, nodes);
    // Nodes missing from the document only bring up a message; they are stored all the same and
    // the method still succeeds.
    if (const std::string missing = MissingMSENodesMessage(m_Document, nodes); !missing.empty())
        ErrorBox(missing);
    if (!Output) {
        mse->ScaleStiff = EditKC->GetValue();
        mse->ScaleMass = EditKM->GetValue();
        mse->ScaleLoad = EditKL->GetValue();
        mse->Angles[0] = EditAX->GetValue();
        mse->Angles[1] = EditAY->GetValue();
        mse->Angles[2] = EditAZ->GetValue();
    }
    mse->ModeCount = EditNFR->GetValue();
    return true;
}

void TMSEsDlg::cbSEsClick()
{
    // The list has already moved to the new row, so Current, not currentRow(), tells whose data
    // the fields hold. If they cannot be stored, the selection goes back to that superelement,
    // under m_Filling so that this handler is not entered again.
    if (Current != nullptr && !StoreSuperElement(Current)) {
        m_Filling = true;
        cbSEs->setCurrentRow(IndexOf(Current));
        m_Filling = false;
        return;
    }
    const int row = cbSEs->currentRow();
    // No row, or one without a copy, leaves Current null, and the form is then shown disabled.
    Current = row >= 0 && row < static_cast<int>(Copies.size()) ? Copies[static_cast<std::size_t>(row)].get() : nullptr;
    ShowSuperElement(Current);
    FollowCurrent();
}

void TMSEsDlg::cbSEsClickCheck(int row)
{
    if (row < 0 || row >= static_cast<int>(Copies.size()))
        return;
    // In input mode any number of superelements may be active, so only the flag of the clicked row
    // changes.
    if (!Output) {
        Copies[static_cast<std::size_t>(row)]->Active = cbSEs->item(row)->checkState() == Qt::Checked ? 1 : 0;
        return;
    }
    // At most one superelement is formed at a time.
    m_Filling = true;
    // The clicked row is checked whatever its new state, so unchecking the active superelement
    // checks it again. setCheckState signals itemChanged, which m_Filling keeps from calling this
    // method for each row.
    for (int i = 0; i < cbSEs->count(); ++i) {
        Copies[static_cast<std::size_t>(i)]->Active = i == row ? 1 : 0;
        cbSEs->item(i)->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
    }
    m_Filling = false;
}

void TMSEsDlg::NewBtnClick()
{
    // The typed data must be stored before the fields are loaded for the new superelement; if they
    // are refused, none is added.
    if (Current != nullptr && !StoreSuperElement(Current))
        return;
    m_Filling = true;
    // Output mode allows one active superelement, so the flags and check marks of the existing
    // ones are cleared first.
    if (Output)
        for (int i = 0; i < cbSEs->count(); ++i) {
            cbSEs->item(i)->setCheckState(Qt::Unchecked);
            Copies[static_cast<std::size_t>(i)]->Active = 0;
        }
    auto mse = std::make_unique<TMSE>();
    mse->SetPipeline(&m_Document);
    AppendItem(*mse);
    // Copies holds pointers, so growth of the vector does not move the superelements themselves.
    // mse is empty after the move, which is why Current is taken from back().
    Copies.push_back(std::move(mse));
    Current = Copies.back().get();
    cbSEs->setCurrentRow(cbSEs->count() - 1);
    m_Filling = false;
    ShowSuperElement(Current);
    FollowCurrent();
}

// Gives each row its number again after a deletion. Without m_Filling each setText would reach
// cbSEsClickCheck, which in output mode would make the relabelled row the active one.
void TMSEsDlg::Renumber()
{
    m_Filling = true;
    for (int i = 0; i < cbSEs->count(); ++i)
        cbSEs->item(i)->setText(ToQString(ItemText(i)));
    m_Filling = false;
}

void TMSEsDlg::DelBtnClick()
{
    const int row = cbSEs->currentRow();
    if (row < 0 || row >= static_cast<int>(Copies.size()))
        return;
    // The copy and its row go together under m_Filling. Otherwise the row change signalled by
    // takeItem would run cbSEsClick, which would store the fields into Current after its copy had
    // been destroyed.
    m_Filling = true;
    Copies.erase(Copies.begin() + row);
    delete cbSEs->takeItem(row);
    m_Filling = false;
    Renumber();
    // The row that moves up is selected, or the last one: deleting row 3 of rows 0 to 3 gives
    // min(3, 2) = 2. Deleting the only row gives -1 and so no Current.
    const int next = std::min(row, cbSEs->count() - 1);
    // Renumber has cleared the flag on its way out, so it must be set again for the row change.
    m_Filling = true;
    cbSEs->setCurrentRow(next);
    m_Filling = false;
    Current = next >= 0 ? Copies[static_cast<std::size_t>(next)].get() : nullptr;
    ShowSuperElement(Current);
    FollowCurrent();
}

void TMSEsDlg::InFileBtnClick()
{
    // The fields are stored first because ShowSuperElement reloads them all after reading and
    // would lose what was typed.
    if (Current == nullptr || !StoreSuperElement(Current))
        return;
    std::string path;
    int filter = 1;
    if (!OpenFile || !OpenFile(path, filter))
        return;
    bool read = false;
    switch (filter) {
    case 3:
        read = Current->ImportAnsysMatrices(path.c_str());
        break;
    // These two formats end with a message, before the superelement is touched.
    case 2:
    case 4:
        ErrorBox("Чтение файлов этого формата не выполняется: из файла " + path + " ничего не прочитано.");
        return;
    default:
        read = Current->ReadMatrixFile(path.c_str());
        break;
    }
    if (!read)
        ErrorBox("Не удалось прочитать матрицы из файла " + path + "!");
    // This runs after a failed reading too, so that the matrix list shows what the superelement
    // holds now.
    ShowSuperElement(Current);
}

void TMSEsDlg::OutFileBtnClick()
{
    if (Current == nullptr)
        return;
    std::string path;
    if (!SaveFile || !SaveFile(path))
        return;
    if (!Current->WriteMatrixFile(path.c_str()))
        ErrorBox("Не удалось записать матрицы в файл " + path + "!");
}

void TMSEsDlg::InfoBtnClick()
{
    if (Current == nullptr || cbStage == nullptr)
        return;
    // The previous viewer is removed first, so at most one exists at a time; as a child of the
    // dialog the new one is destroyed with it at the latest.
    delete ViewWindow;
    auto* window = new QWidget(this, Qt::Window);
    ViewWindow = window;
    window->setWindowTitle(cbStage->currentText());
    const int index = cbStage->currentIndex();
    if (index < 0 || index >= static_cast<int>(Current->Matrices.size()))
        return;
    auto* layout = new QVBoxLayout(window);
    auto* memo = new QPlainTextEdit(window);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(memo);
    const TMSEMatrix& matrix = *Current->Matrices[static_cast<std::size_t>(index)];
    const std::size_t count = matrix.GetCount();
    char header[96];
    // The last number is the count of data lines at six values a line, rounded up: 13 values give
    // (13 + 5) / 6 = 3.
    std::snprintf(header, sizeof header, "%d %d %d %d", static_cast<int>(matrix.Type), static_cast<int>(matrix.Second),
                  static_cast<int>(matrix.N), static_cast<int>((count + 5) / 6));
    QString text = ToQString(header);
    std::string line;
    for (std::size_t i = 0; i < count; ++i) {
        char field[32];
        line += ' ';
        line += FormatExpDField(field, 14, 8, matrix[i]);
        // A line is finished after every sixth value and after the last one, so 8 values make
        // lines of 6 and 2.
        if (i % 6 == 5 || i + 1 == count) {
            text += QLatin1Char('\n') + ToQString(line);
            line.clear();
        }
    }
    memo->setPlainText(text);
    memo->document()->setModified(false);
    window->showMaximized();
}

void TMSEsDlg::ClearBtnClick()
{
    if (Current == nullptr)
        return;
    // Only the copy loses its matrices; those in the document stay until OK.
    Current->Matrices.clear();
    if (cbStage != nullptr)
        cbStage->clear();
}

void TMSEsDlg::DelMatrixBtnClick()
{
    // Nothing is removed without a chosen matrix.
    if (Current == nullptr || cbStage == nullptr)
        return;
    const int index = cbStage->currentIndex();
    if (index < 0 || index >= static_cast<int>(Current->Matrices.size()))
        return;
    // Combo box entries follow the order of Matrices, so the same index is removed from both.
    Current->Matrices.erase(Current->Matrices.begin() + index);
    cbStage->removeItem(index);
    // The next matrix is chosen, or the last one if the end was removed; an emptied list gives -1.
    cbStage->setCurrentIndex(std::min(index, cbStage->count() - 1));
}

void TMSEsDlg::OkBtnClick()
{
    if (Current != nullptr && !StoreSuperElement(Current))
        return;
    TElementList<TMSE>& list = Output ? m_Document.FMSEList : m_Document.UMSEList;
    // Nothing before and nothing now: closing as cancelled spares the results and leaves the
    // document unmodified.
    if (list.GetCount() == 0 && Copies.empty()) {
        reject();
        return;
    }
    // A refusal comes before the old list is deleted, so the dialog stays open with the document's
    // list and the copies intact.
    if (!m_Document.DiscardResults(63, true))
        return;
    list.DeleteAll();
    // release() hands each copy over to the document's list, so Copies no longer destroys it.
    for (auto& copy : Copies)
        list.Append(copy.release());
    // Copies holds only null pointers by now, and Current would point to an object of the
    // document, so both are reset before the dialog closes.
    Copies.clear();
    Current = nullptr;
    m_Document.SetModified(true);
    accept();
}
