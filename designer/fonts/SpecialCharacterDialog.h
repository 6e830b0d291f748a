#pragma once

#include "FontInfo.h"

#include <QDialog>
#include <QFont>
#include <QList>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace pw {

// "Special Characters": the characters chosen for a font being imported,
// one row each with its glyph and an editable name.
class TPWSpecialCharacter : public QDialog {
    Q_OBJECT
public:
    explicit TPWSpecialCharacter(QWidget *parent = nullptr);

    // Only the face of Font is used, to show the glyphs.
    void SetFont(const QFont &font) { m_font = font; }
    QFont GetFont() const { return m_font; }

    // The rows in order; a row's name is whatever its edit holds now.
    QList<TSpecialCharacter> Characters() const;
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    QLineEdit *NameEdit(int row) const { return m_rows.at(row).name; }

    void AddRow(std::uint8_t code, std::uint8_t charset);

public slots:
    void AddBtnClick();
    // Removes the last row.
    void DeleteBtnClick();

private:
    struct Row {
        std::uint8_t code = 0;
        std::uint8_t charset = 0;
        QFrame *panel = nullptr;
        QLineEdit *name = nullptr;
    };

    void resizeRowArea();

    QFont m_font;
    QList<Row> m_rows;
    QScrollArea *m_scrollBox = nullptr;
    QWidget *m_rowArea = nullptr;
    QLineEdit *m_characterHeading = nullptr;
    QLineEdit *m_nameHeading = nullptr;
};

} // namespace pw
