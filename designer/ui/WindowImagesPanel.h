#pragma once

#include "WindowImagesEditor.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace pw {

class AreaListView;
class ColorSelector;
class GeometrySpinBox;

// The Window Images panel: the open window's instances, its own properties
// (the function the kit also calls, include files, clearing the screen
// first) and the selected instance's properties with X/Y, Apply and Cancel.
// A view over a WindowImagesEditor, which holds the values and the rules:
// each handler copies the controls into the editor and runs the editor's
// rule, and the controls show the editor again whenever it changes. The
// main window binds the controls' events to its handlers, which call these.
class WindowImagesPanel : public QWidget {
    Q_OBJECT
public:
    WindowImagesPanel(WindowImagesEditor &editor, QWidget *parent = nullptr);

    WindowImagesEditor &editor() { return m_editor; }

    AreaListView *winimglist = nullptr;
    QMenu *WinImgPopupMenu = nullptr;
    QAction *Delete3 = nullptr;
    QGroupBox *WindowAction = nullptr;   // "Window Properties"
    QLineEdit *WindowFunction = nullptr;
    QLineEdit *WindowEnum = nullptr;
    QCheckBox *WindowClearCheckBox = nullptr;
    ColorSelector *WindowClearColor = nullptr;
    QListWidget *WindowIncludeList = nullptr;
    QPushButton *AddIncludeBtn = nullptr;
    QPushButton *DeleteIncludeBtn = nullptr;
    QGroupBox *imgpanel = nullptr;       // "Image Properties"
    QLineEdit *ipname = nullptr;
    QLineEdit *ipid = nullptr;
    QLineEdit *ipenum = nullptr;
    GeometrySpinBox *ipx = nullptr;
    GeometrySpinBox *ipy = nullptr;
    QPushButton *CancelBtn2 = nullptr;
    QPushButton *ApplyBtn2 = nullptr;

    bool isPositionField(const QObject *sender) const;
    // The row picked in the instance list, -1 for none.
    int selectedRow() const;
    void selectRow(int row);

    void SpinEditChanged(QObject *sender);
    void ImageSpinExit(QObject *sender);
    void ImageUpDownClick(QObject *sender);
    bool ApplyBtn2Click();
    void CancelBtn2Click();
    void ipChange();
    void WindowClearCheckBoxClick();
    void AddIncludeFile(const QString &chosenPath);
    void DeleteIncludeBtnClick();

    // Shows the editor's values; raises no change event.
    void showEditor();

private:
    void build();
    void copyFieldsToEditor();
    void showRows();
    void runFieldRule(QObject *sender, void (WindowImagesEditor::*rule)(InstanceField));

    WindowImagesEditor &m_editor;
};

} // namespace pw
