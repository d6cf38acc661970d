#include "OpenGLWnd.h"

#include <QVBoxLayout>
#include <cstring>

#include "OpenGLView.h"
#include "OpenGLWidget.h"

namespace {

struct TCaption {
    const char* Name;
    const char* Caption;
};

const TCaption Captions[] = {
    {"PrintAction", "Печать..."},
    {"PrintPreviewAction", "Предварительный просмотр"},
    {"DynamicRotateAction", "Поворот"},
    {"DynamicMoveAction", "Перенос"},
    {"DynamicScaleAction", "Масштабирование"},
    {"DynamicZoomAction", "Зуммирование рамкой"},
    {"UndoViewAction", "Откат для видов"},
    {"ViewAllAction", "Видеть всё"},
    {"ViewXplusAction", "Вид X+"},
    {"ViewXminusAction", "Вид X-"},
    {"ViewYplusAction", "Вид Y+"},
    {"ViewYminusAction", "Вид Y-"},
    {"ViewZplusAction", "Вид Z+"},
    {"ViewZminusAction", "Вид Z-"},
    {"ViewSWIsoAction", "ЮЗ изометрия"},
    {"ViewNEIsoAction", "СВ изометрия"},
    {"ViewSEIsoAction", "ЮВ изометрия"},
    {"ViewNWIsoAction", "СЗ изометрия"},
    {"TopAxleXAction", "Ось X"},
    {"TopAxleYAction", "Ось Y"},
    {"TopAxleZAction", "Ось Z"},
    {"CopyPictureAction", "Копировать изображение в буфер"},
    {"SaveToBmpAction", "Запись в BMP-файл"},
    {"SetupColorTableAction", "Настройка таблицы цветов..."},
    {"SetColor2Action", "Два цвета"},
    {"SetColor3Action", "Три цвета"},
    {"SetColorCustomAction", "Много цветов"},
    {"SetOtnValueAction", "Относительные напряжения/факторы"},
    {"AnimateFramesAction", "Анимация"},
    {"SaveToAVIAction", "Запись в AVI-файл"},
    {"RedrawAction", "Перерисовать"},
};

} // namespace

const char* ViewCommandCaption(const char* name)
{
    for (const TCaption& c : Captions)
        if (std::strcmp(c.Name, name) == 0)
            return c.Caption;
    return name;
}

TOpenGLWnd::TOpenGLWnd(TOpenGLView* view, QWidget* parent)
    : QWidget(parent), View(view), Control(new TOpenGLWidget(this)), Actions(this)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Control);
    BindViewCommands();
}

TOpenGLWnd::~TOpenGLWnd()
{
    FreeActionBindings(Actions.Actions());
    delete Control; // frees the view's picture in the control's context
    Control = nullptr;
    delete View;
}

void TOpenGLWnd::FormCreate()
{
    if (Created)
        return;
    Created = true;
    Control->SetView(View);
}

void TOpenGLWnd::BindViewCommands()
{
    for (const TViewCommand& command : ViewCommandTable) {
        if (command.Name == nullptr)
            continue;
        TQtAction* action = Actions.AddAction(command.Name, ViewCommandCaption(command.Name));
        TOpenGLView* view = View;
        NewActionBinding(
            *action, [view, command] { (view->*command.Execute)(); },
            [view, command](TActionBinding& binding) { (view->*command.Update)(binding); });
        // The shared handlers of the model windows; with no main frame yet,
        // this window is the active one.
        action->OnExecute = [this](TQtAction& sender) {
            RunGuarded([&] { ExecuteModelWindowAction(sender, &Actions, &Actions); });
        };
        action->OnUpdate = [this](TQtAction& sender) {
            RunGuarded([&] { UpdateModelWindowAction(sender, &Actions, &Actions); });
        };
    }
}
