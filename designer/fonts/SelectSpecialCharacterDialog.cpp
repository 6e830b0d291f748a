/*
 * Shows one character set of a font's face as a 16-column grid and collects the codes the user
 * clicks, kept separately for each subset. Choosing a subset in the combo runs FillGrid, which
 * lays out the subset's codes row by row and stores each cell's code in Qt::UserRole. A click on a
 * cell with text appends that code to the current subset's byte array, and showPicked then redraws
 * that subset's label. Picks survive a change of subset, so one session can gather Latin, Greek
 * and Symbol codes together, and Delete clears all three. FillGrid takes the face from m_font, so
 * SetFont should come before it.
 */
#include "SelectSpecialCharacterDialog.h"

#include "Charsets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pw {
namespace {

// Codes per grid row; FillGrid starts a new row each time a row fills.
constexpr int GridColumns = 16;
constexpr int CellPixels = 30;

// True when any cell of the row has text. FillGrid blanks undefined codes, so a row can hold only
// empty cells.
bool rowHasCharacter(const QTableWidget &grid, int row)
{
    for (int column = 0; column < grid.columnCount(); ++column) {
        const QTableWidgetItem *cell = grid.item(row, column);
        if (cell && !cell->text().isEmpty())
            return true;
    }
    return false;
}

} // namespace

TPWSelectSpecialCharacter::TPWSelectSpecialCharacter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PWSelectSpecialCharacter"));
    setWindowTitle(QStringLiteral("Select Special Characters"));

    m_fontType = new QLineEdit(this);
    m_fontType->setObjectName(QStringLiteral("FontType"));
    m_fontType->setReadOnly(true);

    FontSubset = new QComboBox(this);
    FontSubset->setObjectName(QStringLiteral("FontSubset"));
    FontSubset->addItems({QStringLiteral("Latin"), QStringLiteral("Greek"), QStringLiteral("Symbols")});

    // Starts with one row; FillGrid adds rows as the codes need them.
    SpecialCharacterGrid = new QTableWidget(1, GridColumns, this);
    SpecialCharacterGrid->setObjectName(QStringLiteral("SpecialCharacterGrid"));
    SpecialCharacterGrid->horizontalHeader()->hide();
    SpecialCharacterGrid->verticalHeader()->hide();
    SpecialCharacterGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SpecialCharacterGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SpecialCharacterGrid->verticalHeader()->setDefaultSectionSize(CellPixels);
    // Cells can't be edited and only one can be selected, so a click only picks.
    SpecialCharacterGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SpecialCharacterGrid->setSelectionMode(QAbstractItemView::SingleSelection);

    // Position i in both arrays is Subset value i, so m_selected[Greek] is the label of the Greek
    // picks.
    const char *captions[] = {"Latin Characters:", "Greek Characters:", "Symbol Characters:"};
    const char *names[] = {"SelectedCharacters", "SelectedCharactersGreek", "SelectedCharactersSymbol"};
    auto *selections = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        m_selected[i] = new QLabel(this);
        m_selected[i]->setObjectName(QLatin1String(names[i]));
        selections->addWidget(new QLabel(QLatin1String(captions[i]), this), i, 0);
        selections->addWidget(m_selected[i], i, 1);
    }
    selections->setColumnStretch(1, 1);

    auto *okBtn = new QPushButton(QStringLiteral("OK"), this);
    okBtn->setObjectName(QStringLiteral("OkBtn"));
    auto *cancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto *deleteBtn = new QPushButton(QStringLiteral("Delete"), this);
    deleteBtn->setObjectName(QStringLiteral("DeleteBtn"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Font:"), this));
    top->addWidget(m_fontType, 1);
    top->addWidget(new QLabel(QStringLiteral("Subset:"), this));
    top->addWidget(FontSubset);

    auto *buttons = new QHBoxLayout;
    buttons->addLayout(selections, 1);
    buttons->addWidget(deleteBtn, 0, Qt::AlignBottom);
    buttons->addWidget(okBtn, 0, Qt::AlignBottom);
    buttons->addWidget(cancelBtn, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SpecialCharacterGrid, 1);
    layout->addLayout(buttons);
    setFixedSize(605, 301);

    // This is connected after the items were added, so filling the combo doesn't fill the grid.
    // The grid stays empty until FillGrid is called or the subset changes.
    connect(FontSubset, &QComboBox::currentIndexChanged, this, [this] { FillGrid(); });
    connect(SpecialCharacterGrid, &QTableWidget::cellClicked, this,
            &TPWSelectSpecialCharacter::SpecialCharacterGridClickCell);
    connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteBtn, &QPushButton::clicked, this, &TPWSelectSpecialCharacter::DeleteBtnClick);
}

void TPWSelectSpecialCharacter::SetFont(const QFont &font)
{
    m_font = font;
    m_fontType->setText(font.family());
}

std::uint8_t TPWSelectSpecialCharacter::SubsetCharset() const
{
    // The combo's items were added in the order of Subset. Any index other than Latin or Greek
    // maps to the symbol set.
    switch (FontSubset->currentIndex()) {
    case Latin:
        return CharsetLatin;
    case Greek:
        return CharsetGreek;
    default:
        return CharsetSymbol;
    }
}

QFont TPWSelectSpecialCharacter::gridFont() const
{
    // Only the family is kept, at 12 points, so the cells look the same whatever size SetFont was
    // given.
    QFont font(m_font.family());
    font.setPointSize(12);
    return font;
}

void TPWSelectSpecialCharacter::FillGrid()
{
    QTableWidget &grid = *SpecialCharacterGrid;
    // clearContents deletes the old items, and setRowCount(1) drops the rows of the previous
    // subset.
    grid.clearContents();
    grid.setRowCount(1);
    grid.setFont(gridFont());

    const std::uint8_t charset = SubsetCharset();
    // Symbol runs 32..255, which is 224 codes or 14 full rows. Latin and Greek run 176..255, which
    // is 80 codes or 5 rows.
    const int first = charset == CharsetSymbol ? 32 : 176;
    int row = 0;
    int column = 0;
    for (int code = first; code <= 255; ++code) {
        QString text(CharacterForCode(charset, static_cast<std::uint8_t>(code)));
        // Never offer the question mark, nor a code the set leaves undefined.
        if (text == QLatin1String("?") || !IsDefinedCode(charset, static_cast<std::uint8_t>(code)))
            text.clear();
        auto *cell = new QTableWidgetItem(text);
        // The code is kept in the cell so the click handler reads it back instead of mapping the
        // text to a code.
        cell->setData(Qt::UserRole, code);
        cell->setTextAlignment(Qt::AlignCenter);
        grid.setItem(row, column, cell);
        // The column wraps after 16 cells. For example, code 191 of the Latin set fills column 15
        // of row 0, so 192 starts a row.
        if (++column < GridColumns)
            continue;
        column = 0;
        // A row without a single character is filled again.
        if (rowHasCharacter(grid, row)) {
            // row is advanced before the count is set. After the first kept row, row is 1 and the
            // grid has 2 rows.
            grid.setRowCount(++row + 1);
        }
    }
    // When code 255 completes a kept row, an empty row has just been added, and a final blank row
    // is also left; either is dropped here.
    if (!rowHasCharacter(grid, grid.rowCount() - 1))
        grid.setRowCount(grid.rowCount() - 1);

    m_selected[Latin]->setFont(QFont(m_font.family()));
}

void TPWSelectSpecialCharacter::SpecialCharacterGridClickCell(int row, int column)
{
    // Blank cells stand for undefined codes or the question mark and are ignored.
    const QTableWidgetItem *cell = SpecialCharacterGrid->item(row, column);
    if (!cell || cell->text().isEmpty())
        return;
    // Indexes above Symbols count as Symbols, as in SubsetCharset.
    const auto subset = static_cast<Subset>(std::min(FontSubset->currentIndex(), int(Symbols)));
    // Codes above 127 are stored as negative chars; showPicked casts them back to uint8. For
    // example, 200 becomes -56 and then 200 again.
    m_picked[subset].append(static_cast<char>(cell->data(Qt::UserRole).toInt()));
    showPicked(subset);
}

void TPWSelectSpecialCharacter::DeleteBtnClick()
{
    // All three selections are emptied and their labels cleared.
    for (int subset = Latin; subset <= Symbols; ++subset) {
        m_picked[subset].clear();
        showPicked(static_cast<Subset>(subset));
    }
}

void TPWSelectSpecialCharacter::showPicked(Subset subset)
{
    // Indexed by Subset, with the same mapping as SubsetCharset.
    static constexpr std::uint8_t charsets[] = {CharsetLatin, CharsetGreek, CharsetSymbol};
    QString text;
    // The label is rebuilt from the whole list in click order, so a cell clicked twice shows its
    // character twice.
    for (const char code : m_picked[subset])
        text += CharacterForCode(charsets[subset], static_cast<std::uint8_t>(code));
    m_selected[subset]->setText(text);
}

} // namespace pw
