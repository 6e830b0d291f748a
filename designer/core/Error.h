#pragma once

#include <QString>
#include <stdexcept>

namespace pw {

// The one exception type of the program: its text is what the user sees in the
// message box that ends the command (see runCommand).
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace pw
