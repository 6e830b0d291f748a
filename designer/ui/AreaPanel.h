#pragma once

#include "AreaEditor.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

class ColorSelector;
class GeometrySpinBox;

// The Area Properties panel below the Areas list: name, enum text, type,
// X/Y/W/H with Apply and Cancel, and for a text box its colours and font.
// A view over an AreaEditor, which holds the values and the rules: each
// handler copies the controls into the editor and runs the editor's rule,
// and the controls show the editor again whenever it changes. The main
// window binds the controls' events to its handlers, which call these.
class AreaPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int TextBoxHeight = 283;
    static constexpr int PlainHeight = 191;

    AreaPanel(AreaEditor &editor, QWidget *parent = nullptr);

    AreaEditor &editor() { return m_editor; }

    // The controls, named as the handlers know them.
    QLineEdit *apname = nullptr;
    QLineEdit *apenum = nullptr;
    QComboBox *aptype = nullptr;
    GeometrySpinBox *apx = nullptr;
    GeometrySpinBox *apy = nullptr;
    GeometrySpinBox *apw = nullptr;
    GeometrySpinBox *aph = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *ApplyBtn = nullptr;
    QWidget *AdvPanel3 = nullptr;   // the lower section: colours and font
    QLabel *FGcolorLbl = nullptr;
    ColorSelector *FGcolor = nullptr;
    QLabel *BGcolorLbl = nullptr;
    ColorSelector *BGcolor = nullptr;
    QLabel *FontTypeLbl = nullptr;
    QComboBox *FontType = nullptr;

    // The control a handler's sender stands for; false for none of this panel.
    bool controlOf(const QObject *sender, AreaControl *control) const;
    bool isGeometryField(const QObject *sender) const;

    void area_change(QObject *sender);
    void SpinEditChanged(QObject *sender);
    void AreaUpDownClick(QObject *sender);
    void AreaSpinExit(QObject *sender);
    void ApplyBtnClick();
    void CancelBtnClick();

    // Shows the editor's values; raises no change event.
    void showEditor();

private:
    void build();
    void copyControlsToEditor();
    // Runs an editor rule for the X/Y/W/H field sender stands for.
    void runFieldRule(QObject *sender, void (AreaEditor::*rule)(AreaControl));

    AreaEditor &m_editor;
};

} // namespace pw
