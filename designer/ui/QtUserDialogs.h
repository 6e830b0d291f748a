/*
 * Declares the Qt-backed UserDialogs, whose boxes all open over one parent widget.
 */
#pragma once

#include "UserDialogs.h"

class QWidget;

namespace pw {

// The dialogs as the user sees them: Qt message, input and file boxes.
class QtUserDialogs : public UserDialogs {
public:
    // The parent may be null. setParent lets the owner change later which window the boxes open
    // over.
    explicit QtUserDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void message(const QString &text) override;
    bool confirm(const QString &text) override;
    bool input(const QString &caption, const QString &prompt, QString &value) override;
    QString chooseFolder(const QString &title, const QString &startFolder) override;
    QString openFile(const QString &title, const QString &startFolder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &startFile, const QString &filter) override;

private:
    // Not deleted here. Every box uses whatever it holds at the time of the call.
    QWidget *m_parent;
};

} // namespace pw
