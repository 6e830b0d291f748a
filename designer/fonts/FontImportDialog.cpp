/*
 * Builds and runs the Import Font dialog, which turns a chosen installed face, size, style and
 * optional special characters into a new entry of a ProjectFonts list. ShowImport resets the
 * controls through prepareImport, runs the dialog, and on acceptance lets the list signal and save
 * the change. The control handlers all write into one preview QFont and refresh the status bar
 * with the cell the font would get. ImportBtnClick assembles the TFontInfo and asks ImportRefusal
 * whether it may join. It appends and accepts only when no refusal text comes back.
 */
#include "FontImportDialog.h"
#include "DialogRunner.h"

#include "FontCommands.h"
#include "FontFamilies.h"
#include "GlyphRasteriser.h"
#include "ProjectFonts.h"
#include "SpecialCharacterDialog.h"
#include "UserDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace pw {

TFPWfont::TFPWfont(ProjectFonts &fonts, QWidget *parent) : QDialog(parent), m_fonts(fonts)
{
    buildControls();
}

// Without an explicit list, the dialog works on the process-wide list returned by FontList().
TFPWfont::TFPWfont(QWidget *parent) : TFPWfont(pw::FontList(), parent) {}

TFPWfont::~TFPWfont() = default;

void TFPWfont::buildControls()
{
    setObjectName(QStringLiteral("FPWfont"));
    setWindowTitle(QStringLiteral("Import Font"));

    FontType = new QComboBox(this);
    FontType->setObjectName(QStringLiteral("FontType"));
    FontType->addItems(ImportableFontFamilies());

    FontSize = new QComboBox(this);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setEditable(true);
    // A typed size is read from the edit text but never added to the list of offered sizes.
    FontSize->setInsertPolicy(QComboBox::NoInsert);
    for (const int size : FontSizeTable)
        FontSize->addItem(QString::number(size));

    BoldCheckBox = new QCheckBox(QStringLiteral("Bold"), this);
    BoldCheckBox->setObjectName(QStringLiteral("BoldCheckBox"));
    ItalicCheckBox = new QCheckBox(QStringLiteral("Italic"), this);
    ItalicCheckBox->setObjectName(QStringLiteral("ItalicCheckBox"));

    auto *preview = new QGroupBox(QStringLiteral("Preview"), this);
    FontDemo = new QPlainTextEdit(QStringLiteral(" Font Test String"), preview);
    FontDemo->setObjectName(QStringLiteral("FontDemo"));
    FontDemo->setFrameStyle(QFrame::NoFrame);
    FontDemo->setReadOnly(true);
    QPalette ink = FontDemo->palette();
    ink.setColor(QPalette::Text, Qt::black);
    FontDemo->setPalette(ink);
    auto *previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(FontDemo);

    ImportSpecialSymbols = new QCheckBox(QStringLiteral("Import Special Symbols"), this);
    ImportSpecialSymbols->setObjectName(QStringLiteral("ImportSpecialSymbols"));
    EditSCBtn = new QPushButton(QStringLiteral("Edit"), this);
    EditSCBtn->setObjectName(QStringLiteral("EditSCBtn"));
    ImportBtn = new QPushButton(QStringLiteral("Import Font"), this);
    ImportBtn->setObjectName(QStringLiteral("ImportBtn"));
    ImportBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    FontStatusBar = new QStatusBar(this);
    FontStatusBar->setObjectName(QStringLiteral("FontStatusBar"));
    FontStatusBar->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(FontStatusBar);
    FontStatusBar->addWidget(m_statusPanel, 1);

    auto *choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
    choices->addWidget(FontType, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("Size:"), this), 1, 0);
    choices->addWidget(FontSize, 1, 1);
    choices->addWidget(BoldCheckBox, 2, 1);
    choices->addWidget(ItalicCheckBox, 3, 1);
    choices->setColumnStretch(1, 1);

    auto *upper = new QHBoxLayout;
    upper->addLayout(choices, 1);
    upper->addWidget(preview, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ImportSpecialSymbols);
    buttons->addWidget(EditSCBtn);
    buttons->addStretch(1);
    buttons->addWidget(ImportBtn);
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(upper, 1);
    layout->addLayout(buttons);
    layout->addWidget(FontStatusBar);
    setMinimumSize(411, 188);
    // With SetFixedSize the dialog is held at its layout's size hint, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FontType, &QComboBox::currentIndexChanged, this, &TFPWfont::FontTypeChange);
    connect(FontSize, &QComboBox::currentTextChanged, this, &TFPWfont::FontSizeChange);
    connect(BoldCheckBox, &QCheckBox::clicked, this, &TFPWfont::FontBoldItalicClick);
    connect(ItalicCheckBox, &QCheckBox::clicked, this, &TFPWfont::FontBoldItalicClick);
    connect(ImportSpecialSymbols, &QCheckBox::toggled, this, &TFPWfont::ImportSpecialSymbolsClick);
    connect(EditSCBtn, &QPushButton::clicked, this, &TFPWfont::EditSCBtnClick);
    connect(ImportBtn, &QPushButton::clicked, this, &TFPWfont::ImportBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFPWfont::ShowImport(bool showSpecialSymbols)
{
    prepareImport(showSpecialSymbols);
    const bool imported = runDialog(*this) == QDialog::Accepted;
    // Only an accepted run makes the list signal and save. ImportBtnClick produces that run after
    // appending the font; Cancel rejects.
    if (imported)
        m_fonts.FontListChanged();
    // Each import starts without special-character rows.
    m_specialCharacters.reset();
    return imported;
}

void TFPWfont::prepareImport(bool showSpecialSymbols)
{
    if (FontType->count() > 0)
        FontType->setCurrentIndex(0);
    FontSize->setCurrentIndex(0);
    // An editable combo box keeps its own edit text, so that text is reset too; otherwise a size
    // typed in the last import would stay.
    FontSize->setEditText(FontSize->itemText(0));
    // Set the preview again even where the selection did not move.
    FontTypeChange();
    FontSizeChange();
    FontBoldItalicClick();
    // Unchecking hides the Edit button through the toggled handler. The explicit hide covers a box
    // that was already unchecked, where no toggle fires.
    ImportSpecialSymbols->setChecked(false);
    ImportSpecialSymbols->setVisible(showSpecialSymbols);
    EditSCBtn->setVisible(false);
}

namespace {

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    // Surrounding blanks are dropped, so " 12 " reads as 12. An empty or non-numeric text shows a
    // message quoting the untrimmed text.
    const int number = text.trimmed().toInt(&ok);
    if (!ok) {
        dialogs().message(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return std::nullopt;
    }
    return number;
}

} // namespace

std::optional<int> TFPWfont::chosenSize() const
{
    return wholeNumber(FontSize->currentText());
}

TFontInfo TFPWfont::chosenFont(int size) const
{
    TFontInfo font;
    font.Name = FontType->currentText();
    font.Size = size;
    font.Bold = BoldCheckBox->isChecked();
    font.Italic = ItalicCheckBox->isChecked();
    return font;
}

QString TFPWfont::StatusText() const
{
    return m_statusPanel->text();
}

void TFPWfont::UpdateFontStatusBar()
{
    // With no face or an empty size, the previous status text stays.
    if (FontType->currentIndex() < 0 || FontSize->currentText().isEmpty())
        return;
    const std::optional<int> size = chosenSize();
    if (!size)
        return;
    int width = 0;
    int height = 0;
    // Measured with GlyphFont, so the status shows the same space advance by line height that
    // CellSize gives the project font, not the preview widget's font.
    SpaceExtent(GlyphFont(chosenFont(*size)), width, height);
    m_statusPanel->setText(QStringLiteral("Pixels %1 x %2").arg(width).arg(height));
}

void TFPWfont::FontTypeChange()
{
    m_previewFont.setFamily(FontType->currentText());
    FontDemo->setFont(m_previewFont);
    UpdateFontStatusBar();
}

void TFPWfont::FontSizeChange()
{
    // A cleared text shows the listed size again.
    const QString typed = FontSize->currentText();
    const QString listed = FontSize->itemText(FontSize->currentIndex());
    const QString text = typed.isEmpty() ? listed : typed;
    if (text.isEmpty())
        return;
    const std::optional<int> size = wholeNumber(text);
    if (!size)
        return;
    // PointSizeToPixels keeps the preview at the 96 dpi scale GlyphFont uses; for example, 12
    // gives 16 pixels.
    m_previewFont.setPixelSize(PointSizeToPixels(*size));
    FontDemo->setFont(m_previewFont);
    UpdateFontStatusBar();
}

void TFPWfont::FontBoldItalicClick()
{
    m_previewFont.setBold(BoldCheckBox->isChecked());
    m_previewFont.setItalic(ItalicCheckBox->isChecked());
    FontDemo->setFont(m_previewFont);
    UpdateFontStatusBar();
}

void TFPWfont::ImportSpecialSymbolsClick()
{
    EditSCBtn->setVisible(ImportSpecialSymbols->isChecked());
}

void TFPWfont::EditSCBtnClick()
{
    // Created on the first Edit and kept until ShowImport ends, so rows entered earlier in the
    // same import survive reopening the dialog.
    if (!m_specialCharacters)
        m_specialCharacters = std::make_unique<TPWSpecialCharacter>(this);
    // The face is passed on every press, since it can change between presses.
    m_specialCharacters->SetFont(QFont(FontType->currentText()));
    runDialog(*m_specialCharacters);
}

void TFPWfont::ImportBtnClick()
{
    const std::optional<int> size = chosenSize();
    if (!size)
        return;
    TFontInfo font = chosenFont(*size);
    font.HasSpecialCharacters = ImportSpecialSymbols->isChecked();
    // Characters are added only when the box is checked and Edit was used. A checked box without
    // any Edit gives a font with the flag set and an empty list.
    if (font.HasSpecialCharacters && m_specialCharacters) {
        // Each row is taken by value, so filling in a default name changes only the copy stored in
        // the font, not the Special Characters dialog.
        for (TSpecialCharacter character : m_specialCharacters->Characters()) {
            if (character.Name.isEmpty())
                character.Name = DefaultSpecialCharacterName(character.Code, character.Charset);
            font.AddSpecialCharacter(character);
        }
    }
    // The check sees the finished font, special characters included, so a duplicate description or
    // too many characters is caught before anything is appended.
    const QString refusal = ImportRefusal(m_fonts, font);
    if (!refusal.isEmpty()) {
        dialogs().message(refusal);
        return;
    }
    m_fonts.append(font);
    accept();
}

} // namespace pw
