#pragma once

#include <QString>

#include <exception>

// The error every failing step of the game raises: a message for the error box.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : Text(std::move(message)), Utf8(Text.toUtf8()) {}
    const QString &Message() const noexcept { return Text; }
    const char *what() const noexcept override { return Utf8.constData(); }

private:
    QString Text;
    QByteArray Utf8;
};
