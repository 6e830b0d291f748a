#pragma once

#include <QDialog>
#include <QFont>

#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pw {

// "Select Special Characters": a grid of one character set of the font's
// face; clicking a cell adds its character to that set's selection.
class TPWSelectSpecialCharacter : public QDialog {
    Q_OBJECT
public:
    enum Subset { Latin = 0, Greek = 1, Symbols = 2 };

    explicit TPWSelectSpecialCharacter(QWidget *parent = nullptr);

    void SetFont(const QFont &font);
    QFont GetFont() const { return m_font; }

    // Windows character set of the chosen subset: 0, 161 or 2.
    std::uint8_t SubsetCharset() const;
    void FillGrid();

    // Codes picked in one subset, in the order they were clicked.
    const QByteArray &Picked(Subset subset) const { return m_picked[subset]; }

    QComboBox *FontSubset = nullptr;
    QTableWidget *SpecialCharacterGrid = nullptr;

public slots:
    void SpecialCharacterGridClickCell(int row, int column);
    void DeleteBtnClick();

private:
    QFont gridFont() const;
    void showPicked(Subset subset);

    QFont m_font;
    std::array<QByteArray, 3> m_picked;
    QLineEdit *m_fontType = nullptr;
    std::array<QLabel *, 3> m_selected{};
};

} // namespace pw
