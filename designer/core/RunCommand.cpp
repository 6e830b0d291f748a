#include "RunCommand.h"

#include "Error.h"
#include "IniFile.h"
#include "UserDialogs.h"

namespace pw {

void runCommand(const std::function<void()> &body)
{
    try {
        body();
    } catch (const Error &e) {
        dialogs().message(e.message());
    } catch (const std::exception &e) {
        dialogs().message(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        dialogs().message(QStringLiteral("Unexpected error"));
    }
    // Files the command read as missing because they are no regular files
    // (or too large) are named, so that the user knows why.
    if (const QStringList refused = IniFile::takeRefusals(); !refused.isEmpty())
        dialogs().message(refused.join(u'\n'));
}

} // namespace pw
