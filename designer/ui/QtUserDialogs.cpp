/*
 * Wraps the standard Qt message, question, text-input and file boxes behind the UserDialogs
 * interface. Each method opens one modal box over m_parent and turns the user's answer into a
 * plain return value.
 */
#include "QtUserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace pw {

void QtUserDialogs::message(const QString &text)
{
    QMessageBox::information(m_parent, QApplication::applicationName(), text);
}

// True only for Yes. Any other result, such as closing the box, gives false.
bool QtUserDialogs::confirm(const QString &text)
{
    return QMessageBox::question(m_parent, QStringLiteral("Confirm"), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// value is both the preset text and the result. On cancel it keeps what it held and false is
// returned.
bool QtUserDialogs::input(const QString &caption, const QString &prompt, QString &value)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(m_parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

// Like the file boxes below, this returns an empty string when the user cancels.
QString QtUserDialogs::chooseFolder(const QString &title, const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(m_parent, title, startFolder);
}

QString QtUserDialogs::openFile(const QString &title, const QString &startFolder, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, startFolder, filter);
}

QString QtUserDialogs::saveFile(const QString &title, const QString &startFile, const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, title, startFile, filter);
}

} // namespace pw
