#include "UserDialogs.h"

#include <QDebug>

namespace pw {
namespace {

// Used until the program or a test installs real dialogs: says what it was
// asked and answers No / Cancel.
class SilentDialogs : public UserDialogs {
public:
    void message(const QString &text) override { qWarning().noquote() << "message:" << text; }
    bool confirm(const QString &text) override
    {
        qWarning().noquote() << "confirm:" << text;
        return false;
    }
    bool input(const QString &, const QString &, QString &) override { return false; }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override { return {}; }
};

SilentDialogs silent;
UserDialogs *current = &silent;

} // namespace

UserDialogs &dialogs()
{
    return *current;
}

UserDialogs *setDialogs(UserDialogs *d)
{
    UserDialogs *previous = current;
    current = d ? d : &silent;
    return previous;
}

} // namespace pw
