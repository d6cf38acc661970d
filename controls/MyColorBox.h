#pragma once
// A list of named colours with a swatch per row; a double click on a row
// edits its colour in the colour dialog.
#include <QListWidget>
#include <cstdint>
#include <string>

class TMyColorBox : public QListWidget {
public:
    explicit TMyColorBox(QWidget* parent = nullptr);
    // colour 0x00BBGGRR, name CP1251.
    void AddColor(uint32_t color, const std::string& name);
    uint32_t GetColor(int index) const;
    // The height of "Аур" in the list's font, plus 4.
    int RowHeight() const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
