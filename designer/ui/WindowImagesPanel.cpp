/*
 * Builds the Window Images panel's controls and keeps them in step with a WindowImagesEditor. Data
 * flows in one loop: a handler copies X and Y into the editor and runs one of its rules, the
 * editor signals changed, and showEditor writes every control back from the editor. During that
 * write the editable controls are kept quiet, so refilling them does not run the handlers again.
 * build must run before the first showEditor, since showEditor touches every control.
 */
#include "WindowImagesPanel.h"

#include "AreaListView.h"
#include "BuddyLabel.h"
#include "ColorSelector.h"
#include "GeometrySpinBox.h"
#include "QuietFilling.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {
namespace {

// Sets the object name and returns the same pointer, so a control is made and named in one
// expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// For fields the user only reads; showEditor fills in their text.
QLineEdit *readOnlyEdit(const char *name)
{
    auto *edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

WindowImagesPanel::WindowImagesPanel(WindowImagesEditor &editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("winimagespanel"));
    build();
    // Any change in the editor, whatever made it, redraws the whole panel.
    connect(&m_editor, &WindowImagesEditor::changed, this, &WindowImagesPanel::showEditor);
    // Shows the editor's current state before any change arrives.
    showEditor();
}

void WindowImagesPanel::build()
{
    winimglist = named(new AreaListView, "winimglist");
    winimglist->setHeaderLabels({QStringLiteral("Instance"), QStringLiteral("Image")});
    winimglist->setRootIsDecorated(false);
    // No handler is connected here for this request or for Delete3; they are left for the main
    // window to bind.
    winimglist->setContextMenuPolicy(Qt::CustomContextMenu);
    WinImgPopupMenu = named(new QMenu(this), "WinImgPopupMenu");
    Delete3 = WinImgPopupMenu->addAction(QStringLiteral("Delete"));
    Delete3->setObjectName(QStringLiteral("Delete3"));

    WindowAction = named(new QGroupBox(QStringLiteral("Window Properties")), "WindowAction");
    WindowFunction = named(new QLineEdit, "WindowFunction");
    WindowEnum = readOnlyEdit("WindowEnum");
    WindowClearCheckBox = named(new QCheckBox(QStringLiteral("Clear Window First")), "WindowClearCheckBox");
    WindowClearColor = named(new ColorSelector, "WindowClearColor");
    WindowClearColor->setAutomaticColor(0x000000);
    WindowIncludeList = named(new QListWidget, "WindowIncludeList");
    WindowIncludeList->setMaximumHeight(64);
    // A list takes no name from its label.
    WindowIncludeList->setAccessibleName(QStringLiteral("Window Include Files"));
    AddIncludeBtn = named(new QPushButton(QStringLiteral("Add")), "AddIncludeBtn");
    DeleteIncludeBtn = named(new QPushButton(QStringLiteral("Delete")), "DeleteIncludeBtn");
    // Each label names its field for screen readers.
    auto *window = new QVBoxLayout(WindowAction);
    window->setContentsMargins(4, 2, 4, 4);
    window->setSpacing(2);
    window->addWidget(BuddyLabel(QStringLiteral("Also call function:"), WindowFunction));
    window->addWidget(WindowFunction);
    window->addWidget(BuddyLabel(QStringLiteral("Window enum:"), WindowEnum));
    window->addWidget(WindowEnum);
    auto *clear = new QHBoxLayout;
    clear->addWidget(WindowClearCheckBox);
    clear->addWidget(WindowClearColor, 1);
    window->addLayout(clear);
    window->addWidget(BuddyLabel(QStringLiteral("Window Include Files:"), WindowIncludeList));
    window->addWidget(WindowIncludeList);
    auto *includeButtons = new QHBoxLayout;
    includeButtons->addStretch(1);
    includeButtons->addWidget(AddIncludeBtn);
    includeButtons->addWidget(DeleteIncludeBtn);
    window->addLayout(includeButtons);

    imgpanel = named(new QGroupBox(QStringLiteral("Image Properties")), "imgpanel");
    ipname = readOnlyEdit("ipname");
    ipid = readOnlyEdit("ipid");
    ipenum = readOnlyEdit("ipenum");
    ipx = named(new GeometrySpinBox, "ipx");
    ipy = named(new GeometrySpinBox, "ipy");
    CancelBtn2 = named(new QPushButton(QStringLiteral("Cancel")), "CancelBtn2");
    ApplyBtn2 = named(new QPushButton(QStringLiteral("Apply")), "ApplyBtn2");
    // Four columns: label, field, label, field. Name, ID and enum span columns 1 to 3, and X and Y
    // share row 3. Stretch on columns 1 and 3 makes the two spin boxes widen equally.
    auto *image = new QGridLayout(imgpanel);
    image->setContentsMargins(4, 2, 4, 4);
    image->setVerticalSpacing(2);
    image->addWidget(BuddyLabel(QStringLiteral("Name:"), ipname), 0, 0);
    image->addWidget(ipname, 0, 1, 1, 3);
    image->addWidget(BuddyLabel(QStringLiteral("ID:"), ipid), 1, 0);
    image->addWidget(ipid, 1, 1, 1, 3);
    image->addWidget(BuddyLabel(QStringLiteral("enum:"), ipenum), 2, 0);
    image->addWidget(ipenum, 2, 1, 1, 3);
    image->addWidget(BuddyLabel(QStringLiteral("X"), ipx), 3, 0);
    image->addWidget(ipx, 3, 1);
    image->addWidget(BuddyLabel(QStringLiteral("Y"), ipy), 3, 2);
    image->addWidget(ipy, 3, 3);
    image->setColumnStretch(1, 1);
    image->setColumnStretch(3, 1);
    auto *positionButtons = new QHBoxLayout;
    positionButtons->addStretch(1);
    positionButtons->addWidget(CancelBtn2);
    positionButtons->addWidget(ApplyBtn2);
    image->addLayout(positionButtons, 4, 0, 1, 4);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives all extra height to the instance list, so the two group boxes keep their
    // natural height.
    column->addWidget(winimglist, 1);
    column->addWidget(WindowAction);
    column->addWidget(imgpanel);
}

// Only the X and Y spin boxes count; runFieldRule drops events from any other sender.
bool WindowImagesPanel::isPositionField(const QObject *sender) const
{
    return sender == ipx || sender == ipy;
}

int WindowImagesPanel::selectedRow() const
{
    return winimglist->currentRow();
}

// A row out of range, -1 included, has no item and clears the selection instead.
void WindowImagesPanel::selectRow(int row)
{
    if (QTreeWidgetItem *item = winimglist->topLevelItem(row))
        winimglist->setCurrentItem(item);
    else
        winimglist->clearSelection();
}

// Both spin boxes are copied, not only the one that fired, so the rule run next sees the pair
// exactly as shown.
void WindowImagesPanel::copyFieldsToEditor()
{
    m_editor.setValue(InstanceField::X, ipx->value());
    m_editor.setValue(InstanceField::Y, ipy->value());
}

// Passes the editor rule as a member pointer and picks its field from the sender. For example, an
// event from ipy runs the rule with InstanceField::Y after X and Y have both been copied.
void WindowImagesPanel::runFieldRule(QObject *sender, void (WindowImagesEditor::*rule)(InstanceField))
{
    if (!isPositionField(sender))
        return;
    copyFieldsToEditor();
    (m_editor.*rule)(sender == ipx ? InstanceField::X : InstanceField::Y);
}

void WindowImagesPanel::SpinEditChanged(QObject *sender)
{
    runFieldRule(sender, &WindowImagesEditor::SpinEditChanged);
}

void WindowImagesPanel::ImageSpinExit(QObject *sender)
{
    runFieldRule(sender, &WindowImagesEditor::ImageSpinExit);
}

void WindowImagesPanel::ImageUpDownClick(QObject *sender)
{
    runFieldRule(sender, &WindowImagesEditor::ImageUpDownClick);
}

// The copy comes first so that values typed but not yet committed are the ones applied. The
// editor's result is returned as it stands.
bool WindowImagesPanel::ApplyBtn2Click()
{
    copyFieldsToEditor();
    return m_editor.ApplyBtn2Click();
}

// Copies nothing: the fields are rewritten from the editor when it reports a change.
void WindowImagesPanel::CancelBtn2Click()
{
    m_editor.CancelBtn2Click();
}

// Only the function field's text is passed; the spin boxes are not copied.
void WindowImagesPanel::ipChange()
{
    m_editor.ipChange(WindowFunction->text());
}

void WindowImagesPanel::WindowClearCheckBoxClick()
{
    m_editor.WindowClearCheckBoxClick(WindowClearCheckBox->isChecked());
}

void WindowImagesPanel::AddIncludeFile(const QString &chosenPath)
{
    m_editor.AddIncludeFile(chosenPath);
}

void WindowImagesPanel::DeleteIncludeBtnClick()
{
    // currentRow is -1 when no include file is current, and it is passed on as is.
    m_editor.DeleteIncludeFile(WindowIncludeList->currentRow());
}

// The rows are rebuilt only when they changed, so the selection stays.
void WindowImagesPanel::showRows()
{
    // Rows are compared by name and image text only. Example: three rows where only the second
    // one's image differs cause a full rebuild, and the selection is lost.
    const QList<InstanceRow> &rows = m_editor.rows();
    bool same = winimglist->topLevelItemCount() == rows.size();
    for (int r = 0; same && r < rows.size(); ++r) {
        const QTreeWidgetItem *item = winimglist->topLevelItem(r);
        same = item->text(0) == rows[r].name && item->text(1) == rows[r].image;
    }
    if (same)
        return;
    // Clearing drops the selection and the current item.
    winimglist->clear();
    for (const InstanceRow &row : rows)
        winimglist->addTopLevelItem(new QTreeWidgetItem(QStringList{row.name, row.image}));
}

void WindowImagesPanel::showEditor()
{
    // Only these editable controls are kept quiet while they are written. The read-only edits,
    // buttons and labels are not listed.
    const QuietControls quiet{winimglist, WindowFunction, WindowClearCheckBox, WindowClearColor, WindowIncludeList,
                              ipx, ipy};

    showRows();
    const bool windowShown = m_editor.windowShown();
    // Written only on a difference: setText moves the cursor to the end and clears undo, which
    // would disturb typing in progress.
    if (WindowFunction->text() != m_editor.functionName())
        WindowFunction->setText(m_editor.functionName());
    WindowFunction->setEnabled(windowShown);
    WindowEnum->setText(m_editor.windowEnum());
    WindowEnum->setEnabled(windowShown);
    WindowClearCheckBox->setChecked(m_editor.clearFirst());
    // Written only on a difference, like the function name.
    if (WindowClearColor->color() != m_editor.clearColor())
        WindowClearColor->setColor(m_editor.clearColor());
    // The color applies only to clearing first, so it is hidden while the box is unchecked.
    WindowClearColor->setVisible(m_editor.clearFirst());
    QStringList listed;
    for (int i = 0; i < WindowIncludeList->count(); ++i)
        listed.append(WindowIncludeList->item(i)->text());
    // Rebuilt only when the text list differs, so the current row that Delete reads survives
    // unrelated refreshes.
    if (listed != m_editor.includeFiles()) {
        WindowIncludeList->clear();
        WindowIncludeList->addItems(m_editor.includeFiles());
    }
    DeleteIncludeBtn->setEnabled(m_editor.deleteIncludeEnabled());

    const bool instanceShown = m_editor.instanceShown();
    ipname->setText(m_editor.instanceName());
    ipid->setText(m_editor.instanceId());
    ipenum->setText(m_editor.instanceEnum());
    // The five instance fields are enabled or disabled together, by the one instanceShown flag.
    for (QWidget *field : std::initializer_list<QWidget *>{ipname, ipid, ipenum, ipx, ipy})
        field->setEnabled(instanceShown);
    for (const auto &[spin, field] : {std::pair{ipx, InstanceField::X}, std::pair{ipy, InstanceField::Y}}) {
        // Compared first, as with the text fields, so an equal value is not written back while the
        // user edits the spin box.
        if (spin->value() != m_editor.value(field))
            spin->setValue(m_editor.value(field));
        // The mark follows the editor's isMarked for that field on every refresh.
        spin->setMarked(m_editor.isMarked(field));
    }
    // Apply and Cancel share one enabling rule: both are available exactly when the editor reports
    // applyEnabled.
    ApplyBtn2->setEnabled(m_editor.applyEnabled());
    CancelBtn2->setEnabled(m_editor.applyEnabled());
}

} // namespace pw
