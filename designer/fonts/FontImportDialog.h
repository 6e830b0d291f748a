#pragma once

#include "FontInfo.h"

#include <QDialog>
#include <QFont>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace pw {

class ProjectFonts;
class TPWSpecialCharacter;

// "Import Font": turns an installed face, size and style (and, in the hidden
// mode, special characters) into a project font. Created once at start-up;
// the font list itself lives in ProjectFonts so code without windows can
// read it.
class TFPWfont : public QDialog {
    Q_OBJECT
public:
    explicit TFPWfont(ProjectFonts &fonts, QWidget *parent = nullptr);
    explicit TFPWfont(QWidget *parent = nullptr);
    ~TFPWfont() override;

    ProjectFonts &FontList() const { return m_fonts; }

    // Runs the dialog once; true when a font was imported (and saved).
    // ShowSpecialSymbols offers "Import Special Symbols" (Ctrl+Shift held).
    bool ShowImport(bool showSpecialSymbols);

    // The Special Characters dialog of the running import; null until
    // "Edit" is first pressed.
    TPWSpecialCharacter *SpecialCharacterDialog() const { return m_specialCharacters.get(); }

    QString StatusText() const;

    QComboBox *FontType = nullptr;
    QComboBox *FontSize = nullptr;
    QCheckBox *BoldCheckBox = nullptr;
    QCheckBox *ItalicCheckBox = nullptr;
    QPlainTextEdit *FontDemo = nullptr;
    QCheckBox *ImportSpecialSymbols = nullptr;
    QPushButton *EditSCBtn = nullptr;
    QPushButton *ImportBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QStatusBar *FontStatusBar = nullptr;

public slots:
    void UpdateFontStatusBar();
    void FontTypeChange();
    void FontSizeChange();
    void FontBoldItalicClick();
    void ImportSpecialSymbolsClick();
    void EditSCBtnClick();
    void ImportBtnClick();

private:
    void buildControls();
    void prepareImport(bool showSpecialSymbols);
    // The size text as a whole number; a text that is none is reported and
    // gives nothing, which ends the handler that asked.
    std::optional<int> chosenSize() const;
    TFontInfo chosenFont(int size) const;

    ProjectFonts &m_fonts;
    std::unique_ptr<TPWSpecialCharacter> m_specialCharacters;
    QLabel *m_statusPanel = nullptr;
    // Face, size and style of the preview, each set by its own handler.
    QFont m_previewFont;
};

} // namespace pw
