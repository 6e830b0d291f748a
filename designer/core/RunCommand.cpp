#include "RunCommand.h"

#include "Error.h"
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
}

} // namespace pw
