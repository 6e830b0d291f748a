/*
 * Lists the special characters chosen for a font as rows of widgets placed by hand in a scroll
 * area. Each row is a framed glyph under the "Character" heading and an editable name under
 * "Name". Add runs the picker dialog and appends one row per picked code: Latin first, then Greek,
 * then Symbol. Delete removes the last row, and Characters reads the rows back with their names as
 * edited now. Each row's top comes from the row above, so rows are only added and removed at the
 * end. resizeRowArea keeps the scrolled widget as tall as the last row so the scroll area can
 * reach it.
 */
#include "SpecialCharacterDialog.h"
#include "DialogRunner.h"

#include "Charsets.h"
#include "SelectSpecialCharacterDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pw {
namespace {

constexpr int HeadingHeight = 19;
constexpr int RowHeight = 22;

} // namespace

TPWSpecialCharacter::TPWSpecialCharacter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PWSpecialCharacter"));
    setWindowTitle(QStringLiteral("Special Characters"));

    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("SpecialCharacterScrollBox"));
    // The row area is created without a parent; setWidget hands it to the scroll area.
    m_rowArea = new QWidget;
    // The row area is exactly as wide as the two headings, so no horizontal scrolling is needed.
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setWidget(m_rowArea);

    // Rows sit at fixed places under two read-only headings; neighbouring
    // borders overlap by one pixel.
    m_characterHeading = new QLineEdit(QStringLiteral("Character"), m_rowArea);
    m_characterHeading->setObjectName(QStringLiteral("AdvEdit1"));
    m_characterHeading->setReadOnly(true);
    m_characterHeading->setGeometry(0, 0, 103, HeadingHeight);
    m_nameHeading = new QLineEdit(QStringLiteral("Name"), m_rowArea);
    m_nameHeading->setObjectName(QStringLiteral("AdvEdit2"));
    m_nameHeading->setReadOnly(true);
    m_nameHeading->setGeometry(103, 0, 102, HeadingHeight);
    // With no rows yet, the area is as tall as the headings.
    resizeRowArea();

    auto *addBtn = new QPushButton(QStringLiteral("Add"), this);
    addBtn->setObjectName(QStringLiteral("AddBtn"));
    auto *deleteBtn = new QPushButton(QStringLiteral("Delete"), this);
    deleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    auto *exitBtn = new QPushButton(QStringLiteral("Exit"), this);
    exitBtn->setObjectName(QStringLiteral("ExitBtn"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addBtn);
    buttons->addWidget(deleteBtn);
    buttons->addWidget(exitBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scrollBox, 1);
    layout->addLayout(buttons);
    setFixedSize(223, 309);

    connect(addBtn, &QPushButton::clicked, this, &TPWSpecialCharacter::AddBtnClick);
    connect(deleteBtn, &QPushButton::clicked, this, &TPWSpecialCharacter::DeleteBtnClick);
    // Exit accepts the dialog as it stands; there is no cancel, so added and deleted rows stay.
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::accept);
}

QList<TSpecialCharacter> TPWSpecialCharacter::Characters() const
{
    QList<TSpecialCharacter> characters;
    // Rows are read in display order; each name is read from its edit at this moment.
    for (const Row &row : m_rows)
        characters.append({row.code, row.charset, row.name->text()});
    return characters;
}

void TPWSpecialCharacter::AddRow(std::uint8_t code, std::uint8_t charset)
{
    // Each row starts one pixel above the bottom of what is above it. The heading is 19 high, so
    // the first row's top is 18, and with rows 22 high the second row's top is 18 + 22 - 1 = 39.
    const int top = m_rows.isEmpty() ? m_characterHeading->height() - 1
                                     : m_rows.last().name->y() + m_rows.last().name->height() - 1;
    Row row;
    row.code = code;
    row.charset = charset;
    row.panel = new QFrame(m_rowArea);
    row.panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    row.panel->setGeometry(m_characterHeading->x(), top, m_characterHeading->width(), RowHeight);
    auto *glyph = new QLabel(QString(CharacterForCode(charset, code)), row.panel);
    // The glyph uses 12 points of the face's family, like the picker's grid.
    QFont glyphFont(m_font.family());
    glyphFont.setPointSize(12);
    glyph->setFont(glyphFont);
    glyph->setAlignment(Qt::AlignCenter);
    // The layout makes the glyph fill the panel, keeping one pixel clear for the box border.
    auto *fill = new QHBoxLayout(row.panel);
    fill->setContentsMargins(1, 1, 1, 1);
    fill->addWidget(glyph);
    row.name = new QLineEdit(m_rowArea);
    row.name->setGeometry(m_nameHeading->x(), top, m_nameHeading->width(), RowHeight);
    // Widgets added to a parent that is already shown stay hidden until shown.
    row.panel->show();
    row.name->show();
    m_rows.append(row);
    resizeRowArea();
}

void TPWSpecialCharacter::AddBtnClick()
{
    // setCurrentIndex doesn't signal when the combo is already on Latin, so the grid is filled
    // explicitly.
    TPWSelectSpecialCharacter picker(this);
    picker.SetFont(m_font);
    picker.FontSubset->setCurrentIndex(TPWSelectSpecialCharacter::Latin);
    picker.FillGrid();
    if (runDialog(picker) != QDialog::Accepted)
        return;
    const std::pair<TPWSelectSpecialCharacter::Subset, std::uint8_t> order[] = {
        {TPWSelectSpecialCharacter::Latin, CharsetLatin},
        {TPWSelectSpecialCharacter::Greek, CharsetGreek},
        {TPWSelectSpecialCharacter::Symbols, CharsetSymbol},
    };
    for (const auto &[subset, charset] : order) {
        // Each subset's picks are taken in click order; a code clicked twice gives two rows.
        for (const char code : picker.Picked(subset))
            AddRow(static_cast<std::uint8_t>(code), charset);
    }
}

void TPWSpecialCharacter::DeleteBtnClick()
{
    if (m_rows.isEmpty())
        return;
    // Only the last row is removed, which keeps the other rows' computed positions valid.
    const Row row = m_rows.takeLast();
    delete row.panel;
    delete row.name;
    resizeRowArea();
}

void TPWSpecialCharacter::resizeRowArea()
{
    // Empty, the area is 19 high. Otherwise it ends at the last name's bottom, for example 18 + 22
    // = 40 with one row.
    const int bottom = m_rows.isEmpty() ? m_characterHeading->height()
                                        : m_rows.last().name->y() + m_rows.last().name->height();
    // The width is the two headings together: 103 + 102 = 205.
    m_rowArea->resize(m_nameHeading->x() + m_nameHeading->width(), bottom);
}

} // namespace pw
