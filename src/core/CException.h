#pragma once

#include <QString>
#include <exception>

// Errors the program raises itself start here (the classic vbObjectError).
constexpr qint32 vbObjectError = static_cast<qint32>(0x80040000u);

// The one failure type of the system: number, source and description, plus the
// step (statement number) reached when the raiser knows it.
class CException : public std::exception {
public:
    CException(qint32 number, QString source, QString description, int step = 0);

    qint32 number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }
    int step() const { return m_step; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    qint32 m_number;
    QString m_source;
    QString m_description;
    int m_step;
    QByteArray m_what;
};

// Raises a CException.
[[noreturn]] void raiseError(qint32 number, const QString& source, const QString& description,
                             int step = 0);
