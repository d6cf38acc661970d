#include "WindowTitleFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace {
// The icon and three buttons of a title bar, and its borders.
constexpr int TitleBarExtras = 140;

class TTitleFitFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog != nullptr && dialog->isWindow())
                FitWidthToTitle(*dialog);
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int TitleWidth(const QString& title, const QString& programName, const QFont& font)
{
    const QFontMetrics metrics(font);
    QString text = title;
    if (!programName.isEmpty() && !title.contains(programName))
        text += QStringLiteral(" \u2014 ") + programName;
    return metrics.horizontalAdvance(text) + TitleBarExtras;
}

bool FitWidthToTitle(QWidget& window)
{
    if (window.windowTitle().isEmpty())
        return false;
    // The title bar's font is the window manager's; the application's
    // title-bar font stands for it.
    const QFont font = QApplication::font("QMdiSubWindowTitleBar");
    int wanted = TitleWidth(window.windowTitle(), QGuiApplication::applicationDisplayName(), font);
    if (const QScreen* screen = window.screen())
        wanted = std::min(wanted, screen->availableGeometry().width() - 20);
    // A layout that fixes the size to its contents would not let the title
    // show: such a window stays fixed, at the title's width.
    QLayout* layout = window.layout();
    const bool pinned = layout != nullptr && layout->sizeConstraint() == QLayout::SetFixedSize;
    if (!pinned)
        wanted = std::min(wanted, window.maximumWidth());
    if (window.width() >= wanted)
        return false;
    const int grown = wanted - window.width();
    if (pinned) {
        const int height = window.height();
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        window.setFixedSize(wanted, height);
    } else {
        window.resize(wanted, window.height());
    }
    // Grown about its middle, and kept on the screen.
    QPoint place = window.pos() - QPoint(grown / 2, 0);
    if (const QScreen* screen = window.screen()) {
        const QRect room = screen->availableGeometry();
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - wanted)));
    }
    window.move(place);
    return true;
}

void InstallWindowTitleFit()
{
    static TTitleFitFilter* filter = nullptr;
    if (filter != nullptr || qApp == nullptr)
        return;
    filter = new TTitleFitFilter(qApp);
    qApp->installEventFilter(filter);
}
