#pragma once

#include <QString>
#include <QStringList>

namespace pw {

// Every question or message the program puts to the user goes through this
// seam, so logic without widgets can ask, and tests can answer without a
// modal loop. The widget implementation lives with the forms.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    virtual void message(const QString &text) = 0;
    // Yes/No box titled "Confirm"; true for Yes.
    virtual bool confirm(const QString &text) = 0;
    // Input box; false when cancelled.
    virtual bool input(const QString &caption, const QString &prompt, QString &value) = 0;
    // Folder browser; empty when cancelled.
    virtual QString chooseFolder(const QString &title, const QString &startFolder) = 0;
    // File dialogs; empty when cancelled. filter uses Qt's "Name (*.x)" form.
    virtual QString openFile(const QString &title, const QString &startFolder, const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &startFile, const QString &filter) = 0;
};

// The dialogs in use; never null once the program or a test has set one.
UserDialogs &dialogs();
// Installs d (not owned) and returns the previous one.
UserDialogs *setDialogs(UserDialogs *d);

} // namespace pw
