#pragma once

#include "ActionEditor.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

class GeometrySpinBox;

// The Action Properties panel below the Actions list: name, kind, the
// kind's target (window, image or Actions row), the character to append,
// the position of an added image with Apply and Cancel, and a user function.
// A view over an ActionEditor, which holds the values and the rules: each
// handler copies the controls into the editor and runs the editor's rule,
// and the controls show the editor again whenever it changes. Only the
// controls of the chosen kind are shown. The main window binds the
// controls' events to its handlers, which call these.
class ActionPanel : public QWidget {
    Q_OBJECT
public:
    ActionPanel(ActionEditor &editor, QWidget *parent = nullptr);

    ActionEditor &editor() { return m_editor; }

    // The three stacked boxes.
    QWidget *actUpperBox = nullptr;   // heading, name, kind, target, character
    QWidget *actPositionBox = nullptr;
    QWidget *actLowerBox = nullptr;   // "Also call function:"

    QLineEdit *actname = nullptr;
    QComboBox *actkind = nullptr;
    QLabel *actAreaWinLbl = nullptr;
    QComboBox *actwin = nullptr;
    QComboBox *actimage = nullptr;
    QComboBox *actarea = nullptr;
    QLabel *actCharLbl = nullptr;
    QComboBox *actchar = nullptr;
    QLabel *actxLbl = nullptr;
    QLabel *actyLbl = nullptr;
    GeometrySpinBox *actx = nullptr;
    GeometrySpinBox *acty = nullptr;
    QPushButton *CancelBtn3 = nullptr;
    QPushButton *ApplyBtn3 = nullptr;
    QLabel *AlsoCallLbl = nullptr;
    QLineEdit *actuser = nullptr;

    // The control a handler's sender stands for; false for none of this panel.
    bool controlOf(const QObject *sender, ActionControl *control) const;
    bool isPositionField(const QObject *sender) const;
    QComboBox *targetList(ActionTarget target) const;

    void Action_change(QObject *sender);
    void SpinEditChanged(QObject *sender);
    void ActionSpinExit(QObject *sender);
    void ActionUpDownClick(QObject *sender);
    void ApplyBtn3Click();
    void CancelBtn3Click();

    // Shows the editor's values and the controls of its kind; raises no
    // change event.
    void showEditor();

private:
    void build();
    void copyControlsToEditor();
    void runFieldRule(QObject *sender, void (ActionEditor::*rule)(ActionControl));

    ActionEditor &m_editor;
};

} // namespace pw
