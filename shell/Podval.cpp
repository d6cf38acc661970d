#include "Podval.h"

#include "EditionSettings.h"
#include "QtFont.h"
#include "QtText.h"

TPodval* MessagesPanel = nullptr;

TPodval::TPodval(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setObjectName(QStringLiteral("Podval"));
}

void TPodval::ClearMessages()
{
    Lines.clear();
    clear();
}

void TPodval::AddMessage(const char* text)
{
    Lines.emplace_back(text ? text : "");
    appendPlainText(ToQString(Lines.back()));
}

void TPodval::ShowPanel()
{
    show();
}

void TPodval::SetMessagesVisible(bool visible)
{
    setVisible(visible);
}

void TPodval::BeginMessagesUpdate()
{
    if (UpdateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TPodval::EndMessagesUpdate()
{
    if (UpdateDepth > 0 && --UpdateDepth == 0)
        setUpdatesEnabled(true);
}

void TPodval::ApplyTextFont()
{
    setFont(FontOfRecord(TextFont.Data));
    QPalette colors = palette();
    colors.setColor(QPalette::Text, ColorOfRef(TextFont.Color));
    setPalette(colors);
}
