/*
 * Refits a finished dialog to a small screen and runs it modally. The button box is taken out of
 * the layout, the layout moves to an inner widget in a scroll area, and a new layout puts the
 * buttons under that area. The window's size follows the body's size hint, capped by the usable
 * screen area.
 */
#include "FittedDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The smallest screen the program is used on, and what a window manager's
// frame and title bar take around a window.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

QRect UsableArea(const QDialog& dialog)
{
    const QWidget* parent = dialog.parentWidget();
    QScreen* screen = parent != nullptr ? parent->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, kScreenWidth, kScreenHeight);
    // Cutting the size keeps the top-left corner: an available area of 1920x1040 becomes 1280x800
    // at the same origin.
    area.setWidth(std::min(area.width(), kScreenWidth));
    area.setHeight(std::min(area.height(), kScreenHeight));
    return area;
}

} // namespace

int ExecFittedDialog(QDialog& dialog)
{
    QLayout* body = dialog.layout();
    if (body == nullptr)
        return dialog.exec();
    // The buttons must leave before the layout moves, or they would scroll away with the body.
    QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (buttons != nullptr) {
        if (auto* form = qobject_cast<QFormLayout*>(body))
            form->takeRow(buttons);
        else
            body->removeWidget(buttons);
    }
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("DialogBody"));
    inner->setLayout(body); // takes the layout and its widgets off the dialog
    auto* scroll = new QScrollArea(&dialog);
    scroll->setObjectName(QStringLiteral("DialogScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Sideways only when even the screen's width is too little.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(inner);
    // This works only once the old layout is gone, as a widget holds one layout at a time.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(scroll, 1);
    if (buttons != nullptr)
        layout->addWidget(buttons);

    // The whole body when it fits, else as much as the screen allows.
    const QRect area = UsableArea(dialog);
    const QSize content = inner->sizeHint();
    const QMargins margins = layout->contentsMargins();
    // Room for a vertical bar is always added, so that its appearance does not squeeze the body
    // and call up a horizontal one.
    const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const int buttonsHeight = buttons != nullptr ? buttons->sizeHint().height() + layout->spacing() : 0;
    const int maxWidth = area.width() - kFrameWidth;
    const int maxHeight = area.height() - kFrameHeight;
    const int width = std::min(maxWidth, content.width() + bar + margins.left() + margins.right());
    const int height = std::min(maxHeight, content.height() + buttonsHeight + margins.top() + margins.bottom());
    dialog.setMaximumSize(maxWidth, maxHeight);
    dialog.resize(width, height);
    QPoint at = area.center() - QPoint(width / 2, height / 2);
    if (const QWidget* parent = dialog.parentWidget())
        at = parent->frameGeometry().center() - QPoint(width / 2, height / 2);
    // width is at most area.width() - kFrameWidth, so the upper bound does not fall below the
    // lower one, as std::clamp requires; the same holds for the height.
    at.setX(std::clamp(at.x(), area.left(), area.left() + area.width() - kFrameWidth - width));
    at.setY(std::clamp(at.y(), area.top(), area.top() + area.height() - kFrameHeight - height));
    dialog.move(at);
    return dialog.exec();
}
